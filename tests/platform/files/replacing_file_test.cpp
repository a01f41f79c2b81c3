// The one way files are written in place: the target replaced only once
// every byte is on the disk, otherwise kept byte for byte with the system's
// reason told; the mode of the file replaced kept; nothing left beside it
// for long, not even by a writer killed midway, and nothing removed but a
// dead writer's temporary file of this user's. Each on both roads: a file
// without a name (Linux) and a named temporary file (elsewhere; the seam
// here).
#include "platform/files/replacing_file.h"

#include "platform/clock.h"
#include "platform/files/disk_seam.h"
#include "platform/files/temporary_files.h"
#include "support/file_bytes.h"
#include "support/file_modes.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using lum::ReplacingFile;
using lum::disk_seam::Fault;
using lum::disk_seam::ScopedFault;

using lum::test::fileBytes;
using lum::test::writeFileBytes;

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// 1,470 bytes: smaller than any write buffer, as most files written are.
QByteArray newBytes() {
    QByteArray b;
    for (int i = 0; b.size() < 1470; ++i) b += QByteArray::number(i) + ",";
    return b.left(1470);
}

const QByteArray kOld = QByteArrayLiteral("\"1\",\"previous\"\r\n\"2\",\"file\"\r\n");

// The names of the temporary files: short, hidden, one length.
const QRegularExpression kTemporaryName(QStringLiteral("^\\.lumorind~tmp~[a-z0-9]{12}$"));

// The clock of a write a day (and a minute) after now: every file made
// until now is old enough to be taken for a leftover.
QDateTime aDayLater() {
    return QDateTime::currentDateTime().addSecs(lum::temporary_files::kLeftoverAgeSecs + 60);
}

// The entries of the folder but `name`.
QStringList besides(const QString& folder, const QString& name) {
    QStringList others = filesIn(folder);
    others.removeAll(name);
    return others;
}

// Writes the bytes in pieces of 100 as a stream writer does; true when
// commit() put the file in place.
bool replace(const QString& target, const QByteArray& bytes, QString* failure = nullptr) {
    ReplacingFile file(target);
    if (file.open()) {
        for (qsizetype at = 0; at < bytes.size(); at += 100) file.write(bytes.mid(at, 100));
    }
    const bool done = file.commit();
    if (failure) *failure = file.failure();
    return done;
}

bool namelessFilesIn(const QString& folder) {
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

struct Road {
    const char* name;
    bool named;  // the folder taken to refuse a file without a name
};

class ReplacingFileRoad : public testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        if (!GetParam().named && !namelessFilesIn(QDir::tempPath()))
            GTEST_SKIP() << "the temporary folder cannot hold a file without a name";
    }
    // The fault, on this road.
    static Fault onThisRoad(Fault fault) {
        fault.namelessRefused = GetParam().named;
        return fault;
    }

private:
    ScopedFault road_{onThisRoad({})};
};

INSTANTIATE_TEST_SUITE_P(Roads, ReplacingFileRoad,
                         testing::Values(Road{"Nameless", false}, Road{"NamedTemporary", true}),
                         [](const testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

TEST_P(ReplacingFileRoad, WithRoomTheTargetHoldsTheNewBytesAndTheModeOfTheFileReplaced) {
    struct Case {
        const char* what;
        int existingMode;  // -1: no file there yet
        mode_t umask;
        int mode;
    } cases[] = {
        {"a new file takes the default mode", -1, 022, 0644},
        {"a new file under a strict umask", -1, 077, 0600},
        {"a replaced file keeps its mode", 0640, 022, 0640},
        {"a replaced file keeps a wide mode whatever the umask", 0666, 077, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("一覧.csv"));
        if (c.existingMode >= 0) {
            writeFileBytes(target, kOld);
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.existingMode)), 0);
        }
        lum::test::Umask mask(c.umask);
        QString failure;
        ASSERT_TRUE(replace(target, newBytes(), &failure)) << failure.toStdString();
        EXPECT_TRUE(failure.isEmpty());
        EXPECT_EQ(fileBytes(target), newBytes());
        EXPECT_EQ(lum::test::modeOf(target), c.mode);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("一覧.csv")}) << "nothing left beside it";
    }
}

// A disk that fills up anywhere in the file: loud (the write is refused),
// silent (the write claims success, the bytes are lost: only the size
// tells) and a sync that fails. Each leaves the previous file as it was.
TEST_P(ReplacingFileRoad, AFileCutAnywhereIsNeverPutInPlace) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("報告.frp"));
    const QByteArray bytes = newBytes().left(333);
    const QString noSpace = qt_error_string(ENOSPC);
    for (const bool silent : {false, true}) {
        for (qint64 left = 0; left < bytes.size(); ++left) {
            SCOPED_TRACE(QStringLiteral("%1 bytes fit, %2").arg(left).arg(silent ? "silent" : "loud").toStdString());
            writeFileBytes(target, kOld);
            ScopedFault fault(onThisRoad(Fault{left, silent, false}));
            QString failure;
            ASSERT_FALSE(replace(target, bytes, &failure));
            ASSERT_EQ(fileBytes(target), kOld);
            if (silent) {
                ASSERT_EQ(failure, QStringLiteral("Only %1 of %2 bytes reached the disk.").arg(left).arg(bytes.size()));
            } else {
                ASSERT_EQ(failure, noSpace);
            }
            ASSERT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("報告.frp")});
        }
    }
    {
        SCOPED_TRACE("the sync fails");
        ScopedFault fault(onThisRoad(Fault{-1, false, true}));
        QString failure;
        EXPECT_FALSE(replace(target, bytes, &failure));
        EXPECT_EQ(failure, qt_error_string(EIO));
        EXPECT_EQ(fileBytes(target), kOld);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("報告.frp")});
    }
    {
        SCOPED_TRACE("every byte fits");
        ScopedFault fault(onThisRoad(Fault{bytes.size(), false, false}));
        EXPECT_TRUE(replace(target, bytes));
        EXPECT_EQ(fileBytes(target), bytes);
    }
}

// A writer that never looks at what write() returned (QPdfWriter) is caught
// at commit(): a refused write fails the file for good.
TEST(ReplacingFile, ARefusedWriteFailsTheFileForGood) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.pdf"));
    writeFileBytes(target, kOld);
    ReplacingFile file(target);
    ASSERT_TRUE(file.open());
    {
        ScopedFault fault(Fault{4, false, false});
        EXPECT_EQ(file.write("abcdef", 6), 4);
        EXPECT_EQ(file.write("gh", 2), -1);
    }
    EXPECT_EQ(file.write("ij", 2), -1) << "room again changes nothing";
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.errorString(), qt_error_string(ENOSPC));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("a.pdf")});
}

TEST_P(ReplacingFileRoad, DroppedOrNeverCommittedLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.frf"));
    writeFileBytes(target, kOld);
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        file.write(newBytes());
        // While it is written: a file without a name shows nowhere; a named
        // one goes by a temporary name of its own.
        const QStringList others = besides(dir.path(), QStringLiteral("t.frf"));
        if (GetParam().named) {
            ASSERT_EQ(others.size(), 1);
            EXPECT_TRUE(kTemporaryName.match(others[0]).hasMatch()) << others[0].toStdString();
        } else {
            EXPECT_EQ(others, QStringList());
        }
    }
    EXPECT_EQ(fileBytes(target), kOld);
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        file.write(newBytes());
        file.close();  // as a writer that closes its device does
        file.discard();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("t.frf")});
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        file.write(newBytes());
        file.close();
        EXPECT_TRUE(file.commit()) << "closing only ends the writing";
    }
    EXPECT_EQ(fileBytes(target), newBytes());
}

TEST_P(ReplacingFileRoad, WhatCannotBeReplacedIsRefusedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    struct Case {
        const char* what;
        QString target;
        QString reason;
    } cases[] = {
        {"a folder", dir.filePath(QStringLiteral("folder.csv")), qt_error_string(EISDIR)},
        {"a missing folder", dir.filePath(QStringLiteral("無い/a.csv")), qt_error_string(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString failure;
        EXPECT_FALSE(lum::replaceFileWith(c.target, newBytes(), &failure));
        EXPECT_EQ(failure, c.reason);
    }
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

TEST_P(ReplacingFileRoad, ALinkKeepsPointingAtTheFileItNames) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    writeFileBytes(real, kOld);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(lum::replaceFileWith(link, newBytes()));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), newBytes());
}

// The disk as it really fills: a small tmpfs without a free byte.
TEST_P(ReplacingFileRoad, OnARealFullDiskThePreviousFileStays) {
    lum::test::SmallTmpfs disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    const QString target = disk.filePath(QStringLiteral("利用者一覧.csv"));
    writeFileBytes(target, kOld);
    ASSERT_TRUE(disk.fill());
    QString failure;
    EXPECT_FALSE(replace(target, newBytes(), &failure));
    EXPECT_EQ(failure, qt_error_string(ENOSPC));
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(filesIn(QFileInfo(target).path()), (QStringList{QStringLiteral(".filler"), QStringLiteral("利用者一覧.csv")}));
    QFile::remove(disk.filePath(QStringLiteral(".filler")));
    EXPECT_TRUE(replace(target, newBytes(), &failure)) << failure.toStdString();
    EXPECT_EQ(fileBytes(target), newBytes());
}

// Any name the folder takes is written, up to its 255 bytes (a kanji takes
// three): the temporary name does not grow with the target's. One byte more
// is refused at open(), before anything is written.
TEST_P(ReplacingFileRoad, EveryNameTheFolderTakesIsWritten) {
    const QString kanji82(82, QChar(u'護'));
    const QString kanji83(83, QChar(u'護'));
    struct Case {
        QString name;
        qsizetype bytes;
    } cases[] = {
        {kanji82 + QStringLiteral(".csv"), 250},
        {kanji83 + QStringLiteral("_1.csv"), 255},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(QFile::encodeName(c.name).size(), c.bytes);
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 bytes, %2").arg(c.bytes).arg(existing ? "replaced" : "new").toStdString());
            QTemporaryDir dir;
            const QString target = dir.filePath(c.name);
            if (existing) writeFileBytes(target, kOld);
            QString failure;
            ASSERT_TRUE(replace(target, newBytes(), &failure)) << failure.toStdString();
            EXPECT_EQ(fileBytes(target), newBytes());
            EXPECT_EQ(filesIn(dir.path()), QStringList{c.name});
        }
    }
    QTemporaryDir dir;
    const QString tooLong = kanji83 + QStringLiteral("_12.csv");
    ASSERT_EQ(QFile::encodeName(tooLong).size(), 256);
    ReplacingFile file(dir.filePath(tooLong));
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.failure(), qt_error_string(ENAMETOOLONG));
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

bool existsOrLinks(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// Sets the times of `path` (mtime, atime) `secs` back; its ctime becomes now,
// as a copy that keeps a file's times makes it.
void setTimesBack(const QString& path, qint64 secs) {
    struct timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - time_t(secs);
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// What a writer that died left in the folder goes at a write into it a day
// later, on either road (a file without a name leaves one if its writer dies
// between its link and its rename). Nothing else does: a user's file named
// like the earlier versions' temporary files, names not quite ours,
// folders, links, a file someone holds locked.
TEST_P(ReplacingFileRoad, ADayLaterAWriteRemovesADeadWritersFileAndNothingElse) {
    enum Kind { File, Folder, Link, Locked };
    struct Entry {
        const char* what;
        QString name;
        Kind kind;
        bool removed;
    } entries[] = {
        {"a dead writer's file", QStringLiteral(".lumorind~tmp~ab12cd34ef56"), File, true},
        {"another", QStringLiteral(".lumorind~tmp~000000000000"), File, true},
        {"a user's backup named like an earlier temporary file", QStringLiteral(".lumorind-backup"), File, false},
        {"an earlier version's temporary name", QStringLiteral(".lumorind-a1b2c3"), File, false},
        {"an earlier version's mixed case", QStringLiteral(".lumorind-Ab12Cd"), File, false},
        {"one character short", QStringLiteral(".lumorind~tmp~ab12cd34ef5"), File, false},
        {"one character more", QStringLiteral(".lumorind~tmp~ab12cd34ef567"), File, false},
        {"an upper-case letter", QStringLiteral(".lumorind~tmp~Ab12cd34ef56"), File, false},
        {"a sign", QStringLiteral(".lumorind~tmp~ab12cd34ef_6"), File, false},
        {"an extension", QStringLiteral(".lumorind~tmp~ab12cd34ef56.csv"), File, false},
        {"not hidden", QStringLiteral("lumorind~tmp~ab12cd34ef56"), File, false},
        {"another mark", QStringLiteral(".lumorind~bak~ab12cd34ef56"), File, false},
        {"a folder", QStringLiteral(".lumorind~tmp~folder000000"), Folder, false},
        {"a link", QStringLiteral(".lumorind~tmp~link00000000"), Link, false},
        {"a file a writer holds", QStringLiteral(".lumorind~tmp~locked000000"), Locked, false},
    };
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath(QStringLiteral("keep.csv"));
    writeFileBytes(linked, kOld);
    QFile holder;
    for (const Entry& e : entries) {
        const QString path = dir.filePath(e.name);
        switch (e.kind) {
        case File: writeFileBytes(path, kOld); break;
        case Folder: ASSERT_TRUE(QDir(dir.path()).mkdir(e.name)); break;
        case Link: ASSERT_TRUE(QFile::link(linked, path)); break;
        case Locked:
            writeFileBytes(path, kOld);
            holder.setFileName(path);
            ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
            ASSERT_EQ(::flock(int(holder.handle()), LOCK_EX | LOCK_NB), 0);
            break;
        }
    }
    const lum::FixedClock later(aDayLater());
    ASSERT_TRUE(replace(dir.filePath(QStringLiteral("一覧.csv")), newBytes()));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(existsOrLinks(dir.filePath(e.name)), !e.removed);
        if (e.kind == File && !e.removed) {
            EXPECT_EQ(fileBytes(dir.filePath(e.name)), kOld);
        }
    }
    EXPECT_EQ(fileBytes(linked), kOld);
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("一覧.csv"))), newBytes());
}

// A file of our temporary name that nobody holds is still left alone while
// it is young: another workstation may be writing it where locks are
// private to each client (the seam: every lock looks free here). Young is
// by the last time it was written or changed, by the clock of the write.
TEST_P(ReplacingFileRoad, AYoungTemporaryFileStaysThoughNobodyHoldsIt) {
    constexpr qint64 kDay = lum::temporary_files::kLeftoverAgeSecs;
    struct Case {
        const char* what;
        qint64 timesBack;   // its mtime set so far back; its ctime stays now
        qint64 clockAhead;  // the clock of the write, ahead of now
        bool removed;
    } cases[] = {
        {"made just now", 0, 0, false},
        {"a day less a minute old", 0, kDay - 60, false},
        {"written a week ago, put here just now (a copy keeping its times)", 7 * kDay, 0, false},
        {"made after the writing workstation's now (its clock behind)", 0, -3600, false},
        {"untouched for a day and a minute", 0, kDay + 60, true},
        {"written a week ago, put here a day and a minute ago", 7 * kDay, kDay + 60, true},
    };
    const ScopedFault privateLocks(onThisRoad(Fault{-1, false, false, false, true}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString leftover = dir.filePath(QStringLiteral(".lumorind~tmp~y0ung0ne0000"));
        writeFileBytes(leftover, kOld);
        if (c.timesBack > 0) setTimesBack(leftover, c.timesBack);
        const lum::FixedClock at(QDateTime::currentDateTime().addSecs(c.clockAhead));
        ASSERT_TRUE(replace(dir.filePath(QStringLiteral("一覧.csv")), newBytes()));
        EXPECT_EQ(QFileInfo::exists(leftover), !c.removed);
    }
}

// Run as root in a shared folder (sticky, open to all), a write leaves
// another user's file of our temporary name, however old; its own goes.
TEST_P(ReplacingFileRoad, AnotherUsersLeftoverStaysThoughTheWriteIsRoots) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kNobody = 65534;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString theirs = dir.filePath(QStringLiteral(".lumorind~tmp~n0b0dy000000"));
    const QString ours = dir.filePath(QStringLiteral(".lumorind~tmp~r00t00000000"));
    writeFileBytes(theirs, kOld);
    writeFileBytes(ours, kOld);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
    const lum::FixedClock later(aDayLater());
    ASSERT_TRUE(replace(dir.filePath(QStringLiteral("一覧.csv")), newBytes()));
    EXPECT_EQ(fileBytes(theirs), kOld);
    EXPECT_FALSE(QFileInfo::exists(ours));
}

// Where someone else removed the temporary file while it was written, the
// save fails saying so (not as a disk that lost its bytes), the target stays
// as it was, and a file put in its name is not put in place nor removed.
TEST(ReplacingFile, ATemporaryFileRemovedWhileWrittenIsToldSo) {
    const QString removed =
        QStringLiteral("The temporary file was removed by another program before the file was complete.");
    for (const bool replacedByAnother : {false, true}) {
        SCOPED_TRACE(replacedByAnother ? "another file put in its name" : "removed");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("利用者一覧.csv"));
        writeFileBytes(target, kOld);
        const ScopedFault named(Fault{-1, false, false, true});
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        file.write(newBytes().repeated(200));
        const QStringList temporary = besides(dir.path(), QStringLiteral("利用者一覧.csv"));
        ASSERT_EQ(temporary.size(), 1);
        const QString temporaryPath = dir.filePath(temporary[0]);
        ASSERT_TRUE(QFile::remove(temporaryPath));
        if (replacedByAnother) writeFileBytes(temporaryPath, newBytes());
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.failure(), removed);
        EXPECT_EQ(fileBytes(target), kOld);
        if (replacedByAnother) {
            EXPECT_EQ(fileBytes(temporaryPath), newBytes());
        }
        EXPECT_EQ(besides(dir.path(), QStringLiteral("利用者一覧.csv")), replacedByAnother ? temporary : QStringList());
    }
}

// The writer in a process of its own (tests/support/replacing_peer.cpp).
constexpr qsizetype kPeerPiece = 64 * 1024;

QStringList peerArguments(const QString& source, const QString& target, bool named, bool hold = false) {
    QStringList args{source, target};
    if (named) args << QStringLiteral("named");
    if (hold) args << QStringLiteral("hold");
    return args;
}

// Reads `count` lines of the peer's; false when it ended first.
bool readLines(QProcess& peer, int count) {
    for (int seen = 0; seen < count;) {
        if (peer.canReadLine()) {
            peer.readLine();
            ++seen;
        } else if (!peer.waitForReadyRead(60000)) {
            return false;
        }
    }
    return true;
}

// A results CSV of 4 MB, every line of it telling the round.
QByteArray largeBytes(int round) {
    QByteArray b;
    b.reserve(4 << 20);
    const QByteArray text = QStringLiteral(",\"利用者\",\"要介護３\"\r\n").toUtf8();
    for (int line = 0; b.size() < (4 << 20); ++line)
        b += QByteArray::number(round) + ',' + QByteArray::number(line) + text;
    return b.left(4 << 20);
}

// A writer killed at any moment (SIGKILL, as a crash or a power cut) while it
// writes a large file or puts it in place leaves the previous file byte for
// byte (no file when there was none) or the whole new one. Beside it: on the
// named road, at most its temporary file, left by a write into the folder
// while young and gone at one a day later; without a name, nothing, but for
// the one moment between link and rename, whose leftover (the whole new file
// beside the previous one) goes a day later too.
TEST_P(ReplacingFileRoad, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
    constexpr int kRounds = 36;
    QTemporaryDir sources;
    QTemporaryDir dir;
    const QString name = QStringLiteral("利用者別実績.csv");
    const QString target = dir.filePath(name);
    const QString source = sources.filePath(QStringLiteral("next.csv"));
    QByteArray previous;  // null: no file
    int kept = 0;
    int replaced = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        if (round % 6 == 0) {  // a new file now and then, not only one replaced
            QFile::remove(target);
            previous = QByteArray();
        }
        const QByteArray next = largeBytes(round);
        writeFileBytes(source, next);
        const int pieces = int((next.size() + kPeerPiece - 1) / kPeerPiece);
        // Lines: "w" a piece, "c" before commit(), "d" after it. Killed in the
        // writing, in commit() (its flush, sync, link, rename) or after it.
        int lines = QRandomGenerator::global()->bounded(pieces + 1);
        if (round % 3 == 1) lines = pieces + 1;
        if (round % 6 == 5) lines = pieces + 2;
        QProcess peer;
        peer.start(QStringLiteral(LUMORIND_REPLACING_PEER), peerArguments(source, target, GetParam().named));
        ASSERT_TRUE(peer.waitForStarted());
        ASSERT_TRUE(readLines(peer, lines)) << peer.readAllStandardError().toStdString();
        if (lines == pieces + 1) QThread::usleep(QRandomGenerator::global()->bounded(30000));
        peer.kill();
        peer.waitForFinished();

        const bool exists = QFileInfo::exists(target);
        const QByteArray now = fileBytes(target);
        const QStringList others = besides(dir.path(), name);
        if (exists && now == next) {
            ++replaced;
            ASSERT_EQ(others, QStringList());
        } else {
            ++kept;
            ASSERT_EQ(exists, !previous.isNull());
            ASSERT_TRUE(now == previous) << "the previous file, byte for byte";
            ASSERT_LE(others.size(), 1) << others.join(u' ').toStdString();
        }
        if (!others.isEmpty()) {
            ASSERT_TRUE(kTemporaryName.match(others[0]).hasMatch()) << others[0].toStdString();
            if (!GetParam().named) {
                EXPECT_TRUE(exists) << "a new file is linked in place at once";
                EXPECT_TRUE(fileBytes(dir.filePath(others[0])) == next) << "only between link and rename";
            }
            const QString another = dir.filePath(QStringLiteral("次.csv"));
            ASSERT_TRUE(lum::replaceFileWith(another, kOld));
            ASSERT_TRUE(QFile::remove(another));
            ASSERT_EQ(besides(dir.path(), name), others) << "young: its writer may be alive elsewhere";
            const lum::FixedClock later(aDayLater());
            ASSERT_TRUE(lum::replaceFileWith(another, kOld));
            ASSERT_TRUE(QFile::remove(another));
            ASSERT_EQ(besides(dir.path(), name), QStringList()) << "gone at a write a day later";
        }
        if (exists && now == next) previous = next;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}

// A writer cleaning the folder never takes a live writer's temporary file
// for a leftover: not another process's, not one of its own process's.
// Where locks are seen, the lock keeps the other process's however long it
// has been writing; where they are private to each client (two mounts of
// one share: the seam), its youth does, and that writer's save succeeds.
TEST_P(ReplacingFileRoad, ALiveWritersTemporaryFileIsNotTakenForALeftover) {
    struct Case {
        const char* what;
        bool locksPrivate;
        qint64 clockAhead;  // the clock of the write cleaning the folder
    } cases[] = {
        {"locks seen, a day later", false, lum::temporary_files::kLeftoverAgeSecs + 60},
        {"locks private to each client", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir sources;
        QTemporaryDir dir;
        const QByteArray bytes = largeBytes(7).left(3 * kPeerPiece);
        const QString source = sources.filePath(QStringLiteral("b.csv"));
        writeFileBytes(source, bytes);
        QProcess peer;
        peer.start(QStringLiteral(LUMORIND_REPLACING_PEER),
                   peerArguments(source, dir.filePath(QStringLiteral("b.csv")), true, true));
        ASSERT_TRUE(peer.waitForStarted());
        ASSERT_TRUE(readLines(peer, 1)) << peer.readAllStandardError().toStdString();
        ReplacingFile own(dir.filePath(QStringLiteral("c.csv")));
        {
            const ScopedFault named(Fault{-1, false, false, true});
            ASSERT_TRUE(own.open());
        }
        own.write(newBytes());
        const QStringList live = filesIn(dir.path());
        ASSERT_EQ(live.size(), 2);
        for (const QString& name : live) EXPECT_TRUE(kTemporaryName.match(name).hasMatch()) << name.toStdString();

        {
            const ScopedFault locks(onThisRoad(Fault{-1, false, false, false, c.locksPrivate}));
            const lum::FixedClock at(QDateTime::currentDateTime().addSecs(c.clockAhead));
            ASSERT_TRUE(replace(dir.filePath(QStringLiteral("a.csv")), kOld));
        }
        EXPECT_EQ(besides(dir.path(), QStringLiteral("a.csv")), live);

        peer.write("go\n");
        ASSERT_TRUE(peer.waitForFinished(60000));
        EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
        EXPECT_TRUE(own.commit()) << own.failure().toStdString();
        EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("b.csv"))), bytes);
        EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("c.csv"))), newBytes());
        EXPECT_EQ(filesIn(dir.path()),
                  (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv"), QStringLiteral("c.csv")}));
    }
}

}  // namespace
