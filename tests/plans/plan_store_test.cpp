// The treatment plan's tables on both backends: a plan and its chart stored
// and read back; saving again for the same client and start day leaves one
// plan with only the new Figure rows, also over a row stored with a time of
// day; two workstations saving one plan; delete; the unique key and its
// migration.
#include "plans/plan_store.h"

#include "common/db/sql_date.h"
#include "platform/db/migration_002_plan_day_unique.h"
#include "support/database_fixture.h"
#include "support/private_postgres.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

using lum::FigureRow;
using lum::PlanStore;
using lum::TDateTime;
using lum::TPlan;

TPlan samplePlan(int cureNo, TDateTime start) {
    TPlan p;
    p.CureNo = cureNo;
    p.PlanRegistDay = start;
    p.PlanEndDay = start.addDays(89);
    p.Name = QStringLiteral("山田　太郎");
    p.Sex = 1;
    p.Birth = TDateTime::fromYmd(1935, 4, 1);
    p.RihaType = 2;
    p.KubunCode = 5;
    p.Jiritsu_KBN = 3;
    p.Ninchi_KBN = 1;
    p.YOUKAIGO_KBN = -1;
    p.Disease = {QStringLiteral("脳梗塞"), QStringLiteral("高血圧"), {}, {}, {}, QStringLiteral("糖尿病")};
    p.Body.EtcMemo = QStringLiteral("一行目\n二行目");
    p.Body.Mondaiten[0] = QStringLiteral("①歩行");
    p.Body.Behaviours[3] = true;
    return p;
}

int count(lum::db::Database& db, const QString& sql) {
    QSqlQuery q = db.prepare(sql);
    db.exec(q);
    return q.next() ? q.value(0).toInt() : -1;
}

class PlanStoreTest : public lum::test::DatabaseTest {};

TEST_P(PlanStoreTest, PlanAndChartRoundTrip) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 1, 31);
    TPlan plan = samplePlan(7, start);
    // The -1 entries sit in different fields of each row, and the rows are compared as whole
    // vectors, so both the stored values and the row order must come back exactly as saved.
    const std::vector<FigureRow> rows{{0, 0, -1, 30, 40}, {3, 0, 3, -1, -1}, {2, 1, -1, 50, 60}};
    // Forty characters, ten more than the thirty the store keeps, so the read-back below shows the
    // login being cut instead of the save failing.
    const QString longLogin(40, QChar(u'職'));
    // The save time carries 15:30, yet CreateDay and UpdateDay are expected back as the bare day
    // 2024-02-01, so only the date part of this argument is kept.
    const int planNo = store.SavePlan(plan, rows, longLogin, TDateTime::fromYmdHms(2024, 2, 1, 15, 30));
    ASSERT_GT(planNo, 0);

    const std::optional<TPlan> back = store.LoadPlanRow(planNo);
    ASSERT_TRUE(back);
    plan.PlanNo = planNo;
    plan.Creator = longLogin.left(30);  // a long login name is cut, never refused
    plan.CreateDay = plan.UpdateDay = TDateTime::fromYmd(2024, 2, 1);
    EXPECT_EQ(*back, plan);
    EXPECT_EQ(store.LoadFigures(planNo), rows);
    // No plan was saved under planNo + 100, so the read gives an empty optional instead of
    // throwing.
    EXPECT_FALSE(store.LoadPlanRow(planNo + 100));
}

// Saving three times for client 7: the third save has the same start day as the first, and the
// second is one day later.
TEST_P(PlanStoreTest, SavingAgainLeavesOnePlanWithOnlyTheNewMarks) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 3, 1);
    const int first = store.SavePlan(samplePlan(7, start), {{0, 0, -1, 1, 2}, {1, 0, -1, 3, 4}}, "a", start);
    const int other = store.SavePlan(samplePlan(7, start.addDays(1)), {{2, 1, -1, 9, 9}}, "a", start);
    const int second = store.SavePlan(samplePlan(7, start), {{2, 0, -1, 5, 6}}, "a", start);
    EXPECT_NE(first, second);
    // Two rows remain, the second and the third save. The third replaced the first under a new
    // PlanNo instead of updating it in place, which the EXPECT_NE above checks.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM RihaPlan WHERE CureNo = 7"), 2);
    EXPECT_FALSE(store.LoadPlanRow(first));
    // The first plan's Figure rows went with it, so nothing is left under its old number.
    EXPECT_EQ(store.LoadFigures(first).size(), 0u);
    EXPECT_EQ(store.LoadFigures(second), (std::vector<FigureRow>{{2, 0, -1, 5, 6}}));
    // The plan of another start day stays as it was.
    EXPECT_EQ(store.LoadFigures(other), (std::vector<FigureRow>{{2, 1, -1, 9, 9}}));
}

// The earlier row is written straight to the table with 10:15 on its day, bypassing the store, so
// it looks like data written with a time of day.
TEST_P(PlanStoreTest, AnEarlierPlanWithATimeOfDayIsFoundByItsDay) {
    const PlanStore store(db());
    TPlan old = samplePlan(3, TDateTime::fromYmdHms(2024, 5, 1, 10, 15));
    QSqlQuery q = db().prepare(
        "INSERT INTO RihaPlan (CureNo, PlanRegistDay, PlanData) VALUES (3, :d, :b) RETURNING PlanNo");
    lum::db::bindDate(q, ":d", old.PlanRegistDay);
    q.bindValue(":b", lum::encodePlanData(old.Body));
    const int oldNo = static_cast<int>(db().execReturningKey(q));
    // PlansOfDay asks by the bare day 2024-05-01, yet still finds the row stored at 10:15.
    EXPECT_EQ(store.PlansOfDay(3, TDateTime::fromYmd(2024, 5, 1)), std::vector<int>{oldNo});

    const int planNo = store.SavePlan(samplePlan(3, TDateTime::fromYmd(2024, 5, 1)), {}, "a", old.PlanRegistDay);
    // The save for that day replaced the timed row instead of adding a second one beside it.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM RihaPlan WHERE CureNo = 3"), 1);
    EXPECT_EQ(store.LoadPlanRow(planNo)->PlanRegistDay, TDateTime::fromYmd(2024, 5, 1));  // the day alone
}

TEST_P(PlanStoreTest, AFailedSaveChangesNothing) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 3, 1);
    const int first = store.SavePlan(samplePlan(7, start), {{0, 0, -1, 1, 2}}, "a", start);
    // With Figure gone, the save can still write its plan row, but it fails when it writes the
    // marks. The checks below show the whole save was undone.
    db().execute("DROP TABLE Figure");
    EXPECT_THROW(store.SavePlan(samplePlan(7, start), {{1, 0, -1, 1, 2}}, "a", start), lum::db::DbError);
    EXPECT_TRUE(store.LoadPlanRow(first));  // the earlier plan was not removed
    // The failed save must not leave a transaction open on the shared connection, or the next
    // statement would run inside it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(PlanStoreTest, DeleteRemovesPlanAndMarksAndSaysWhenNothingWasThere) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 3, 1);
    const int planNo = store.SavePlan(samplePlan(7, start), {{0, 0, -1, 1, 2}}, "a", start);
    store.DeletePlan(planNo);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM RihaPlan"), 0);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Figure"), 0);
    // A second delete of the same number, and a delete of 0, throw NoRowTouched instead of passing
    // silently.
    EXPECT_THROW(store.DeletePlan(planNo), lum::db::NoRowTouched);
    EXPECT_THROW(store.DeletePlan(0), lum::db::NoRowTouched);
}

TEST_P(PlanStoreTest, AShortPlanDataIsAReadError) {
    QSqlQuery q = db().prepare(
        "INSERT INTO RihaPlan (CureNo, PlanRegistDay, PlanData) VALUES (1, :d, :b) RETURNING PlanNo");
    lum::db::bindDate(q, ":d", TDateTime::fromYmd(2024, 1, 1));
    // One hundred bytes are fewer than the decoder reads, so loading the row must throw DbError
    // instead of returning a partly filled plan.
    q.bindValue(":b", QByteArray(100, 'x'));
    const int planNo = static_cast<int>(db().execReturningKey(q));
    EXPECT_THROW(PlanStore(db()).LoadPlanRow(planNo), lum::db::DbError);
}

TEST_P(PlanStoreTest, TwoWorkstationsSavingOnePlanLeaveOneWholePlan) {
    const TDateTime start = TDateTime::fromYmd(2024, 6, 3);
    // This workstation's save is under way (its transaction open) when the
    // other one saves the same plan from its own thread and connection.
    std::optional<int> otherPlan;
    bool otherFailed = false;
    {
        lum::db::Transaction tx(db());
        const PlanStore here(db());
        const int mine = here.AppendPlanRow(samplePlan(9, start), "a", start);
        here.SaveFigures(mine, {{0, 0, -1, 1, 1}, {0, 0, -1, 2, 2}});
        // The other save runs on its own connection from scratch(), so the database's locking, not
        // this process, decides which save wins.
        std::thread other([&] {
            auto connection = scratch().open();
            try {
                otherPlan = PlanStore(*connection).SavePlan(samplePlan(9, start), {{1, 1, -1, 5, 5}}, "b", start);
            } catch (const lum::db::DbError&) {
                otherFailed = true;
            }
        });
        // The 300 ms pause lets the other thread reach its save while this transaction still holds
        // the day's row. It depends on timing and is not a guarantee.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tx.commit();
        other.join();
    }
    // Either the later save won whole (SQLite waits for the lock and then
    // replaces) or it was refused (PostgreSQL's unique key): never two plans,
    // never marks of one mixed with the other's.
    EXPECT_NE(otherPlan.has_value(), otherFailed);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM RihaPlan WHERE CureNo = 9"), 1);
    const PlanStore store(db());
    const std::vector<int> plans = store.PlansOfDay(9, start);
    ASSERT_EQ(plans.size(), 1u);
    const std::vector<FigureRow> marks = store.LoadFigures(plans[0]);
    if (otherPlan) {
        EXPECT_EQ(marks, (std::vector<FigureRow>{{1, 1, -1, 5, 5}}));
    } else {
        EXPECT_EQ(marks.size(), 2u);
    }
    // The Figure table holds no rows beyond the surviving plan's marks, so nothing from the losing
    // save is left behind.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Figure"), static_cast<int>(marks.size()));
}

TEST_P(PlanStoreTest, TheDatabaseRefusesASecondPlanForTheSameDay) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 6, 3);
    // AppendPlanRow only inserts and never replaces, so the second insert for the same client and
    // day runs into the unique key.
    store.AppendPlanRow(samplePlan(9, start), "a", start);
    EXPECT_THROW(store.AppendPlanRow(samplePlan(9, start), "a", start), lum::db::DbError);
}

class PlanMigrationTest : public lum::test::DatabaseTest {
protected:
    // Automatic migration is turned off so the test can build schema version 1 by hand, before the
    // unique key exists.
    bool migrateOnSetUp() const override { return false; }
};

TEST_P(PlanMigrationTest, TwinPlansKeepTheLastSaved) {
    db().execute("CREATE TABLE SchemaVersion (Version INTEGER PRIMARY KEY, Description TEXT NOT NULL, "
                 "AppliedAt TEXT NOT NULL)");
    // Version 1 alone, with twins in it.
    const auto& first = lum::db::migrations().front();
    lum::db::inTransaction(db(), [&] {
        first.apply(db());
        db().execute("INSERT INTO SchemaVersion VALUES (1, 'facility tables', '2024-01-01 00:00:00')");
    });
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 6, 3);
    // Before migration 002, two plans for client 9 on the same day can both be stored, each with
    // one mark.
    const int older = store.AppendPlanRow(samplePlan(9, start), "a", start);
    store.AppendFigureRow(older, {0, 0, -1, 1, 1});
    const int newer = store.AppendPlanRow(samplePlan(9, start), "a", start);
    store.AppendFigureRow(newer, {1, 0, -1, 2, 2});
    // The migration keeps the plan saved last, deletes the older twin and its Figure row, and then
    // adds the key that refuses a third plan for that day.
    lum::db::migrate(db());
    EXPECT_FALSE(store.LoadPlanRow(older));
    EXPECT_TRUE(store.LoadPlanRow(newer));
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM Figure"), 1);
    EXPECT_THROW(store.AppendPlanRow(samplePlan(9, start), "a", start), lum::db::DbError);
}

// The store names the read that failed; a failure of the connection stays one
// through that, so the window tells the connection's lines under its text.
class PlanStoreServerStopped : public lum::test::OnPrivatePostgres<PlanStoreTest> {};

TEST_P(PlanStoreServerStopped, AFailedReadKeepsItsNameAndWhatItSaidOfTheConnection) {
    const PlanStore store(db());
    const TDateTime start = TDateTime::fromYmd(2024, 3, 1);
    const int planNo = store.SavePlan(samplePlan(7, start), {{0, 0, -1, 1, 2}}, "a", start);
    const auto failure = [](const std::function<void()>& read) -> std::optional<lum::db::DbError> {
        try {
            read();
        } catch (const lum::db::DbError& e) {
            return e;
        }
        return std::nullopt;
    };
    // Renaming the table makes the statement fail while the connection stays healthy. That failure
    // must not be reported as a connection failure.
    db().execute("ALTER TABLE Figure RENAME TO FigureAway");
    const std::optional<lum::db::DbError> statement = failure([&] { store.LoadFigures(planNo); });
    ASSERT_TRUE(statement);
    EXPECT_TRUE(statement->text().startsWith(QStringLiteral("Figure Table Open Error\n"))) << statement->what();
    EXPECT_FALSE(statement->connectionFailed());

    // Now the server itself is stopped. The error still names the plan read in its text, and it
    // also carries the connection failure and a non-empty reason.
    ASSERT_TRUE(server_.stop());
    const std::optional<lum::db::DbError> connection = failure([&] { store.LoadPlanRow(planNo); });
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->text().startsWith(QStringLiteral("Plan Table Open Error\n"))) << connection->what();
    EXPECT_TRUE(connection->connectionFailed());
    EXPECT_FALSE(connection->connectionReason().isEmpty());
}

LUM_INSTANTIATE_DATABASE_TESTS(PlanStoreTest);
LUM_INSTANTIATE_DATABASE_TESTS(PlanMigrationTest);
// This suite stops a private PostgreSQL server, so it is instantiated for that backend only.
INSTANTIATE_TEST_SUITE_P(Backends, PlanStoreServerStopped, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
