#include "platform/db/database.h"

#include "platform/db/connection_reason.h"
#include "platform/db/database_file_check.h"
#include "platform/db/open_database_files.h"
#include "platform/db/owner_only_file.h"
#include "platform/db/postgres_connect_options.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace lum::db {
namespace {

constexpr int kBusyTimeoutMs = 10000;

// A statement inside a transaction whose connection was lost: the whole
// transaction is gone with it, so nothing more of it may run.
const QString kTransactionLost = QStringLiteral("データベースとの接続が切れたため、処理を中止しました。");

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("lumorind-db-%1").arg(++counter);
}

QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText())) {
        text = text.isEmpty() ? error.driverText() : error.driverText() + QStringLiteral(": ") + text;
    }
    return text.trimmed();
}

// The statement's server-side name is unknown to the backend: the driver
// names every statement it prepares and nothing here names one, so the
// statement was prepared on a connection lost since.
const QString kUnknownPreparedStatement = QStringLiteral("26000");

QString quotedIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

}  // namespace

std::unique_ptr<Database> Database::open(const QString& connectionString, const QString& user,
                                         const QString& password, Create create) {
    QString error;
    const auto target = parseConnectionString(connectionString, &error);
    if (!target) throw DbError(error);
    return open(*target, user, password, create);
}

std::unique_ptr<Database> Database::open(const ConnectionSpec& target, const QString& user, const QString& password,
                                         Create create) {
    const QString name = nextConnectionName();
    QSqlDatabase db;
    if (target.backend == Backend::SQLite) {
        if (target.dataSource != u":memory:") {
            // Client records and logins: a new file is its owner's alone.
            if (create == Create::Yes) createOwnerOnlyDatabaseFile(target.dataSource);
            // A missing file, or one this user may not use, is told now, by its cause.
            requireUsableDatabaseFile(target.dataSource);
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(target.dataSource);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setDatabaseName(target.database);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(postgresConnectOptions());
    }
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("データベースのドライバーがありません。"));
    }
    if (!db.open()) {
        const QString reason = readableReason(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("データベースに接続できません: %1").arg(reason));
    }
    std::unique_ptr<Database> result(new Database(target, db, name));
    result->configure();  // a failure here closes the connection through the destructor
    return result;
}

bool Database::preloadDriver(Backend backend) {
    const QString file = backend == Backend::SQLite ? QStringLiteral("libqsqlite.so") : QStringLiteral("libqsqlpsql.so");
    // Where Qt's own plugin loader looks first; the library stays loaded.
    QLibrary plugin(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/sqldrivers/") + file);
    return plugin.load();
}

Database::Database(ConnectionSpec target, QSqlDatabase db, QString name)
    : target_(std::move(target)), db_(std::move(db)), name_(std::move(name)) {
    used();  // just opened
    if (holdsFile()) registerOpenDatabaseFile(target_.dataSource);
}

bool Database::holdsFile() const {
    return target_.backend == Backend::SQLite && target_.dataSource != u":memory:";
}

Database::~Database() {
    if (level_ > 0) {
        level_ = 1;
        rollbackTrans();
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    if (holdsFile()) unregisterOpenDatabaseFile(target_.dataSource);
}

bool Database::connectionLost() const {
    // Qt's PostgreSQL driver closes itself when libpq gives the connection up
    // (the statement's error is an ordinary one), so a connection closed
    // under us is a lost one.
    return target_.backend == Backend::PostgreSQL && !db_.isOpen();
}

void Database::ensureConnected() {
    if (target_.backend != Backend::PostgreSQL) return;
    if (connectionUp_ && !connectionLost()) {
        // Inside a transaction a lost connection fails the whole of it anyway.
        if (level_ > 0 || !idleTooLong() || stillThere()) return;
        // Gone while idle (a server restarted, a backend ended): nothing of
        // the action was sent, so it starts on a new connection.
    }
    // Found lost here when no statement of this class met it (a query freed
    // or run elsewhere did).
    dropLostConnection();
    if (lostTransactions_ > 0) throw DbError::connectionFailure(kNotConnected + u'\n' + kTransactionLost, kTransactionLost);
    // The same connection: its host, port, database, user and password are
    // still those it was opened with, and copies of handle() stay valid.
    if (!db_.open()) {
        const QString reason = QStringLiteral("データベースに接続できません: ") + readableReason(db_.lastError());
        throw DbError::connectionFailure(kNotConnected + u'\n' + reason, reason);
    }
    connectionUp_ = true;
    used();  // just opened
    try {
        configure();
    } catch (const DbError& e) {
        // Open but without its session settings: never used so; the next action tries again.
        connectionUp_ = false;
        db_.close();
        throw DbError::connectionFailure(kNotConnected + u'\n' + e.text(), e.text());
    }
}

bool Database::idleTooLong() const {
    return std::chrono::steady_clock::now() - lastUsed_ >= idleCheckAfter_;
}

bool Database::stillThere() {
    ++idleChecks_;
    QSqlQuery query(db_);
    const bool answered = query.exec(QStringLiteral("SELECT 1"));
    used();
    if (answered) return true;
    // So plain a statement outside a transaction fails only with its
    // connection; whatever the driver made of it, this one is done.
    dropLostConnection();
    return false;
}

bool Database::checkConnectionAfterFailure() {
    if (!connectionLost()) return false;
    dropLostConnection();
    return true;
}

void Database::statementFailed(const QSqlQuery& query, const QString& what, const QString& sql) {
    const QString text = what + driverText(query, sql);
    if (checkConnectionAfterFailure()) throw DbError::connectionFailure(text, readableReason(query.lastError()));
    throw DbError(text);
}

void Database::dropLostConnection() {
    if (!connectionUp_) return;
    connectionUp_ = false;
    // The server ended every level with the connection; their scopes still
    // have to unwind, each telling releaseLostTransaction.
    lostTransactions_ += level_;
    level_ = 0;
    ++epoch_;
    db_.close();
}

void Database::releaseLostTransaction() {
    if (lostTransactions_ > 0) --lostTransactions_;
}

void Database::configure() {
    if (target_.backend == Backend::SQLite) {
        // Readers never wait for the writer; a commit reported done is on the
        // disk (the log is synced at every commit, so a power cut loses no
        // save the user was told of); keys of other rows are checked; a
        // writer waits for another instead of failing at once.
        execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        execute(QStringLiteral("PRAGMA synchronous = FULL"));
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    } else {
        // Dates are stored without a zone and the database never supplies the
        // time, so the session zone is fixed and no conversion can move a date.
        execute(QStringLiteral("SET TIME ZONE 'UTC'"));
        execute(QStringLiteral("SET DateStyle TO ISO, YMD"));
        execute(QStringLiteral("SET client_encoding TO 'UTF8'"));
        execute(QStringLiteral("SET standard_conforming_strings TO on"));
        execute(QStringLiteral("SET client_min_messages TO warning"));
        if (!target_.schema.isEmpty()) execute(QStringLiteral("SET search_path TO ") + quotedIdentifier(target_.schema));
    }
}

QString Database::driverText(const QSqlQuery& query, const QString& sql) const {
    QString statement = sql.simplified();
    if (statement.size() > 200) statement = statement.left(200) + QStringLiteral("…");
    return errorText(query.lastError()) + QStringLiteral("\n[") + statement + u']';
}

QSqlQuery Database::prepare(const QString& sql) {
    ensureConnected();
    QSqlQuery query(db_);
    if (!query.prepare(sql)) statementFailed(query, QStringLiteral("SQL を準備できません: "), sql);
    return query;
}

void Database::exec(QSqlQuery& query) {
    ++statements_;
    const bool ran = query.exec();
    used();
    if (ran) return;
    // A handle prepared before the connection was opened again (by the idle
    // check, or the action after a loss): its action began on the lost
    // connection, so it stops as that one's. Preparing it again here would
    // carry the action over to the new connection halfway, and inside a
    // transaction the failed statement has already spoilt it.
    if (epoch_ > 0 && query.lastError().nativeErrorCode() == kUnknownPreparedStatement) {
        throw DbError::connectionFailure(kNotConnected + u'\n' + kTransactionLost, kTransactionLost);
    }
    statementFailed(query, QStringLiteral("SQL を実行できません: "), query.lastQuery());
}

void Database::execute(const QString& sql) {
    ensureConnected();
    QSqlQuery query(db_);
    ++statements_;
    const bool ran = query.exec(sql);
    used();
    if (!ran) statementFailed(query, QStringLiteral("SQL を実行できません: "), sql);
}

qint64 Database::execReturningKey(QSqlQuery& query) {
    exec(query);
    if (!query.next()) throw DbError(QStringLiteral("追加した行の番号を読めません。\n[") + query.lastQuery() + u']');
    bool ok = false;
    const qint64 key = query.value(0).toLongLong(&ok);
    if (!ok) throw DbError(QStringLiteral("追加した行の番号を読めません。\n[") + query.lastQuery() + u']');
    query.finish();
    return key;
}

int Database::execTouching(QSqlQuery& query) {
    exec(query);
    const int rows = query.numRowsAffected();
    if (rows <= 0) {
        throw NoRowTouched(QStringLiteral("対象の行がありません。他の端末で削除または変更された可能性があります。\n[") +
                           query.lastQuery().simplified() + u']');
    }
    return rows;
}

int Database::beginTrans() {
    lastConnectionFailure_.reset();
    try {
        ensureConnected();
    } catch (const DbError& e) {
        lastError_ = e.text();
        if (e.connectionFailed()) lastConnectionFailure_ = e;
        return level_;
    }
    QSqlQuery query(db_);
    QString sql;
    if (level_ == 0) {
        // SQLite: the write lock now, so two writers never deadlock upgrading it.
        sql = target_.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    } else {
        sql = QStringLiteral("SAVEPOINT lum_level_%1").arg(level_ + 1);
    }
    const bool began = query.exec(sql);
    used();
    if (!began) {
        lastError_ = errorText(query.lastError());
        if (checkConnectionAfterFailure()) {
            lastConnectionFailure_ = DbError::connectionFailure(lastError_, readableReason(query.lastError()));
        }
        return level_;
    }
    lastError_.clear();
    return ++level_;
}

void Database::commitTrans() {
    if (level_ == 0) throw DbError(QStringLiteral("DB Trans Stop error 0"));
    QSqlQuery query(db_);
    const QString sql =
        level_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT lum_level_%1").arg(level_);
    const bool committed = query.exec(sql);
    used();
    if (!committed) {
        lastError_ = errorText(query.lastError());
        const QString text = QStringLiteral("DB Trans Stop error %1\n%2").arg(level_).arg(lastError_);
        if (checkConnectionAfterFailure()) throw DbError::connectionFailure(text, readableReason(query.lastError()));
        throw DbError(text);
    }
    --level_;
}

void Database::rollbackTrans() {
    if (level_ == 0) return;
    QSqlQuery query(db_);
    bool ok = true;
    if (level_ == 1) {
        ok = query.exec(QStringLiteral("ROLLBACK"));
    } else {
        const QString point = QStringLiteral("lum_level_%1").arg(level_);
        ok = query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + point) &&
             query.exec(QStringLiteral("RELEASE SAVEPOINT ") + point);
    }
    used();
    if (!ok) {
        lastError_ = errorText(query.lastError());
        if (connectionLost()) {
            // The server undid it all; the level being ended is not left to unwind.
            dropLostConnection();
            releaseLostTransaction();
            return;
        }
    }
    --level_;
}

Transaction::Transaction(Database& db) : db_(db), level_(db.transactionLevel() + 1), epoch_(0) {
    // A begin that fails leaves the level where it was; its answer is then
    // not ours, and there is nothing of ours to end.
    const int began = db_.beginTrans();
    if (began != level_) {
        done_ = true;
        if (db_.lastConnectionFailure_) throw TransactionStartError(began, *db_.lastConnectionFailure_);
        throw TransactionStartError(began, db_.lastError());
    }
    // Read after the begin: a lost connection it found was opened again before it.
    epoch_ = db_.connectionEpoch();
}

bool Transaction::lost() {
    if (epoch_ == db_.connectionEpoch()) return false;
    done_ = true;
    db_.releaseLostTransaction();
    return true;
}

Transaction::~Transaction() {
    if (done_ || lost()) return;
    if (db_.transactionLevel() == level_) db_.rollbackTrans();
}

void Transaction::commit() {
    if (!done_ && lost()) throw DbError::connectionFailure(kNotConnected + u'\n' + kTransactionLost, kTransactionLost);
    // Only its own level, once: never a level some other scope opened.
    if (done_ || db_.transactionLevel() != level_)
        throw DbError(QStringLiteral("DB Trans Stop error %1").arg(db_.transactionLevel()));
    db_.commitTrans();
    done_ = true;
}

bool Database::tableExists(const QString& table) {
    QSqlQuery q = prepare(target_.backend == Backend::SQLite
                              ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                               "lower(name) = lower(:t)")
                              : QStringLiteral("SELECT CASE WHEN to_regclass(lower(:t)) IS NULL THEN 0 ELSE 1 END"));
    q.bindValue(QStringLiteral(":t"), table);
    exec(q);
    return q.next() && q.value(0).toInt() > 0;
}

QStringList Database::columnNames(const QString& table) {
    QSqlQuery q = prepare(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    exec(q);
    QStringList names;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

QString Database::likeOperator() const {
    return target_.backend == Backend::SQLite ? QStringLiteral("LIKE") : QStringLiteral("ILIKE");
}

QString Database::likeCondition(const QString& column, const QString& placeholder) const {
    return column + u' ' + likeOperator() + u' ' + placeholder + QStringLiteral(" ESCAPE '\\'");
}

QString likeEscape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString likePrefix(QStringView text) { return likeEscape(text) + u'%'; }

QString likeContains(QStringView text) { return u'%' + likeEscape(text) + u'%'; }

}  // namespace lum::db
