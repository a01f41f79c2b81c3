// A PostgreSQL server gone silent (a pulled cable, a dropped link, a server
// machine without power), as its packets are dropped: the action waiting on
// it is told within a minute, with its own text and the connection's lines,
// instead of a window frozen for a quarter of an hour; once the network is
// back the next action stores. In a network of the program's own with a
// throwaway server in it, so nothing outside the test is touched. Each case
// waits on the kernel's timers for half a minute or more, and prints how long.
#include "own_network.h"

#include "platform/db/database.h"
#include "platform/db/postgres_connect_options.h"

#include "support/comment_rows.h"
#include "support/database_fixture.h"
#include "support/private_postgres.h"
#include "support/server_away.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace lum::db;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// What the issue promised: told within a minute (the bounds give about 40 s).
constexpr auto kWithinAMinute = 60s;
constexpr std::chrono::milliseconds kSoonIdle = 100ms;
constexpr std::chrono::milliseconds kNeverIdle = 1h;
// Longer than any bound: only the silence can end a statement this slow.
constexpr int kSlowStatementSeconds = 150;

const QString kOwn = QStringLiteral("定型文を保存できません。");

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class SilentServer : public lum::test::OnPrivatePostgres<lum::test::DatabaseTest> {
protected:
    void SetUp() override {
        if (!lum::test::ownNetworkRefusal().isEmpty()) {
            GTEST_SKIP() << "no network of the test's own: " << lum::test::ownNetworkRefusal().toStdString();
        }
        OnPrivatePostgres::SetUp();
        if (!IsSkipped()) silence_ = std::make_unique<lum::test::SilencedPort>(server_.port());
    }
    void TearDown() override {
        silence_.reset();
        OnPrivatePostgres::TearDown();
    }

    void addComment(const QString& text) { lum::test::addComment(db(), text); }
    QStringList storedComments() { return lum::test::storedComments(*scratch().open()); }
    int backendPid() {
        QSqlQuery q = db().prepare(QStringLiteral("SELECT pg_backend_pid()"));
        db().exec(q);
        return q.next() ? q.value(0).toInt() : 0;
    }

    // The action fails as the lost connection, within a minute of `since`,
    // and its window would say so under its own text; the reason as a user
    // reads it. Returns how long it took.
    Clock::duration expectToldWithinAMinute(const std::function<void()>& action, Clock::time_point since,
                                            const QString& reasonStart) {
        try {
            action();
            ADD_FAILURE() << "the action stored while the server was silent";
        } catch (const DbError& e) {
            const auto told = Clock::now() - since;
            EXPECT_LT(told, kWithinAMinute) << e.what();
            EXPECT_TRUE(e.connectionFailed()) << e.what();
            const QString message = failureMessage(kOwn, e);
            EXPECT_TRUE(lum::test::serverAwayMessage(kOwn).match(message).hasMatch()) << message.toStdString();
            const QString reason = e.connectionReason();
            EXPECT_TRUE(reason.startsWith(reasonStart)) << reason.toStdString();
            EXPECT_FALSE(reason.contains(QStringLiteral("QPSQL")) || reason.contains(u'\t') ||
                         reason.contains(QStringLiteral("\n()")) || reason.endsWith(QStringLiteral("()")))
                << reason.toStdString();
            std::printf("[ measured ] told after %.1f s: %s\n", seconds(told),
                        message.simplified().toUtf8().constData());
            return told;
        }
        return Clock::now() - since;
    }

    // After the silence, the network back: the next action stores, on a
    // connection opened again, and the silent one stored nothing.
    void expectTheNextActionStores() {
        ASSERT_EQ(silence_->lift(), QString());
        inTransaction(db(), [&] { addComment(QStringLiteral("後")); });
        EXPECT_TRUE(db().connected());
        EXPECT_EQ(storedComments(), (QStringList{QStringLiteral("前"), QStringLiteral("後")}));
    }

    std::unique_ptr<lum::test::SilencedPort> silence_;
};

}  // namespace

// Silent while the connection sat idle: the idle check before the action's
// first statement is given up (its round trip never acknowledged), then so is
// the reconnect it leads to.
TEST_P(SilentServer, SilentWhileIdleTheNextActionIsToldWithinAMinute) {
    db().setIdleCheckAfter(kSoonIdle);
    addComment(QStringLiteral("前"));
    ASSERT_EQ(silence_->silence(), QString());
    QThread::msleep(static_cast<unsigned long>(2 * kSoonIdle.count()));
    const quint64 checks = db().idleChecks();
    const auto start = Clock::now();
    expectToldWithinAMinute([&] { inTransaction(db(), [&] { addComment(QStringLiteral("沈黙中")); }); }, start,
                            QStringLiteral("データベースに接続できません: "));
    EXPECT_EQ(db().idleChecks(), checks + 1) << "found by the idle check";
    expectTheNextActionStores();
}

// Silent right after another action (no idle check): the action's statement
// is sent into the silence and never acknowledged.
TEST_P(SilentServer, AStatementSentIntoTheSilenceIsToldWithinAMinute) {
    db().setIdleCheckAfter(kNeverIdle);
    addComment(QStringLiteral("前"));
    ASSERT_EQ(silence_->silence(), QString());
    const auto start = Clock::now();
    expectToldWithinAMinute([&] { inTransaction(db(), [&] { addComment(QStringLiteral("沈黙中")); }); }, start,
                            QStringLiteral("could not receive data from server"));
    EXPECT_FALSE(db().connected());
    expectTheNextActionStores();
}

// Silent while the server works on the action's statement: the statement was
// received and acknowledged, and its answer never comes. Keepalive probes go
// unanswered and the kernel gives the connection up.
TEST_P(SilentServer, SilentWhileTheAnswerIsAwaitedTheActionIsToldWithinAMinute) {
    db().setIdleCheckAfter(kNeverIdle);
    addComment(QStringLiteral("前"));
    const int backend = backendPid();
    ASSERT_GT(backend, 0);
    // Another workstation watches the server until the statement runs there,
    // then the network falls silent.
    Clock::time_point silentSince = Clock::time_point::max();
    QString silenceFailure;
    std::unique_ptr<QThread> cut(QThread::create([&] {
        try {
            auto watcher = scratch().open();
            QSqlQuery running = watcher->prepare(QStringLiteral(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p AND state = 'active' AND wait_event = 'PgSleep'"));
            running.bindValue(QStringLiteral(":p"), backend);
            for (QDeadlineTimer deadline(30s); !deadline.hasExpired(); QThread::msleep(20)) {
                watcher->exec(running);
                if (running.next() && running.value(0).toInt() == 1) break;
            }
        } catch (const DbError& e) {
            silenceFailure = e.text();
            return;
        }
        silenceFailure = silence_->silence();
        silentSince = Clock::now();
    }));
    cut->start();
    const auto told = expectToldWithinAMinute(
        [&] {
            inTransaction(db(), [&] {
                QSqlQuery slow = db().prepare(QStringLiteral("SELECT pg_sleep(:s)"));
                slow.bindValue(QStringLiteral(":s"), kSlowStatementSeconds);
                db().exec(slow);
                addComment(QStringLiteral("沈黙中"));
            });
        },
        Clock::now(), QStringLiteral("could not receive data from server"));
    cut->wait();
    ASSERT_EQ(silenceFailure, QString());
    ASSERT_NE(silentSince, Clock::time_point::max());
    std::printf("[ measured ] of which silent for %.1f s\n", seconds(Clock::now() - silentSince));
    EXPECT_LT(told, std::chrono::seconds(kSlowStatementSeconds)) << "ended by the silence, not the statement";
    expectTheNextActionStores();
}

// The bounds cut only silence: a server that takes longer than all of them
// over a statement, and answers the probes meanwhile, is waited for.
TEST_P(SilentServer, ASlowServerThatAnswersIsNeverCut) {
    const auto longerThanTheBounds = std::chrono::duration_cast<std::chrono::seconds>(kSilentServerToldWithin) + kKeepaliveIdle;
    QSqlQuery slow = db().prepare(QStringLiteral("SELECT pg_sleep(:s)"));
    slow.bindValue(QStringLiteral(":s"), static_cast<int>(longerThanTheBounds.count()));
    const auto start = Clock::now();
    db().exec(slow);
    EXPECT_GE(Clock::now() - start, longerThanTheBounds);
    EXPECT_TRUE(db().connected());
    addComment(QStringLiteral("後"));
    EXPECT_EQ(storedComments(), QStringList{QStringLiteral("後")});
}

INSTANTIATE_TEST_SUITE_P(Backends, SilentServer, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);
