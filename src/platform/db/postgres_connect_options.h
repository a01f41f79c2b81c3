#pragma once
// What every PostgreSQL connection is opened with, so that a server that stops
// answering without closing the connection (a pulled cable, a dropped Wi-Fi
// link, a server machine without power) is told within a minute instead of
// freezing the window for the quarter of an hour the kernel waits by itself.
// The kernel gives such a connection up, and whatever waited on it fails with
// the usual lost-connection text:
// - data sent and never acknowledged (a statement, the idle check's
//   "SELECT 1"): given up kUserTimeout after it was sent (tcp_user_timeout;
//   keepalive probes are not sent while data waits for its acknowledgement);
// - a statement acknowledged whose answer does not come: keepalive probes
//   after kKeepaliveIdle of silence, every kKeepaliveInterval; unanswered, the
//   connection is given up kUserTimeout after the server last said anything
//   (Linux lets the user timeout decide over the probe count; the count gives
//   the same time where it does not);
// - a connection being made: given up after kConnectTimeout.
// A server machine that is there acknowledges data and answers the probes
// however long a statement runs, so a slow statement is never cut: no
// statement time-out is set. A server process that hangs on a machine that
// still answers is not bounded (as with psql).
#include <QString>

#include <chrono>

namespace lum::db {

inline constexpr std::chrono::seconds kConnectTimeout{10};
inline constexpr std::chrono::seconds kKeepaliveIdle{10};
inline constexpr std::chrono::seconds kKeepaliveInterval{5};
inline constexpr int kKeepaliveCount = 4;
inline constexpr std::chrono::milliseconds kUserTimeout{30000};

// The longest an action waits on a server gone silent: the idle check's round
// trip given up, then the reconnect it leads to given up too. A statement
// that meets the silence waits kUserTimeout (and a few seconds of probing).
inline constexpr std::chrono::milliseconds kSilentServerToldWithin = kUserTimeout + kConnectTimeout;

// The connect options (libpq keywords, as QSqlDatabase::setConnectOptions takes them).
QString postgresConnectOptions();

}  // namespace lum::db
