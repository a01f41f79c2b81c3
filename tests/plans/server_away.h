#pragma once
// What a window's failure road says while the database server is away: its
// own text, then "データベースに接続されていません。" and the connection's
// reason, each on a line of its own.
#include "platform/db/db_error.h"

#include <QRegularExpression>
#include <QString>

namespace lum::test {

inline QRegularExpression serverAwayText(const QString& own) {
    return QRegularExpression(QStringLiteral("\\A") +
                              QRegularExpression::escape(own + u'\n' + db::kNotConnected + u'\n') +
                              QStringLiteral("\\S"));
}

}  // namespace lum::test
