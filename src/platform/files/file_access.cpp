/*
 * Answers whether a path exists and may be used through stat() and faccessat(), after first
 * checking a list of test refusals that ScopedRefusal adds and removes. unsearchableFolder walks a
 * path's folders from the root down to find the one that blocks searching, and unreachableReason
 * puts that folder before the system's words.
 */
#include "platform/files/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum::file_access {
namespace {

// The path is absolute and cleaned, need is a Need mask, and error is the errno reported for it.
struct Refusal {
    QString path;
    int need;
    int error;
};

QList<Refusal>& refusals() {
    static QList<Refusal> all;
    return all;
}

QString absoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Matches whole folder names: /a/b is inside /a, but /ab is not.
bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The seam's answer for a path: the error of a refusal that applies, else 0.
int refusedError(const QString& path, int need) {
    if (refusals().isEmpty()) return 0;  // always so but in tests
    const QString at = absoluteClean(path);
    for (const Refusal& r : refusals()) {
        // A Search refusal hides everything beneath its folder whatever is asked, but not the
        // folder itself, which existsError reaches with need 0.
        if ((r.need & Search) && isInside(at, r.path)) return r.error;
        if (at == r.path && (r.need & need)) return r.error;
    }
    return 0;
}

}  // namespace

int existsError(const QString& path, bool* isFolder) {
    // Only what lies inside a folder that refuses Search is hidden by it.
    if (const int refused = refusedError(path, 0)) return refused;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return errno;
    if (isFolder) *isFolder = S_ISDIR(st.st_mode);
    return 0;
}

int accessError(const QString& path, int need) {
    if (const int refused = refusedError(path, need)) return refused;
    int mode = 0;
    if (need & Read) mode |= R_OK;
    if (need & Write) mode |= W_OK;
    if (need & Search) mode |= X_OK;
    // With no need given, F_OK checks only that the path exists; AT_EACCESS judges by the
    // effective ids.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode ? mode : F_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

int readableFileError(const QString& path) {
    bool isFolder = false;
    if (const int error = existsError(path, &isFolder)) return error;
    if (isFolder) return EISDIR;
    return accessError(path, Read);
}

QString unsearchableFolder(const QString& path) {
    QStringList folders;
    // Collects each parent up to the root, prepending so the root comes first: /a/b/f gives /, /a,
    // /a/b.
    for (QString at = QFileInfo(absoluteClean(path)).path();; at = QFileInfo(at).path()) {
        folders.prepend(at);
        if (QFileInfo(at).path() == at) break;
    }
    for (const QString& folder : folders) {
        if (existsError(folder) != 0) return {};  // missing, or hidden by one already passed
        if (accessError(folder, Search) != 0) return folder;
    }
    return {};
}

QString reason(int error) { return qt_error_string(error); }

QString unreachableReason(const QString& path, int error) {
    // Only EACCES looks for a blocking folder; any other error gets the system's words alone.
    const QString folder = error == EACCES ? unsearchableFolder(path) : QString();
    if (folder.isEmpty()) return reason(error);
    return QStringLiteral("フォルダーを開けません: %1\n").arg(folder) + reason(error);
}

ScopedRefusal::ScopedRefusal(const QString& path, int need, int error) {
    refusals().append({absoluteClean(path), need, error});
}

// Removes the last refusal added, so refusals must end in the reverse order of their creation, as
// nested scopes do.
ScopedRefusal::~ScopedRefusal() { refusals().removeLast(); }

}  // namespace lum::file_access
