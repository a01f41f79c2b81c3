// Every PostgreSQL connection carries the bounds on a silent network: the
// options it is opened with, and the socket libpq made from them. The
// behaviour they give is measured in tests/silent_network.
#include "platform/db/connection_string.h"
#include "platform/db/postgres_connect_options.h"

#include "support/database_fixture.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace lum::db;
using namespace std::chrono_literals;

namespace {

// Splits a string of "key=value" pieces separated by ';' into a map, trimming spaces around each
// key and value and skipping empty pieces. A key given twice keeps its last value.
QMap<QString, QString> optionsOf(const QString& text) {
    QMap<QString, QString> options;
    for (const QString& pair : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        options.insert(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed());
    }
    return options;
}

TEST(PostgresConnectOptions, CarryTheBoundsOfASilentNetworkAndNoStatementTimeOut) {
    // Comparing maps rather than strings makes the test ignore the order of the pieces and any
    // spaces around them.
    const auto options = optionsOf(postgresConnectOptions());
    const QMap<QString, QString> expected{
        {QStringLiteral("connect_timeout"), QStringLiteral("10")},
        {QStringLiteral("keepalives"), QStringLiteral("1")},
        {QStringLiteral("keepalives_idle"), QStringLiteral("10")},
        {QStringLiteral("keepalives_interval"), QStringLiteral("5")},
        {QStringLiteral("keepalives_count"), QStringLiteral("4")},
        {QStringLiteral("tcp_user_timeout"), QStringLiteral("30000")},
    };
    // Map equality also fails on any extra key, so an added option has to be added here too.
    EXPECT_EQ(options, expected) << "nothing else: no statement time-out (\"options\" would carry one)";
    // With these values a silent peer is noticed after 10 s idle plus 4 probes 5 s apart: 10 + 4 ×
    // 5 = 30 s. That matches tcp_user_timeout 30000 ms, which is why the bound may not be below 30
    // s.
    EXPECT_GE(kSilentServerToldWithin, 30s);
    EXPECT_LE(kSilentServerToldWithin, 60s);
}

// Fixture over a live database, with helpers that read the kernel's settings on the sockets this
// process holds.
class ConnectOptions : public lum::test::DatabaseTest {
protected:
    // The sockets of this process connected to `port`, found among its open files.
    static QList<int> socketsTo(int port) {
        QList<int> found;
        // Each entry in /proc/self/fd is named by a descriptor number. QDir::System is needed
        // because the entries for sockets are links to no ordinary file.
        const QDir open(QStringLiteral("/proc/self/fd"));
        for (const QString& entry : open.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const int fd = entry.toInt();
            sockaddr_in peer{};
            socklen_t size = sizeof peer;
            // getpeername succeeds only on connected sockets. Only IPv4 peers are matched, and the
            // port is converted from network byte order before it is compared.
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && peer.sin_family == AF_INET &&
                ntohs(peer.sin_port) == port) {
                found << fd;
            }
        }
        return found;
    }
    // Gives -1 when getsockopt fails, so a socket whose option cannot be read fails every
    // expectation below.
    static int option(int fd, int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        return ::getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
    }
};

TEST_P(ConnectOptions, TheConnectionIsOpenedWithThemAndItsSocketCarriesThem) {
    EXPECT_EQ(db().handle().connectOptions(), postgresConnectOptions());
    const auto target = parseConnectionString(scratch().connectionString());
    ASSERT_TRUE(target);
    // libpq takes a host starting with '/' as the folder of a Unix-domain socket.
    if (target->host.startsWith(u'/')) GTEST_SKIP() << "a local socket has no network to fall silent";
    const QList<int> sockets = socketsTo(target->port);
    // Without this, an empty list would pass the loop below without checking anything.
    ASSERT_FALSE(sockets.isEmpty());
    for (const int fd : sockets) {
        EXPECT_EQ(option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        // The kernel reports the idle time and the interval in seconds, and TCP_USER_TIMEOUT in
        // milliseconds.
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPIDLE), kKeepaliveIdle.count());
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPINTVL), kKeepaliveInterval.count());
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPCNT), kKeepaliveCount);
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), kUserTimeout.count());
    }
    // A slow statement is never cut by the server either.
    QSqlQuery timeout = db().prepare(QStringLiteral("SELECT current_setting('statement_timeout')"));
    db().exec(timeout);
    ASSERT_TRUE(timeout.next());
    // A statement_timeout of "0" means no limit.
    EXPECT_EQ(timeout.value(0).toString(), QStringLiteral("0"));
}

// Runs only on PostgreSQL, since the options and sockets are libpq's.
INSTANTIATE_TEST_SUITE_P(Backends, ConnectOptions, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
