#include "platform/files/temporary_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace lum::temporary_files {
namespace {

constexpr QLatin1StringView kPrefix(".lumorind-");
constexpr int kRandomChars = 6;
constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QMutex liveLock;
QSet<QString>& live() {
    static QSet<QString> paths;
    return paths;
}

bool isLive(const QString& path) {
    const QMutexLocker locker(&liveLock);
    return live().contains(QDir::cleanPath(path));
}

#ifdef Q_OS_UNIX
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the file `name` of the folder open as `folder` unless a writer
// holds it. The lock taken here is the writer's own test: a dead writer's
// went with its process.
void removeIfUnheld(int folder, const char* name) {
    // Not following links, not waiting on a pipe someone named so.
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    // The name is checked once the lock is held: it may have gone to
    // another file since it was opened, which is not ours to judge.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named)) {
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}
#endif

}  // namespace

QString nameIn(const QString& folder) {
    QString name(kPrefix);
    for (int i = 0; i < kRandomChars; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return QDir(folder).filePath(name);
}

bool isOurs(const QString& fileName) {
    if (fileName.size() != kPrefix.size() + kRandomChars || !fileName.startsWith(kPrefix)) return false;
    for (qsizetype i = kPrefix.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

void markLive(const QString& path) {
    const QMutexLocker locker(&liveLock);
    live().insert(QDir::cleanPath(path));
}

void forget(const QString& path) {
    const QMutexLocker locker(&liveLock);
    live().remove(QDir::cleanPath(path));
}

bool lockForWriting(int fd) {
#ifdef Q_OS_UNIX
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

bool holdForWriting(int fd, const QString& path) {
    if (!lockForWriting(fd)) return false;
#ifdef Q_OS_UNIX
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           sameFile(held, named);
#else
    Q_UNUSED(path);
    return true;
#endif
}

void removeLeftoversIn(const QString& folder) {
#ifdef Q_OS_UNIX
    // Read as the system lists it: a folder of thousands of files is gone
    // through in a moment, before every write into it.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kPrefix.data(), size_t(kPrefix.size())) != 0) continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (isOurs(name) && !isLive(QDir(folder).filePath(name))) removeIfUnheld(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
#else
    QDirIterator it(folder, {QString(kPrefix) + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        // The system refuses to remove a file another writer has open.
        if (isOurs(it.fileName()) && !isLive(path)) QFile::remove(path);
    }
#endif
}

}  // namespace lum::temporary_files
