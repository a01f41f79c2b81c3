// The one way files are written in place: the target replaced only once
// every byte is on the disk, otherwise kept byte for byte with the system's
// reason told; the mode of the file replaced kept; nothing left beside it,
// not even by a writer killed midway. Each on both roads: a file without a
// name (Linux) and a named temporary file (elsewhere; the seam here).
#include "platform/files/replacing_file.h"

#include "platform/files/disk_seam.h"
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
const QRegularExpression kTemporaryName(QStringLiteral("^\\.lumorind-[A-Za-z0-9]{6}$"));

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

// What a writer that died left in the folder goes at the next write into it,
// on either road (a file without a name leaves one if its writer dies
// between its link and its rename). Names not quite ours stay, as do
// folders and links.
TEST_P(ReplacingFileRoad, AnEarlierWritersLeftoverGoesAtTheNextWriteIntoTheFolder) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QStringList leftovers = {QStringLiteral(".lumorind-Ab12Cd"), QStringLiteral(".lumorind-000000")};
    const QStringList notOurs = {QStringLiteral(".lumorind-Ab12C"),      QStringLiteral(".lumorind-Ab12Cde"),
                                 QStringLiteral(".lumorind-Ab12Cd.csv"), QStringLiteral(".lumorind-Ab_2Cd"),
                                 QStringLiteral("一覧.csv.Ab12Cd"),      QStringLiteral("lumorind-Ab12Cd")};
    for (const QString& name : leftovers + notOurs) writeFileBytes(dir.filePath(name), kOld);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".lumorind-Zz99Zz")));
    const QString linked = elsewhere.filePath(QStringLiteral("keep.csv"));
    writeFileBytes(linked, kOld);
    ASSERT_TRUE(QFile::link(linked, dir.filePath(QStringLiteral(".lumorind-Lk12Cd"))));

    ASSERT_TRUE(replace(dir.filePath(QStringLiteral("一覧.csv")), newBytes()));
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList expected = notOurs + QStringList{QStringLiteral("一覧.csv"), QStringLiteral(".lumorind-Zz99Zz"),
                                                 QStringLiteral(".lumorind-Lk12Cd")};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(fileBytes(linked), kOld);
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
// named road, at most its temporary file, gone at the next write into the
// folder; without a name, nothing, but for the one moment between link and
// rename, whose leftover (the whole new file beside the previous one) goes
// at the next write too.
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
            ASSERT_EQ(besides(dir.path(), name), QStringList()) << "gone at the next write";
        }
        if (exists && now == next) previous = next;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}

// A writer cleaning the folder never takes a live writer's temporary file
// for a leftover: not another process's, not one of its own process's.
TEST_P(ReplacingFileRoad, ALiveWritersTemporaryFileIsNotTakenForALeftover) {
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

    ASSERT_TRUE(replace(dir.filePath(QStringLiteral("a.csv")), kOld));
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

}  // namespace
