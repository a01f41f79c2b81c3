#pragma once
// What a schedule operation has to tell the user, collected while it runs and
// shown after its transaction has ended.
#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"

#include <QString>

#include <vector>

class QWidget;

namespace lum {

struct Notice {
    MsgKind kind = MsgKind::Error;
    QString text;
    MsgButtons buttons = MsgButton::Ok;
    // Tells that the connection to the database failed: the operation ended
    // there, and what would follow it (another frame, a display) waits for
    // the server rather than failing again.
    bool connectionFailed = false;

    bool operator==(const Notice&) const = default;
};

using Notices = std::vector<Notice>;

inline Notice errorNotice(const QString& text) { return {MsgKind::Error, text, MsgButton::Ok}; }
inline Notice abortNotice(const QString& text) { return {MsgKind::Error, text, MsgButton::Abort}; }

// A database step of an operation failed: its own text through
// db::failureMessage (the connection's lines under it when the connection is
// what failed; else the layer's text as `detail` asks).
Notice failureNotice(const QString& own, const db::DbError& error, db::Detail detail = db::Detail::None);
// A read of an operation's checks failed: the layer's text alone, as such a
// failure always said; a failure of the connection is told under the
// operation's own text instead, as any other of its steps.
Notice checkFailureNotice(const QString& own, const db::DbError& error);
// Whether one of the notices tells of a failure of the connection.
bool connectionFailed(const Notices& notices);

// Shows each notice in order.
void showNotices(const Notices& notices, QWidget* parent = nullptr);

}  // namespace lum
