// The data module: connection, link, staff list and facility, the login loop
// with its messages, and every failure on the way clearing the start-up flag.
#include "app/login_form.h"
#include "app/main_form.h"
#include "app/main_module.h"
#include "platform/db/facility_database.h"
#include "facility_fixture.h"
#include "support/linked_source_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <memory>

namespace {

using ::testing::ElementsAre;

// TearDown destroys the module, then the login form, then the main form, the reverse of creation.
class MainModuleTest : public FacilityTest {
protected:
    void TearDown() override {
        module_.reset();
        login_.reset();
        main_.reset();
        FacilityTest::TearDown();
    }
    // The first batch up to the data module, as start-up creates it.
    TMainModule& create() {
        // The main form comes first because the module's FormCreate reports failure through
        // main_->StartupOK; the globals MainForm and LoginForm are set before that call.
        main_ = std::make_unique<TMainForm>();
        MainForm = main_.get();
        main_->FormCreate();
        login_ = std::make_unique<TLoginForm>();
        LoginForm = login_.get();
        module_ = std::make_unique<TMainModule>();
        MainModule = module_.get();
        module_->FormCreate();
        return *module_;
    }

    std::unique_ptr<TMainForm> main_;
    std::unique_ptr<TLoginForm> login_;
    std::unique_ptr<TMainModule> module_;
};

TEST_P(MainModuleTest, AGoodLoginLoadsStaffAndFacilityAndKeepsTheFlag) {
    lum::ScriptedDialogs d;
    // The dialog script is queued before create(), since the module's FormCreate opens the login
    // dialog.
    expectLogin(d, "3", "riha");
    TMainModule& m = create();
    EXPECT_EQ(main_->StartupOK, 1);
    EXPECT_EQ(m.LoginStaffCD, QStringLiteral("3"));
    EXPECT_EQ(m.LoginName, QStringLiteral("鈴木"));
    EXPECT_EQ(m.FacilityName, QStringLiteral("みどり苑"));
    EXPECT_EQ(m.StuffCount, 3);
    // Staff were inserted as 7, 3, 5, and the lists come back in ascending CD order, with names in
    // the same order.
    EXPECT_THAT(m.StuffCD, ElementsAre(3, 5, 7));
    EXPECT_EQ(m.StuffNames, (QStringList{"鈴木 一郎", "佐藤 花子", "佐藤 花子"}));
    ASSERT_TRUE(m.RIHADatabase && m.RIHADatabase->isOpen());
    // The database is registered for the shared dialogs while the module lives, and the
    // registration is cleared when it is destroyed.
    EXPECT_EQ(lum::facilityDatabase(), m.RIHADatabase.get()) << "handed to the shared dialogs";
    EXPECT_FALSE(m.TavelundConnection.isOpen());
    EXPECT_FALSE(m.AccessConnection.isOpen());
    module_.reset();
    EXPECT_EQ(lum::facilityDatabase(), nullptr);
}

TEST_P(MainModuleTest, StaffLookups) {
    lum::ScriptedDialogs d;
    expectLogin(d, "3", "riha");
    const TMainModule& m = create();
    // Index 1 because the CD order is 3, 5, 7.
    EXPECT_EQ(m.IndexOfStuff(5), 1);
    EXPECT_EQ(m.IndexOfStuff(4), -1);
    EXPECT_EQ(m.GetStuffName(7), QStringLiteral("佐藤 花子"));
    EXPECT_EQ(m.GetStuffName(-1), QString());
    EXPECT_EQ(m.GetStuffKigo(5), QStringLiteral("ハ"));
    EXPECT_EQ(m.GetStuffKigo(99), QString());
    // CDs 5 and 7 share this name, and 5 is the expected answer.
    EXPECT_EQ(m.GetStuffCD(QStringLiteral("佐藤 花子")), 5) << "the smaller CD of two equal names";
    EXPECT_EQ(m.GetStuffCD(QStringLiteral("佐藤")), -1);
    QString out = QStringLiteral("old");
    // On a miss the output argument is emptied, not left as it was.
    m.GetStuffName(99, out);
    EXPECT_TRUE(out.isEmpty());
}

TEST_P(MainModuleTest, AnEmptyStaffTableGivesAnEmptyList) {
    alter("DELETE FROM KaigoStuff");
    lum::ScriptedDialogs d;
    expectLogin(d, "3", "riha");
    const TMainModule& m = create();
    EXPECT_EQ(m.StuffCount, 0);
    EXPECT_TRUE(m.StuffNames.isEmpty());
    EXPECT_EQ(m.IndexOfStuff(3), -1);
    EXPECT_EQ(m.GetStuffName(3), QString());
    // An empty staff table still lets start-up go on.
    EXPECT_EQ(main_->StartupOK, 1);
}

TEST_P(MainModuleTest, LoginLoop) {
    struct Try {
        const char* user;  // nullptr: the dialog is cancelled
        const char* password;
    };
    struct Case {
        const char* name;
        std::vector<Try> tries;
        bool loggedIn;
        const char* staffCd;
    };
    // "three wrong" also shows that the password is case-sensitive and that the user must match;
    // after the third failure no further dialog is expected, and StartupOK drops to 0.
    const Case cases[] = {
        {"cancel", {{nullptr, nullptr}}, false, ""},
        {"three wrong", {{"3", "x"}, {"3", "RIHA"}, {"4", "riha"}}, false, ""},
        {"wrong then right", {{"3", "x"}, {"3", "riha"}}, true, "3"},
        {"wrong then cancel", {{"3", "x"}, {nullptr, nullptr}}, false, ""},
        {"quotes matched literally", {{"o'hara", "pa'ss"}}, true, "o'hara"},
        {"a quote cannot open the filter", {{"3' OR '1'='1", "' OR '1'='1"}, {"3", "riha"}}, true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lum::ScriptedDialogs d;
        for (const Try& t : c.tries) {
            if (!t.user) {
                expectCancel(d);
                continue;
            }
            expectLogin(d, t.user, t.password);
            // The last try is found by address, since tries can repeat the same values.
            const bool last = &t == &c.tries.back();
            // Every try except a successful final one expects the unknown-login warning; a cancel
            // expects none.
            if (!(last && c.loggedIn)) expectUnknownLogin(d);
        }
        const TMainModule& m = create();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        EXPECT_EQ(main_->StartupOK, c.loggedIn ? 1 : 0);
        EXPECT_EQ(m.LoginStaffCD, QString::fromUtf8(c.staffCd));
        // Reset on each pass because create() makes fresh objects.
        module_.reset();
        login_.reset();
        main_.reset();
    }
}

TEST_P(MainModuleTest, FailuresBeforeTheLoginStopStartUpWithTheirMessage) {
    struct Case {
        const char* statement;  // run on the database first
        const char* message;
    };
    const Case cases[] = {
        {"DROP TABLE LoginUser",
         "System Error\n他で使用されているか又はシステム設定を確認してください。\nシステムを終了します。"},
        {"DROP TABLE KaigoStuff", "System DB Read Error:\n職員の一覧を読み込めませんでした。\nシステムを終了します。"},
        {"DROP TABLE Facilities", "System DB Read Error:\n施設名を読み込めませんでした。\nシステムを終了します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // A new database each pass, since the previous pass's dropped table would remain;
        // createDatabase also rewrites the connection key to point at it.
        createDatabase();
        alter(c.statement);
        lum::ScriptedDialogs d;
        d.expect(lum::MsgKind::Error, QString::fromUtf8(c.message), lum::MsgButton::Yes);
        create();
        EXPECT_EQ(main_->StartupOK, 0);
        // Each failure comes before the login, so no modal dialog is opened.
        EXPECT_TRUE(d.modals().isEmpty()) << "nobody is asked to log in";
        module_.reset();
        login_.reset();
        main_.reset();
    }
}

TEST_P(MainModuleTest, ADatabaseOfAnotherSchemaVersionStopsStartUpWithWhatToDo) {
    // With no SchemaVersion row the database reads as version 0, and the message names the version
    // this program expects.
    alter("DELETE FROM SchemaVersion");
    lum::ScriptedDialogs d;
    d.expect(lum::MsgKind::Error,
             QStringLiteral("System Error\nデータベースの版が 0 です（このプログラムは版 %1）。"
                            "lumorind-setup init で作成・更新してください。\nシステムを終了します。")
                 .arg(lum::db::latestSchemaVersion()),
             lum::MsgButton::Yes);
    create();
    EXPECT_EQ(main_->StartupOK, 0);
    EXPECT_TRUE(d.modals().isEmpty()) << "nobody is asked to log in";
}

TEST_P(MainModuleTest, AConnectionValueOfTheWrongTypeIsReportedAndStopsStartUp) {
    {
        auto key = lum::SettingsKey::openOrCreate(TDBSeting::KeyPath);
        // Connection is stored as an integer; two errors follow, the first naming the settings
        // value, then the connection failure.
        key->writeInteger(QStringLiteral("Connection"), 1);
        ASSERT_TRUE(key->flush());
    }
    lum::ScriptedDialogs d;
    d.expect(lum::MsgKind::Error, lum::MsgButton::Ok);  // the settings value, named
    d.expect(lum::MsgKind::Error,
             QStringLiteral("接続に失敗しました。\nシステムを停止します。\n"
                            "接続文字列に Provider がありません（SQLite または PostgreSQL）。"),
             lum::MsgButton::Yes);
    create();
    EXPECT_EQ(main_->StartupOK, 0);
    ASSERT_FALSE(d.messages().isEmpty());
    EXPECT_TRUE(d.messages().first().text.contains(QStringLiteral("Connection")));
}

TEST_P(MainModuleTest, AFailedLinkIsReportedAndStartUpGoesOn) {
    struct Case {
        qint32 mode;
        const char* message;
    };
    // Mode 1 is the Tavelund link and mode 2 the other; the messages differ, but the login still
    // follows and StartupOK stays 1.
    const Case cases[] = {{1, "System Open Error\nTavelund接続を終了します。"},
                          {2, "System Open Error\nシステムを終了します。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setLinkMode(c.mode, QStringLiteral("DSN=lumorind-no-such-source"));
        lum::ScriptedDialogs d;
        d.expect(lum::MsgKind::Error, QString::fromUtf8(c.message), lum::MsgButton::Yes);
        expectLogin(d, "3", "riha");
        const TMainModule& m = create();
        EXPECT_EQ(main_->StartupOK, 1);
        EXPECT_FALSE(m.TavelundConnection.isOpen());
        EXPECT_FALSE(m.AccessConnection.isOpen());
        module_.reset();
        login_.reset();
        main_.reset();
    }
}

TEST_P(MainModuleTest, TheStartUpLinkOpensTheSettingsFileButNeverCreatesOne) {
    LUM_REQUIRE_LINK_SOURCE(!lum::test::sqliteOdbcDriver().isEmpty(),
                            QStringLiteral("the SQLite ODBC driver is not installed"));
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("kaigo.mdb"));
    // One linked file exists, and the other path is never created.
    lum::test::writeLinkedFile(good, {});
    const QString missing = dir.filePath(QStringLiteral("gone.mdb"));
    for (const QString& file : {good, missing}) {
        SCOPED_TRACE(file.toStdString());
        setLinkMode(2, lum::test::sqliteOdbcString(file));
        lum::ScriptedDialogs d;
        if (file == missing) {
            d.expect(lum::MsgKind::Error, QStringLiteral("System Open Error\nシステムを終了します。"), lum::MsgButton::Yes);
        }
        expectLogin(d, "3", "riha");
        const TMainModule& m = create();
        EXPECT_EQ(main_->StartupOK, 1);
        EXPECT_EQ(m.AccessConnection.isOpen(), file == good);
        EXPECT_FALSE(m.TavelundConnection.isOpen());
        module_.reset();
        // Checked after the module is destroyed, so neither opening nor closing the link created
        // the missing file.
        EXPECT_FALSE(QFile::exists(missing));
        login_.reset();
        main_.reset();
    }
}

LUM_INSTANTIATE_DATABASE_TESTS(MainModuleTest);

}  // namespace
