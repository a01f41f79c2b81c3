// The print windows with the PostgreSQL server stopped, on a server of the
// case's own: each list, count, CSV file and printout tells its own text, then
// the connection's failure and its reason, once (a printout's page that cannot
// be read ends it, and the report engine tells the connection); no file is
// written.
#include "common/db/sql_date.h"
#include "plans/practice_plan_record.h"
#include "printing/print_all_user_form.h"
#include "printing/print_keitai_form.h"
#include "printing/print_limit_riha_form.h"
#include "printing/print_person_result_form.h"
#include "printing/print_pract_form.h"
#include "printing/print_riha_form.h"
#include "printing/print_schedule_type_form.h"
#include "printing/print_toukei_form.h"
#include "printing/print_window.h"
#include "report/engine/report_progress.h"
#include "results/stopped_server_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

using lum::MsgButton;
using lum::MsgKind;

// Each action in the table opens one print window through open(), which wires the window's report
// to the fixture's headless report UI and progress and keeps the window in window_. A press()
// closure then clicks the action's button on that window. SetUp stores a client, a plan, a result
// in the plan and a practice plan, so every window has rows to read before the server stops.
// runStopped gets the table and ui_. file() names paths inside folder_ and noFiles() checks that
// none of them were written.
const QString kReadFailed = QStringLiteral("データの抽出に失敗しました。");

class PrintServerStopped : public lum::test::StoppedServerTest {
protected:
    void SetUp() override {
        StoppedServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // file() and noFiles() both build on folder_'s path, so a temporary folder that failed to
        // be made would leave every CSV check without a place to look.
        ASSERT_TRUE(folder_.isValid());
        // A client whose plan covers the clock's month, with a result in it.
        const TPerson a = registered(lum::test::makeClient(QStringLiteral("山田　花子"), 2, 9));
        addPlan(a, ymd(2024, 4, 1), {QStringLiteral("歩行訓練")});
        addResult(a, ymd(2024, 5, 7), 7, hm(9, 0), 40);
        // And a practice plan of the client.
        QSqlQuery q = db().prepare(QStringLiteral(
            "INSERT INTO Practice (CureNo, PrcticeDay, DataFormatVersion, PracticeData) VALUES (:c, :d, 30, :b)"));
        q.bindValue(QStringLiteral(":c"), a.CureNo);
        lum::db::bindDate(q, QStringLiteral(":d"), ymd(2024, 4, 1));
        // The practice row stores the encoded plan made for the client on 2024/04/01, the same day
        // bound to the row's date.
        q.bindValue(QStringLiteral(":b"), lum::encodePracticePlan(lum::newPracticePlan(a, ymd(2024, 4, 1))));
        db().exec(q);
    }
    // Releasing window_ destroys the one window the fixture owns; open() replaces it the same way
    // when the next action opens another.
    void closeWindows() override { window_.reset(); }

    // A print window of the type, shown, its printouts headless.
    template <typename Window>
    Window& open() {
        auto window = std::make_unique<Window>();
        Window& w = *window;
        // Some windows hold frReport1 through a pointer-like member and others hold it directly.
        // The requires check picks the matching syntax at compile time, so one template serves
        // both.
        if constexpr (requires { w.frReport1->Ui; }) {
            w.frReport1->Ui = &ui_;
            w.frReport1->Progress = &progress_;
        } else {
            w.frReport1.Ui = &ui_;
            w.frReport1.Progress = &progress_;
        }
        window_ = std::move(window);
        w.show();
        return w;
    }
    template <typename Window>
    Window& shown() {
        // The cast is unchecked: Window must be the type passed to the last open(), or the
        // reference is wrong.
        return static_cast<Window&>(*window_);
    }
    // Clicks the named button of the window on show.
    std::function<void()> press(const char* name) {
        // window_ is read when the closure runs, not when it is made, so the click reaches
        // whichever window the action's set-up opened. The name must outlive the closure, as the
        // string literals in the table do.
        return [this, name] { click<QPushButton>(*window_, name); };
    }
    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    // Only plain files directly in the folder are listed, so an expected CSV that was never
    // created leaves the list empty.
    void noFiles() const { EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList()); }

    QTemporaryDir folder_;
    lum::HeadlessReportUi ui_;
    lum::HeadlessProgress progress_;
    std::unique_ptr<QWidget> window_;
};

TEST_P(PrintServerStopped, EachActionTellsItsOwnTextAndTheConnectionOnce) {
    const lum::test::StoppedAction actions[] = {
        {"全利用者一覧's 印刷", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) { open<TPrintAllUserForm>(); }, {}, press("PrintButton"), {}},
        {"全利用者一覧's CSV出力", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) { open<TPrintAllUserForm>().Fnrm1910_1Edit->setText(file("利用者.csv")); },
         {}, press("CSVOutButton"), [this] { noFiles(); }},
        {"治療計画書's 最新", lum::PrintListFailedText, MsgKind::Information, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { open<TPrintRihaForm>(); }, {}, press("NewBtn"), {}},
        {"実施計画書's 全て", lum::PrintListFailedText, MsgKind::Information, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { open<TPrintPractForm>(); }, {}, press("AllBtn"), {}},
        {"実施計画書's 印刷 (a page that cannot be read)", QString(), std::nullopt, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             open<TPrintPractForm>();
             click<QPushButton>(*window_, "AllBtn");
             // Both printout actions first list and select every row, and check that the list
             // holds exactly the one stored plan or result. Only then is the print button pressed
             // against the stopped server.
             ASSERT_EQ(shown<TPrintPractForm>().List->rowCount(), 1);
             click<QPushButton>(*window_, "AllSelectBtn");
         },
         {}, press("PrintBtn"), [this] { EXPECT_EQ(shown<TPrintPractForm>().frReport1.EMFPages.Count(), 0); }},
        {"計画期限's リハビリ治療計画書表示", lum::PrintListFailedText, MsgKind::Information, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { open<TPrintLimitRihaForm>(); }, {}, press("PlanBtn"), {}},
        {"実績記録書's 抽出", lum::PrintListFailedText, MsgKind::Information, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) { open<TPrintPersonResultForm>(); }, {}, press("DisplayBtn"), {}},
        {"実績記録書's 印刷", QStringLiteral("*** System Error : データエラー"), MsgKind::Error, MsgButton::Ok,
         [this](lum::ScriptedDialogs&) {
             open<TPrintPersonResultForm>();
             click<QPushButton>(*window_, "DisplayBtn");
             ASSERT_EQ(shown<TPrintPersonResultForm>().List->rowCount(), 1);
             click<QPushButton>(*window_, "AllSelectBtn");
         },
         {}, press("PrintBtn"), {}},
        {"統計's 表示", QStringLiteral("SystemError : 統計 集計 Error "), MsgKind::Error, MsgButton::Abort,
         [this](lum::ScriptedDialogs&) { open<TPrintToukeiForm>(); }, {}, press("ResultLoadBtn"), {}},
        {"統計's CSV出力 of three months", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) {
             TPrintToukeiForm& form = open<TPrintToukeiForm>();
             click<QPushButton>(form, "ResultLoadBtn");
             form.B2Edit->setText(file("三月.csv"));
             form.B1Edit->setText(file("四月.csv"));
             form.B0Edit->setText(file("五月.csv"));
         },
         {}, press("CSVButton"), [this] { noFiles(); }},
        {"形態別's 印刷", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) { open<TPrintKeitaiForm>(); }, {}, press("PrintButton"), {}},
        {"形態別's CSV出力", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) { open<TPrintKeitaiForm>().CsvEdit->setText(file("形態別.csv")); }, {},
         press("CSVOutButton"), [this] { noFiles(); }},
        {"予定形態別's 印刷", kReadFailed, MsgKind::Error, MsgButton::Yes,
         [this](lum::ScriptedDialogs&) { open<TPrintScheduleTypeForm>(); }, {}, press("PrintButton"), {}},
    };
    // ui_ is passed on, so the report engine's own messages are collected in the same place as the
    // dialogs.
    runStopped(actions, &ui_);
}

// Only the PostgreSQL backend is instantiated, because each case stops a server of its own.
INSTANTIATE_TEST_SUITE_P(Backends, PrintServerStopped, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
