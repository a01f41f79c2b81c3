// The running application while its PostgreSQL server is away: the actions
// of five windows (利用者登録 opened, 利用者検索's 全て表示, the treatment
// plan's 保存, the day board's 表示, the results import) each tell their own
// text, then that the database is not connected and why, once; what was
// typed stays. Once the server is back the plan is saved by the same window.
#include "running_app_fixture.h"

#include "app/main_form.h"
#include "app/menu_tile.h"
#include "clients/user_regist_form.h"
#include "clients/user_search_form.h"
#include "plans/cure_plan_form.h"
#include "plans/open_document_dialog.h"
#include "plans/paper_menu_form.h"
#include "results/result_sheet_form.h"
#include "results/results_menu_form.h"
#include "schedule/day_schedule_form.h"
#include "schedule/schedule_menu_form.h"
#include "support/private_postgres.h"
#include "support/server_away.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using lum::MsgButton;
using lum::MsgKind;

class ServerAway : public lum::test::OnPrivatePostgres<RunningAppTest> {
protected:
    // A client registered through 利用者登録, as a user would; its number.
    int registerClient() {
        lum::ScriptedDialogs d;
        emit MainForm->UserRegBtn->clicked();
        typeNewClient();
        d.expect(MsgKind::Information, QStringLiteral("登録しました"), MsgButton::Ok);
        UserRegistForm->SaveBtn->click();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        const int number = UserRegistForm->CureNo->text().toInt();
        UserRegistForm->CloseBtn->click();
        return number;
    }
    // A new treatment plan for the client with its start date and a remark
    // typed, not yet saved.
    void typePlan(int cureNo) {
        emit MainForm->PaperBtn->clicked();
        PaperMenuForm->BitBtn1->click();
        lum::ScriptedDialogs d;
        d.expectModal(QStringLiteral("TGetCurePlanForm"), [cureNo](QDialog& dialog) {
            auto& open = static_cast<TGetDocumentForm&>(dialog);
            open.CureNoEdit->setText(QString::number(cureNo));
            open.ConFirmButton->click();
            return open.result();
        });
        CurePlanForm->NewToolButton->click();
        ASSERT_TRUE(d.allDone()) << d.report().toStdString();
        CurePlanForm->PlanRegistDay->setFocus();
        CurePlanForm->PlanRegistDay->setCursorPosition(0);
        QTest::keyClicks(CurePlanForm->PlanRegistDay, QStringLiteral("R060131"));
        QTest::keyClick(CurePlanForm->PlanRegistDay, Qt::Key_Return);
        CurePlanForm->DrMemo->setPlainText(QStringLiteral("血圧に注意"));
    }
    // A results file of the sheet's month, written by its own export.
    QString exportResults() {
        alter("INSERT INTO CureResults (CureDate, ReserveNo, CureNo, StuffCode, RMinute, RihaType, KubunCode, Name, "
              "UpdateDate) VALUES ('2024-05-10 00:00:00', -1, 1, 3, 40, 0, 0, '山田太郎', '2024-05-10 00:00:00')");
        emit MainForm->ResultsManagerBtn->clicked();
        ResultsMenuForm->Button3->click();
        ResultSheetForm->FromDate = lum::monthRange(2024, 5).begin;
        ResultSheetForm->ToDate = lum::monthRange(2024, 5).end;
        const QString file = files_.filePath(QStringLiteral("五月.csv"));
        lum::ScriptedDialogs d;
        d.expectFile(lum::FileMode::Save, file).expect(MsgKind::Information, MsgButton::Ok);
        ResultSheetForm->ExportMenu->trigger();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        EXPECT_TRUE(QFile::exists(file));
        return file;
    }

    QTemporaryDir files_;
};

struct Action {
    const char* name;
    QString own;
    std::function<void(lum::ScriptedDialogs&)> run;
};

TEST_P(ServerAway, EachWindowTellsItsOwnTextAndTheConnectionOnce) {
    {
        lum::ScriptedDialogs d;
        ASSERT_TRUE(startLoggedIn(d));
    }
    const int client = registerClient();
    ASSERT_GT(client, 0);
    const QString results = exportResults();
    typePlan(client);
    emit MainForm->ScheduleBtn->clicked();
    ScheduleMenuForm->Button2->click();
    ASSERT_TRUE(DayScheduleForm->isVisible());

    ASSERT_TRUE(server_.stop());
    const Action actions[] = {
        {"利用者登録 opened", QStringLiteral("System Error : コメント取り込みエラーです。"),
         [](lum::ScriptedDialogs&) { emit MainForm->UserRegBtn->clicked(); }},
        {"利用者検索 全て表示", QStringLiteral("SystemError : DB Queryerror "),
         [](lum::ScriptedDialogs& d) {
             d.expectModal(QStringLiteral("TUserSearchForm"), [](QDialog& search) {
                 static_cast<TUserSearchForm&>(search).AllDisplay->click();
                 return int(QDialog::Rejected);
             });
             UserRegistForm->OpenBtn->click();
         }},
        {"治療計画 保存", QStringLiteral("SystemError : 治療計画の確認に失敗しました。"),
         [](lum::ScriptedDialogs&) { CurePlanForm->SaveToolButton->click(); }},
        {"当日予約表 表示", QStringLiteral("System Error 予約の表示でエラーが発生しました。"),
         [](lum::ScriptedDialogs&) { DayScheduleForm->DispButton->click(); }},
        {"結果のインポート", QStringLiteral("結果テーブルをオープンできません。"),
         [&results](lum::ScriptedDialogs& d) {
             d.expectFile(lum::FileMode::Open, results);
             ResultSheetForm->ImportExtDataMenu->trigger();
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        lum::ScriptedDialogs d;
        d.setReportFailures(false);
        action.run(d);
        EXPECT_TRUE(d.pending().isEmpty()) << d.report().toStdString();
        ASSERT_EQ(d.messages().size(), 1) << d.report().toStdString();
        const QString shown = d.messages().front().text;
        EXPECT_TRUE(lum::test::serverAwayMessage(action.own).match(shown).hasMatch()) << shown.toStdString();
    }
    EXPECT_EQ(CurePlanForm->DrMemo->toPlainText(), QStringLiteral("血圧に注意")) << "what was typed stays";

    // Back: the same window saves what was typed, with its own message only.
    ASSERT_TRUE(server_.startAgain());
    lum::ScriptedDialogs d;
    d.expect(MsgKind::Information,
             QStringLiteral("利用者番号 = %1\n計画登録日 = 2024/01/31\nで登録しました。").arg(client), MsgButton::Ok);
    CurePlanForm->SaveToolButton->click();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerAway, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
