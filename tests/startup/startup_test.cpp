// The application's own start-up list: its order, the flag test after the
// first batch, and whole start-ups that end before the main window or show it.
#include "app/app_windows.h"
#include "app/main_form.h"
#include "app/main_module.h"
#include "app/menu_tile.h"
#include "app/startup.h"
#include "startup/startup_windows.h"
#include "app/facility_fixture.h"
#include "support/folder_snapshot.h"
#include "support/mapped_libraries.h"
#include "support/refused_path.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <optional>

namespace {

using ::testing::ElementsAre;
using Kind = lum::StartupStep::Kind;

// Every window and data module of the application in creation order, with
// the batch each belongs to; a build holds those that exist so far.
struct Known {
    // Class name as the start-up list spells it.
    const char* name;
    // Batch 0 runs before the flag test; batches 1 to 4 are closed by the flag test and captions 1
    // to 3.
    int batch;
};
// A name's index here is its expected position: a later step in the list must always have a higher
// index.
const Known kOrder[] = {
    {"TMainForm", 0}, {"TLoginForm", 0}, {"TMainModule", 0}, {"TPaperMenuForm", 0}, {"TCurePlanForm", 0},
    {"TGetPractPlanForm", 0}, {"TUserSearchForm", 0}, {"TSystemMenuForm", 0}, {"TURinPractForm", 0},
    {"TURinPlanForm", 0}, {"TGetUrinPractForm", 0}, {"TGetConfForm", 0}, {"TConferenceForm", 0},
    {"TBeforeConferenceForm", 0}, {"TGetEstimateForm", 0}, {"TGetBeforeConfForm", 0}, {"TOpenCureDialog", 0},
    {"TUserBookForm", 0}, {"TUserSheetForm", 0}, {"TOpenGYMDialog", 0}, {"TGetCurePlanForm", 0},
    {"TLifeEstimateForm", 0}, {"TGetUrinPlanForm", 0},
    {"TPlanSearchForm", 1}, {"TPersonMedicalRecordForm", 1}, {"TABCForm", 1}, {"TGoodsForm", 1}, {"TKaigoForm", 1},
    {"TTimeForm", 1}, {"TTextForm", 1}, {"TStuffScheduleForm", 1}, {"TDayScheduleForm", 1},
    {"TUserScheduleForm", 1}, {"TStuffChangeForm", 1}, {"TTimeTableForm", 1}, {"TStuffAllChangeForm", 1},
    {"TScheduleData", 2}, {"TScheduleTableDispForm", 2}, {"TPersonPropertyForm", 2}, {"TResultsEditForm", 2},
    {"TResultsMenuForm", 2}, {"TCopyModeForm", 2}, {"TResultSheetForm", 2}, {"TStuffTimeForm", 2},
    {"TDebugForm", 2}, {"TStuffSelectForm", 2},
    {"TCommentForm", 3}, {"TDayAttendForm", 3}, {"TUserAttendForm", 3}, {"TAttendScheduleForm", 3},
    {"TStringsForm", 3}, {"TConferenceSelectForm", 3}, {"TUrinYobouSelectForm", 3}, {"TURinPlanSelectForm", 3},
    {"TImportScheduleDialog", 3},
    {"TDailyMedicalRecordForm", 4}, {"TScheduleMenuForm", 4}, {"TPracticePlanForm", 4}, {"TUserRegistForm", 4},
    {"TTavelundForm", 4}, {"TTavelundUserForm", 4}, {"TAccessUserForm", 4}, {"TPrintMenuForm", 4},
    {"TPrintAllUserForm", 4}, {"TPrintRihaForm", 4}, {"TPrintPractForm", 4}, {"TPrintPersonResultForm", 4},
    {"TPrintLimitRihaForm", 4}, {"TPrintOutstandingForm", 4}, {"TPrintToukeiForm", 4},
    {"TPrintScheduleTypeForm", 4}, {"TPrintKeitaiForm", 4},
};

TEST(StartupWindows, FollowTheKnownOrderWithTheFlagTestAndCaptionsBetweenTheBatches) {
    // Walk the list: each window must come later than the one before, and
    // the markers (flag test, captions 1 to 3) close batches 0 to 3.
    int position = -1;
    // Starts at 0 and is raised by the flag test and each caption.
    int batch = 0;
    int captions = 0;
    bool flagTested = false;
    const QStringList captionTexts = {QStringLiteral("計画書の準備ができました。"),
                                      QStringLiteral("スケジュールの準備ができました。"),
                                      QStringLiteral("印刷の準備ができました。")};
    for (const lum::StartupStep& step : lum::startupWindows()) {
        switch (step.kind) {
        case Kind::Create: {
            // The search scans every entry and the last match wins; with unique names there is at
            // most one.
            int at = -1;
            for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
                if (step.className == QLatin1String(kOrder[i].name)) at = i;
            }
            ASSERT_GE(at, 0) << step.className.toStdString() << " is not a known window";
            // Strictly greater, so a class created twice also fails as out of order.
            EXPECT_GT(at, position) << step.className.toStdString() << " is out of order";
            EXPECT_EQ(kOrder[at].batch, batch) << step.className.toStdString() << " is in the wrong batch";
            position = at;
            break;
        }
        // The flag test must come exactly once, right after batch 0, and moves the walk to batch
        // 1.
        case Kind::TestStartupFlag:
            EXPECT_FALSE(flagTested);
            EXPECT_EQ(batch, 0);
            flagTested = true;
            batch = 1;
            break;
        case Kind::Progress:
            ASSERT_LT(captions, 3);
            EXPECT_EQ(step.line, captions + 1);
            EXPECT_EQ(step.caption, captionTexts[captions]);
            ++captions;
            batch = captions + 1;
            break;
        }
    }
    // Both markers must appear: one flag test and all three captions.
    EXPECT_TRUE(flagTested);
    EXPECT_EQ(captions, 3);
}

class StartupRunTest : public FacilityTest {
protected:
    // Windows are destroyed before the current-windows pointer is cleared and before the facility
    // fixture tears down.
    void TearDown() override {
        windows_.destroyAll();
        lum::AppWindows::setCurrent(nullptr);
        FacilityTest::TearDown();
    }
    // Starts without scripting a login; each case scripts its own dialogs first.
    bool start() {
        lum::AppWindows::setCurrent(&windows_);
        return lum::startApplication(lum::startupWindows(), windows_);
    }
    // The steps before the flag test, compared with windows_.created(). This relies on all of them
    // being Create steps, which the order test checks.
    QStringList firstBatch() const {
        QStringList names;
        for (const lum::StartupStep& step : lum::startupWindows()) {
            if (step.kind == Kind::TestStartupFlag) break;
            names << step.className;
        }
        return names;
    }

    // A SQLite facility database in a folder of its own, named in the connection key.
    QString sqliteDatabase() {
        // The file lives under data_, so the database folder's snapshot and refusals stay apart
        // from the settings folder.
        const QString file = data_.filePath(QStringLiteral("facility/lumorind.db"));
        {
            // The inner scope closes the database after migrating and before the settings point
            // the application at it.
            auto db = lum::db::Database::open(QStringLiteral("Provider=SQLite;Data Source=") + file, {}, {},
                                              lum::db::Database::Create::Yes);
            lum::db::migrate(*db);
        }
        // Writes the connection string to the settings key the start-up reads.
        EXPECT_TRUE(TDBSeting::WriteRegistry(QStringLiteral("Provider=SQLite;Data Source=") + file, {}, {}));
        return file;
    }

    lum::AppWindows windows_;
    QTemporaryDir data_;
    // What a case has this user refused, for the whole start-up.
    struct Refusal {
        QString path;
        // The access bits refused on `path`, from lum::file_access.
        int need = 0;
    };
    // Set by a case's arrange step and read when start() runs. It is reset before each case, so
    // one case's refusal never carries into the next.
    std::optional<Refusal> refusal_;
};

TEST_P(StartupRunTest, AGoodLoginShowsTheMainWindowWithItsTilesEnabled) {
    lum::ScriptedDialogs d;
    expectLogin(d, "3", "riha");
    ASSERT_TRUE(start());
    const auto steps = lum::startupWindows();
    // One created window per Create step; markers add none.
    const auto windows = std::count_if(steps.begin(), steps.end(),
                                       [](const lum::StartupStep& s) { return s.kind == Kind::Create; });
    // Every Create step of the list yielded a window.
    EXPECT_EQ(windows_.created().size(), static_cast<qsizetype>(windows)) << "every window is created";
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    // The main form is the first window created.
    EXPECT_EQ(windows_.first(), MainForm);
    EXPECT_EQ(MainModule->LoginName, QStringLiteral("鈴木"));
    // Each tile is enabled exactly when its window's class was created, and disabled otherwise.
    for (const auto& t : MainForm->tiles()) {
        const bool built = windows_.find(QString::fromLatin1(t.windowClass)) != nullptr;
        EXPECT_EQ(t.tile->isEnabled(), built) << t.windowClass;
    }
    EXPECT_TRUE(MainForm->InfoConnectBtn->isEnabled());
}

// libcups and the libraries it needs come with the print-queue module, which
// printing loads when it first asks about a queue: a whole start-up maps none.
TEST_P(StartupRunTest, AWholeStartUpMapsNoLibcups) {
    // Checked first, so the final check shows the start-up itself mapped none.
    ASSERT_FALSE(lum::test::isMapped("libcups.so")) << "mapped before start-up";
    lum::ScriptedDialogs d;
    expectLogin(d, "3", "riha");
    ASSERT_TRUE(start());
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_FALSE(lum::test::isMapped("libcups.so"));
}

TEST_P(StartupRunTest, EachFailureEndsStartUpWithItsMessageAndNoMainWindow) {
    struct Case {
        const char* name;
        std::function<void(lum::ScriptedDialogs&)> arrange;
        // Stopped after the database was reached (nobody logged in): the
        // settings are written at the end, so the key exists after a first run.
        bool databaseReached = false;
    };
    // The database's folder refuses `need`: the message names the file, then the folder.
    const auto refusedDatabaseFolder = [this](int need, const char* refusal) {
        // Builds one case's arrange step. The database is made and its folder refused before the
        // message is scripted.
        return [this, need, refusal](lum::ScriptedDialogs& d) {
            const QString file = sqliteDatabase();
            const QString folder = QFileInfo(file).absolutePath();
            refusal_ = Refusal{folder, need};
            // The expected text is the file, the refusal text and the folder, then the system's
            // text for EACCES.
            d.expect(lum::MsgKind::Error,
                     QStringLiteral("接続に失敗しました。\nシステムを停止します。\n"
                                    "データベースファイルを開けません: %1\n%2: %3\n")
                             .arg(file, QString::fromUtf8(refusal), folder) + qt_error_string(EACCES),
                     lum::MsgButton::Yes);
        };
    };
    const Case cases[] = {
        {"cancelled login", [](lum::ScriptedDialogs& d) { expectCancel(d); }, true},
        {"three wrong passwords",
         [](lum::ScriptedDialogs& d) {
             // Three wrong logins, each answered by the unknown-login message.
             for (int i = 0; i < 3; ++i) {
                 expectLogin(d, "3", "wrong");
                 expectUnknownLogin(d);
             }
         },
         true},
        {"unreachable database",
         [](lum::ScriptedDialogs& d) {
             ASSERT_TRUE(TDBSeting::WriteRegistry(
                 QStringLiteral("Provider=SQLite;Data Source=/nonexistent/lumorind/facility.db"), {}, {}));
             // The database's own reason follows on a line of its own.
             d.expect(lum::MsgKind::Error,
                      QStringLiteral("接続に失敗しました。\nシステムを停止します。\n"
                                     "データベースファイルがありません: /nonexistent/lumorind/facility.db"),
                      lum::MsgButton::Yes);
         }},
        {"server that is down",
         [](lum::ScriptedDialogs& d) {
             // Port 1 on the loopback refuses at once: the server's reason is shown.
             ASSERT_TRUE(TDBSeting::WriteRegistry(
                 QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=lumorind"), {}, {}));
             // The server's reason may span lines and come in English or Japanese; the pattern
             // accepts either.
             d.expect(lum::MsgKind::Error,
                      QRegularExpression(QStringLiteral("^接続に失敗しました。\nシステムを停止します。\n"
                                                        "データベースに接続できません: .*(refused|拒否)"),
                                         QRegularExpression::DotMatchesEverythingOption),
                      lum::MsgButton::Yes);
         }},
        {"missing database file",
         [this](lum::ScriptedDialogs& d) {
             const QString file = sqliteDatabase();
             // The settings still point at the file, so only the file is missing.
             QFile::remove(file);
             d.expect(lum::MsgKind::Error,
                      QStringLiteral("接続に失敗しました。\nシステムを停止します。\n"
                                     "データベースファイルがありません: ") + file,
                      lum::MsgButton::Yes);
         }},
        {"database folder this user may not open",
         refusedDatabaseFolder(lum::file_access::Read | lum::file_access::Write | lum::file_access::Search,
                               "フォルダーを開けません")},
        {"read-only database folder", refusedDatabaseFolder(lum::file_access::Write, "フォルダーに書き込めません")},
        {"no connection settings",
         [this](lum::ScriptedDialogs& d) {
             // Removing the key file is the whole case. The message names the settings folder
             // under dir_, the file name and how to create the settings.
             QFile::remove(lum::SettingsKey::filePathOf(TDBSeting::KeyPath));
             d.expect(lum::MsgKind::Error,
                      QStringLiteral("接続に失敗しました。\nシステムを停止します。\n"
                                     "接続の設定がありません: %1/Quorvex/Lumorind5.reg\n"
                                     "設定は lumorind-setup init --connection \"接続文字列\" で作ります。\n"
                                     "デモの設定は ./run.sh が作ります。")
                          .arg(dir_.path()),
                      lum::MsgButton::Yes);
         }},
        {"connection settings this user may not read",
         [this](lum::ScriptedDialogs& d) {
             const QString key = lum::SettingsKey::filePathOf(TDBSeting::KeyPath);
             // Read is refused on the key file itself, not its folder.
             refusal_ = Refusal{key, lum::file_access::Read};
             d.expect(lum::MsgKind::Error,
                      QStringLiteral("接続に失敗しました。\nシステムを停止します。\n接続の設定を読めません: %1\n")
                              .arg(key) + qt_error_string(EACCES),
                      lum::MsgButton::Yes);
         }},
        {"unreadable login table",
         [this](lum::ScriptedDialogs& d) {
             // The connection works but the login table is gone, so the database counts as
             // reached.
             alter("DROP TABLE LoginUser");
             d.expect(lum::MsgKind::Error,
                      QStringLiteral("System Error\n他で使用されているか又はシステム設定を確認してください。\n"
                                     "システムを終了します。"),
                      lum::MsgButton::Yes);
         },
         true},
    };
    ASSERT_TRUE(data_.isValid());
    // Every case runs once per refusal way, since RefusedPath may refuse a path in several ways.
    for (const lum::test::Refuse how : lum::test::refusalWays()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", refused through the " + lum::test::refusalName(how));
            // A fresh database and no settings key per run, so databaseReached shows what this run
            // wrote.
            createDatabase();
            QFile::remove(lum::SettingsKey::filePathOf(TRegistory::KeyPath));
            refusal_.reset();
            lum::ScriptedDialogs d;
            c.arrange(d);
            // The snapshots are taken after arrange, so what arrange wrote itself is the baseline.
            const std::string settingsBefore = lum::test::folderSnapshot(dir_.path());
            const std::string dataBefore = lum::test::folderSnapshot(data_.path());
            {
                // The refusal lives only in this block: it covers start() and destroyAll and ends
                // before the folders are compared.
                std::optional<lum::test::RefusedPath> refused;
                if (refusal_) refused.emplace(refusal_->path, refusal_->need, how);
                EXPECT_FALSE(start());
                ASSERT_NE(MainForm, nullptr);
                EXPECT_FALSE(MainForm->isVisible());
                // Start-up stopped before the flag test: only the first batch was created.
                EXPECT_EQ(windows_.created(), firstBatch()) << "nothing after the first batch";
                EXPECT_TRUE(d.allDone()) << d.report().toStdString();
                // The process ends: the windows go; the settings are written
                // only when the database was reached.
                windows_.destroyAll();
                // Destroying the windows also clears MainForm.
                EXPECT_EQ(MainForm, nullptr);
            }
            // The settings key is written only at the end of a start-up that reached the database.
            if (c.databaseReached) {
                EXPECT_TRUE(lum::SettingsKey::open(TRegistory::KeyPath)) << "settings written at the end";
            } else {
                EXPECT_FALSE(QFile::exists(lum::SettingsKey::filePathOf(TRegistory::KeyPath))) << "no settings made";
                EXPECT_EQ(lum::test::folderSnapshot(dir_.path()), settingsBefore) << "the settings as they were";
            }
            // No case may change the database folder.
            EXPECT_EQ(lum::test::folderSnapshot(data_.path()), dataBefore) << "the database folder as it was";
        }
    }
}

// Runs every StartupRunTest case on each database backend.
LUM_INSTANTIATE_DATABASE_TESTS(StartupRunTest);

}  // namespace
