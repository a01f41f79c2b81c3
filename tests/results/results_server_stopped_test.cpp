// The results windows with the PostgreSQL server stopped, on a server of the
// case's own: each main action tells its own text, then the connection's
// failure and its reason, once; nothing of it is written, and what was typed
// stays. The sheet's roads to a month that cannot be read leave the month on
// show. And the sheet's import after the server was restarted while the
// window sat idle: it works without a word of the restart.
#include "clients/user_search_form.h"
#include "results/booking_copy.h"
#include "results/copy_mode_form.h"
#include "results/daily_medical_record_form.h"
#include "results/import_schedule_dialog.h"
#include "results/month_sheet_model.h"
#include "results/open_gym_dialog.h"
#include "results/person_medical_record_form.h"
#include "results/result_grid_style.h"
#include "results/result_sheet_form.h"
#include "results/results_csv_exchange.h"
#include "results/results_edit_form.h"
#include "schedule/booking_store.h"
#include "schedule/frame_store.h"
#include "schedule/time_span.h"
#include "stopped_server_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;
using namespace std::chrono_literals;
namespace text = lum::exchange_text;

// Test fixture on a PostgreSQL server that the tests can stop and start again. It seeds one client
// with two May 2024 results, a booking and an exported CSV, and it owns the windows each case
// opens.
class ResultsServerStopped : public lum::test::StoppedServerTest {
protected:
    void SetUp() override {
        StoppedServerTest::SetUp();
        // Return at once when the base fixture skipped or failed, since registering the client and
        // adding results need a working database.
        if (IsSkipped() || HasFatalFailure()) return;
        a_ = registered(lum::test::makeClient(QStringLiteral("山田　花子"), 2, 9));
        // The two May results, on the 7th and the 8th, are the two rows that later checks expect
        // to stay on show in the entry and the monthly record.
        addResult(a_, ymd(2024, 5, 7), 7, hm(9, 0), 40);
        addResult(a_, ymd(2024, 5, 8), 7, hm(10, 0), 30);
        // A booking of the client on 2024-05-07, for the copy.
        const int frame =
            lum::FrameStore(db()).insert({-1, ymd(2024, 5, 7), 7, lum::timeOfDay(13 * 60), 40, 1});
        // This 2024-05-07 booking is the single row that the copy dialog's 表示 must list in the
        // copy's 開く case.
        lum::BookingStore(db()).insert({frame, a_.CureNo, QStringLiteral(""), ymd(2024, 4, 30)});
        // The month's two results as a file of the sheet's exchange.
        ASSERT_TRUE(folder_.isValid());
        // The file lives in the temporary folder, and the idle-import test reads it back.
        importFile_ = folder_.filePath(QStringLiteral("五月.csv"));
        // Exporting shows an information message, so the script must expect it with Ok, or the
        // export's dialog would go unanswered.
        lum::ScriptedDialogs d;
        d.expect(MsgKind::Information, text::Exported, MsgButton::Ok);
        // Exports both May results. The import test empties CureResults first, so its message
        // reads 追加：2件 and スキップ：0件.
        ASSERT_TRUE(lum::ExportResultsCsvFile(db(), lum::monthRange(2024, 5), importFile_));
    }
    // Called between the roads at 599 as well as by the fixture. It drops the owned windows and
    // deletes the forms behind the global pointers, so each run starts with fresh windows.
    void closeWindows() override {
        sheet_.reset();
        person_.reset();
        daily_.reset();
        delete ResultsEditForm;
        delete ImportScheduleDialog;
        delete CopyModeForm;
        delete OpenGYMDialog;
        delete UserSearchForm;
    }

    // The sheet, shown, on May 2024 as 開く chooses it (the clock's month).
    TResultSheetForm& sheetOnMay(lum::ScriptedDialogs& d) {
        // A new sheet replaces any earlier one, so each call starts from an unopened window.
        sheet_ = std::make_unique<TResultSheetForm>();
        sheet_->show();
        // The modal handler is registered before the click, because the click opens OpenGYMDialog,
        // which must find its scripted answer waiting.
        d.expectModal(QStringLiteral("OpenGYMDialog"), acceptMonth);
        click<QToolButton>(*sheet_, "OpenButton");
        return *sheet_;
    }
    // Clicks OK and returns whatever result that click left on the dialog, so the caller sees what
    // OK really did.
    static int acceptMonth(QDialog& dialog) {
        static_cast<TOpenGYMDialog&>(dialog).OKBtn->click();
        return dialog.result();
    }
    // The per-client entry of the client's May, shown.
    TResultsEditForm& entry() {
        // The entry form is shared. CureNo and the May range are set before show so that the form
        // shows this client's month.
        TResultsEditForm& form = lum::resultsEditForm();
        form.CureNo = a_.CureNo;
        const lum::DateRange may = lum::monthRange(2024, 5);
        form.FromDate = may.begin;
        form.ToDate = may.end;
        form.show();
        return form;
    }
    // The monthly record window with the client's month open.
    TPersonMedicalRecordForm& personOpened() {
        person_ = std::make_unique<TPersonMedicalRecordForm>();
        person_->show();
        // The client is chosen by typing its CureNo as text, as a user would, before 開く is
        // clicked.
        person_->CureEdit->setText(QString::number(a_.CureNo));
        click<QToolButton>(*person_, "OpenButton");
        return *person_;
    }
    // The copy dialog with 2024-05-07 and 全員 chosen.
    TImportScheduleDialog& copyDialog() {
        TImportScheduleDialog& dialog = lum::importScheduleDialog();
        dialog.show();
        dialog.FromDatePicker->setDate(QDate(2024, 5, 7));
        dialog.ToDatePicker->setDate(QDate(2024, 5, 7));
        // The last item is taken to be 全員. The copy's 表示 case checks that currentText still reads
        // 全員 after the failure.
        dialog.StuffBox->setCurrentIndex(dialog.StuffBox->count() - 1);
        return dialog;
    }

    TPerson a_;
    QTemporaryDir folder_;
    QString importFile_;
    std::unique_ptr<TResultSheetForm> sheet_;
    std::unique_ptr<TPersonMedicalRecordForm> person_;
    std::unique_ptr<TDailyMedicalRecordForm> daily_;
};

// Each row of the table is handed to runStopped. A row holds a name, the action's own message
// text, its kind and the button that answers it, then preparation, dialog expectations, the action
// itself and an optional check.
TEST_P(ResultsServerStopped, EachActionTellsItsOwnTextAndTheConnectionOnceAndWritesNothing) {
    const QString exportFile = folder_.filePath(QStringLiteral("書き出し.csv"));
    const QString typedDay = QStringLiteral("令和06年05月09日");
    // The expected texts are the action's own words. The connection's failure and its reason are
    // checked apart from them (see toldWithConnection at 606).
    const lum::test::StoppedAction actions[] = {
        {"the sheet's 開く", QStringLiteral("*** SystemError : 治療実績の抽出 error "), MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             // The sheet is shown but not opened, so that 開く itself is the read that meets the
             // stopped server.
             sheet_ = std::make_unique<TResultSheetForm>();
             sheet_->show();
         },
         [](lum::ScriptedDialogs& d) { d.expectModal(QStringLiteral("OpenGYMDialog"), acceptMonth); },
         [this] { click<QToolButton>(*sheet_, "OpenButton"); },
         [this] { EXPECT_FALSE(sheet_->UserAddButton->isEnabled()); }},
        {"the sheet's 利用者追加", QStringLiteral("*** SystemError : 追加利用者の抽出 error "), MsgKind::Error,
         MsgButton::Abort, [this](lum::ScriptedDialogs& d) { sheetOnMay(d); },
         [this](lum::ScriptedDialogs& d) {
             // Choosing the client again and accepting leads the sheet on to read that client's
             // results.
             d.expectModal(QStringLiteral("UserSearchForm"), [this](QDialog& dialog) {
                 static_cast<TUserSearchForm&>(dialog).Person = a_;
                 return int(QDialog::Accepted);
             });
         },
         [this] { click<QToolButton>(*sheet_, "UserAddButton"); }, {}},
        {"the sheet's double click on a client (the entry's showing)",
         QStringLiteral("*** System : 介護担当者の抽出 error "), MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs& d) { sheetOnMay(d); },
         [](lum::ScriptedDialogs& d) { d.expectModal(QStringLiteral("ResultsEditForm"), QDialog::Rejected); },
         [this] {
             // Enter on the client's row opens it, as a double click does.
             sheet_->StrGrid->setFocus();
             // The current index must sit on the client's row before Return, since Return acts on
             // the current row.
             sheet_->StrGrid->setCurrentIndex(sheet_->StrGrid->model()->index(0, 0));
             QTest::keyClick(sheet_->StrGrid, Qt::Key_Return);
         },
         [this] { EXPECT_EQ(sheet_->StrGrid->model()->rowCount(), 1) << "the month stays on show"; }},
        {"the sheet's インポート > 外部データ", text::CannotOpenTable, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs& d) { sheetOnMay(d); },
         [this](lum::ScriptedDialogs& d) { d.expectFile(lum::FileMode::Open, importFile_); },
         [this] { sheet_->ImportExtDataMenu->trigger(); }, {}},
        {"the sheet's エクスポート", text::QueryFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs& d) { sheetOnMay(d); },
         [exportFile](lum::ScriptedDialogs& d) { d.expectFile(lum::FileMode::Save, exportFile); },
         [this] { sheet_->ExportMenu->trigger(); },
         [exportFile] { EXPECT_FALSE(QFile::exists(exportFile)); }},
        {"the copy's 表示", QStringLiteral("System Error\n表示に失敗しました。"), MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { copyDialog(); }, {},
         [] { click<QPushButton>(lum::importScheduleDialog(), "DisplayBtn"); },
         [] {
             // The chosen range and the staff choice must survive the failed 表示.
             EXPECT_EQ(lum::importScheduleDialog().FromDatePicker->date(), QDate(2024, 5, 7));
             EXPECT_EQ(lum::importScheduleDialog().StuffBox->currentText(), QStringLiteral("全員"));
         }},
        {"the copy's 開く", lum::copy_text::OpenError, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             TImportScheduleDialog& dialog = copyDialog();
             click<QPushButton>(dialog, "DisplayBtn");
             // Preparation loads the one booking from SetUp and selects it, so 開く then has
             // something to copy.
             ASSERT_EQ(dialog.DBGrid1->model()->rowCount(), 1);
             click<QPushButton>(dialog, "AllSelectBtn");
         },
         [](lum::ScriptedDialogs& d) {
             // The mode dialog is answered with SetButton, which leads the copy on to its write.
             d.expectModal(QStringLiteral("CopyModeForm"), [](QDialog& dialog) {
                 static_cast<TCopyModeForm&>(dialog).SetButton->click();
                 return dialog.result();
             });
         },
         [] { click<QPushButton>(lum::importScheduleDialog(), "ImportBtn"); }, {}},
        {"the entry's 利用日追加", QStringLiteral("System Error サーバーの登録開始に失敗しました。"), MsgKind::Error,
         MsgButton::Ok, [this, typedDay](lum::ScriptedDialogs&) { entry().WorkingDay->setText(typedDay); }, {},
         [] { click<QPushButton>(lum::resultsEditForm(), "WorkingAddButton"); },
         [typedDay] {
             // After the failed write, the typed day stays in its field and both May rows stay
             // listed.
             EXPECT_EQ(lum::resultsEditForm().WorkingDay->text(), typedDay);
             EXPECT_EQ(lum::resultsEditForm().Rows().size(), 2u);
         }},
        {"the entry's 保存", lum::kResultWriteFailed, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { entry(); }, {}, [] { click<QPushButton>(lum::resultsEditForm(), "Button3"); }, {}},
        {"the entry's 全て削除", lum::kResultWriteFailed, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { entry(); }, {}, [] { click<QPushButton>(lum::resultsEditForm(), "Button2"); },
         [] { EXPECT_EQ(lum::resultsEditForm().Rows().size(), 2u) << "the rows stay on show"; }},
        {"the entry's 削除 of one result", lum::kResultWriteFailed, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { entry(); },
         [](lum::ScriptedDialogs& d) {
             // The confirmation is answered Ok so that the delete goes on to meet the stopped
             // server.
             d.expect(MsgKind::Confirm, QStringLiteral("レコードを削除してもよいですか？"), MsgButton::Ok);
         },
         [] { click<QPushButton>(lum::resultsEditForm(), "DeleteButton"); }, {}},
        {"the entry's minutes typed into the grid", lum::kResultWriteFailed, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { entry(); }, {},
         [] { lum::resultsEditForm().DBGrid1->item(0, TResultsEditForm::MinuteColumn)->setText(QStringLiteral("35")); },
         {}},
        {"the monthly record's 開く", QStringLiteral("*** System Error : 治療実績の抽出に失敗しました。"),
         MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             // The month is not opened here, so 開く is the first read, and the typed CureNo must
             // still be there afterwards.
             person_ = std::make_unique<TPersonMedicalRecordForm>();
             person_->show();
             person_->CureEdit->setText(QString::number(a_.CureNo));
         },
         {}, [this] { click<QToolButton>(*person_, "OpenButton"); },
         [this] { EXPECT_EQ(person_->CureEdit->text(), QString::number(a_.CureNo)); }},
        {"the monthly record's 保存", QStringLiteral("*** System Error : 保存後の最新状態の表示に失敗しました。"),
         MsgKind::Error, MsgButton::Ok, [this](lum::ScriptedDialogs&) { personOpened(); }, {},
         [this] { click<QToolButton>(*person_, "SaveButton"); }, {}},
        {"the monthly record's 保存 with minutes being typed", lum::kResultWriteFailed, MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             TPersonMedicalRecordForm& form = personOpened();
             form.ResultGrid->setFocus();
             form.ResultGrid->setCurrentCell(0, form.MinuteColumn());
             // Typing a digit in the minutes cell opens its editor. The assert makes sure 保存 runs
             // while an edit is still pending.
             QTest::keyClick(form.ResultGrid, Qt::Key_3);
             ASSERT_TRUE(form.ResultGrid->indexWidget(form.ResultGrid->currentIndex())) << "typing opened the editor";
         },
         {}, [this] { click<QToolButton>(*person_, "SaveButton"); },
         [this] { EXPECT_EQ(person_->Rows().size(), 2u) << "the rows stay on show"; }},
        {"the monthly record's 印刷", QStringLiteral("*** System Error : データエラー"), MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { personOpened(); }, {},
         [this] { click<QToolButton>(*person_, "PrintButton"); }, {}},
        {"the daily record's 読込", QStringLiteral("*** System Error : 治療実績の抽出に失敗しました。"), MsgKind::Error,
         MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             daily_ = std::make_unique<TDailyMedicalRecordForm>();
             daily_->show();
             // The day, the staff member and the type are set so that 読込 has a full query to run.
             // The typed day is checked to stay afterwards.
             daily_->ResultInputDay->setText(QStringLiteral("令和06年05月07日"));
             daily_->TantouBox->setCurrentIndex(1);
             daily_->RihaTypeBox->setCurrentIndex(2);
         },
         {}, [this] { click<QToolButton>(*daily_, "ResultLoadBtn"); },
         [this] { EXPECT_EQ(daily_->ResultInputDay->text(), QStringLiteral("令和06年05月07日")); }},
    };
    runStopped(actions);
}

// Everything the sheet shows of its month: the month, the day labels with
// their colours, the grid's cells, whether rows are loaded, 利用者追加.
QStringList sheetOnShow(const TResultSheetForm& sheet) {
    // The snapshot begins with the range, whether rows are loaded, and whether 利用者追加 is enabled.
    // The day labels and grid cells follow, so two snapshots differ whenever anything on show
    // changes.
    QStringList shown{sheet.FromDate.toDateText(), sheet.ToDate.toDateText(), QString::number(sheet.Loaded),
                      QString::number(sheet.UserAddButton->isEnabled())};
    for (int d = 0; d < 31; ++d) {
        // Each day slot gives its day label and weekday label as text plus the WindowText colour,
        // so Sunday colouring is part of the comparison.
        for (const QLabel* l : {sheet.DayLabels[d], sheet.WeekdayLabels[d]}) {
            shown << l->text() + u'/' + l->palette().color(QPalette::WindowText).name();
        }
    }
    // Each grid row becomes its cells joined with '|'.
    for (int r = 0; r < sheet.StrGridModel->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sheet.StrGridModel->columnCount(); ++c) cells << sheet.StrGridModel->text(r, c);
        shown << cells.join(u'|');
    }
    return shown;
}

// 開く of another month with the server away: the month on show stays with
// its labels and rows (not June's labels over an empty grid, which would read
// as a month without results); with the server back the same 開く shows June.
TEST_P(ResultsServerStopped, TheSheetsOpenOfAnotherMonthLeavesTheMonthOnShowWhenItCannotBeRead) {
    // This June result gives a successful June open one row, with △ in June 3's column.
    addResult(a_, ymd(2024, 6, 3), 7, hm(9, 0), 40);
    // Types the June month into the dialog before accepting, so the sheet's 開く asks for June
    // rather than the clock's month.
    const auto june = [](lum::ScriptedDialogs& d) {
        d.expectModal(QStringLiteral("OpenGYMDialog"), [](QDialog& dialog) {
            static_cast<TOpenGYMDialog&>(dialog).DateEdit->setText(QStringLiteral("令和06年06月"));
            return acceptMonth(dialog);
        });
    };
    // Filled in during preparation while May is on show, and compared after the failed June open.
    QStringList may;
    const lum::test::StoppedAction open[] = {
        {"the sheet's 開く of June over May", QStringLiteral("*** SystemError : 治療実績の抽出 error "),
         MsgKind::Error, MsgButton::Ok,
         [this, &may](lum::ScriptedDialogs& d) {
             TResultSheetForm& sheet = sheetOnMay(d);
             ASSERT_TRUE(sheet.Loaded);
             ASSERT_EQ(sheet.StrGridModel->rowCount(), 1);
             may = sheetOnShow(sheet);
         },
         june, [this] { click<QToolButton>(*sheet_, "OpenButton"); },
         [this, &may] {
             EXPECT_EQ(sheetOnShow(*sheet_), may);
             EXPECT_EQ(sheet_->FromDate, ymd(2024, 5, 1));
             EXPECT_EQ(sheet_->DayLabels[30]->text(), QStringLiteral("31"));
             // Day d sits in grid column d+1: May 7 in column 8 here, June 3 in column 4 below.
             EXPECT_EQ(sheet_->StrGridModel->text(0, 8), QStringLiteral("△")) << "May 7";
         }},
    };
    runStopped(open);
    ASSERT_TRUE(sheet_);

    lum::ScriptedDialogs d;
    june(d);
    // The same June open repeated after runStopped must work with no message at all.
    click<QToolButton>(*sheet_, "OpenButton");
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    EXPECT_TRUE(d.messages().isEmpty());
    EXPECT_EQ(sheet_->FromDate, ymd(2024, 6, 1));
    // The range runs from the month's first day to the next month's first day: 2024-06-01 to
    // 2024-07-01.
    EXPECT_EQ(sheet_->ToDate, ymd(2024, 7, 1));
    EXPECT_TRUE(sheet_->Loaded);
    EXPECT_TRUE(sheet_->UserAddButton->isEnabled());
    // June has 30 days, so the 31st slot is blank.
    EXPECT_EQ(sheet_->DayLabels[30]->text(), QString()) << "June has 30 days";
    // 2024-06-01 is a Saturday, so the first weekday label is 土.
    EXPECT_EQ(sheet_->WeekdayLabels[0]->text(), QStringLiteral("土"));
    ASSERT_EQ(sheet_->StrGridModel->rowCount(), 1);
    EXPECT_EQ(sheet_->StrGridModel->text(0, 4), QStringLiteral("△")) << "June 3";
    EXPECT_EQ(sheet_->StrGridModel->text(0, 8), QString());
    // Column 33 reads 1 once its padding is trimmed: the single June result.
    EXPECT_EQ(sheet_->StrGridModel->text(0, 33).trimmed(), QStringLiteral("1"));
}

// The sheet's other roads to its month, with the server gone once the
// dialog they open has done its work: the copy of June's bookings (after
// which the sheet shows the month of the range's first day) and the
// per-client entry closing. Each tells the sheet's failure once and leaves
// the month on show as it was.
TEST_P(ResultsServerStopped, TheSheetsOtherRoadsToAMonthLeaveTheMonthOnShowWhenItCannotBeRead) {
    // A June 3 frame and booking give the copy a row to bring in.
    const int frame = lum::FrameStore(db()).insert({-1, ymd(2024, 6, 3), 7, lum::timeOfDay(13 * 60), 40, 1});
    lum::BookingStore(db()).insert({frame, a_.CureNo, QStringLiteral(""), ymd(2024, 5, 30)});
    struct Road {
        const char* name;
        // These expectations are met inside take(), before the sheet rereads its month.
        std::function<void(lum::ScriptedDialogs&)> dialogs;  // met before the sheet reads
        std::function<void()> take;
    };
    const Road roads[] = {
        {"the copy of June's bookings",
         [this](lum::ScriptedDialogs& d) {
             // The copy is made with the server up, and the server is stopped only afterwards, so
             // only the sheet's reread of the month fails.
             d.expectModal(QStringLiteral("ImportScheduleDialog"), [this](QDialog& dialog) {
                 auto& copy = static_cast<TImportScheduleDialog&>(dialog);
                 copy.FromDatePicker->setDate(QDate(2024, 6, 3));
                 copy.ToDatePicker->setDate(QDate(2024, 6, 3));
                 copy.StuffBox->setCurrentIndex(copy.StuffBox->count() - 1);
                 copy.DisplayBtn->click();
                 copy.AllSelectBtn->click();
                 copy.ImportBtn->click();
                 EXPECT_EQ(copy.result(), QDialog::Accepted) << "the copy was made";
                 EXPECT_TRUE(server_.stop());
                 return copy.result();
             });
             // The mode dialog opens from the ImportBtn click inside the handler above, and its
             // SetButton lets the copy proceed.
             d.expectModal(QStringLiteral("CopyModeForm"), [](QDialog& mode) {
                 static_cast<TCopyModeForm&>(mode).SetButton->click();
                 return mode.result();
             });
         },
         [this] { click<QToolButton>(*sheet_, "ImportButton"); }},
        {"the per-client entry closed",
         [this](lum::ScriptedDialogs& d) {
             // The server is stopped as the entry closes, and Rejected is returned. The sheet then
             // rereads its month with no connection.
             d.expectModal(QStringLiteral("ResultsEditForm"), [this](QDialog&) {
                 EXPECT_TRUE(server_.stop());
                 return int(QDialog::Rejected);
             });
         },
         [this] { sheet_->StrGridDblClick(0); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts from a fresh sheet opened on May with the server running.
        closeWindows();
        lum::ScriptedDialogs d;
        const QStringList may = sheetOnShow(sheetOnMay(d));
        ASSERT_TRUE(sheet_->Loaded);
        // Messages already shown while opening May are skipped, so that only the road's own
        // messages are counted.
        const qsizetype shown = d.messages().size();

        road.dialogs(d);
        d.expect(MsgKind::Error, toldWithConnection(QStringLiteral("*** SystemError : 治療実績の抽出 error ")),
                 MsgButton::Ok);
        road.take();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        const QStringList told = messagesSince(d, shown);
        // The connection's failure text must appear exactly once across all the road's messages.
        EXPECT_EQ(told.join(u'\n').count(lum::db::kNotConnected), 1) << told.join(u'|').toStdString();
        EXPECT_EQ(sheetOnShow(*sheet_), may);
        // The server is started again for the next road's sheetOnMay.
        ASSERT_TRUE(server_.startAgain());
    }
}

// A server restarted overnight ends the sheet's connection without a word;
// the next import opens it again before it begins, stores the file and says
// only what an import says.
TEST_P(ResultsServerStopped, TheImportWorksWithoutAWordAfterTheServerWasRestartedWhileTheSheetSatIdle) {
    // With CureResults empty, none of the file's two rows is a duplicate, so both are added.
    db().execute(QStringLiteral("DELETE FROM CureResults"));
    lum::ScriptedDialogs d;
    TResultSheetForm& sheet = sheetOnMay(d);
    // After 100 ms of idleness, the database object checks its connection before using it. This is
    // the check counted at 633.
    db().setIdleCheckAfter(100ms);
    ASSERT_TRUE(server_.stop());
    ASSERT_TRUE(server_.startAgain());
    // Baseline taken after the restart, so that only checks made by the import are counted.
    const quint64 checks = db().idleChecks();

    d.expectFile(lum::FileMode::Open, importFile_)
        .expect(MsgKind::Information, QStringLiteral("インポートしました。\n追加：2件　スキップ：0件"), MsgButton::Ok);
    sheet.ImportExtDataMenu->trigger();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    EXPECT_GT(db().idleChecks(), checks) << "the idle connection was checked";
    EXPECT_EQ(countRows(), 2);
    // Both imported rows land in the client's May.
    EXPECT_EQ(store().clientPeriod(a_.CureNo, lum::monthRange(2024, 5)).size(), 2u);
}

// Only PostgreSQL is instantiated, because these cases need a server process they can stop and
// restart.
INSTANTIATE_TEST_SUITE_P(Backends, ResultsServerStopped, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
