#pragma once
// The databases a database benchmark runs on: an SQLite file always, and
// PostgreSQL too when LUMORIND_TEST_PG names a server (with
// LUMORIND_TEST_PG_USER and LUMORIND_TEST_PG_PASSWORD), in a schema of its
// own that dropBenchDatabases removes. Each is migrated and then seeded.
#include "platform/db/database.h"
#include "platform/db/migrations.h"

#include "recording_reporter.h"

#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lum::bench {

struct BenchDatabase {
    const char* name;
    std::unique_ptr<db::Database> db;
    QString schema;  // PostgreSQL: dropped at the end
    std::unique_ptr<db::Database> admin;
};

inline std::vector<BenchDatabase> openBenchDatabases(const QString& sqliteFile,
                                                     const std::function<void(db::Database&)>& seed) {
    std::vector<BenchDatabase> list;
    BenchDatabase lite{"SQLite",
                       db::Database::open(QStringLiteral("Provider=SQLite;Data Source=") + sqliteFile, {}, {},
                                          db::Database::Create::Yes),
                       {}, {}};
    db::migrate(*lite.db);
    seed(*lite.db);
    list.push_back(std::move(lite));
    const QString pg = qEnvironmentVariable("LUMORIND_TEST_PG");
    if (pg.isEmpty()) return list;
    const QString user = qEnvironmentVariable("LUMORIND_TEST_PG_USER");
    const QString password = qEnvironmentVariable("LUMORIND_TEST_PG_PASSWORD");
    BenchDatabase server{"PostgreSQL", nullptr,
                         QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128), nullptr};
    server.admin = db::Database::open(pg, user, password);
    server.admin->execute(QStringLiteral("CREATE SCHEMA ") + server.schema);
    server.db = db::Database::open(pg + QStringLiteral(";Schema=") + server.schema, user, password);
    db::migrate(*server.db);
    seed(*server.db);
    list.push_back(std::move(server));
    return list;
}

inline void dropBenchDatabases(std::vector<BenchDatabase>& list) {
    for (BenchDatabase& b : list) {
        b.db.reset();
        if (b.admin) b.admin->execute(QStringLiteral("DROP SCHEMA ") + b.schema + QStringLiteral(" CASCADE"));
    }
    list.clear();
}

// One benchmark of a program, run once on each database (its argument is the
// database's index in the list).
struct BenchCase {
    const char* name;
    void (*run)(benchmark::State&);
    benchmark::TimeUnit unit = benchmark::kMillisecond;
};

// What a database benchmark's main routine does once its application object
// stands: the databases opened and seeded into `backends`, every case
// registered on each, run, the times per iteration (by "name/index") handed
// to `report` where the program prints ratios of them, and the databases
// dropped. Without `report` the command line's output format holds.
inline void runOnBenchDatabases(int* argc, char** argv, std::vector<BenchDatabase>& backends,
                                const std::function<void(db::Database&)>& seed, std::initializer_list<BenchCase> cases,
                                const std::function<void(std::map<std::string, double>&)>& report = {}) {
    benchmark::Initialize(argc, argv);
    QTemporaryDir dir;
    backends = openBenchDatabases(dir.filePath(QStringLiteral("bench.db")), seed);
    const int count = static_cast<int>(backends.size());
    for (const BenchCase& c : cases) benchmark::RegisterBenchmark(c.name, c.run)->DenseRange(0, count - 1)->Unit(c.unit);
    if (report) {
        RecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        report(reporter.times);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    dropBenchDatabases(backends);
    benchmark::Shutdown();
}

}  // namespace lum::bench
