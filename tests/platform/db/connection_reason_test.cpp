// A lost connection's reason as a user reads it, from the texts Qt's
// PostgreSQL driver gave on each road that meets a loss (recorded from a
// backend ended by an administrator, a server stopped, and a server whose
// packets were dropped).
#include "platform/db/connection_reason.h"

#include <gtest/gtest.h>

using lum::db::readableReason;

namespace {

// One recorded loss: the road it came on, the driver and database texts its QSqlError carried, and
// the text readableReason must make of them.
struct DriverText {
    const char* road;
    const char* driverText;
    // The server's words as libpq gave them: tab-indented lines, a trailing line feed, and a
    // closing code line such as "(57P01)", or "()" when there was no code.
    const char* databaseText;
    // The database text without tabs, without the code line and without a trailing line feed;
    // where the server said nothing, the driver text minus its "QPSQL: " prefix.
    const char* reads;
};

// Recorded rows from PostgreSQL, one per road a loss was met on.
const DriverText kTexts[] = {
    {"a statement on a backend ended by an administrator", "QPSQL: Unable to create query",
     "FATAL:  terminating connection due to administrator command\n"
     "server closed the connection unexpectedly\n"
     "\tThis probably means the server terminated abnormally\n"
     "\tbefore or while processing the request.\n"
     "(57P01)",
     "FATAL:  terminating connection due to administrator command\n"
     "server closed the connection unexpectedly\n"
     "This probably means the server terminated abnormally\n"
     "before or while processing the request."},
    {"a statement on a silent network", "QPSQL: Unable to create query",
     "could not receive data from server: Connection timed out\n()",
     "could not receive data from server: Connection timed out"},
    {"the idle check on a connection the kernel gave up", "QPSQL: Unable to create query",
     "server closed the connection unexpectedly\n"
     "\tThis probably means the server terminated abnormally\n"
     "\tbefore or while processing the request.\n"
     "()",
     "server closed the connection unexpectedly\n"
     "This probably means the server terminated abnormally\n"
     "before or while processing the request."},
    {"a reconnect to a stopped server", "QPSQL: Unable to connect",
     "connection to server at \"127.0.0.1\", port 5433 failed: Connection refused\n"
     "\tIs the server running on that host and accepting TCP/IP connections?\n",
     "connection to server at \"127.0.0.1\", port 5433 failed: Connection refused\n"
     "Is the server running on that host and accepting TCP/IP connections?"},
    {"a reconnect on a silent network", "QPSQL: Unable to connect",
     "connection to server at \"127.0.0.1\", port 5433 failed: timeout expired\n",
     "connection to server at \"127.0.0.1\", port 5433 failed: timeout expired"},
    {"a failure the server said nothing of", "QPSQL: Unable to create query", "()", "Unable to create query"},
};

// Every row must read as its reads text; the road's name is printed with any failure.
TEST(ConnectionReason, KeepsTheServersWordsOneLineEachWithoutWhatTheDriverAdds) {
    for (const DriverText& text : kTexts) {
        // Each row, connect rows included, is built as a StatementError, so the expected text
        // depends on the two texts alone.
        const QSqlError error(QString::fromUtf8(text.driverText), QString::fromUtf8(text.databaseText),
                              QSqlError::StatementError);
        EXPECT_EQ(readableReason(error), QString::fromUtf8(text.reads)) << text.road;
    }
}

}  // namespace
