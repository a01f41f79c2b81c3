/*
 * Loads the people of one rehabilitation type and category mask from PersonStore into a read-only
 * table model of two columns. Open reads before touching the model, so a failed read leaves views
 * without a reset; it closes the model and rethrows. data shows the name for ColName and the
 * TKubun short text of KubunCode for the other column.
 */
#include "schedule/client_list_query.h"

#include "clients/person_store.h"
#include "common/kubun.h"

ClientListQuery::ClientListQuery(QObject* parent) : QAbstractTableModel(parent) {
    setObjectName(QStringLiteral("DragPersonQuery"));
}

void ClientListQuery::Open(lum::db::Database& db, int rihaType, int kubunMask) {
    std::vector<TPerson> rows;
    try {
        // The query runs before beginResetModel; if it throws, Close empties the rows and clears
        // active_, and the same exception goes on to the caller.
        rows = lum::PersonStore(db).byTypeAndCategories(rihaType, kubunMask);
    } catch (...) {
        Close();
        throw;
    }
    beginResetModel();
    rows_ = std::move(rows);
    active_ = true;
    endResetModel();
}

void ClientListQuery::Close() {
    beginResetModel();
    rows_.clear();
    active_ = false;
    endResetModel();
}

int ClientListQuery::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClientListQuery::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClientListQuery::data(const QModelIndex& index, int role) const {
    // Any role other than display, and any row past the end, gives an empty QVariant; every column
    // other than ColName is read as the category column.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const TPerson& p = Row(index.row());
    if (index.column() == ColName) return p.Name;
    lum::TKubun kubun;
    kubun.SetCode(p.KubunCode);
    return kubun.ShortText();
}

QVariant ClientListQuery::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // Only horizontal headers are labelled: section ColName gets 氏名, and every other section gets
    // 区分.
    return section == ColName ? QStringLiteral("氏名") : QStringLiteral("区分");
}
