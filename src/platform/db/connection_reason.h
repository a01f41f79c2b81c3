#pragma once
// Why a connection was lost or could not be made, as a user reads it under
// "データベースに接続されていません。": the server's (or the client
// library's) own words, one line each, without what the driver puts around
// them (its "QPSQL: Unable to create query" prefix, libpq's tab indents, the
// line of the error's code, bare "()" when there is none). The driver's own
// words, without its name, only where the server says nothing. Every road
// that meets a lost connection words its reason here: a statement, the idle
// check, a reconnect.
#include <QSqlError>
#include <QString>

namespace lum::db {

QString readableReason(const QSqlError& error);

}  // namespace lum::db
