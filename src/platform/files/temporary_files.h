#pragma once
// The temporary files ReplacingFile names beside a target: where the folder
// cannot hold a file without a name, and for the moment between a nameless
// file's link and its rename over the target. Their names are hidden, short
// and of one length whatever the target's (".lumorind~tmp~" and twelve
// lower-case letters or digits), so any name the folder takes for the target
// can be written; no person names a file so.
//
// A writer that dies leaves its file behind. A later writer into the folder
// removes it (on Unix; elsewhere nothing is removed), but only a file that
// - bears such a name exactly: no other file is touched, the ".lumorind-"
//   and six characters of earlier versions' names included;
// - is a regular file of this effective user's: run as root in a shared
//   folder, a writer leaves other users' files alone;
// - no writer of this process knows;
// - nobody holds locked (flock): a writer holds its own file so from its
//   start, and a dead writer's lock went with its process; a folder that
//   cannot lock keeps every file;
// - and that was neither written nor changed (mtime, ctime) for a day
//   (kLeftoverAgeSecs), by the clock of the workstation that sweeps.
// The age is what keeps a live writer's file where a lock proves nothing:
// on a share mounted by several workstations whose locks are private to
// each client.
#include <QString>
#include <QtGlobal>

namespace lum::temporary_files {

// How long a temporary file must have been untouched to be taken for a
// dead writer's. No writer here waits on a person while its file is open:
// the bytes come from memory (a PDF of a prepared report, a CSV of rows
// read beforehand), so the longest write, hundreds of pages over a slow
// share, takes minutes. Its times cannot be counted on to move meanwhile:
// a share's client may keep the bytes written, and the times the other
// workstations see, until the file is flushed or closed, so only its
// creation is sure to show, and touching the file now and then would show
// no better. The times are stamped by the file server's clock and read
// against the sweeping workstation's: clocks left alone drift by minutes,
// and a workstation whose hardware clock keeps local time read as UTC is
// nine hours off in Japan. A day is well beyond a write with that skew; a
// crashed writer's file waits that long, hidden, costing only its space.
inline constexpr qint64 kLeftoverAgeSecs = 24 * 60 * 60;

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
// True when `path` surely no longer names the file open as `fd`: it was
// removed, or another file was put in its place. False when it still does,
// or when the system cannot tell.
bool isGone(const QString& path, int fd);

// Removes from `folder` the temporary files dead writers left, as above.
void removeLeftoversIn(const QString& folder);

}  // namespace lum::temporary_files
