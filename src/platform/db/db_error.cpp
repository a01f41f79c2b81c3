/*
 * Builds the message-box text for database failures. A connection failure always adds the
 * not-connected line and its reason, whatever detail is asked for. Other failures add their text
 * only with Detail::Driver.
 */
#include "platform/db/db_error.h"

namespace lum::db {

const QString kNotConnected = QStringLiteral("データベースに接続されていません。");

bool isConnectionFailure(const std::exception& error) {
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->connectionFailed();
}

QString failureMessage(const QString& own, const std::exception& error, Detail detail) {
    const auto* db = dynamic_cast<const DbError*>(&error);
    QString text = own;
    const auto addLine = [&text](const QString& line) {
        // Each added line is trimmed and blank ones are dropped, so an empty connection reason
        // adds nothing.
        if (line.trimmed().isEmpty()) return;
        if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
        text += line.trimmed();
    };
    if (db && db->connectionFailed()) {
        addLine(kNotConnected);
        addLine(db->connectionReason());
    } else if (detail == Detail::Driver) {
        // A std::exception that is not a DbError contributes its what() text, decoded as UTF-8.
        addLine(db ? db->text() : QString::fromUtf8(error.what()));
    }
    return text;
}

QString failureMessage(const QString& own, Detail detail) {
    try {
        throw;
    } catch (const std::exception& e) {
        return failureMessage(own, e, detail);
    } catch (...) {
        return own;
    }
}

}  // namespace lum::db
