/*
 * Checks, in a fixed order, that the database path exists and is not a folder, that this user may
 * read and write it, that any -wal and -shm files beside it allow reading and writing, and that
 * its folder allows writes and lookups. The first refusal throws a DbError.
 */
#include "platform/db/database_file_check.h"

#include "platform/db/db_error.h"
#include "platform/files/file_access.h"

#include <QFileInfo>

#include <cerrno>

namespace lum::db {

using namespace lum::file_access;

void requireUsableDatabaseFile(const QString& path) {
    const QString cannotOpen = QStringLiteral("データベースファイルを開けません: %1\n").arg(path);
    bool isFolder = false;
    // A missing file gets its own message. Any other error from existsError names what on the way
    // refused.
    if (const int error = existsError(path, &isFolder)) {
        if (error == ENOENT) throw DbError(QStringLiteral("データベースファイルがありません: %1").arg(path));
        throw DbError(cannotOpen + unreachableReason(path, error));
    }
    if (isFolder) throw DbError(cannotOpen + reason(EISDIR));
    if (const int error = accessError(path, Read)) throw DbError(cannotOpen + reason(error));
    if (const int error = accessError(path, Write)) {
        throw DbError(QStringLiteral("データベースファイルに書き込めません: %1\n").arg(path) + reason(error));
    }
    // Left from an earlier run (by another user, or of a read-only file),
    // they would be used as they are.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        // A side file is skipped whenever existsError reports any error, not only when it is
        // absent.
        if (existsError(side) != 0) continue;
        if (const int error = accessError(side, Read | Write)) {
            throw DbError(cannotOpen + QStringLiteral("ファイルに書き込めません: %1\n").arg(side) + reason(error));
        }
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (const int error = accessError(folder, Write | Search)) {
        throw DbError(cannotOpen + QStringLiteral("フォルダーに書き込めません: %1\n").arg(folder) + reason(error));
    }
}

}  // namespace lum::db
