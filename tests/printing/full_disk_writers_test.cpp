// Every writer of a user's file over an existing file on a disk without
// room: the file stays byte for byte, the failure is told with the writer's
// own text and the system's reason on its last line, and no success is
// told. With room, the new file is there. The disk is full through the
// seam below the one file writer (loud, silent, failing sync) and, where a
// tmpfs can be mounted, for real.
#include "common/csv_file.h"
#include "platform/files/disk_seam.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/csv_report_writer.h"
#include "report/engine/prepared_pages.h"
#include "report/frf/template_stream.h"
#include "report/prepared/frp_stream.h"
#include "report/prepared/print_prepared.h"
#include "report/prepared_fixture.h"
#include "report/print/qt_printer_device.h"
#include "report/print/tfr_printer.h"
#include "report/objects/report_template.h"
#include "results/results_csv_exchange.h"
#include "results/results_fixture.h"
#include "support/file_bytes.h"
#include "support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <optional>

namespace {

using lum::MsgButton;
using lum::MsgKind;
using lum::ScriptedDialogs;
using lum::disk_seam::Fault;

using lum::test::fileBytes;
using lum::test::writeFileBytes;

// These are the contents each writer finds at its target and must leave untouched on a full disk.
const QByteArray kPrevious = QByteArrayLiteral("the user's previous file\r\n");

// What a write gave: whether it says it wrote, the failure told (a message
// or the error text a caller shows) and the messages shown.
struct Outcome {
    bool written = false;
    QString failure;
    QList<lum::Message> messages;
};

QString lastErrorOf(const ScriptedDialogs& d) {
    // Scans from newest to oldest, so a later error wins. It gives an empty text when no error was
    // shown, as on success.
    for (qsizetype i = d.messages().size() - 1; i >= 0; --i) {
        if (d.messages()[i].kind == MsgKind::Error) return d.messages()[i].text;
    }
    return {};
}

struct Writer {
    const char* what;
    QString fileName;
    QByteArray newStart;        // what the new file begins with
    QStringList failureTexts;   // the writer's own texts, the failure's first line
    QString success;            // the end message, never shown after a failure
    // room says whether to script the writer's success message or an error, for writers that speak
    // through dialogs.
    std::function<Outcome(const QString& file, bool room)> write;
};

struct Condition {
    const char* what;
    std::optional<Fault> fault;  // none: a real tmpfs filled up
    // Matched against the last line of the failure text.
    QRegularExpression reason;
};

class FullDiskWriters : public lum::test::ResultsDatabaseTest {
protected:
    void SetUp() override {
        ResultsDatabaseTest::SetUp();
        // The base set-up may have skipped the test or failed, and then there is nothing to seed.
        if (IsSkipped() || HasFatalFailure()) return;
        const TPerson client = registered(lum::test::makeClient(QStringLiteral("山田　花子"), 2, 9));
        // The results fall on three days of the one month the results export later asks for, so
        // the export has rows to write.
        for (int day = 1; day <= 3; ++day) store().insert(lum::test::resultOn(client, lum::TDateTime::fromYmd(2024, 5, day)));
        // These three text pages feed the .frp and PDF writers.
        for (int i = 1; i <= 3; ++i) lum::test::addTextPage(pages_, QStringLiteral("利用者一覧 %1 頁").arg(i));
    }

    // Builds a fresh list on each call. Its lambdas capture this for the database and pages_.
    std::vector<Writer> writers() {
        const QString overwrite = QStringLiteral("同じ名前のCSVファイルが既に有ります。\n上書きしますか？");
        std::vector<Writer> w;
        // The expected failure is either the heading's own text or the data line's text.
        w.push_back({"the print windows' CSV writer", QStringLiteral("利用者一覧.csv"), QByteArrayLiteral("\"\x94\xd4\x8d\x86\""),
                     {QStringLiteral("タイトルの書き出しができません。"), QStringLiteral("書き出しでエラーが発生しました。")},
                     QStringLiteral("終了しました。"), [overwrite](const QString& file, bool room) {
                         lum::CsvReportMember m;
                         m.headingLines = [] { return std::vector<lum::CsvHeadingLine>{{{QStringLiteral("番号")}}}; };
                         m.writeRows = [](lum::CsvLineWriter& out) {
                             // Twenty rows make the output far longer than the 20 bytes that the
                             // smallest seam fault leaves.
                             for (int i = 1; i <= 20; ++i) out.writeLine({QString::number(i), QStringLiteral("山田　花子")});
                         };
                         m.endMessage = QStringLiteral("終了しました。");
                         ScriptedDialogs d;
                         // The previous file exists, so the overwrite question always comes first
                         // and is answered Ok.
                         d.expect(MsgKind::Warning, overwrite, MsgButton::Ok);
                         if (room) d.expect(MsgKind::Information, m.endMessage, MsgButton::Yes);
                         else d.expect(MsgKind::Error, MsgButton::Yes);
                         Outcome o;
                         try {
                             o.written = lum::CsvReportWriter().write(file, m) == lum::CsvReportWriter::Outcome::Written;
                         } catch (const lum::CsvLineError&) {
                             // A data line's failure goes on to the error handler.
                         }
                         o.failure = lastErrorOf(d);
                         o.messages = d.messages();
                         EXPECT_TRUE(d.allDone()) << d.report().toStdString();
                         return o;
                     }});
        // The export's file begins with a quote, and its overwrite question is answered Yes and
        // its success Ok.
        w.push_back({"the results CSV export", QStringLiteral("results.csv"), QByteArrayLiteral("\""),
                     {lum::exchange_text::HeaderFailed, lum::exchange_text::LineFailed}, lum::exchange_text::Exported,
                     [this](const QString& file, bool room) {
                         ScriptedDialogs d;
                         d.expect(MsgKind::Warning, lum::exchange_text::Overwrite, MsgButton::Yes);
                         if (room) d.expect(MsgKind::Information, lum::exchange_text::Exported, MsgButton::Ok);
                         else d.expect(MsgKind::Error, MsgButton::Yes);
                         Outcome o;
                         o.written = lum::ExportResultsCsvFile(db(), lum::monthRange(2024, 5), file);
                         o.failure = lastErrorOf(d);
                         o.messages = d.messages();
                         EXPECT_TRUE(d.allDone()) << d.report().toStdString();
                         return o;
                     }});
        w.push_back({"a prepared report (.frp)", QStringLiteral("一覧.frp"), QByteArray(1, '\0'),
                     {QStringLiteral("Cannot create file \"%1\".")}, {}, [this](const QString& file, bool) {
                         Outcome o;
                         // The failure text comes back through the out parameter, not through
                         // dialogs.
                         o.written = lum::SavePreparedToFile(file, pages_, QStringLiteral("PDF"), &o.failure);
                         return o;
                     }});
        // An empty newStart makes the start check always pass, so only change and non-emptiness
        // are tested for templates.
        w.push_back({"a template (.frf)", QStringLiteral("一覧.frf"), QByteArray(), {QStringLiteral("Cannot write file \"%1\".")},
                     {}, [](const QString& file, bool) {
                         lum::ReportTemplate t;
                         Outcome o;
                         o.written = lum::SaveTemplateToFile(file, t, &o.failure);
                         return o;
                     }});
        // A PDF file starts with the %PDF- header.
        w.push_back({"the PDF file printer", QStringLiteral("一覧.pdf"), QByteArrayLiteral("%PDF-"),
                     {QStringLiteral("「%1」への印刷に失敗しました。")}, {}, [this](const QString& file, bool) {
                         lum::PdfPrinterPlatform platform(file);
                         lum::TfrPrinter printer(&platform);
                         Outcome o;
                         o.written = lum::PrintPageList(pages_, printer, lum::PrintRun{}, &o.failure) ==
                                     lum::PrintOutcome::Printed;
                         return o;
                     }});
        return w;
    }

    static std::vector<Condition> conditions() {
        // Anchored at both ends, so the system's reason must be the whole last line.
        const QRegularExpression noSpace(QStringLiteral("^") + QRegularExpression::escape(qt_error_string(ENOSPC)) + u'$');
        return {
            {"a disk with 20 bytes left", Fault{20, false, false}, noSpace},
            {"a disk with no byte left", Fault{0, false, false}, noSpace},
            {"a disk that loses what does not fit", Fault{20, true, false},
             QRegularExpression(QStringLiteral("^Only 20 of \\d+ bytes reached the disk\\.$"))},
            {"a sync that fails", Fault{-1, false, true},
             QRegularExpression(u'^' + QRegularExpression::escape(qt_error_string(EIO)) + u'$')},
            {"a real tmpfs filled up", std::nullopt, noSpace},
        };
    }

    lum::TfrEMFPages pages_;
};

TEST_P(FullDiskWriters, AFullDiskKeepsThePreviousFileAndTellsWhy) {
    for (const Condition& c : conditions()) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        std::optional<lum::test::SmallTmpfs> disk;
        // Only the real-disk condition mounts a tmpfs. When mounting is not possible, that
        // condition is reported as skipped and the loop goes on, without a failure.
        if (!c.fault) {
            disk.emplace();
            if (!disk->mounted()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": " << disk->skipReason().toStdString() << std::endl;
                continue;
            }
        }
        // Files go on the tmpfs when one is mounted, and in the temporary folder otherwise.
        const auto pathOf = [&](const QString& name) { return disk ? disk->filePath(name) : dir.filePath(name); };
        for (const Writer& w : writers()) {
            // The previous files are written while there is still room, before the disk is filled.
            writeFileBytes(pathOf(w.fileName), kPrevious);
        }
        if (disk) {
            // Filling leaves a .filler file, which the leftover check below allows for.
            ASSERT_TRUE(disk->fill());
        }
        std::optional<lum::disk_seam::ScopedFault> fault;
        // The fault is held in an optional, so it is made only for seam conditions and is
        // destroyed when this condition's iteration ends.
        if (c.fault) fault.emplace(*c.fault);
        for (const Writer& w : writers()) {
            SCOPED_TRACE(w.what);
            const QString file = pathOf(w.fileName);
            const Outcome o = w.write(file, false);
            EXPECT_FALSE(o.written);
            EXPECT_EQ(fileBytes(file), kPrevious) << "the previous file, byte for byte";
            // A failure needs at least two lines: the writer's own text first and the system's
            // reason last.
            const QStringList lines = o.failure.split(u'\n');
            ASSERT_GE(lines.size(), 2) << o.failure.toStdString();
            QStringList own;
            for (const QString& t : w.failureTexts) own << (t.contains(QStringLiteral("%1")) ? t.arg(file) : t);
            EXPECT_TRUE(own.contains(lines.first())) << o.failure.toStdString();
            EXPECT_TRUE(c.reason.match(lines.last()).hasMatch()) << o.failure.toStdString();
            for (const lum::Message& m : o.messages) {
                // After a failure, no Information message may appear and no message may carry the
                // writer's success text.
                EXPECT_NE(m.kind, MsgKind::Information) << m.text.toStdString();
                EXPECT_FALSE(!w.success.isEmpty() && m.text.contains(w.success)) << m.text.toStdString();
            }
        }
        // The name x is only used to reach the folder that holds the files.
        const QStringList left = QDir(QFileInfo(pathOf(QStringLiteral("x"))).path())
                                     .entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : left) {
            EXPECT_TRUE(name == QStringLiteral(".filler") || name.endsWith(QStringLiteral(".csv")) ||
                        name.endsWith(QStringLiteral(".frp")) || name.endsWith(QStringLiteral(".frf")) ||
                        name.endsWith(QStringLiteral(".pdf")))
                << "left behind: " << name.toStdString();
        }
        // One file per writer, plus the filler on a tmpfs; any extra entry would be a leftover
        // temporary file.
        EXPECT_EQ(left.size(), qsizetype(writers().size()) + (disk ? 1 : 0));
    }
}

TEST_P(FullDiskWriters, WithRoomTheNewFileReplacesThePrevious) {
    // No fault and an ordinary folder, so every writer has room.
    QTemporaryDir dir;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        const QString file = dir.filePath(w.fileName);
        writeFileBytes(file, kPrevious);
        const Outcome o = w.write(file, true);
        EXPECT_TRUE(o.written) << o.failure.toStdString();
        EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
        const QByteArray now = fileBytes(file);
        EXPECT_NE(now, kPrevious);
        EXPECT_FALSE(now.isEmpty());
        EXPECT_TRUE(now.startsWith(w.newStart)) << now.left(20).toStdString();
        if (!w.success.isEmpty()) {
            ASSERT_FALSE(o.messages.isEmpty());
            // For writers that speak through dialogs, the success message must be the last one
            // shown.
            EXPECT_EQ(o.messages.last().text, w.success);
        }
    }
    // Each writer leaves exactly its own file and nothing beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(writers().size()));
}

LUM_INSTANTIATE_DATABASE_TESTS(FullDiskWriters);

}  // namespace
