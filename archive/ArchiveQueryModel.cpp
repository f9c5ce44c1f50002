/*
 * Shows an ArchiveQuery's rows as a flat table for views. Counts, cells and headers come straight
 * from the query. Views pull further chunks through canFetchMore and fetchMore while the statement
 * is unfinished. The query brackets its own resets and inserts through the friend helpers.
 */
#include "archive/ArchiveQueryModel.h"

#include "archive/ArchiveQuery.h"

namespace archive {

ArchiveQueryModel::ArchiveQueryModel(ArchiveQuery& query) : QAbstractTableModel(&query), m_query(query) {}

int ArchiveQueryModel::rowCount(const QModelIndex& parent) const {
    // Counts only the rows read so far, so the count grows as chunks are appended.
    return parent.isValid() ? 0 : m_query.RecordCount();
}

int ArchiveQueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_query.Fields().size());
}

QVariant ArchiveQueryModel::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles carry values; invalid indices and other roles give an empty
    // QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return m_query.rowValue(index.row(), index.column());
}

QVariant ArchiveQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        return m_query.Fields().at(section).name;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ArchiveQueryModel::canFetchMore(const QModelIndex& parent) const {
    // False once the query is closed or its statement has ended, which stops a view from asking
    // for more.
    return !parent.isValid() && m_query.IsOpen() && !m_query.AllRowsRead();
}

void ArchiveQueryModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        m_query.FetchMore();
}

} // namespace archive
