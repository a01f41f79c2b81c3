// The one way files are written in place: the target replaced only once
// every byte is on the disk, otherwise kept byte for byte with the system's
// reason told; the mode of the file replaced kept; nothing left beside it.
#include "platform/files/replacing_file.h"

#include "platform/files/disk_seam.h"
#include "support/file_bytes.h"
#include "support/file_modes.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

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

TEST(ReplacingFile, WithRoomTheTargetHoldsTheNewBytesAndTheModeOfTheFileReplaced) {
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
TEST(ReplacingFile, AFileCutAnywhereIsNeverPutInPlace) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("報告.frp"));
    const QByteArray bytes = newBytes().left(333);
    const QString noSpace = qt_error_string(ENOSPC);
    for (const bool silent : {false, true}) {
        for (qint64 left = 0; left < bytes.size(); ++left) {
            SCOPED_TRACE(QStringLiteral("%1 bytes fit, %2").arg(left).arg(silent ? "silent" : "loud").toStdString());
            writeFileBytes(target, kOld);
            ScopedFault fault(Fault{left, silent, false});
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
        ScopedFault fault(Fault{-1, false, true});
        QString failure;
        EXPECT_FALSE(replace(target, bytes, &failure));
        EXPECT_EQ(failure, qt_error_string(EIO));
        EXPECT_EQ(fileBytes(target), kOld);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("報告.frp")});
    }
    {
        SCOPED_TRACE("every byte fits");
        ScopedFault fault(Fault{bytes.size(), false, false});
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

TEST(ReplacingFile, DroppedOrNeverCommittedLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.frf"));
    writeFileBytes(target, kOld);
    {
        ReplacingFile file(target);
        ASSERT_TRUE(file.open());
        file.write(newBytes());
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

TEST(ReplacingFile, WhatCannotBeReplacedIsRefusedWithTheReason) {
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

TEST(ReplacingFile, ALinkKeepsPointingAtTheFileItNames) {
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
TEST(ReplacingFile, OnARealFullDiskThePreviousFileStays) {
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

}  // namespace
