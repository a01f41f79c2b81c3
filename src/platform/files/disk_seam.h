#pragma once
// The disk as ReplacingFile sees it, made worse for tests: a file may take
// only so many bytes, after which its writes fail as on a full disk (or are
// lost without a word, as a buffered write's can be), or the sync that puts
// it on the disk fails; or the folder cannot hold a file without a name (as
// some file systems, and every system but Linux), so the bytes go to a named
// temporary file; or its locks are private to each client, as on a share
// mounted by two workstations, so a writer cleaning the folder gets the lock
// of every file. The application never sets it.
#include <QtGlobal>

namespace lum::disk_seam {

struct Fault {
    qint64 spaceLeft = -1;         // the bytes one file may take; -1: as many as the disk has
    bool silent = false;           // writes beyond the space report success all the same
    bool syncFails = false;        // the sync reports an input/output error
    bool namelessRefused = false;  // the folder refuses a file without a name
    bool locksPrivate = false;     // another process's lock is not seen here
};

const Fault& fault();

// Sets a fault for the life of the object (tests, on the thread that writes).
class ScopedFault {
public:
    explicit ScopedFault(const Fault& fault);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

private:
    Fault previous_;
};

}  // namespace lum::disk_seam
