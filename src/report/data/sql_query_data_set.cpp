/*
 * Runs a QSqlQuery prepared by the caller as a report data set. open executes it and settles on
 * the first row the optional rowFilter accepts; first and next move through settle, which leaves
 * eof_ true when no row passes. Field reads map a name to a column through a cache filled on
 * demand and cleared by open and close, and give null or empty data at eof.
 */
#include "report/data/sql_query_data_set.h"

#include <QSqlError>
#include <QSqlField>
#include <stdexcept>

namespace lum {

// Scrolling is turned on so that first() and seek() can move backwards, which bookmarks need.
SqlQueryDataSet::SqlQueryDataSet(QSqlQuery query) : query_(std::move(query)) { query_.setForwardOnly(false); }

void SqlQueryDataSet::open() {
    if (query_.isActive()) return;
    forgetColumns();
    if (!query_.exec()) throw std::runtime_error(query_.lastError().text().toStdString());
    first();
}

void SqlQueryDataSet::close() {
    query_.finish();
    forgetColumns();
    eof_ = true;
}

// Each name asked for is cached, a miss as -1 too, but only while the query is active; the record
// itself is read at the first lookup after open.
int SqlQueryDataSet::column(const QString& name) const {
    if (const auto found = columnOf_.constFind(name); found != columnOf_.cend()) return *found;
    if (!query_.isActive()) return -1;
    if (columns_.isEmpty()) columns_ = query_.record();
    const int i = columns_.indexOf(name);
    columnOf_.insert(name, i);
    return i;
}

void SqlQueryDataSet::forgetColumns() {
    columns_.clear();
    columnOf_.clear();
}

void SqlQueryDataSet::settle(bool moved) {
    while (moved && rowFilter && !rowFilter(query_.record())) moved = query_.next();
    eof_ = !moved;
}

void SqlQueryDataSet::first() { settle(query_.first()); }

void SqlQueryDataSet::next() {
    if (!eof_) settle(query_.next());
}

// A negative mark, such as the -1 that bookmark() gives at eof, moves past the last row; returning
// to a bookmark does not apply rowFilter.
void SqlQueryDataSet::gotoBookmark(const QVariant& mark) {
    const int row = mark.toInt();
    if (row < 0) {
        query_.seek(QSql::AfterLastRow);
        eof_ = true;
    } else {
        eof_ = !query_.seek(row);
    }
}

bool SqlQueryDataSet::hasField(const QString& name) const { return column(name) >= 0; }

ExprValue SqlQueryDataSet::fieldValue(const QString& name) const {
    const int i = column(name);
    if (i < 0 || eof_) return ExprValue::null();
    return exprValueFromVariant(query_.value(i));
}

bool SqlQueryDataSet::isBlobField(const QString& name) const {
    const int i = column(name);
    return i >= 0 && columns_.field(i).metaType().id() == QMetaType::QByteArray;
}

QByteArray SqlQueryDataSet::blobBytes(const QString& name) const {
    const int i = column(name);
    return (i < 0 || eof_) ? QByteArray() : query_.value(i).toByteArray();
}

}  // namespace lum
