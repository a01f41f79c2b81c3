#pragma once
// A real small file system for the tests of full disks: a tmpfs of a few
// kilobytes mounted on a temporary folder (Linux, as root: CI and the build
// machine), which fill() then leaves without a free byte. Where mounting is
// refused, mounted() is false and skipReason() says why.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace lum::test {

class SmallTmpfs {
public:
    explicit SmallTmpfs(int kilobytes = 64) {
#ifdef Q_OS_LINUX
        if (!dir_.isValid()) {
            skip_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            skip_ = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
#else
        Q_UNUSED(kilobytes);
        skip_ = QStringLiteral("tmpfs is Linux only");
#endif
    }
    ~SmallTmpfs() {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const QString& skipReason() const { return skip_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Takes every free byte with a filler file; true once a write was refused
    // for want of space.
    bool fill() {
#ifdef Q_OS_LINUX
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return false;
        static const char block[4096] = {};
        bool full = false;
        for (const size_t size : {sizeof block, size_t(1)}) {
            for (;;) {
                if (::write(fd, block, size) < 0) {
                    full = errno == ENOSPC;
                    break;
                }
            }
        }
        ::close(fd);
        return full;
#else
        return false;
#endif
    }

private:
    QTemporaryDir dir_;
    QString skip_;
    bool mounted_ = false;
};

}  // namespace lum::test
