#pragma once
// A file or folder this user may not use as asked, for the tests of the
// messages that tell why. The file access seam refuses it wherever the tests
// run; its mode refuses it for real only for a user other than root (CI and
// the build machine run the tests as root, whom modes stop not), so the cases
// run both ways where they can: lum::test::refusalWays().
#include "platform/files/file_access.h"
#include "support/file_modes.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lum::test {

enum class Refuse { ThroughTheSeam, ThroughTheMode };

inline const char* refusalName(Refuse how) { return how == Refuse::ThroughTheSeam ? "seam" : "mode"; }

// The seam always; the mode too where modes stop this user.
inline std::vector<Refuse> refusalWays() {
    if (::geteuid() == 0) return {Refuse::ThroughTheSeam};
    return {Refuse::ThroughTheSeam, Refuse::ThroughTheMode};
}

class RefusedPath {
public:
    // `need`: what is refused (file_access::Read, Write, Search, combined);
    // through the mode, the same permission bits go for everyone, and come
    // back when the object goes.
    RefusedPath(const QString& path, int need, Refuse how) : path_(path) {
        if (how == Refuse::ThroughTheSeam) {
            seam_.emplace(path, need, EACCES);
            return;
        }
        oldMode_ = modeOf(path);
        const int bits = need & 7;
        ::chmod(QFile::encodeName(path).constData(), mode_t(oldMode_ & ~(bits << 6 | bits << 3 | bits)));
    }
    ~RefusedPath() {
        if (oldMode_ >= 0) ::chmod(QFile::encodeName(path_).constData(), mode_t(oldMode_));
    }
    RefusedPath(const RefusedPath&) = delete;
    RefusedPath& operator=(const RefusedPath&) = delete;

private:
    QString path_;
    int oldMode_ = -1;
    std::optional<file_access::ScopedRefusal> seam_;
};

}  // namespace lum::test
