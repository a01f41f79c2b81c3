#pragma once
// Ends a PostgreSQL connection's backend from another connection, as an
// administrator (or a crash) would, and waits until it is gone. Nothing is
// sent on the ended connection, so its next statement (or the check of an
// idle connection) meets the loss.
#include "platform/db/database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace lum::test {

inline void endBackendOf(db::Database& victim, db::Database& admin) {
    int backend = 0;
    {
        // Freed before the end: a statement freed afterwards would meet the
        // loss itself.
        QSqlQuery pid = victim.prepare(QStringLiteral("SELECT pg_backend_pid()"));
        victim.exec(pid);
        ASSERT_TRUE(pid.next());
        backend = pid.value(0).toInt();
    }
    ASSERT_GT(backend, 0);
    QSqlQuery end = admin.prepare(QStringLiteral("SELECT pg_terminate_backend(:p, 30000)"));
    end.bindValue(QStringLiteral(":p"), backend);
    admin.exec(end);
    ASSERT_TRUE(end.next() && end.value(0).toBool());
}

}  // namespace lum::test
