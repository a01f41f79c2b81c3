#include "platform/db/connection_reason.h"

#include <QRegularExpression>
#include <QStringList>

namespace lum::db {

QString readableReason(const QSqlError& error) {
    // The driver puts the error's code on a line of its own after libpq's
    // text: "(57P01)", or "()" when the connection failed without one.
    static const QRegularExpression codeLine(QStringLiteral("\\A\\([0-9A-Z]{0,5}\\)\\z"));
    QStringList lines;
    for (const QString& line : error.databaseText().split(u'\n')) {
        const QString words = line.trimmed();
        if (!words.isEmpty() && !codeLine.match(words).hasMatch()) lines << words;
    }
    if (!lines.isEmpty()) return lines.join(u'\n');
    static const QRegularExpression driverName(QStringLiteral("\\AQPSQL:\\s*"));
    return error.driverText().trimmed().remove(driverName);
}

}  // namespace lum::db
