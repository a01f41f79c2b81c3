// The CSV writer of the print windows, path by path: folders made or refused,
// the forced extension, the overwrite question and its answers, the data
// step, the heading and data lines (code page 932, CR LF, quoting) and what a
// failure leaves on disk.
#include "printing/csv_report_writer.h"

#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

#include <optional>

namespace {

using lum::CsvQuoting;
using lum::CsvReportWriter;
using lum::MsgButton;
using lum::MsgKind;

const QString kOverwrite = QStringLiteral("同じ名前のCSVファイルが既に有ります。\n上書きしますか？");
const QString kDone = QStringLiteral("終了しました。");

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// bytes.
QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& file, const QByteArray& bytes) {
    // Makes the parent folders first so that cases with nested paths can seed an existing file. A
    // failed ASSERT here leaves only this helper.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A member with one heading line and the given rows, every value quoted.
lum::CsvReportMember member(std::vector<QStringList> rows, bool* prepared = nullptr, bool dataStep = true) {
    lum::CsvReportMember m;
    // Sets *prepared when a flag is given, and returns dataStep as the data step's answer. A false
    // answer must stop the write.
    m.prepareData = [prepared, dataStep] {
        if (prepared) *prepared = true;
        return dataStep;
    };
    m.headingLines = [] { return std::vector<lum::CsvHeadingLine>{{{QStringLiteral("番号"), QStringLiteral("氏名")}}}; };
    // The rows are captured by copy, so the lambda stays valid after member returns.
    m.writeRows = [rows](lum::CsvLineWriter& out) {
        for (const QStringList& row : rows) out.writeLine(row);
    };
    m.endMessage = kDone;
    return m;
}

// These are the previous contents that every refused or failed write must leave byte for byte.
const QByteArray kOld = QByteArrayLiteral("old contents\r\n");
// "番号","氏名" / "1","山田" in code page 932.
const QByteArray kWritten = QByteArrayLiteral("\"\x94\xd4\x8d\x86\",\"\x8e\x81\x96\xbc\"\r\n"
                                              "\"1\",\"\x8e\x52\x93\x63\"\r\n");

// The path splits at its last slash. The file keeps the folder and replaces only the last
// extension, in any case, with .csv. A trailing slash, or an existing folder, gives an empty name,
// and a bare name gives an empty folder.
TEST(CsvTarget, SplitsThePathAndForcesTheExtension) {
    QTemporaryDir dir;
    struct Case {
        QString path, folder, name, file;
    };
    const QString home = dir.path();
    const Case cases[] = {
        {"/srv/out/list.txt", "/srv/out", "list.txt", "/srv/out/list.csv"},
        {"/srv/out/list", "/srv/out", "list", "/srv/out/list.csv"},
        {"/srv/out/list.CSV", "/srv/out", "list.CSV", "/srv/out/list.csv"},
        {"/srv/out/a.b.txt", "/srv/out", "a.b.txt", "/srv/out/a.b.csv"},
        {"/list.csv", "/", "list.csv", "/list.csv"},
        {"/srv/out/", "/srv/out", "", ""},
        {"list.csv", "", "list.csv", ""},
        {home, home, "", ""},  // an existing folder names no file
    };
    for (const Case& c : cases) {
        const lum::CsvTarget t = lum::csvTargetOf(c.path);
        EXPECT_EQ(t.folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(t.name, c.name) << c.path.toStdString();
        // An empty file column means the case does not check the joined file.
        if (!c.file.isEmpty()) {
            EXPECT_EQ(t.file, c.file) << c.path.toStdString();
        }
    }
}

TEST(CsvReportWriter, EachPathEndsWithItsMessageAndTheFileItLeaves) {
    struct Case {
        const char* name;
        QString path;                        // below the test folder, unless absolute
        std::optional<QByteArray> existing;  // a file already at the target
        std::optional<MsgButton> overwrite;  // the answer to the overwrite question
        // This is what prepareData returns for the case.
        bool dataStep = true;
        QStringList messages;                // every message shown, in order
        QString target;                      // the file that must hold `expected`
        std::optional<QByteArray> expected;  // nothing: the file must not exist
        // Copied into the member's refuseUnsetPath.
        bool refuseUnset = false;
        // Passes the path unchanged instead of joining it below the temporary folder.
        bool typedAsIs = false;
    };
    // The overwrite question comes before the data step, so a false step on an existing file shows
    // only the question and keeps kOld. With no file yet, it shows nothing at all. For the folder
    // that cannot be made, the target is that folder, which must not appear.
    const Case cases[] = {
        {"missing nested folder and another extension", "a/b/list.txt", {}, {}, true, {kDone}, "a/b/list.csv",
         kWritten},
        {"trailing slash", "a/", {}, {}, true, {"ファイル名が見つかりません。"}, "a", {}},
        {"bare name", "list.csv", {}, {}, true, {"ディレクトリが見つかりません。"}, "list.csv", {}, false, true},
        {"existing file answered No", "list.csv", kOld, MsgButton::No, true, {kOverwrite}, "list.csv", kOld},
        {"existing file answered OK", "list.csv", kOld, MsgButton::Ok, true, {kOverwrite, kDone}, "list.csv",
         kWritten},
        {"existing file answered Esc", "list.csv", kOld, lum::negativeAnswer(MsgButton::No | MsgButton::Ok), true,
         {kOverwrite}, "list.csv", kOld},
        {"data step False", "list.csv", kOld, MsgButton::Ok, false, {kOverwrite}, "list.csv", kOld},
        {"data step False, no file yet", "new.csv", {}, {}, false, {}, "new.csv", {}},
        {"unwritable folder", "/proc/lumorind-list.csv", {}, {}, true,
         {QStringLiteral("CSVファイル名をオープンできません。\n") + qt_error_string(ENOENT)},
         "/proc/lumorind-list.csv", {}},
        {"folder that cannot be made", "/proc/lumorind/list.csv", {}, {}, true,
         {"ディレクトリの作成に失敗しました。"}, "/proc/lumorind", {}},
        {"path left unset", "未設定", {}, {}, true, {"ディレクトリが未設定です。"}, "未設定", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Typed as is when absolute, bare or unset; else below the test folder.
        const auto at = [&](const QString& p) { return p.startsWith(u'/') ? p : dir.filePath(p); };
        const QString typed = c.typedAsIs ? c.path : at(c.path);
        if (c.existing) writeFile(at(c.path), *c.existing);
        lum::ScriptedDialogs d;
        // The overwrite answer is scripted on its own because its button varies from case to case.
        // The loop then skips that question and expects every other message as an Information when
        // it is kDone and as an Error otherwise, each answered Yes, in the order listed.
        if (c.overwrite) d.expect(MsgKind::Warning, kOverwrite, *c.overwrite);
        for (const QString& m : c.messages) {
            if (m == kOverwrite) continue;
            d.expect(m == kDone ? MsgKind::Information : MsgKind::Error, m, MsgButton::Yes);
        }
        bool prepared = false;
        lum::CsvReportMember m = member({{"1", "山田"}}, &prepared, c.dataStep);
        m.refuseUnsetPath = c.refuseUnset;
        CsvReportWriter writer;
        const auto outcome = writer.write(typed, m);
        // The outcome is Written exactly when the case expects the new bytes; every case that
        // keeps kOld or leaves no file must report otherwise.
        EXPECT_EQ(outcome == CsvReportWriter::Outcome::Written, c.expected == kWritten);
        QStringList shown;
        for (const lum::Message& msg : d.messages()) shown << msg.text;
        EXPECT_EQ(shown, c.messages);
        // Resolved the same way as the typed path, so an absolute target stays as it is.
        const QString target = at(c.target);
        if (c.expected) {
            EXPECT_EQ(readAll(target), *c.expected);
        } else {
            EXPECT_FALSE(QFileInfo::exists(target)) << target.toStdString();
        }
        // Nothing else is left in the folder: no temporary file.
        if (QFileInfo(target).path().startsWith(dir.path())) {
            const QStringList left = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden);
            // The target itself is the only file allowed.
            EXPECT_LE(left.size(), 1) << left.join(u' ').toStdString();
        }
        // Every scripted message must have been used up.
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    }
}

TEST(CsvReportWriter, AFailingDataLineKeepsThePreviousFileAndNamesTheCharacter) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.csv"));
    writeFile(file, kOld);
    lum::ScriptedDialogs d;
    d.expect(MsgKind::Warning, kOverwrite, MsgButton::Ok);
    d.expect(MsgKind::Error, QStringLiteral("書き出しでエラーが発生しました。"), MsgButton::Yes);
    CsvReportWriter writer;
    try {
        // The second row holds a character that the test expects the encoding to reject. The error
        // leaves write as an exception rather than an outcome.
        writer.write(file, member({{"1", "山田"}, {"2", "𠮷田"}, {"3", "佐藤"}}));
        ADD_FAILURE() << "the failure must go on to the error handler";
    } catch (const lum::CsvLineError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("「𠮷」"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("3行目"))) << e.text().toStdString();
    }
    EXPECT_EQ(readAll(file), kOld);
    // The previous bytes stay in place and no temporary file is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.csv"}));
}

TEST(CsvReportWriter, AFailingHeadingShowsItsOwnMessageAndWritesNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.csv"));
    lum::CsvReportMember m = member({{"1", "山田"}});
    // A heading line's second member is its own failure message, which is shown in place of the
    // general one.
    m.headingLines = [] {
        return std::vector<lum::CsvHeadingLine>{{{QStringLiteral("title")}},
                                                {{QStringLiteral("日付 😀")}, QStringLiteral("日付の書き出しができません。")}};
    };
    lum::ScriptedDialogs d;
    d.expect(MsgKind::Error, QStringLiteral("日付の書き出しができません。"), MsgButton::Yes);
    // No file existed, so no overwrite question is asked. A heading failure returns NotWritten
    // instead of throwing.
    EXPECT_EQ(CsvReportWriter().write(file, m), CsvReportWriter::Outcome::NotWritten);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(CsvReportWriter, WritesCodePage932WithCrLfAndQuotesAsTheMemberAsks) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    lum::CsvReportMember m;
    // Only a field that needs quotes gets them, so here only the third field, which holds a comma,
    // is quoted.
    m.quoting = CsvQuoting::WhereNeeded;
    m.writeRows = [](lum::CsvLineWriter& out) {
        out.writeLine({QStringLiteral("Ⅱa"), QStringLiteral("〜"), QStringLiteral("ｱ,ｲ")});
    };
    lum::ScriptedDialogs d;
    EXPECT_EQ(CsvReportWriter().write(file, m), CsvReportWriter::Outcome::Written);
    // Ⅱ is 87 55 (a row only code page 932 has); the wave dash typed on
    // Linux is stored as the full-width tilde 81 60.
    EXPECT_EQ(readAll(file), QByteArrayLiteral("\x87\x55\x61,\x81\x60,\"\xb1,\xb2\"\r\n"));
}

}  // namespace
