#include "platform/files/replacing_file.h"

#include "platform/files/disk_seam.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lum {
namespace {

// Links are followed a few levels deep, as the system itself would.
constexpr int kMaxLinks = 16;
constexpr int kNameTries = 100;

QString followLinks(const QString& path) {
    QString real = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        const QFileInfo info(real);
        if (!info.isSymLink()) break;
        real = info.symLinkTarget();
    }
    return real;
}

QString temporaryNameBeside(const QString& real) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = real + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return name;
}

// Has the system put the file's bytes on the disk; errno tells why not.
bool syncToDisk(QFileDevice& file) {
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The rename itself is on the disk once its folder is synced. Best effort:
// by then the file is in place, and a folder that cannot be synced (some
// network file systems) changes nothing the user could act on.
void syncFolderOf(const QString& real) {
#ifdef Q_OS_WIN
    Q_UNUSED(real);
#else
    const int fd = ::open(QFile::encodeName(QFileInfo(real).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

}  // namespace

ReplacingFile::ReplacingFile(QString target, QObject* parent) : QIODevice(parent), target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::open(OpenMode mode) {
    if (isOpen() || temp_.isOpen() || committed_) {
        fail(QStringLiteral("The file is open already."));
        return false;
    }
    if ((mode & ReadOnly) || (mode & Append)) {
        fail(QStringLiteral("A replacing file is written from its start only."));
        return false;
    }
    real_ = followLinks(target_);
    const QFileInfo existing(real_);
    if (existing.isDir()) {
        fail(qt_error_string(EISDIR));
        return false;
    }
    // A file the user may not write is not replaced behind its back, though
    // its folder would let the rename through.
    if (existing.exists() && !existing.isWritable()) {
        fail(qt_error_string(EACCES));
        return false;
    }
    if (!openTemporary(real_)) return false;
    // The replaced file's permissions; a new one keeps the default the
    // system gave (0666 less the umask). A file system without modes (FAT)
    // refuses the change, which leaves nothing to keep.
    if (existing.exists()) temp_.setPermissions(existing.permissions());
    written_ = end_ = 0;
    failure_.clear();
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool ReplacingFile::openTemporary(const QString& real) {
    for (int i = 0; i < kNameTries; ++i) {
        temp_.setFileName(temporaryNameBeside(real));
        // Buffered: a failure that shows only when the buffer goes out is
        // caught by commit()'s flush.
        if (temp_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        // Only a name taken already is worth another try.
        if (!temp_.exists()) break;
    }
    fail(temp_.errorString());
    temp_.setFileName(QString());
    return false;
}

void ReplacingFile::close() {
    // The bytes wait for commit(); closing only ends the writing.
    if (isOpen()) QIODevice::close();
}

bool ReplacingFile::seek(qint64 pos) {
    if (!QIODevice::seek(pos)) return false;
    if (!temp_.seek(pos)) {
        fail(temp_.errorString());
        return false;
    }
    return true;
}

qint64 ReplacingFile::readData(char*, qint64) { return -1; }

qint64 ReplacingFile::writeData(const char* data, qint64 size) {
    if (failed() || !temp_.isOpen()) return -1;
    const qint64 at = pos();
    const disk_seam::Fault& fault = disk_seam::fault();
    qint64 fits = size;
    if (fault.spaceLeft >= 0) fits = qBound(qint64(0), fault.spaceLeft - written_, size);
    const qint64 n = fits > 0 ? temp_.write(data, fits) : 0;
    if (n < 0) {
        fail(temp_.errorString());
        return -1;
    }
    written_ += n;
    if (n < size && !fault.silent) {
        // As write(2) on a full disk: the part that fitted, then the error.
        fail(qt_error_string(ENOSPC));
        return n > 0 ? n : -1;
    }
    end_ = qMax(end_, at + size);
    return size;
}

bool ReplacingFile::commit() {
    if (committed_) return true;
    if (!temp_.isOpen()) {
        if (!failed()) fail(QStringLiteral("The file was not opened."));
        discard();
        return false;
    }
    if (QString why; !failed() && !putOnDisk(temp_, end_, &why)) fail(why);
    if (!failed()) {
        temp_.close();
        if (temp_.error() != QFileDevice::NoError) fail(temp_.errorString());
    }
    if (failed()) {
        discard();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(QFileInfo(temp_.fileName()).filesystemAbsoluteFilePath(),
                            QFileInfo(real_).filesystemAbsoluteFilePath(), error);
    if (error) {
        fail(QString::fromStdString(error.message()));
        discard();
        return false;
    }
    committed_ = true;
    syncFolderOf(real_);
    close();
    return true;
}

void ReplacingFile::discard() {
    close();
    if (committed_ || temp_.fileName().isEmpty()) return;
    if (temp_.isOpen()) temp_.close();
    QFile::remove(temp_.fileName());
    temp_.setFileName(QString());
}

void ReplacingFile::fail(const QString& reason) {
    // The first reason is the one that tells what happened.
    if (failure_.isEmpty()) failure_ = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
    setErrorString(failure_);
}

bool putOnDisk(QFileDevice& file, qint64 size, QString* failure) {
    QString why;
    if (!file.flush()) {
        why = file.errorString();
    } else if (disk_seam::fault().syncFails || !syncToDisk(file)) {
        why = qt_error_string(disk_seam::fault().syncFails ? EIO : errno);
    } else if (file.size() != size) {
        // The system may have taken bytes it never stored without saying so.
        why = QStringLiteral("Only %1 of %2 bytes reached the disk.").arg(file.size()).arg(size);
    } else {
        return true;
    }
    if (failure) *failure = why.isEmpty() ? QStringLiteral("The file could not be written.") : why;
    return false;
}

bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* failure) {
    ReplacingFile file(target);
    if (file.open()) {
        file.write(bytes);
        if (file.commit()) return true;
    }
    if (failure) *failure = file.failure();
    return false;
}

}  // namespace lum
