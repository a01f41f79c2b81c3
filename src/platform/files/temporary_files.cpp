#include "platform/files/temporary_files.h"

#include "platform/clock.h"
#include "platform/files/disk_seam.h"

#include <QDir>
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

// A mark no person gives a file, then a random part. Lower case only: a
// folder that ignores case (a share, FAT) takes no two names for one.
constexpr QLatin1StringView kPrefix(".lumorind~tmp~");
constexpr int kRandomChars = 12;
constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";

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

// A file a dead writer of this user's may have left: regular, this user's,
// and neither written nor changed for the age (a time ahead of `now` is
// young).
bool mayBeLeftover(const struct stat& file, qint64 now) {
    const qint64 touched = qMax(qint64(file.st_mtime), qint64(file.st_ctime));
    return S_ISREG(file.st_mode) && file.st_uid == ::geteuid() && now - touched >= kLeftoverAgeSecs;
}

// The lock taken here is the writer's own test: a dead writer's went with
// its process.
bool nobodyHolds(int fd) { return disk_seam::fault().locksPrivate || ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Removes the file `name` of the folder open as `folder` if a dead writer
// left it. Only a file old enough is locked at all, so a writer's new file
// never finds its lock taken.
void removeIfLeftover(int folder, const char* name, qint64 now) {
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !mayBeLeftover(named, now)) return;
    // Not following links, not waiting on a pipe someone named so.
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat still {};
    // The name is checked again once the lock is held: it may have gone to
    // another file since, which is not ours to judge.
    if (::fstat(fd, &held) == 0 && sameFile(held, named) && mayBeLeftover(held, now) && nobodyHolds(fd) &&
        ::fstatat(folder, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, still)) {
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
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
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

bool isGone(const QString& path, int fd) {
#ifdef Q_OS_UNIX
    struct stat held {};
    if (::fstat(fd, &held) != 0) return false;
    struct stat named {};
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0) return errno == ENOENT;
    return !sameFile(held, named);
#else
    Q_UNUSED(path);
    Q_UNUSED(fd);
    return false;
#endif
}

void removeLeftoversIn(const QString& folder) {
#ifdef Q_OS_UNIX
    // Read as the system lists it: a folder of thousands of files is gone
    // through in a moment, before every write into it.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    qint64 now = -1;  // read once a name calls for it
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kPrefix.data(), size_t(kPrefix.size())) != 0) continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!isOurs(name) || isLive(QDir(folder).filePath(name))) continue;
        if (now < 0) now = lum::now().toSecsSinceEpoch();
        removeIfLeftover(::dirfd(dir), entry->d_name, now);
    }
    ::closedir(dir);
#else
    // Who owns a file and whether a writer holds it are not told here as on
    // Unix: nothing is removed.
    Q_UNUSED(folder);
#endif
}

}  // namespace lum::temporary_files
