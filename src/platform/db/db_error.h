#pragma once
// Failures of the database layer. The text is fit for a message box: what
// failed, then the driver's own words.
//
// A failure of the connection itself (lost under the action, or not to be
// opened again) says so: connectionFailed() and the reason. Windows never
// word that themselves; failureMessage() puts it under their own text.
#include <QString>

#include <exception>
#include <stdexcept>

namespace lum::db {

// "データベースに接続されていません。": the line every window shows when its
// action failed because the connection did.
extern const QString kNotConnected;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

    // The connection, not the statement, failed: it was lost during the
    // action, or it could not be opened (again). The reason is the driver's
    // (or this layer's) words for it; it may be empty.
    static DbError connectionFailure(const QString& text, const QString& reason) {
        DbError e(text);
        e.connectionFailed_ = true;
        e.reason_ = reason;
        return e;
    }
    bool connectionFailed() const { return connectionFailed_; }
    const QString& connectionReason() const { return reason_; }

protected:
    // Subclasses that wrap another failure keep what it said of the connection.
    void takeConnectionOf(const DbError& other) {
        connectionFailed_ = other.connectionFailed_;
        reason_ = other.reason_;
    }

private:
    QString text_;
    bool connectionFailed_ = false;
    QString reason_;
};

// An UPDATE or DELETE that had to touch a row touched none: the row is gone
// or was changed by someone else.
class NoRowTouched : public DbError {
public:
    using DbError::DbError;
};

// A transaction could not be begun; level is the nesting level afterwards.
class TransactionStartError : public DbError {
public:
    explicit TransactionStartError(int level, const QString& detail)
        : DbError(QStringLiteral("DB Trans Start error %1\n%2").arg(level).arg(detail)), level_(level) {}
    // A begin that failed because the connection did.
    TransactionStartError(int level, const DbError& cause) : TransactionStartError(level, cause.text()) {
        takeConnectionOf(cause);
    }
    int level() const { return level_; }

private:
    int level_;
};

// Whether this failure is one of the connection (see DbError::connectionFailed).
bool isConnectionFailure(const std::exception& error);

// How much of a failure that is not one of the connection a window shows
// under its own text.
enum class Detail {
    None,    // its own text alone
    Driver,  // its own text, then the layer's text (what failed, the driver's words)
};

// The one text of a window's failure road: the window's own text; when the
// connection failed, "データベースに接続されていません。" and the reason
// under it, each on a line of its own (whatever `detail` says); otherwise the
// layer's text under it when `detail` asks for it.
QString failureMessage(const QString& own, const std::exception& error, Detail detail = Detail::None);
// The same for the exception being handled (inside a catch block); an
// exception that is not a std::exception adds nothing to the window's text.
QString failureMessage(const QString& own, Detail detail = Detail::None);

}  // namespace lum::db
