/*
 * Turns database errors into notices and shows them in order; each notice carries its error's
 * connection flag, so connectionFailed reports whether any notice came from a lost connection.
 */
#include "schedule/schedule_notice.h"

#include <algorithm>

namespace lum {

Notice failureNotice(const QString& own, const db::DbError& error, db::Detail detail) {
    return {MsgKind::Error, db::failureMessage(own, error, detail), MsgButton::Ok, error.connectionFailed()};
}

Notice checkFailureNotice(const QString& own, const db::DbError& error) {
    // Only a lost connection gets the own-text failure message; any other error shows just the
    // error's text.
    return error.connectionFailed() ? failureNotice(own, error) : errorNotice(error.text());
}

bool connectionFailed(const Notices& notices) {
    return std::any_of(notices.begin(), notices.end(), [](const Notice& n) { return n.connectionFailed; });
}

void showNotices(const Notices& notices, QWidget* parent) {
    for (const Notice& n : notices) message(n.kind, n.text, n.buttons, parent);
}

}  // namespace lum
