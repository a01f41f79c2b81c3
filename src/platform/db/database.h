#pragma once
// The one connection to the facility database (RIHADatabase of the data
// module) over Qt SQL, on SQLite (one workstation) or PostgreSQL (several).
//
// Rules every caller keeps:
// - every value is a bound parameter; no user text is put into SQL;
// - dates are bound and read through common/db/sql_date.h, never as QDate or
//   QDateTime;
// - new keys come back from INSERT ... RETURNING (execReturningKey);
// - an UPDATE or DELETE that must touch a row goes through execTouching.
//
// A lost PostgreSQL connection (the server stopped or restarted, the backend
// ended): the statement that fails on it closes it and fails as any other;
// the next action opens it again with the settings it was opened with and
// applies the session settings anew. Nothing is retried, and a transaction
// begun on the lost connection is never continued on the new one: its scope
// fails to its end before anything reconnects.
//
// A connection idle for a while (a server restarted overnight ends it without
// a word) is checked with a round trip before the next statement prepared or
// run, or transaction begun, outside a transaction after that idle time (an
// action's first, or a later one of an action that paused, at a question say),
// and opened again when it is gone. A handle prepared on the connection it
// replaced fails as the lost connection when it runs. Statements right after
// one another pay nothing for it.
//
// A server gone silent (a pulled cable, a server machine without power) is
// given up within a bound (postgres_connect_options.h), and fails as a lost one.
#include "platform/db/connection_string.h"
#include "platform/db/db_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace lum::db {

class Database {
public:
    enum class Create { No, Yes };

    // Opens with the user and password of the connection key (they override
    // anything in the text). An SQLite file is created only with Create::Yes.
    // Throws DbError with a readable reason.
    static std::unique_ptr<Database> open(const QString& connectionString, const QString& user,
                                          const QString& password, Create create = Create::No);
    static std::unique_ptr<Database> open(const ConnectionSpec& target, const QString& user, const QString& password,
                                          Create create = Create::No);
    // Loads the driver plugin of `backend`, and the client library it links,
    // ahead of the first connection; from any thread, before the application
    // object too. The first open() then finds them loaded. False when the
    // plugin could not be loaded (open() reports that itself).
    static bool preloadDriver(Backend backend);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Backend backend() const { return target_.backend; }
    const ConnectionSpec& target() const { return target_; }
    // Open since open(); a PostgreSQL connection lost meanwhile still counts,
    // as the next action opens it again (windows check this before working).
    bool isOpen() const { return db_.isOpen() || target_.backend == Backend::PostgreSQL; }
    // Whether the connection is open right now: false from the statement that
    // found it lost until the next action opens it again.
    bool connected() const { return db_.isOpen(); }
    // For Qt's models; statements go through the functions below. The handle
    // stays the same connection across a reconnect.
    QSqlDatabase handle() const { return db_; }

    // Opens a lost connection again (on PostgreSQL; SQLite never loses it);
    // outside a transaction, a connection idle for longer than
    // idleCheckAfter() is first asked whether it is still there. Throws a
    // connection failure (DbError::connectionFailed), "データベースに接続されて
    // いません。" and the reason, when that fails or while a transaction of the
    // lost connection is still in scope. prepare, execute and every
    // transaction's begin call it first (exec of a prepared handle does not:
    // it runs on the connection it was prepared on).
    void ensureConnected();

    // How long the connection may sit idle before ensureConnected checks it
    // (a few seconds; tests shorten it; 0 checks before every statement
    // outside a transaction).
    static constexpr std::chrono::milliseconds kIdleCheckAfter{3000};
    std::chrono::milliseconds idleCheckAfter() const { return idleCheckAfter_; }
    void setIdleCheckAfter(std::chrono::milliseconds after) { idleCheckAfter_ = after; }
    // The round trips made to check an idle connection, for benchmarks and tests.
    quint64 idleChecks() const { return idleChecks_; }

    // A prepared statement; throws DbError when the SQL does not prepare.
    QSqlQuery prepare(const QString& sql);
    // Runs a prepared statement; throws DbError with the driver's text. A
    // handle prepared before the connection was opened again fails as the
    // lost connection (its action began on that one); nothing is prepared anew.
    void exec(QSqlQuery& query);
    // Runs a statement without parameters (schema changes, pragmas).
    void execute(const QString& sql);
    // Runs "INSERT ... RETURNING key" and gives the key.
    qint64 execReturningKey(QSqlQuery& query);
    // Runs an UPDATE or DELETE and gives the rows touched; none raises NoRowTouched.
    int execTouching(QSqlQuery& query);

    // Transactions are begun, committed and rolled back only through
    // Transaction (below); these tell where they stand.
    bool inTransaction() const { return level_ > 0; }
    int transactionLevel() const { return level_; }
    QString lastError() const { return lastError_; }

    // How many statements exec and execute have run on this connection, for
    // benchmarks and tests that check a screen costs a fixed number of them.
    quint64 statementsRun() const { return statements_; }

    // Whether the table exists where this connection looks for it (the
    // search path on PostgreSQL), and the names of its columns.
    bool tableExists(const QString& table);
    QStringList columnNames(const QString& table);

    // "LIKE" on SQLite, "ILIKE" on PostgreSQL: both fold ASCII letters only.
    // Use with likePattern()/likeEscape(): column LIKE :p ESCAPE '\'.
    QString likeOperator() const;
    QString likeCondition(const QString& column, const QString& placeholder) const;

private:
    friend class Transaction;

    // beginTrans gives the nesting level afterwards: 1 for the outer
    // transaction (SQLite takes the write lock at once), 2 and more for nested
    // ones (savepoints); when the begin fails the level stays and lastError()
    // says why.
    int beginTrans();
    // Ends the innermost level; throws DbError when the commit fails (the
    // level is then still open and must be rolled back).
    void commitTrans();
    // Undoes the innermost level; never throws.
    void rollbackTrans();

    Database(ConnectionSpec target, QSqlDatabase db, QString name);
    // An SQLite file (not an in-memory database): registered as open while
    // the connection lives, so the file pickers refuse it.
    bool holdsFile() const;
    void configure();
    QString driverText(const QSqlQuery& query, const QString& sql) const;
    // A statement failed: throws `what` and the driver's words, as a
    // connection failure when the connection is what failed (it is then
    // closed and the transaction levels open on it given up).
    [[noreturn]] void statementFailed(const QSqlQuery& query, const QString& what, const QString& sql);
    // After a statement failed: when the connection is what failed, closes it
    // and gives up the transaction levels open on it; true then.
    bool checkConnectionAfterFailure();
    // The connection was idle long enough to be asked whether it is still
    // there; false (and it is closed) when it is not.
    bool idleTooLong() const;
    bool stillThere();
    // A statement ran: the connection is not idle.
    void used() { lastUsed_ = std::chrono::steady_clock::now(); }
    bool connectionLost() const;
    // Once per loss, wherever it is found first.
    void dropLostConnection();
    // A Transaction begun on a lost connection has left its scope (or failed its commit).
    void releaseLostTransaction();
    quint64 connectionEpoch() const { return epoch_; }

    ConnectionSpec target_;
    QSqlDatabase db_;
    QString name_;
    int level_ = 0;
    QString lastError_;
    // The failure of the last begin when the connection is what failed.
    std::optional<DbError> lastConnectionFailure_;
    quint64 statements_ = 0;
    quint64 idleChecks_ = 0;
    std::chrono::steady_clock::time_point lastUsed_;
    std::chrono::milliseconds idleCheckAfter_ = kIdleCheckAfter;
    // Open as far as this class knows: false from the loss until a reopen.
    bool connectionUp_ = true;
    // Bumped at every loss, so a Transaction tells its connection from a later one.
    quint64 epoch_ = 0;
    // Transactions begun on a lost connection still in scope: until they are
    // all gone, no statement may run (it would run outside their transaction).
    int lostTransactions_ = 0;
};

// The one way to write: a scoped transaction. The constructor begins it
// (TransactionStartError, with the level begin gave, when none is open
// afterwards); the destructor rolls it back unless commit() ran, so an early
// return or an exception never leaves a half-written change. The checks that
// decide a write belong inside the same scope.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The nesting level this transaction opened (1 for the outermost).
    int level() const { return level_; }
    // Commits; throws DbError when the commit fails (the destructor then rolls
    // back) or when the connection it was begun on was lost meanwhile.
    void commit();
    bool committed() const { return done_; }

private:
    // True (and this scope given up) when the connection it began on was lost.
    bool lost();

    Database& db_;
    int level_;
    quint64 epoch_;
    bool done_ = false;
};

// Runs fn() in a Transaction: commits when it returns, rolls back and
// rethrows when it throws. TransactionStartError when it cannot begin.
template <typename Fn>
decltype(auto) inTransaction(Database& db, Fn&& fn) {
    Transaction tx(db);
    if constexpr (std::is_void_v<decltype(fn())>) {
        std::forward<Fn>(fn)();
        tx.commit();
    } else {
        decltype(auto) result = std::forward<Fn>(fn)();
        tx.commit();
        return result;
    }
}

// User text for LIKE: '\', '%' and '_' escaped with '\'.
QString likeEscape(QStringView text);
QString likePrefix(QStringView text);    // "text%"
QString likeContains(QStringView text);  // "%text%"

}  // namespace lum::db
