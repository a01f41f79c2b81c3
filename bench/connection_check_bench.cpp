// The check of an idle connection: what an action pays for it. An action is
// one bound read of a stock-phrase list, as the windows make it. Right after
// another action it pays nothing (no round trip beyond its own statement);
// after the connection sat idle it pays one round trip ("SELECT 1"), which
// this measures by treating every action as one after idle.
//   connection_check_bench --benchmark_counters_tabular=true
// SQLite always (it is never checked); PostgreSQL too when LUMORIND_TEST_PG
// names a server (with LUMORIND_TEST_PG_USER and LUMORIND_TEST_PG_PASSWORD).
#include "platform/db/database.h"

#include "bench_databases.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace lum;
using namespace std::chrono_literals;

namespace {

void seed(db::Database& db) {
    db::Transaction tx(db);
    QSqlQuery q = db.prepare(
        QStringLiteral("INSERT INTO Comment (ProgramName, CommentCode, CommentText) VALUES ('Bench', 1, :t)"));
    for (int i = 0; i < 20; ++i) {
        q.bindValue(QStringLiteral(":t"), QStringLiteral("定型文%1").arg(i));
        db.exec(q);
    }
    tx.commit();
}

std::vector<lum::bench::BenchDatabase>& backends() {
    static std::vector<lum::bench::BenchDatabase> list;
    return list;
}

void action(db::Database& db) {
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT CommentText FROM Comment WHERE ProgramName = :p AND CommentCode = :c ORDER BY CommentIDNo"));
    q.bindValue(QStringLiteral(":p"), QStringLiteral("Bench"));
    q.bindValue(QStringLiteral(":c"), 1);
    q.setForwardOnly(true);
    db.exec(q);
    while (q.next()) benchmark::DoNotOptimize(q.value(0).toString());
}

void run(benchmark::State& state, std::chrono::milliseconds idleCheckAfter) {
    db::Database& db = *backends()[state.range(0)].db;
    const auto previous = db.idleCheckAfter();
    db.setIdleCheckAfter(idleCheckAfter);
    const quint64 checks = db.idleChecks();
    const quint64 statements = db.statementsRun();
    for (auto _ : state) action(db);
    const auto actions = static_cast<double>(state.iterations());
    state.counters["checks_per_action"] = static_cast<double>(db.idleChecks() - checks) / actions;
    state.counters["statements_per_action"] = static_cast<double>(db.statementsRun() - statements) / actions;
    state.SetLabel(backends()[state.range(0)].name);
    db.setIdleCheckAfter(previous);
}

// Actions one after another, as the statements of a window's action follow
// each other: the floor. No check is made.
void BM_ActionRightAfterAnother(benchmark::State& state) { run(state, db::Database::kIdleCheckAfter); }

// Every action as if the connection had sat idle: the action plus the check.
void BM_ActionAfterIdle(benchmark::State& state) { run(state, 0ms); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    lum::bench::runOnBenchDatabases(&argc, argv, backends(), seed,
                                    {{"BM_ActionRightAfterAnother", BM_ActionRightAfterAnother, benchmark::kMicrosecond},
                                     {"BM_ActionAfterIdle", BM_ActionAfterIdle, benchmark::kMicrosecond}});
    return 0;
}
