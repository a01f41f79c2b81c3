// The client windows with the database server stopped: each action tells its
// own text, then that the database is not connected and why, once; what was
// typed stays. Once the server is back the same window works again.
#include "clients/user_regist_form.h"
#include "clients/user_search_form.h"
#include "platform/db/facility_database.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/database_fixture.h"
#include "support/private_postgres.h"
#include "support/server_away.h"
#include "widgets/comment_form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using lum::MsgButton;
using lum::MsgKind;

// Registers the test database as the facility database for the windows and creates the
// registration form.
class ClientWindows : public lum::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Nothing is built when the database test was skipped or failed in setup.
        if (IsSkipped() || HasFatalFailure()) return;
        scope_ = std::make_unique<lum::ScopedFacilityDatabase>(db());
        regist_ = std::make_unique<TUserRegistForm>();
    }
    void TearDown() override {
        regist_.reset();
        // The actions can create these global windows, so they are deleted here.
        delete UserSearchForm;
        delete CommentForm;
        // The facility database scope ends only after the windows that use it are gone.
        scope_.reset();
        DatabaseTest::TearDown();
    }

    std::unique_ptr<lum::ScopedFacilityDatabase> scope_;
    std::unique_ptr<TUserRegistForm> regist_;
};

class ClientWindowsServerStopped : public lum::test::OnPrivatePostgres<ClientWindows> {};

struct Action {
    const char* name;
    // `own` is the action's own message, which serverAwayMessage combines with the not-connected
    // text.
    QString own;
    MsgKind kind;
    std::function<void(TUserRegistForm&)> run;
    // The dialogs the action opens on its way.
    std::function<void(lum::ScriptedDialogs&)> dialogs = nullptr;
};

TEST_P(ClientWindowsServerStopped, EachActionTellsItsOwnTextAndTheConnectionOnce) {
    const Action actions[] = {
        {"利用者登録 opened", QStringLiteral("System Error : コメント取り込みエラーです。"), MsgKind::Error,
         [](TUserRegistForm& regist) { regist.show(); }},
        {"利用者検索 全て表示", QStringLiteral("SystemError : DB Queryerror "), MsgKind::Error,
         [](TUserRegistForm&) { lum::userSearchForm().AllDisplay->click(); }},
        {"利用者登録 保存 of a new client", QStringLiteral("*** SystemError : DB Trans Start error 0"), MsgKind::Error,
         [](TUserRegistForm& regist) {
             regist.NewBtn->click();
             regist.RegistName->setText(QStringLiteral("山田太郎"));
             regist.RegistKanaName->setText(QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
             // The birthday field is typed key by key from its first position, as a user would
             // type into its mask.
             regist.BirthDay->setCursorPosition(0);
             QTest::keyClicks(regist.BirthDay, QStringLiteral("S150401"));
             regist.SexBox->setCurrentIndex(0);
             regist.RihaTypeBox->setCurrentIndex(0);
             regist.NyushoDay->setText(QStringLiteral("平成14年05月01日"));
             regist.SaveBtn->click();
         }},
        // The phrase dialog cannot read its list: told there, and its box is
        // not read again when it closes.
        {"利用者登録 double click on 部屋", QStringLiteral("System Error : コメントエラーです。"), MsgKind::Error,
         [](TUserRegistForm& regist) { QTest::mouseDClick(regist.RoomBox, Qt::LeftButton); },
         [](lum::ScriptedDialogs& d) { d.expectModal(QStringLiteral("CommentForm"), QDialog::Rejected); }},
    };
    // The server is stopped once, before all the actions.
    ASSERT_TRUE(server_.stop());
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        lum::ScriptedDialogs d;
        // Unexpected calls are recorded rather than failed, so the checks below can report them.
        d.setReportFailures(false);
        if (action.dialogs) action.dialogs(d);
        action.run(*regist_);
        EXPECT_TRUE(d.pending().isEmpty()) << d.report().toStdString();
        // Exactly one message per action: its own text and the connection text together.
        ASSERT_EQ(d.messages().size(), 1) << d.report().toStdString();
        const lum::Message& shown = d.messages().front();
        EXPECT_EQ(shown.kind, action.kind);
        EXPECT_TRUE(lum::test::serverAwayMessage(action.own).match(shown.text).hasMatch()) << shown.text.toStdString();
    }
    // The name typed during the failed save is still in the form.
    EXPECT_EQ(regist_->RegistName->text(), QStringLiteral("山田太郎")) << "what was typed stays";

    // Back: the same window saves what was typed, with no other message.
    ASSERT_TRUE(server_.startAgain());
    lum::ScriptedDialogs d;
    d.expect(MsgKind::Information, QStringLiteral("登録しました"), MsgButton::Ok);
    // The same form and the same typed values now save, and the only message expected is the
    // success message.
    regist_->SaveBtn->click();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    // A saved client receives a positive number.
    EXPECT_GT(regist_->CureNo->text().toInt(), 0);
}

// Only PostgreSQL, because the test stops and restarts a server.
INSTANTIATE_TEST_SUITE_P(Backends, ClientWindowsServerStopped, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
