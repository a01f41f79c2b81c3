#pragma once
// What the system says about a path before this program relies on it, so a
// message can give the real cause: a missing file (ENOENT) told apart from
// one this user may not reach, read or write (EACCES, EPERM, EROFS), in the
// system's own words. Tests run as root, where modes stop nobody, and refuse
// paths through ScopedRefusal instead.
#include <QString>

namespace lum::file_access {

// What a path must allow, combined as access() combines R_OK, W_OK, X_OK.
enum Need : int { Search = 1, Write = 2, Read = 4 };

// 0 when the path exists (of any kind; *isFolder tells a folder), else the
// errno of stat(): ENOENT when it or a folder on the way is missing, EACCES
// when a folder on the way may not be searched.
int existsError(const QString& path, bool* isFolder = nullptr);

// 0 when this process (its effective ids) may use the path as `need` asks,
// else the errno (EACCES, EROFS, ...).
int accessError(const QString& path, int need);

// 0 when `path` is a file (not a folder) this process may read, else the
// errno: ENOENT missing, EISDIR a folder, EACCES and the like refused.
int readableFileError(const QString& path);

// The first folder on the way to `path` this process may not search; empty
// when there is none.
QString unsearchableFolder(const QString& path);

// The system's words for an errno.
QString reason(int error);

// Why `path` could not be reached, `error` being what existsError or
// accessError gave for it: the system's words, after the line
// "フォルダーを開けません: <folder>" when a folder on the way refuses this user.
QString unreachableReason(const QString& path, int error);

// For tests: `path` refuses what `need` asks with `error` for the life of the
// object, as its mode or another owner would for a user other than root. A
// folder refusing Search hides everything inside it. The application never
// sets one.
class ScopedRefusal {
public:
    ScopedRefusal(const QString& path, int need, int error);
    ~ScopedRefusal();
    ScopedRefusal(const ScopedRefusal&) = delete;
    ScopedRefusal& operator=(const ScopedRefusal&) = delete;
};

}  // namespace lum::file_access
