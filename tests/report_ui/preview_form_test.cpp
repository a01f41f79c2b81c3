// The preview offscreen: pages taken from the report, zoom modes and the
// zoom memory, paging keys, text search, save and load, and printing
// through the print dialog on a fake printer.
#include "platform/files/disk_seam.h"
#include "platform/ui/scripted_dialogs.h"
#include "report/data/report_components.h"
#include "report/data/tfr_dataset.h"
#include "report/prepared_fixture.h"
#include "report/report_fixture.h"
#include "report/print/tfr_printer.h"
#include "report_ui/preview_form.h"
#include "report_ui/print_form.h"
#include "report_ui/progress_form.h"
#include "report_ui/tb_buttons.h"
#include "support/fake_printer.h"
#include "support/file_bytes.h"
#include "support/page_layout.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>

using namespace lum;
using namespace lum::test;

namespace {

// Each test gets a fake printer platform, a report holding three prepared pages and scripted
// dialogs that answer modal windows, file choices and messages.
struct Preview : ::testing::Test {
    FakePrinterPlatform platform;
    TfrReport report;
    ScriptedDialogs dialogs;

    void SetUp() override {
        // The zoom memory outlives forms, as the zoom test shows. Resetting it keeps one test's
        // zoom from opening the next test's preview.
        previewZoomMemory() = PreviewZoomMemory{};
        // The shared engine printer is pointed at this fixture's platform. TearDown detaches it so
        // it does not keep pointing at the platform after the fixture is gone.
        ReportPrinter().AttachPrinter(&platform);
        // The 頁 in every page text gives the search test a string found on all three pages.
        for (int i = 1; i <= 3; ++i) addTextPage(report.EMFPages, QStringLiteral("Page %1 頁").arg(i));
        report.CanRebuild = false;
    }
    void TearDown() override { ReportPrinter().AttachPrinter(nullptr); }

    // The form takes the report's prepared pages when it is built. Each call therefore needs pages
    // put back in report.EMFPages first. The wait for exposure makes layout, scroll bars and grabs
    // reflect the shown size.
    std::unique_ptr<TfrPreviewForm> open(QSize size = {800, 600}) {
        auto form = std::make_unique<TfrPreviewForm>(report);
        form->resize(size);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
};

}  // namespace

TEST_F(Preview, TakesThePagesAndPaintsThem) {
    auto form = open();
    // The form has moved the pages out of the report and now holds all three.
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_EQ(form->pages().Count(), 3);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Page 1/3"));
    EXPECT_EQ(form->ZoomBtn->text(), QStringLiteral("100%"));
    EXPECT_FALSE(form->HelpBtn->isVisible());
    EXPECT_TRUE(form->PrintBtn->isEnabled());
    const QImage shot = form->PBox->grab().toImage();
    const QRect page = form->layout().pages.at(0);
    // A point 2 px inside the first page is white paper. The box's own corner shows the grey
    // background.
    EXPECT_EQ(shot.pixelColor(page.left() + 2, page.top() + 2), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
}

TEST_F(Preview, PageWidthFillsTheBoxAndIsCentred) {
    auto form = open();
    form->chooseZoom(zmPageWidth);
    const int boxWidth = form->PBox->width();
    const QRect page = form->layout().pages.at(0);
    // With page width the page is the box width less 20, within 1 px of rounding, and it sits
    // centred. For a 780 px box the page is 760 px wide at left 10.
    EXPECT_NEAR(page.width(), boxWidth - 20, 1);
    EXPECT_NEAR(page.left(), (boxWidth - page.width()) / 2, 1);
    EXPECT_EQ(form->layout().columns, 1);
}

TEST_F(Preview, TwoPagesModeAlwaysLaysTwoPerRow) {
    // Both a narrow and a wide window are tried, so the two columns do not depend on how many
    // pages would fit.
    for (QSize size : {QSize(600, 500), QSize(1800, 500)}) {
        auto form = open(size);
        form->chooseZoom(zmTwoPages);
        EXPECT_EQ(form->layout().columns, 2);
        EXPECT_EQ(form->layout().pages.at(1).top(), form->layout().pages.at(0).top());
        // The third page starts a new row below the first page, while the second page shares the
        // first page's row.
        EXPECT_GT(form->layout().pages.at(2).top(), form->layout().pages.at(0).bottom());
        // Give the pages back for the next window.
        form.reset();
        report.EMFPages.Clear();
        for (int i = 1; i <= 3; ++i) addTextPage(report.EMFPages, QStringLiteral("Page %1").arg(i));
    }
}

TEST_F(Preview, ZoomChoiceIsRememberedUnlessTheReportSaysOtherwise) {
    {
        auto form = open();
        form->chooseZoom(50);
    }
    // By the time the first form is gone, its 50% choice is held in the shared memory as scale
    // 0.5.
    EXPECT_EQ(previewZoomMemory().scale, 0.5);
    // The closed form took its pages with it, so the report is refilled before the next preview.
    for (int i = 1; i <= 3; ++i) addTextPage(report.EMFPages, QStringLiteral("Page %1").arg(i));
    {
        auto form = open();
        EXPECT_EQ(form->scale(), 0.5);
        EXPECT_EQ(form->ZoomBtn->text(), QStringLiteral("50%"));
    }
    for (int i = 1; i <= 3; ++i) addTextPage(report.EMFPages, QStringLiteral("Page %1").arg(i));
    // A report's own InitialZoom overrides the remembered zoom.
    report.InitialZoom = pzPageWidth;
    auto form = open();
    EXPECT_EQ(form->zoomMode(), zmPageWidth);
}

TEST_F(Preview, PagingKeys) {
    auto form = open();
    QTest::keyClick(form.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form->currentPage(), 3);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Page 3/3"));
    QTest::keyClick(form.get(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home scrolls back to 0 and page 1.
    EXPECT_EQ(form->VScrollBar->value(), 0);
    EXPECT_EQ(form->currentPage(), 1);
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    // At the fixture's 800x600 window a plain PageDown scrolls by 200 px and stays on page 1.
    // Ctrl+PageDown moves a whole page.
    EXPECT_EQ(form->VScrollBar->value(), 200);
    EXPECT_EQ(form->currentPage(), 1);
    QTest::keyClick(form.get(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form->currentPage(), 2);
    form->PgUp->click();
    EXPECT_EQ(form->currentPage(), 1);
}

TEST_F(Preview, FindsTextOnLaterPagesAndF3GoesOn) {
    auto form = open();
    // F3 with no earlier search text does nothing.
    QTest::keyClick(form.get(), Qt::Key_F3);  // before any search: nothing
    EXPECT_EQ(form->currentPage(), 1);
    dialogs.expectModal(QStringLiteral("TfrPreviewSearchForm"), [](QDialog& d) {
        auto& s = static_cast<TfrPreviewSearchForm&>(d);
        s.Edit1->setText(QStringLiteral("page 2"));
        return int(QDialog::Accepted);
    });
    form->FindBtn->click();
    EXPECT_EQ(form->currentPage(), 2);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Page 2/3"));
    // With the second argument true, matching is case-sensitive, so "page 2" misses "Page 2".
    EXPECT_FALSE(form->find(QStringLiteral("page 2"), true, true)) << "exact case";
    // Page 2 was current, yet the match lands on page 1. With the third argument true, the search
    // therefore starts from the first page.
    EXPECT_TRUE(form->find(QStringLiteral("頁"), false, true));
    EXPECT_EQ(form->currentPage(), 1);
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(form->currentPage(), 2);
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(form->currentPage(), 3);
    // At the last match findNext returns false and does not wrap, so page 3 stays current.
    EXPECT_FALSE(form->findNext());
    EXPECT_EQ(form->currentPage(), 3);
}

TEST_F(Preview, SavesAsFrpAndLoadsBack) {
    QTemporaryDir dir;
    auto form = open();
    dialogs.expectFile(FileMode::Save, dir.filePath(QStringLiteral("out.txt")));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    const QString saved = dir.filePath(QStringLiteral("out.frp"));
    ASSERT_TRUE(QFile::exists(saved));
    // The chosen .txt name is replaced by .frp, and nothing is written under the chosen name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
    report.CanRebuild = true;
    ASSERT_TRUE(form->loadFrom(saved));
    // Loading a saved prepared report turns CanRebuild off.
    EXPECT_FALSE(report.CanRebuild);
    EXPECT_EQ(form->pages().Count(), 3);

    QFile cut(dir.filePath(QStringLiteral("cut.frp")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // A two-byte file of zeros is too short to be a prepared report.
    cut.write(QByteArray("\0\0", 2));
    cut.close();
    dialogs.expect(MsgKind::Error, QRegularExpression(QStringLiteral("^The prepared report file is damaged")),
                   MsgButton::Ok);
    EXPECT_FALSE(form->loadFrom(cut.fileName()));
    // A failed load keeps the pages already shown.
    EXPECT_EQ(form->pages().Count(), 3);
    EXPECT_EQ(dialogs.messages().last().title, QStringLiteral("Error"));
}

// Saved as .frp over an existing file, asked about the name it is saved
// under (the extension forced): いいえ leaves the file; on a disk without room
// the engine's error with the system's reason on a line of its own, and the
// previous file stays with nothing beside it; with room はい replaces it.
TEST_F(Preview, AnExistingFrpIsReplacedOnlyAfterYesAndOnlyWhole) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("out.frp"));
    const QByteArray previous = QByteArrayLiteral("previous prepared report");
    writeFileBytes(saved, previous);
    auto form = open();
    // The replace question names the forced .frp path, not the chosen one. The optional failure
    // message follows the answer, and allDone checks that every scripted dialog was used.
    const auto saveOver = [&](const QString& chosen, MsgButton answer, const QString& failure = {}) {
        dialogs.expectFile(FileMode::Save, chosen);
        dialogs.expect(MsgKind::Warning, replaceFileQuestionText(saved), answer);
        if (!failure.isEmpty()) dialogs.expect(MsgKind::Error, failure, MsgButton::Ok);
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.allDone()) << dialogs.report().toStdString();
    };
    saveOver(dir.filePath(QStringLiteral("out.txt")), MsgButton::No);
    EXPECT_EQ(fileBytes(saved), previous);
    {
        // While this fault is in force, writing fails with ENOSPC, as the expected message shows.
        const lum::disk_seam::ScopedFault full(lum::disk_seam::Fault{0, false, false});
        saveOver(saved, MsgButton::Yes, QStringLiteral("Cannot create file \"%1\".\n%2").arg(saved, qt_error_string(ENOSPC)));
    }
    EXPECT_EQ(fileBytes(saved), previous);
    // Counting hidden files too, only the user's file is left, so no partial or temporary file
    // remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    saveOver(saved, MsgButton::Yes);
    EXPECT_NE(fileBytes(saved), previous);
    EXPECT_TRUE(form->loadFrom(saved));
}


TEST_F(Preview, PrintsTheChosenPagesOnTheChosenPrinter) {
    auto form = open();
    HeadlessProgress progress;
    report.Progress = &progress;
    dialogs.expectModal(QStringLiteral("TfrPrintForm"), [](QDialog& d) {
        auto& p = static_cast<TfrPrintForm&>(d);
        // Activating index 1 switches the engine printer at once. RB3 with "2-3" picks pages 2 and
        // 3, and CopiesUp raises the copies from 1 to 2.
        p.CB1->setCurrentIndex(1);
        emit p.CB1->activated(1);
        p.E2->setText(QStringLiteral("2-3"));
        p.RB3->setChecked(true);
        p.CopiesUp->click();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ReportPrinter().PrinterIndex, 1);
    FakePrinterDevice& fake = *platform.devices.at(1);
    // Two pages times two copies gives 4 sheets. Sheet 0 is page 2 and sheet 2 is page 3, so the
    // sheets run 2, 2, 3, 3, with each page's copies together.
    ASSERT_EQ(fake.sheets.size(), 4);
    EXPECT_EQ(fake.sheets[0]->texts().value(0), QStringLiteral("Page 2 頁"));
    EXPECT_EQ(fake.sheets[2]->texts().value(0), QStringLiteral("Page 3 頁"));
    EXPECT_TRUE(platform.log.contains(QStringLiteral("begin Tiberlaine: Untitled")));
    EXPECT_EQ(progress.captions, QStringList({"Report preparing"}));
    // The last progress label names page 3, and the caption is shown once for the whole job.
    EXPECT_EQ(progress.labels.last(), QStringLiteral("Printing page:  3"));
    EXPECT_EQ(form->pages().Count(), 3);
}

// Cancel in the progress window says nothing, unless the print system kept
// a job of the print that may still come out.
TEST_F(Preview, ACancelIsToldOnlyWhenAJobMayStillPrint) {
    auto form = open();
    HeadlessProgress progress;
    report.Progress = &progress;
    platform.devices.at(0)->abortHandsOver = true;
    const QString kept = QStringLiteral("印刷は中止されましたが、「Fake 1」に送ったジョブを取り消せませんでした。"
                                        "印刷されることがあります。\nclient-error-not-possible");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the cancel refused" : "the cancel carried out");
        // The queue system is rebuilt for each pass, so the refusal and the cancel requests of one
        // pass do not reach the next.
        platform.queueSystem = FakePrintQueues{};
        if (refused) platform.queueSystem.cancelRefusals["Fake 1"] = QStringLiteral("client-error-not-possible");
        progress.labels.clear();
        progress.cancelAtLabel = 2;  // while the first page is reported
        dialogs.expectModal(QStringLiteral("TfrPrintForm"), [](QDialog&) { return int(QDialog::Accepted); });
        // The message is expected only when the queue refuses the cancel. Its last line is the
        // refusal reason.
        if (refused) dialogs.expect(MsgKind::Error, kept, MsgButton::Ok);
        form->print();
        // One cancel request reaches the queue system whether or not it is refused.
        EXPECT_EQ(platform.queueSystem.asked.filter(QStringLiteral("cancel")), QStringList({"cancel Fake 1 1"}));
        EXPECT_EQ(dialogs.messages().size(), refused ? 1 : 0);
    }
}

TEST_F(Preview, BadPageListIsRefusedBeforePrinting) {
    auto form = open();
    dialogs.expectModal(QStringLiteral("TfrPrintForm"), [](QDialog& d) {
        auto& p = static_cast<TfrPrintForm&>(d);
        p.RB3->setChecked(true);
        p.E2->setText(QStringLiteral("1,x"));
        return int(QDialog::Accepted);
    });
    dialogs.expect(MsgKind::Error, QStringLiteral("'x' is not a valid integer value"), MsgButton::Ok);
    form->print();
    // The bad number is reported before any job begins, so the platform log stays empty.
    EXPECT_TRUE(platform.log.isEmpty());
}

TEST(PrintForm, CancelPutsThePreviousPrinterBackAndCopiesStayAboveZero) {
    FakePrinterPlatform platform;
    TfrPrinter printer(&platform);
    TfrPrintForm form(printer);
    // The fake platform offers two printers. Copies start at 1, and CopiesDown does not take them
    // below 1.
    EXPECT_EQ(form.CB1->count(), 2);
    EXPECT_EQ(form.E1->text(), QStringLiteral("1"));
    form.CopiesDown->click();
    EXPECT_EQ(form.E1->text(), QStringLiteral("1"));
    form.CopiesUp->click();
    EXPECT_EQ(form.E1->text(), QStringLiteral("2"));
    emit form.CB1->activated(1);
    EXPECT_EQ(printer.PrinterIndex, 1);
    form.reject();
    // Rejecting the dialog restores the printer that was current before it opened.
    EXPECT_EQ(printer.PrinterIndex, 0);
    // Under the default choice the page list is empty. With RB2 checked, an argument of 2 gives
    // "2".
    EXPECT_EQ(form.pageListText(2), QString());
    form.RB2->setChecked(true);
    EXPECT_EQ(form.pageListText(2), QStringLiteral("2"));
}

TEST(ToolbarButtons, GreyGlyphMarginAndGroups) {
    QImage glyph(2, 1, QImage::Format_ARGB32);
    glyph.setPixel(0, 0, qRgb(255, 0, 0));
    glyph.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage grey = grayedGlyph(glyph);
    // Pure red turns grey 76, white stays white, and a transparent pixel keeps alpha 0.
    EXPECT_EQ(grey.pixel(0, 0), qRgb(76, 76, 76));
    EXPECT_EQ(grey.pixel(1, 0), qRgb(255, 255, 255));
    QImage clear(1, 1, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(qAlpha(grayedGlyph(clear).pixel(0, 0)), 0);

    QWidget bar;
    TfrSpeedButton a(&bar), b(&bar);
    a.setMargin(-2);
    // Margins below -1 are raised to -1.
    EXPECT_EQ(a.margin(), -1);
    a.setMargin(3);
    EXPECT_EQ(a.margin(), 3);
    a.setGroupIndex(1);
    b.setGroupIndex(1);
    a.setDown(true);
    b.setDown(true);
    // Within group 1, pressing b releases a.
    EXPECT_FALSE(a.down());
    EXPECT_TRUE(b.down());
    b.setDown(false);  // one of the group stays latched
    EXPECT_TRUE(b.down());
    b.setAllowAllUp(true);
    // The last button down in a group cannot be raised until setAllowAllUp(true).
    b.setDown(false);
    EXPECT_FALSE(b.down());
    TfrTBButton flat(&bar);
    flat.setGlyph(glyph);
    EXPECT_TRUE(flat.showsGrey());
}

TEST(ProgressForm, RunsTheJobInsideItsModalLoopAndCancels) {
    ScriptedDialogs dialogs;
    TfrProgressForm form;
    // The job is posted to the modal loop, so processing events runs it. The step then returns
    // whatever result the job left on the dialog.
    const auto step = [](QDialog& d) {
        QCoreApplication::processEvents();  // the posted job runs
        return d.result();
    };
    dialogs.expectModal(QStringLiteral("TfrProgressForm"), step);
    QStringList seen;
    // runModal returns true when the job finishes without a cancel. The label set inside the job
    // is already on Label1 while the job runs.
    EXPECT_TRUE(form.runModal(QStringLiteral("Report preparing"), QStringLiteral("Printing page:"), [&] {
        form.setLabel(QStringLiteral("Printing page:  1"));
        seen.append(form.Label1->text());
    }));
    EXPECT_EQ(seen, QStringList({"Printing page:  1"}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report preparing"));

    bool cancelled = false;
    form.OnCancel = [&] { cancelled = true; };
    dialogs.expectModal(QStringLiteral("TfrProgressForm"), step);
    // Clicking Button1 inside the job calls OnCancel, and runModal returns false.
    EXPECT_FALSE(form.runModal(QStringLiteral("x"), QStringLiteral("y"), [&] { form.Button1->click(); }));
    EXPECT_TRUE(cancelled);
}

TEST(ReportWindows, PrepareAndShowOpensThePreviewOfTheNewPages) {
    ScriptedDialogs dialogs;
    TfrReport report;
    WidgetReportUi ui;
    HeadlessProgress progress;
    report.Ui = &ui;
    report.Progress = &progress;
    report.Title = QStringLiteral("一覧");
    // A report may have no page yet, so one is added before the memo is placed on it.
    if (report.Pages().Count() == 0) report.Pages().Add();
    TfrPage& page = report.Pages()[0];
    addMemo(page, 10, 10, 200, 20, QStringLiteral("見出し"));
    dialogs.expectModal(QStringLiteral("TfrPreviewForm"), [](QDialog& d) {
        auto& form = static_cast<TfrPreviewForm&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Preview - 一覧"));
        EXPECT_EQ(form.pages().Count(), 1);
        EXPECT_TRUE(form.find(QStringLiteral("見出し"), true, true));
        return int(QDialog::Accepted);
    });
    report.PrepareAndShow();
    // Closing the modal preview frees the pages it took, leaving the report with none.
    EXPECT_EQ(report.EMFPages.Count(), 0) << "the closed preview freed its pages";
}

// The conference record's evaluation at its limit, 2047 characters, the last
// one marking the end, prepared on the conference template: at every zoom the
// preview offers, the page draws that last line, whole inside its box. (The
// zoom's own rounding of the font size and line step once pushed it out at
// 200 %.)
TEST_F(Preview, TheConferenceEvaluationAtItsLimitShowsItsLastLineAtEveryZoom) {
    ReportComponents components(QStringLiteral("PreviewConferenceTest"));
    TfrUserDataset record(QStringLiteral("frUserDataset1"));
    // The dataset ends after a count of one record, so the band prints once.
    record.RangeEnd = reCount;
    record.RangeEndCount = 1;
    components.addDataSource(&record);
    HeadlessReportUi ui;
    TfrReport conference(&components);
    conference.Ui = &ui;
    conference.ShowProgress = false;
    ASSERT_TRUE(conference.LoadTemplateFromFile(QDir(QStringLiteral(LUMORIND_TEMPLATE_DIR)).filePath(QStringLiteral("conference.frf"))));
    QString evaluation;
    while (evaluation.size() < 2046) evaluation += QStringLiteral("歩行は見守りで安定してきている。");
    // 2046 characters plus the end mark 了 make the 2047-character limit. 了 appears only at the
    // end, so the run holding it is the last line.
    evaluation = evaluation.left(2046) + QStringLiteral("了");
    conference.OnGetValue = [&](const QString& name, ExprValue& value) {
        // Every other field gets a full-width digit.
        value = ExprValue(name == u"Hyouka" ? evaluation : QStringLiteral("１"));
    };
    ASSERT_TRUE(conference.Prepare()) << ui.errors.join(u' ').toStdString();
    // record was added by pointer and is destroyed before components, so it is removed from them
    // here.
    components.remove(record.Name);

    TfrPreviewForm form(conference);
    form.resize(900, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The list covers each fixed percentage and the three fitting modes.
    const int zooms[] = {200, 150, 100, 75, 50, 25, 10, zmPageWidth, zmWholePage, zmTwoPages};
    for (int zoom : zooms) {
        SCOPED_TRACE(zoom);
        form.chooseZoom(zoom);
        int shown = 0;
        for (int page = 0; page < form.pages().Count(); ++page) {
            RecordingCanvas canvas;
            form.drawPage(page, canvas);
            for (const CanvasOp& op : canvas.textRuns()) {
                if (!op.text.endsWith(QStringLiteral("了"))) continue;
                ++shown;
                PageLayout run;
                // The run is laid out on its own. cutBy returns an empty string when no part of
                // the text falls outside its box.
                detail::addText(run, op, -1, QString(), false);
                ASSERT_EQ(run.texts.size(), 1);
                EXPECT_EQ(cutBy(run.texts[0]), QString()) << "at " << form.scale() << ": " << op.text.toStdString();
            }
        }
        // The last line must appear exactly once across all pages at each zoom, neither dropped
        // nor repeated.
        EXPECT_EQ(shown, 1) << "at " << form.scale();
    }
}
