// A PostgreSQL connection lost under the application: the statement that meets
// the loss fails, and so does everything of the transaction it was in; the
// next action opens the connection again, with its session settings, once the
// server is there. The server stopped and started is one of the case's own.
#include "platform/db/database.h"
#include "platform/db/facility_database.h"

#include "support/database_fixture.h"
#include "support/end_backend.h"
#include "support/private_postgres.h"

#include <QSqlError>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>

using namespace lum::db;
using namespace std::chrono_literals;

namespace {

// Longer than any case here sits idle: the statement itself meets the loss.
constexpr std::chrono::milliseconds kNeverIdle = 1h;
// Shorter than a server takes to stop and start.
constexpr std::chrono::milliseconds kSoonIdle = 100ms;

class LostConnection : public lum::test::DatabaseTest {
protected:
    void addComment(const QString& text) {
        QSqlQuery q = db().prepare(
            QStringLiteral("INSERT INTO Comment (ProgramName, CommentCode, CommentText) VALUES ('T', 0, :t)"));
        q.bindValue(QStringLiteral(":t"), text);
        db().exec(q);
    }
    // As another workstation reads them.
    QStringList storedComments() {
        auto peer = scratch().open();
        QSqlQuery q = peer->prepare(QStringLiteral("SELECT CommentText FROM Comment ORDER BY CommentIDNo"));
        peer->exec(q);
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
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
            EXPECT_FALSE(e.connectionReason().contains(QStringLiteral("QPSQL"))) << e.connectionReason().toStdString();
            EXPECT_FALSE(e.connectionReason().contains(u'\t')) << e.connectionReason().toStdString();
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
