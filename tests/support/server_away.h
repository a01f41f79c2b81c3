#pragma once
// What a window says when its action failed because the database server is
// away: its own text, then "データベースに接続されていません。" and the
// connection's reason (which the driver words), each on a line of its own.
#include <QRegularExpression>
#include <QString>

namespace lum::test {

inline QRegularExpression serverAwayMessage(const QString& own) {
    return QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(own) +
                                  QStringLiteral("\\nデータベースに接続されていません。\\n\\S.*\\z"),
                              QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace lum::test
