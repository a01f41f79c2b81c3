#pragma once
// The SQLite file a connection is about to use, checked before SQLite opens
// it, so a failure names its cause in the system's words. Left to SQLite, a
// file it may not read is "unable to open database file", and a read-only
// file, folder or -wal/-shm file shows only at the first write, as an obscure
// SQL error. In WAL mode SQLite makes and removes the -wal and -shm files
// beside the database, so its folder must take writes too.
#include <QString>

namespace lum::db {

// Throws DbError unless the file exists, is a file, and this user may read
// and write it, its -wal and -shm files where they exist, and its folder:
// "データベースファイルがありません: <path>" for a missing file, else what
// refuses (the file, a folder on the way, the folder, a side file) with the
// system's reason on a line of its own.
void requireUsableDatabaseFile(const QString& path);

}  // namespace lum::db
