#pragma once
// The plainest write of the facility database, for the database layer's
// tests: a stock phrase stored with one bound INSERT, and the phrases read
// back in the order they were stored (from another connection, as another
// workstation reads them).
#include "platform/db/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace lum::test {

inline void addComment(db::Database& db, const QString& text) {
    QSqlQuery q =
        db.prepare(QStringLiteral("INSERT INTO Comment (ProgramName, CommentCode, CommentText) VALUES ('T', 0, :t)"));
    q.bindValue(QStringLiteral(":t"), text);
    db.exec(q);
}

inline QStringList storedComments(db::Database& reader) {
    QSqlQuery q = reader.prepare(QStringLiteral("SELECT CommentText FROM Comment ORDER BY CommentIDNo"));
    reader.exec(q);
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace lum::test
