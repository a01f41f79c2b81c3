#pragma once
// ReplacingFile: the one way this system writes a file a user names (CSV
// files, templates, prepared reports, PDF files, rendered pages). The bytes
// go to a file that has no name yet, in the target's folder; commit()
// flushes it, has the system put it on the disk (fsync), checks that no
// write failed and that the file holds every byte written, and only then
// puts it in place: linked under the target's name, or, over an existing
// file, linked under a short temporary name and at once renamed over it.
// Otherwise the file goes and the target stays as it was, byte for byte,
// and failure() holds the system's reason. A crash at any moment leaves the
// previous file and nothing beside it (but for the moment between link and
// rename: a temporary file, removed as below).
//
// Where the folder cannot hold a file without a name (some file systems, a
// network share; every system but Linux), the bytes go to a hidden
// temporary file of a short name of its own, renamed over the target at
// commit. One a crashed writer left is removed by a later write into that
// folder once untouched for a day, if it is this user's and nobody holds it
// (platform/files/temporary_files.h). Either way every name the folder
// takes is written.
//
// A file it replaces keeps its permissions; a new file gets the default
// ones (0666 less the umask). A symbolic link is followed: the file it names
// is replaced, the link stays.
//
// It is a QIODevice, so QPdfWriter, QImage::save and any stream can write
// into it. A write that fails makes the file fail for good: writers that
// never look at what write() returned (QPdfWriter) are caught at commit().
#include <QFile>
#include <QIODevice>
#include <QString>

namespace lum {

class ReplacingFile : public QIODevice {
    Q_OBJECT
public:
    explicit ReplacingFile(QString target, QObject* parent = nullptr);
    // Drops the file written unless commit() put it in place.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the file to write (WriteOnly is the only mode), first removing
    // what crashed writers of this user left in the folder a day ago or
    // more. False, with the reason in failure(), when the target cannot be
    // replaced (a folder, a file the user may not write, a name longer than
    // the folder takes) or the folder refuses a new file.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    // Marks the device closed; the bytes stay pending until commit().
    void close() override;
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return end_; }

    // Puts the file in place when every byte reached the disk and its
    // temporary file is still there; otherwise drops it. True once the
    // target holds the new bytes.
    bool commit();
    // Drops the file written; the target stays as it was.
    void discard();

    // The file written, as given.
    const QString& fileName() const { return target_; }
    // Why the file could not be written, in the system's words; empty until
    // something failed.
    const QString& failure() const { return failure_; }
    bool failed() const { return !failure_.isEmpty(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(const QString& reason);
    bool openTemporary(const QString& folder);
    bool openNameless(const QString& folder, bool* refused);
    bool openNamed(const QString& folder);
    bool temporaryRemoved() const;
    bool putInPlace();
    bool linkInPlace();
    bool renameOverTarget(const QString& from);

    QString target_;
    QString real_;  // the target with a link followed
    QFile temp_;
    bool nameless_ = false;  // temp_ has no name until commit() links it
    QString tempName_;       // the temporary name it goes by, if any
    qint64 written_ = 0;  // bytes handed to the system
    qint64 end_ = 0;      // the size the file must have
    QString failure_;
    bool committed_ = false;
};

// Flushes `file`, has the system put its bytes on the disk and checks that
// it holds `size` bytes: what commit() makes sure of before the rename, for
// writers handed a file that something else puts in place (the settings'
// save). False, with the system's reason in *failure, when any of it failed.
bool putOnDisk(QFileDevice& file, qint64 size, QString* failure = nullptr);

// Replaces the target with the bytes in one go. False, with the system's
// reason in *failure, when they could not all be put on the disk; the
// target is then as it was.
bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* failure = nullptr);

}  // namespace lum
