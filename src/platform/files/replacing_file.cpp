#include "platform/files/replacing_file.h"

#include "platform/files/disk_seam.h"
#include "platform/files/temporary_files.h"

#include <QFileInfo>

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

const QString kTemporaryRemoved =
    QStringLiteral("The temporary file was removed by another program before the file was complete.");

QString followLinks(const QString& path) {
    QString real = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        const QFileInfo info(real);
        if (!info.isSymLink()) break;
        real = info.symLinkTarget();
    }
    return real;
}

// A name longer than the folder takes is refused at open(), as the system
// would refuse to create it, not after every byte was written.
bool nameFitsFolder(const QString& real, const QString& folder) {
#ifdef Q_OS_UNIX
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max <= 0 || QFile::encodeName(QFileInfo(real).fileName()).size() <= max;
#else
    Q_UNUSED(real);
    Q_UNUSED(folder);
    return true;
#endif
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
    const QString folder = existing.absolutePath();
    if (!nameFitsFolder(real_, folder)) {
        fail(qt_error_string(ENAMETOOLONG));
        return false;
    }
    temporary_files::removeLeftoversIn(folder);
    if (!openTemporary(folder)) return false;
    // The replaced file's permissions; a new one keeps the default the
    // system gave (0666 less the umask). A file system without modes (FAT)
    // refuses the change, which leaves nothing to keep.
    if (existing.exists()) temp_.setPermissions(existing.permissions());
    written_ = end_ = 0;
    failure_.clear();
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool ReplacingFile::openTemporary(const QString& folder) {
    bool refused = true;
    if (openNameless(folder, &refused)) return true;
    return refused && openNamed(folder);
}

// Buffered, either way: a failure that shows only when the buffer goes out
// is caught by commit()'s flush.
bool ReplacingFile::openNameless(const QString& folder, bool* refused) {
    *refused = true;
#ifdef Q_OS_LINUX
    // Without /proc the file could not be given a name at commit.
    if (disk_seam::fault().namelessRefused || ::access("/proc/self/fd", X_OK) != 0) return false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A file system that cannot (or a kernel that knows no O_TMPFILE and
        // takes it for a folder opened to be written) leaves the named road;
        // any other reason is the folder's own.
        *refused = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        if (!*refused) fail(qt_error_string(errno));
        return false;
    }
    // Locked from the start, so the temporary name it may take at commit is
    // never taken for a leftover.
    temporary_files::lockForWriting(fd);
    if (!temp_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *refused = false;
        fail(temp_.errorString());
        return false;
    }
    nameless_ = true;
    return true;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

bool ReplacingFile::openNamed(const QString& folder) {
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = temporary_files::nameIn(folder);
        // Ours before it exists, so no writer of this process takes it for a
        // leftover.
        temporary_files::markLive(name);
        temp_.setFileName(name);
        if (temp_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (temporary_files::holdForWriting(int(temp_.handle()), name)) {
                tempName_ = name;
                return true;
            }
            // Another writer cleaning the folder took it before the lock (its
            // clock a day ahead, so a new file looked old); it removes it.
            temp_.close();
            temporary_files::forget(name);
            continue;
        }
        temporary_files::forget(name);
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
    if (!failed()) {
        QString why;
        const bool onDisk = putOnDisk(temp_, end_, &why);
        // A temporary file someone else removed while it was written is told
        // so, not by what its loss did to the flush or the size; nor is
        // another file put in its place renamed over the target.
        if (temporaryRemoved()) fail(kTemporaryRemoved);
        else if (!onDisk) fail(why);
    }
#ifdef Q_OS_WIN
    // Windows renames a closed file only.
    if (!failed()) {
        temp_.close();
        if (temp_.error() != QFileDevice::NoError) fail(temp_.errorString());
    }
#endif
    if (failed() || !putInPlace()) {
        discard();
        return false;
    }
    committed_ = true;
    temporary_files::forget(tempName_);
    tempName_.clear();
    // Elsewhere closed only now: its lock keeps the temporary name from
    // being taken for a leftover until the file is in place. Its bytes are
    // on the disk already.
    temp_.close();
    syncFolderOf(real_);
    close();
    return true;
}

bool ReplacingFile::temporaryRemoved() const {
    return !tempName_.isEmpty() && temporary_files::isGone(tempName_, int(temp_.handle()));
}

bool ReplacingFile::putInPlace() { return nameless_ ? linkInPlace() : renameOverTarget(tempName_); }

bool ReplacingFile::linkInPlace() {
#ifdef Q_OS_LINUX
    // /proc names the open file: unlike AT_EMPTY_PATH, linking it so needs no
    // privilege.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp_.handle());
    // A new file is linked under its own name: no moment leaves another.
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(real_).constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST) {
        fail(qt_error_string(errno));
        return false;
    }
    // A link cannot replace a file: a temporary name beside it, renamed over
    // it at once. Only a crash between the two leaves that name, which the
    // next write into the folder removes.
    const QString folder = QFileInfo(real_).absolutePath();
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = temporary_files::nameIn(folder);
        temporary_files::markLive(name);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            tempName_ = name;
            return renameOverTarget(name);
        }
        const int error = errno;
        temporary_files::forget(name);
        if (error != EEXIST) {
            fail(qt_error_string(error));
            return false;
        }
    }
    fail(qt_error_string(EEXIST));
    return false;
#else
    fail(QStringLiteral("The file could not be written."));
    return false;
#endif
}

bool ReplacingFile::renameOverTarget(const QString& from) {
    std::error_code error;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(), QFileInfo(real_).filesystemAbsoluteFilePath(),
                            error);
    if (!error) return true;
    fail(QString::fromStdString(error.message()));
    return false;
}

void ReplacingFile::discard() {
    close();
    if (committed_) return;
#ifdef Q_OS_WIN
    // Windows removes a closed file only.
    if (temp_.isOpen()) temp_.close();
#endif
    // Elsewhere removed while its lock holds, so the name is no other
    // writer's yet; but not when someone else removed it and the name went
    // to another file.
    if (!tempName_.isEmpty()) {
        if (!temp_.isOpen() || !temporary_files::isGone(tempName_, int(temp_.handle()))) QFile::remove(tempName_);
        temporary_files::forget(tempName_);
        tempName_.clear();
    }
    // A file without a name goes with its descriptor.
    if (temp_.isOpen()) temp_.close();
    temp_.setFileName(QString());
    nameless_ = false;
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
