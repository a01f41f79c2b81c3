// A PostgreSQL connection lost under the application: the statement that meets
// the loss fails, and so does everything of the transaction it was in; the
// next action opens the connection again, with its session settings, once the
// server is there. The server stopped and started is one of the case's own.
#include "platform/db/database.h"
#include "platform/db/facility_database.h"

#include "support/comment_rows.h"
#include "support/database_fixture.h"
#include "support/end_backend.h"
#include "support/private_postgres.h"

#include <QSqlError>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

using namespace lum::db;
using namespace std::chrono_literals;

namespace {

// Longer than any case here sits idle: the statement itself meets the loss.
constexpr std::chrono::milliseconds kNeverIdle = 1h;
// Shorter than a server takes to stop and start.
constexpr std::chrono::milliseconds kSoonIdle = 100ms;

class LostConnection : public lum::test::DatabaseTest {
protected:
    void addComment(const QString& text) { lum::test::addComment(db(), text); }
    QStringList storedComments() { return lum::test::storedComments(*scratch().open()); }
    QString setting(const QString& name) {
        QSqlQuery q = db().prepare(QStringLiteral("SELECT current_setting(:n)"));
        q.bindValue(QStringLiteral(":n"), name);
        db().exec(q);
        return q.next() ? q.value(0).toString() : QString();
    }
    int backendPid() {
        QSqlQuery q = db().prepare(QStringLiteral("SELECT pg_backend_pid()"));
        db().exec(q);
        return q.next() ? q.value(0).toInt() : 0;
    }
    void endBackend() {
        auto peer = scratch().open();
        lum::test::endBackendOf(db(), *peer);
    }
};

// On a server of the case's own, which it stops and starts again.
class StoppedServer : public lum::test::OnPrivatePostgres<LostConnection> {};

// A reason as a user reads it: words on every line, none of them the
// driver's name, libpq's indentation or the line of the error's code.
::testing::AssertionResult readsAsAUserReadsIt(const QString& reason) {
    if (reason.isEmpty()) return ::testing::AssertionFailure() << "no reason";
    for (const QString& line : reason.split(u'\n')) {
        if (line.trimmed().isEmpty() || line != line.trimmed() || line.contains(QStringLiteral("QPSQL")) ||
            (line.startsWith(u'(') && line.endsWith(u')'))) {
            return ::testing::AssertionFailure() << "the line \"" << line.toStdString() << "\" of:\n" << reason.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_P(StoppedServer, AnActionWhileItIsDownFailsAndTheSameActionWorksOnceItIsBack) {
    addComment(QStringLiteral("前"));
    ASSERT_TRUE(server_.stop());

    // The action that meets the loss fails, in a transaction as outside one.
    EXPECT_THROW(inTransaction(db(), [&] { addComment(QStringLiteral("停止中")); }), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_FALSE(db().connected()) << "the lost connection is closed";
    EXPECT_TRUE(db().isOpen()) << "windows still go on to their actions";
    // Each later one tries to connect again and tells why it cannot, as a
    // failure of the connection with the driver's reason.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            addComment(QStringLiteral("停止中"));
            FAIL() << "stored while the server was down";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(kNotConnected + QStringLiteral("\nデータベースに接続できません: ")))
                << e.what();
            EXPECT_TRUE(e.connectionFailed());
            EXPECT_TRUE(e.connectionReason().startsWith(QStringLiteral("データベースに接続できません: ")) &&
                        e.connectionReason().size() > 20)
                << e.connectionReason().toStdString();
            // The server's words, as a user reads them: not the driver's name, no indentation.
            EXPECT_TRUE(readsAsAUserReadsIt(e.connectionReason()));
        }
    }
    {
        // A window takes the database outside its failure road; its first
        // statement, inside that road, tells the failure.
        lum::ScopedFacilityDatabase facility(db());
        EXPECT_EQ(&lum::requireFacilityDatabase(), &db());
        try {
            lum::requireFacilityDatabase().execute(QStringLiteral("SELECT 1"));
            FAIL() << "a statement ran while the server was down";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(kNotConnected + u'\n')) << e.what();
            EXPECT_GT(e.text().size(), kNotConnected.size() + 1) << "the reason is told";
        }
    }
    try {
        Transaction tx(db());
        FAIL() << "a transaction began while the server was down";
    } catch (const TransactionStartError& e) {
        EXPECT_TRUE(e.connectionFailed()) << "a begin refused for the connection says so";
        EXPECT_FALSE(e.connectionReason().isEmpty());
    }

    ASSERT_TRUE(server_.startAgain());
    // The same object, no new Database: the next action finds the server.
    inTransaction(db(), [&] { addComment(QStringLiteral("後")); });
    EXPECT_TRUE(db().connected());
    EXPECT_EQ(storedComments(), (QStringList{QStringLiteral("前"), QStringLiteral("後")}));
    // The session is set up as at the first connect: the zone, the date style
    // and the schema (the tables above were found through it).
    EXPECT_EQ(setting(QStringLiteral("TimeZone")), QStringLiteral("UTC"));
    EXPECT_EQ(setting(QStringLiteral("DateStyle")), QStringLiteral("ISO, YMD"));
    EXPECT_EQ(setting(QStringLiteral("client_min_messages")), QStringLiteral("warning"));
    {
        lum::ScopedFacilityDatabase facility(db());
        EXPECT_EQ(&lum::requireFacilityDatabase(), &db());
    }
}

TEST_P(StoppedServer, AHandleTakenBeforeTheLossWorksOnTheConnectionOpenedAgain) {
    const QSqlDatabase handle = db().handle();
    ASSERT_TRUE(server_.stop());
    EXPECT_THROW(addComment(QStringLiteral("停止中")), DbError);
    ASSERT_TRUE(server_.startAgain());
    addComment(QStringLiteral("後"));
    QSqlQuery q(handle);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Comment"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_P(LostConnection, ABackendEndedInATransactionRefusesTheWholeWriteAndTheNextActionWorks) {
    addComment(QStringLiteral("前"));
    {
        Transaction outer(db());
        addComment(QStringLiteral("一"));
        {
            Transaction inner(db());
            addComment(QStringLiteral("二"));
            endBackend();
            EXPECT_THROW(addComment(QStringLiteral("三")), DbError);
            // The levels went with the connection; nothing of them goes on
            // on a new one, so the rest of the scope fails too.
            EXPECT_EQ(db().transactionLevel(), 0);
            try {
                addComment(QStringLiteral("四"));
                FAIL() << "a statement of the lost transaction ran on a new connection";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.text().startsWith(kNotConnected + u'\n')) << e.what();
                EXPECT_TRUE(e.connectionFailed());
            }
            EXPECT_THROW(Transaction nested(db()), TransactionStartError);
            EXPECT_THROW(inner.commit(), DbError);
        }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedComments(), QStringList{QStringLiteral("前")}) << "the write is refused whole";

    // Its scopes ended, the next action opens the connection again.
    inTransaction(db(), [&] {
        addComment(QStringLiteral("後"));
        inTransaction(db(), [&] { addComment(QStringLiteral("後二")); });
    });
    EXPECT_EQ(storedComments(), (QStringList{QStringLiteral("前"), QStringLiteral("後"), QStringLiteral("後二")}));
    EXPECT_EQ(setting(QStringLiteral("TimeZone")), QStringLiteral("UTC"));
}

TEST_P(LostConnection, ABackendEndedBetweenActionsFailsOnlyTheNextStatement) {
    db().setIdleCheckAfter(kNeverIdle);
    endBackend();
    try {
        addComment(QStringLiteral("一"));
        FAIL() << "stored on an ended backend";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionFailed()) << "the statement that met the loss tells it as the connection's";
        EXPECT_FALSE(e.connectionReason().isEmpty());
    }
    EXPECT_FALSE(db().connected());
    addComment(QStringLiteral("二"));
    EXPECT_EQ(storedComments(), QStringList{QStringLiteral("二")});
}

// A query freed (or run) past this class that finds the loss first: the next
// action starts on a new connection, as nothing of it has failed.
TEST_P(LostConnection, ALossFoundWhileFreeingAQueryIsOpenedAgainBeforeTheNextAction) {
    const int before = backendPid();
    {
        QSqlQuery held = db().prepare(QStringLiteral("SELECT 1"));
        endBackend();
    }  // its statement is freed on the lost connection here
    addComment(QStringLiteral("一"));
    EXPECT_EQ(storedComments(), QStringList{QStringLiteral("一")});
    EXPECT_NE(backendPid(), before);
}

// Each road that meets the loss tells the server's words as a user reads them.
TEST_P(LostConnection, TheReasonOfALossReadsAsAUserReadsItOnEveryRoad) {
    db().setIdleCheckAfter(kNeverIdle);
    struct Road {
        const char* name;
        std::function<void()> meetTheLoss;
    };
    const Road roads[] = {
        {"a statement",
         [&] {
             endBackend();
             addComment(QStringLiteral("一"));
         }},
        {"a transaction's begin",
         [&] {
             endBackend();
             Transaction tx(db());
         }},
        {"a commit",
         [&] {
             Transaction tx(db());
             addComment(QStringLiteral("一"));
             endBackend();
             tx.commit();
         }},
    };
    for (const Road& road : roads) {
        try {
            road.meetTheLoss();
            ADD_FAILURE() << road.name << " met no loss";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.connectionFailed()) << road.name;
            EXPECT_TRUE(readsAsAUserReadsIt(e.connectionReason())) << road.name;
            EXPECT_TRUE(e.connectionReason().startsWith(QStringLiteral("FATAL:")))
                << road.name << ": " << e.connectionReason().toStdString();
        }
    }
    EXPECT_TRUE(storedComments().isEmpty());
}

// A statement prepared before the idle check opened the connection again
// belongs to the lost one: its action stops as the lost connection's, in a
// transaction begun on the new connection as outside one, and is never told
// as an SQL error of the new one. The next action works.
TEST_P(LostConnection, AStatementPreparedBeforeASilentReopenFailsAsTheLostConnection) {
    db().setIdleCheckAfter(kSoonIdle);
    struct Road {
        const char* name;
        bool inTransaction;
    };
    for (const Road road : {Road{"outside a transaction", false}, Road{"in a transaction begun afterwards", true}}) {
        QSqlQuery prepared = db().prepare(
            QStringLiteral("INSERT INTO Comment (ProgramName, CommentCode, CommentText) VALUES ('T', 0, :t)"));
        prepared.bindValue(QStringLiteral(":t"), QStringLiteral("前から"));
        const int before = backendPid();
        endBackend();
        QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
        try {
            std::optional<Transaction> tx;
            if (road.inTransaction) {
                tx.emplace(db());
            } else {
                db().execute(QStringLiteral("SELECT 1"));
            }
            db().exec(prepared);
            ADD_FAILURE() << road.name << ": a statement of the lost connection ran";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.connectionFailed()) << road.name << ": " << e.what();
            EXPECT_TRUE(e.text().startsWith(kNotConnected + u'\n')) << road.name << ": " << e.what();
            EXPECT_FALSE(e.text().contains(QStringLiteral("does not exist"))) << road.name << ": " << e.what();
            EXPECT_TRUE(readsAsAUserReadsIt(e.connectionReason())) << road.name;
        }
        EXPECT_TRUE(db().connected()) << road.name << ": the new connection stays";
        EXPECT_FALSE(db().inTransaction()) << road.name;
        EXPECT_NE(backendPid(), before) << road.name;
        inTransaction(db(), [&] { addComment(road.name); });
    }
    EXPECT_EQ(storedComments(),
              (QStringList{QStringLiteral("outside a transaction"), QStringLiteral("in a transaction begun afterwards")}));
}

TEST_P(LostConnection, AFailedStatementOnALiveConnectionKeepsItAndItsTransaction) {
    Transaction tx(db());
    addComment(QStringLiteral("一"));
    try {
        db().execute(QStringLiteral("SELECT * FROM NoSuchTable"));
        FAIL() << "a missing table was read";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.connectionFailed()) << "only the statement failed";
    }
    EXPECT_TRUE(db().connected());
    EXPECT_EQ(db().transactionLevel(), 1);
}

// A connection left idle is asked whether it is still there before the next
// action; one ended meanwhile is opened again before anything of the action
// is sent, so the action works and nothing is told.
TEST_P(StoppedServer, TheFirstActionAfterARestartWhileIdleWorks) {
    db().setIdleCheckAfter(kSoonIdle);
    addComment(QStringLiteral("前"));
    ASSERT_TRUE(server_.stop());
    ASSERT_TRUE(server_.startAgain());
    const quint64 checks = db().idleChecks();
    inTransaction(db(), [&] { addComment(QStringLiteral("後")); });
    EXPECT_EQ(db().idleChecks(), checks + 1);
    EXPECT_EQ(storedComments(), (QStringList{QStringLiteral("前"), QStringLiteral("後")}));
    EXPECT_EQ(setting(QStringLiteral("TimeZone")), QStringLiteral("UTC")) << "the session is set up anew";
}

// The idle check finds the server gone and cannot connect again: the reason
// is the reconnect's, as a user reads it.
TEST_P(StoppedServer, AnIdleCheckThatFindsTheServerGoneTellsTheReasonAsAUserReadsIt) {
    db().setIdleCheckAfter(kSoonIdle);
    addComment(QStringLiteral("前"));
    ASSERT_TRUE(server_.stop());
    QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
    const quint64 checks = db().idleChecks();
    try {
        addComment(QStringLiteral("停止中"));
        FAIL() << "stored while the server was down";
    } catch (const DbError& e) {
        EXPECT_EQ(db().idleChecks(), checks + 1);
        EXPECT_TRUE(e.connectionFailed());
        EXPECT_TRUE(e.connectionReason().startsWith(QStringLiteral("データベースに接続できません: ")))
            << e.connectionReason().toStdString();
        EXPECT_TRUE(readsAsAUserReadsIt(e.connectionReason()));
    }
}

TEST_P(LostConnection, TheFirstActionAfterTheBackendWasEndedWhileIdleWorks) {
    db().setIdleCheckAfter(kSoonIdle);
    addComment(QStringLiteral("前"));
    const int before = backendPid();
    endBackend();
    QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
    addComment(QStringLiteral("後"));  // no transaction: the statement is the action
    EXPECT_EQ(storedComments(), (QStringList{QStringLiteral("前"), QStringLiteral("後")}));
    EXPECT_NE(backendPid(), before);
}

// The check is a round trip of its own only for a connection that sat idle:
// the statements of an action, and an action right after another, pay none;
// inside a transaction it is never made.
TEST_P(LostConnection, OnlyAnIdleConnectionIsChecked) {
    EXPECT_EQ(db().idleCheckAfter(), Database::kIdleCheckAfter);
    db().setIdleCheckAfter(kSoonIdle);
    addComment(QStringLiteral("一"));
    const quint64 afterFirst = db().idleChecks();
    inTransaction(db(), [&] {
        addComment(QStringLiteral("二"));
        QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
        addComment(QStringLiteral("三"));
    });
    addComment(QStringLiteral("四"));
    EXPECT_EQ(db().idleChecks(), afterFirst);
    QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
    addComment(QStringLiteral("五"));
    EXPECT_EQ(db().idleChecks(), afterFirst + 1);
    EXPECT_EQ(storedComments().size(), 5);
}

// Only PostgreSQL loses its connection; SQLite is left as it is.
INSTANTIATE_TEST_SUITE_P(Backends, LostConnection, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, StoppedServer, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);
