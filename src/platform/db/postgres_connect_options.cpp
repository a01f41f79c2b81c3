/*
 * Turns the timeout constants into the libpq connect-option string that every PostgreSQL
 * connection is opened with.
 */
#include "platform/db/postgres_connect_options.h"

namespace lum::db {

// With the values shown, 10 s idle plus 4 probes at 5 s each comes to 30 s, exactly the 30000 ms
// user timeout.
static_assert(kKeepaliveIdle + kKeepaliveCount * kKeepaliveInterval <= kUserTimeout,
              "the probes end within the user timeout, where the kernel counts them");

QString postgresConnectOptions() {
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                          "keepalives_count=%4;tcp_user_timeout=%5")
        .arg(kConnectTimeout.count())
        .arg(kKeepaliveIdle.count())
        .arg(kKeepaliveInterval.count())
        .arg(kKeepaliveCount)
        .arg(kUserTimeout.count());
}

}  // namespace lum::db
