#pragma once
// A PostgreSQL server of one test case's own, for the cases that stop it and
// start it again: stopping the shared server would fail the cases running
// beside them. A cluster in a temporary folder, on a free port of 127.0.0.1,
// with a random password; stopped at once and removed after the case.
//
// The server programs are those named by $LUMORIND_TEST_PG_BIN, which
// scripts/test-postgres.sh exports with the shared server; without it the
// case is skipped (a server named in the environment by hand comes without
// them); where they are named, a server that does not start is a failure. As root (./test.sh in CI) the cluster belongs to the
// postgres user, as initdb requires, and its programs run as that user; as
// the root of a user namespace of a test's own (a test in a network of its
// own, started by another user), they run as that user again, in a user
// namespace within it.
#include "support/database_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace lum::test {

class PrivatePostgres {
public:
    PrivatePostgres() = default;
    ~PrivatePostgres() {
        if (running_) pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // Whether the server programs are named here.
    static bool available() { return !qEnvironmentVariable("LUMORIND_TEST_PG_BIN").isEmpty(); }

    // Makes the cluster and starts it; false with the reason in skip().
    bool start() {
        bin_ = qEnvironmentVariable("LUMORIND_TEST_PG_BIN");
        if (bin_.isEmpty() || !QFile::exists(bin_ + QStringLiteral("/pg_ctl"))) {
            return fail(QStringLiteral("no pg_ctl in LUMORIND_TEST_PG_BIN"));
        }
        if (!dir_.isValid()) return fail(QStringLiteral("no temporary folder"));
        const auto outside = userOutside();
        asPostgres_ = ::geteuid() == 0 && !outside;
        if (::geteuid() == 0 && outside) {
            runAs_ = {QStringLiteral("unshare"), QStringLiteral("--user"),
                      QStringLiteral("--map-user=%1").arg(outside->first),
                      QStringLiteral("--map-group=%1").arg(outside->second), QStringLiteral("--")};
        } else if (asPostgres_) {
            runAs_ = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
        }
        password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
        const QString pwFile = dir_.filePath(QStringLiteral("pw"));
        QFile pw(pwFile);
        if (!pw.open(QIODevice::WriteOnly) || pw.write(password_.toUtf8() + '\n') < 0) return fail(QStringLiteral("no password file"));
        pw.close();
        if (asPostgres_ && !giveToPostgres({dir_.path(), pwFile})) return fail(QStringLiteral("no postgres user"));
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), user(),
                                            QStringLiteral("--pwfile=") + pwFile, QStringLiteral("--auth=scram-sha-256"),
                                            QStringLiteral("-E"), QStringLiteral("UTF8"),
                                            QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")})) {
            return fail(QStringLiteral("initdb failed: ") + output_);
        }
        for (int attempt = 0; attempt < 10; ++attempt) {
            port_ = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40000));
            if (startAgain()) return true;
        }
        return fail(QStringLiteral("the server did not start: ") + output_);
    }

    // As an administrator stops it: its sessions are ended, their work undone.
    bool stop() {
        running_ = !pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
        return !running_;
    }
    // On the port it had.
    bool startAgain() {
        running_ = pgCtl({QStringLiteral("-l"), dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-t"),
                          QStringLiteral("30"), QStringLiteral("-o"),
                          QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(port_).arg(dir_.path()),
                          QStringLiteral("start")});
        return running_;
    }

    int port() const { return port_; }
    PgServer server() const {
        return {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=postgres").arg(port_), user(),
                password_};
    }
    const QString& skip() const { return skip_; }

private:
    static QString user() { return QStringLiteral("lumorind"); }
    QString dataDir() const { return dir_.filePath(QStringLiteral("data")); }

    bool pgCtl(QStringList args) {
        return run(QStringLiteral("pg_ctl"), QStringList{QStringLiteral("-D"), dataDir(), QStringLiteral("-w")} + args);
    }
    bool run(const QString& program, const QStringList& args) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = bin_ + u'/' + program;
        if (runAs_.isEmpty()) {
            process.start(path, args);
        } else {
            process.start(runAs_.first(), runAs_.mid(1) + QStringList{path} + args);
        }
        const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                        process.exitCode() == 0;
        output_ = QString::fromLocal8Bit(process.readAll()).trimmed();
        return ok;
    }
    // The user and group that root of this user namespace is outside it;
    // none outside one (or where root is root outside too).
    static std::optional<std::pair<uint, uint>> userOutside() {
        const auto outsideOfRoot = [](const char* map) -> std::optional<uint> {
            QFile file(QString::fromLatin1(map));
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            // "0 1000 1": 0 here is 1000 outside; "0 0 4294967295" outside any.
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() != 3 || fields[0] != "0" || fields[2] == "4294967295") return std::nullopt;
            return fields[1].toUInt();
        };
        const auto uid = outsideOfRoot("/proc/self/uid_map");
        const auto gid = outsideOfRoot("/proc/self/gid_map");
        if (!uid || !gid) return std::nullopt;
        return std::pair{*uid, *gid};
    }
    static bool giveToPostgres(const QStringList& paths) {
        const passwd* postgres = ::getpwnam("postgres");
        if (!postgres) return false;
        for (const QString& path : paths) {
            if (::chown(QFile::encodeName(path).constData(), postgres->pw_uid, postgres->pw_gid) != 0) return false;
        }
        return true;
    }
    bool fail(const QString& why) {
        skip_ = why;
        return false;
    }

    QTemporaryDir dir_;
    QString bin_;
    QString password_;
    QString output_;
    QString skip_;
    int port_ = 0;
    bool asPostgres_ = false;
    // The command the server programs run under; none: as this process's user.
    QStringList runAs_;
    bool running_ = false;
};

// A DatabaseTest fixture whose PostgreSQL database is on a server of the
// case's own, there as server_ to stop and start.
template <class Fixture>
class OnPrivatePostgres : public Fixture {
protected:
    void SetUp() override {
        if (!PrivatePostgres::available()) GTEST_SKIP() << "LUMORIND_TEST_PG_BIN is not set";
        ASSERT_TRUE(server_.start()) << server_.skip().toStdString();
        Fixture::SetUp();
    }
    PgServer pgServer() const override { return server_.server(); }

    PrivatePostgres server_;
};

}  // namespace lum::test
