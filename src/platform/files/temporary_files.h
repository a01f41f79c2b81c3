#pragma once
// The temporary files ReplacingFile names beside a target: where the folder
// cannot hold a file without a name, and for the moment between a nameless
// file's link and its rename over the target. Their names are short, hidden
// and of one length whatever the target's (".lumorind-" and six letters or
// digits), so any name the folder takes for the target can be written.
//
// A writer that dies leaves its file behind; the next writer into the folder
// removes it. A live writer's file is never removed: it is locked (flock) by
// its writer, whose lock goes with its process, and is known to its own
// process (where a network file system's lock does not part two writers of
// one process). Where the folder cannot lock, nothing is removed.
#include <QString>

namespace lum::temporary_files {

// A fresh name for a temporary file in `folder` (the path of the file).
QString nameIn(const QString& folder);
// True for the name (without its folder) of one of these files.
bool isOurs(const QString& fileName);

// Marks `path` as this process's own before its file is made (or linked), so
// no writer of this process takes it for a leftover; forget() ends that.
void markLive(const QString& path);
void forget(const QString& path);

// Locks the file open as `fd` for its writer. False only when another
// process holds it (a writer cleaning the folder); a folder that cannot lock
// lets the writer go on.
bool lockForWriting(int fd);
// lockForWriting(), and the name `path` still names that file: false when a
// writer cleaning the folder took it between its making and the lock (that
// writer removes it; take another name).
bool holdForWriting(int fd, const QString& path);

// Removes from `folder` the temporary files no live writer holds.
void removeLeftoversIn(const QString& folder);

}  // namespace lum::temporary_files
