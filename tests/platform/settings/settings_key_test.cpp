/*
 * Tests for SettingsKey, which keeps one key's named Text, Integer and Binary values in a .reg
 * file under a root folder. The fixture points the root at a fresh temporary folder before each
 * test and clears it after. writeFile plants raw file text to test parsing, writeKey saves one
 * value the way the application does, and keyFolderFiles shows what a save left behind. Further
 * tests check typed round trips, wrong-type reads, skipped broken lines and the environment's
 * root. On Unix they check owner-only modes for files and folders, and a failed save, on a full
 * disk or through an injected sync fault, must leave the previous file unchanged.
 */
#include "platform/settings/settings_key.h"

#include "platform/files/disk_seam.h"
#include "support/file_bytes.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include "support/file_modes.h"

#include <sys/stat.h>
#endif

using lum::SettingsKey;
using lum::SettingType;

namespace {

// The test of a missing key shows the mapping: the first segment is dropped, the middle ones
// become folders, and the last becomes a file with the .reg suffix.
const QString kKey = QStringLiteral("\\Software\\Quorvex\\TestKey");

class SettingsKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The root must be set before any key is opened, so each test's files land only in its own
        // temporary folder.
        SettingsKey::setRootFolder(dir_.path());
    }
    // An empty root lets the environment choose again, so a later test does not write into this
    // test's folder after it has been removed.
    void TearDown() override { SettingsKey::setRootFolder(QString()); }

    void writeFile(const QByteArray& contents) {
        // The path comes from filePathOf, so the planted text sits exactly where open() will look
        // for it; the file is closed when f goes out of scope, before the test opens the key.
        QFile f(SettingsKey::filePathOf(kKey));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    QTemporaryDir dir_;
};

// One value written to the key, as the application saves one; flush()'s answer.
bool writeKey(const QString& name, const QString& value) {
    // The answer is false when the key cannot be opened or created, and otherwise flush()'s
    // answer, so a failed save shows up as false.
    auto key = SettingsKey::openOrCreate(kKey);
    if (!key) return false;
    key->writeText(name, value);
    return key->flush();
}

// The files beside the key file: nothing is left of a save that failed.
QStringList keyFolderFiles() {
    const QFileInfo file(SettingsKey::filePathOf(kKey));
    // Hidden is included so that a leftover temporary or lock file whose name starts with a dot is
    // listed too.
    return QDir(file.path()).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

TEST_F(SettingsKeyTest, AMissingKeyIsNotCreatedByOpening) {
    EXPECT_EQ(SettingsKey::open(kKey), nullptr);
    EXPECT_FALSE(QFile::exists(SettingsKey::filePathOf(kKey)));
    EXPECT_EQ(SettingsKey::filePathOf(kKey), dir_.filePath(QStringLiteral("Quorvex/TestKey.reg")));
}

TEST_F(SettingsKeyTest, TheThreeTypesSurviveAWriteAndARead) {
    // The explicit length is needed because the bytes contain a zero; built from the pointer
    // alone, the array would stop at the first zero.
    const QByteArray bytes("\x00\x01\xfe\xff", 4);
    {
        auto key = SettingsKey::openOrCreate(kKey);
        ASSERT_NE(key, nullptr);
        // Quotes, a backslash, a newline and non-ASCII characters test that the file format
        // escapes text and reads it back exactly.
        key->writeText(QStringLiteral("Path"), QStringLiteral("/home/職員/\"引用\"\\ x\nline2"));
        // The value is digits, but typeOf below still reports Text: the type follows the write
        // call, not the content.
        key->writeText(QStringLiteral("Number"), QStringLiteral("42"));
        key->writeInteger(QStringLiteral("Flag"), -2);
        key->writeBinary(QStringLiteral("Blob"), bytes);
        // An empty binary value is still stored and reads back as Binary, not Missing.
        key->writeBinary(QStringLiteral("Empty"), QByteArray());
        ASSERT_TRUE(key->flush());
    }
    EXPECT_EQ(QFile::permissions(SettingsKey::filePathOf(kKey)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    auto key = SettingsKey::open(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->readText(QStringLiteral("Path")), QStringLiteral("/home/職員/\"引用\"\\ x\nline2"));
    EXPECT_EQ(key->typeOf(QStringLiteral("Number")), SettingType::Text);
    EXPECT_EQ(key->typeOf(QStringLiteral("Flag")), SettingType::Integer);
    EXPECT_EQ(key->readInteger(QStringLiteral("Flag")), -2);
    EXPECT_EQ(key->readBinary(QStringLiteral("Blob")), bytes);
    EXPECT_EQ(key->typeOf(QStringLiteral("Empty")), SettingType::Binary);
    // An absent name gives Missing, an empty string or nullopt, without throwing, unlike a read of
    // the wrong type.
    EXPECT_EQ(key->typeOf(QStringLiteral("Nothing")), SettingType::Missing);
    EXPECT_EQ(key->readText(QStringLiteral("Nothing")), QString());
    EXPECT_EQ(key->readInteger(QStringLiteral("Nothing")), std::nullopt);
}

TEST_F(SettingsKeyTest, AValueOfAnotherTypeRaises) {
    // A line has the form "name"=value; a dword: prefix marks an integer, a hex: prefix marks
    // comma-separated bytes, and plain quotes mark text.
    writeFile("\"Text\"=\"1\"\n\"Int\"=dword:00000001\n\"Bin\"=hex:01,02\n");
    auto key = SettingsKey::open(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_THROW(key->readInteger(QStringLiteral("Text")), lum::SettingTypeError);
    EXPECT_THROW(key->readText(QStringLiteral("Int")), lum::SettingTypeError);
    EXPECT_THROW(key->readText(QStringLiteral("Bin")), lum::SettingTypeError);
    EXPECT_THROW(key->readBinary(QStringLiteral("Text")), lum::SettingTypeError);
    EXPECT_EQ(key->readBinary(QStringLiteral("Bin")), QByteArray("\x01\x02"));
}

TEST_F(SettingsKeyTest, BrokenLinesAreSkipped) {
    // The four lines are one without '=', a good one, a dword with non-hex digits, and a name
    // whose quote is never closed; only Good survives.
    writeFile("garbage\n\"Good\"=\"yes\"\n\"Bad\"=dword:xyz\n\"Unclosed=\"a\n");
    auto key = SettingsKey::open(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->readText(QStringLiteral("Good")), QStringLiteral("yes"));
    EXPECT_EQ(key->typeOf(QStringLiteral("Bad")), SettingType::Missing);
}

TEST_F(SettingsKeyTest, TheEnvironmentChoosesTheRootWhenNoFolderIsSet) {
    SettingsKey::setRootFolder(QString());
    // The root was cleared above, so rootFolder() must take the variable; it is unset afterwards
    // so later tests do not inherit it.
    qputenv("LUMORIND_CONFIG_DIR", dir_.path().toUtf8());
    EXPECT_EQ(SettingsKey::rootFolder(), dir_.path());
    qunsetenv("LUMORIND_CONFIG_DIR");
}

#ifdef Q_OS_UNIX
namespace {

// Any group or other bit, including execute, counts as open to others.
constexpr QFileDevice::Permissions kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther;

using lum::test::modeOf;
using lum::test::Umask;

// Files in the key's folder that others could read (the key, a save's temporary file, a lock).
QStringList filesOpenToOthers(const QString& folder) {
    QStringList open;
    const auto entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.permissions() & kGroupOrOther) open << info.fileName();
    }
    return open;
}

}  // namespace

// The key holds passwords: owner-only from the moment the file exists, through
// every write, whether the write comes from flush() or from closing the key.
TEST_F(SettingsKeyTest, TheKeyFileIsOwnerOnlyFromItsCreationThroughEveryWrite) {
    // Under umask 022 a plainly created file would be readable by group and others, so owner-only
    // modes here must come from the key itself.
    const Umask umask022(022);
    const QString file = SettingsKey::filePathOf(kKey);
    const QString folder = QFileInfo(file).absolutePath();
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                           QFileDevice::WriteUser;
    {
        auto key = SettingsKey::openOrCreate(kKey);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(QFile::permissions(file), ownerOnly) << "before the first write";
        // No flush(): the value is saved when the key is destroyed at the closing brace.
        key->writeBinary(QStringLiteral("Password"), QByteArray(57, '\x5a'));
    }  // first write: the key's own save on closing, without flush()
    EXPECT_EQ(QFile::permissions(file), ownerOnly) << "after the first write";
    EXPECT_EQ(filesOpenToOthers(folder), QStringList());

    {
        auto key = SettingsKey::open(kKey);
        ASSERT_NE(key, nullptr);
        key->writeText(QStringLiteral("Link"), QStringLiteral("secret"));
    }  // second write replaces the file
    EXPECT_EQ(QFile::permissions(file), ownerOnly) << "after the second write";
    EXPECT_EQ(filesOpenToOthers(folder), QStringList());

    auto key = SettingsKey::open(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->readBinary(QStringLiteral("Password")), QByteArray(57, '\x5a'));
    EXPECT_EQ(key->readText(QStringLiteral("Link")), QStringLiteral("secret"));
}

// The folders made for the keys are the user's alone, like the database's,
// even under a umask that leaves new folders open to the group; a folder
// that was there keeps its mode.
TEST_F(SettingsKeyTest, TheFoldersMadeForAKeyAreOwnerOnlyUnderAGroupUmask) {
    const Umask umask002(002);
    // The existing temporary folder is set to 0755 so the test can check that the key leaves it
    // alone.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    // The root is two levels below folders that do not exist yet, so the key must create config
    // and lumorind as well as its own folders.
    const QString root = dir_.filePath(QStringLiteral("config/lumorind"));
    SettingsKey::setRootFolder(root);
    const QString nested = QStringLiteral("\\Software\\Quorvex\\Lumorind5SHR\\Print");
    {
        auto key = SettingsKey::openOrCreate(nested);
        ASSERT_NE(key, nullptr);
        key->writeText(QStringLiteral("Folder"), QStringLiteral("/tmp"));
        ASSERT_TRUE(key->flush());
    }
    // These are every folder the save had to create; the last segment, Print, becomes the file
    // name, not a folder.
    for (const QString& made : {dir_.filePath(QStringLiteral("config")), root, root + QStringLiteral("/Quorvex"),
                                root + QStringLiteral("/Quorvex/Lumorind5SHR")}) {
        EXPECT_EQ(modeOf(made), 0700) << made.toStdString();
    }
    EXPECT_EQ(modeOf(dir_.path()), 0755) << "a folder that was there keeps its mode";
    EXPECT_EQ(modeOf(SettingsKey::filePathOf(nested)), 0600);

    // Removed while the key is open, the folder comes back owner-only with the next save.
    auto key = SettingsKey::open(nested);
    ASSERT_NE(key, nullptr);
    // The folders are removed after the key was opened, so the next flush() must create them again
    // instead of assuming they still exist.
    ASSERT_TRUE(QDir(root + QStringLiteral("/Quorvex")).removeRecursively());
    key->writeText(QStringLiteral("Folder"), QStringLiteral("/var/tmp"));
    ASSERT_TRUE(key->flush());
    EXPECT_EQ(modeOf(root + QStringLiteral("/Quorvex")), 0700);
    EXPECT_EQ(modeOf(root + QStringLiteral("/Quorvex/Lumorind5SHR")), 0700);
    EXPECT_EQ(modeOf(SettingsKey::filePathOf(nested)), 0600);
}

TEST_F(SettingsKeyTest, AKeyFileOpenToOthersIsMadeOwnerOnlyAndARemovedOneComesBackOwnerOnly) {
    const Umask umask022(022);
    const QString file = SettingsKey::filePathOf(kKey);
    writeFile("\"Old\"=\"value\"\n");
    // The planted file is readable by group and others; openOrCreate must tighten it at opening,
    // before any write.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    auto key = SettingsKey::openOrCreate(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(QFile::permissions(file) & kGroupOrOther);
    EXPECT_EQ(key->readText(QStringLiteral("Old")), QStringLiteral("value"));

    // The file is removed while the key is open, so flush() has to create it again, still
    // owner-only.
    ASSERT_TRUE(QFile::remove(file));
    key->writeText(QStringLiteral("New"), QStringLiteral("value"));
    ASSERT_TRUE(key->flush());
    EXPECT_FALSE(QFile::permissions(file) & kGroupOrOther);
    EXPECT_EQ(filesOpenToOthers(QFileInfo(file).absolutePath()), QStringList());
}
#endif

#ifdef Q_OS_LINUX
// The settings are written at every close of the application: a full disk
// must leave the key file as it was, and the write must say it failed.
TEST(SettingsKeyOnAFullDisk, KeepsThePreviousFileAndSaysTheWriteFailed) {
    lum::test::SmallTmpfs disk;
    // Mounting the small file system may not be possible where the test runs, so the test is
    // skipped with the helper's reason.
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
    SettingsKey::setRootFolder(disk.filePath(QStringLiteral("config")));
    const QString link = QStringLiteral("Provider=SQLite;Data Source=/srv/link.db");
    ASSERT_TRUE(writeKey(QStringLiteral("Tavelund"), link));
    const QString file = SettingsKey::filePathOf(kKey);
    const QByteArray before = lum::test::fileBytes(file);
    ASSERT_FALSE(before.isEmpty());
    // Room for one page only: what the save takes first (its lock file) fits,
    // the settings themselves do not.
    ASSERT_TRUE(disk.fill());
    QFile filler(disk.filePath(QStringLiteral(".filler")));
    ASSERT_TRUE(filler.resize(filler.size() - 4096));
    // The save fails for lack of space, and flush() must report it as false.
    EXPECT_FALSE(writeKey(QStringLiteral("WinState"), QStringLiteral("wsMaximized")));
    EXPECT_EQ(lum::test::fileBytes(file), before);
    // Only the key file is left: neither the save's temporary file nor its lock file survives the
    // failure.
    EXPECT_EQ(keyFolderFiles(), QStringList{QFileInfo(file).fileName()});
    QFile::remove(disk.filePath(QStringLiteral(".filler")));
    // With the filler gone, the same save succeeds, and the value saved earlier is still there.
    EXPECT_TRUE(writeKey(QStringLiteral("WinState"), QStringLiteral("wsMaximized")));
    auto key = SettingsKey::open(kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->readText(QStringLiteral("Tavelund")), link);
    EXPECT_EQ(key->readText(QStringLiteral("WinState")), QStringLiteral("wsMaximized"));
    // This test has no fixture, so it resets the root itself.
    SettingsKey::setRootFolder(QString());
}
#endif

// The same wherever no file system can be mounted: the disk refuses the sync.
TEST_F(SettingsKeyTest, AWriteTheDiskDoesNotTakeKeepsThePreviousFile) {
    ASSERT_TRUE(writeKey(QStringLiteral("Tavelund"), QStringLiteral("link")));
    const QString file = SettingsKey::filePathOf(kKey);
    const QByteArray before = lum::test::fileBytes(file);
    {
        // For this scope the injected fault makes the disk sync fail, so the save fails after the
        // new data was written out but before it may replace the old file.
        const lum::disk_seam::ScopedFault fault({.syncFails = true});
        EXPECT_FALSE(writeKey(QStringLiteral("WinState"), QStringLiteral("wsMaximized")));
    }
    EXPECT_EQ(lum::test::fileBytes(file), before);
    EXPECT_EQ(keyFolderFiles(), QStringList{QFileInfo(file).fileName()});
}
