/*
 * Presents a flat source table through a list of grid columns. setColumns and setSourceModel both
 * reset the model and call bindColumns, which stores one source column, or -1, per grid column in
 * m_sourceColumns. Index mapping runs through that list in both directions, while rows pass one to
 * one. The source's row signals are forwarded as matching begin/end row signals. Any column
 * insert, remove or move in the source becomes a reset with a fresh binding. Layout changes are
 * carried across by pairing each persistent proxy index with a persistent source index.
 */
#include "widgets/ColumnListModel.h"

namespace widgets {

ColumnListModel::ColumnListModel(QObject* parent) : QAbstractProxyModel(parent) {}

// Rebinding inside the reset keeps m_sourceColumns at one entry per grid column before views ask
// again.
void ColumnListModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    bindColumns();
    endResetModel();
}

// The comparison is exact and case-sensitive, unlike the binding in bindColumns. When a field is
// listed twice, the first column wins.
int ColumnListModel::columnOfField(const QString& field) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field == field)
            return static_cast<int>(i);
    }
    return -1;
}

// Out-of-range columns, including the -1 from columnOfField, give an empty string.
QString ColumnListModel::fieldOfColumn(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).field : QString();
}

// Everything runs inside one reset. The old source's connections to this proxy are dropped first
// so its signals stop arriving, then the new source is wired up and the columns are rebound.
void ColumnListModel::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        using M = QAbstractItemModel;
        // The source's reset is mirrored: it begins now and rebinds at the end, because the new
        // contents may carry different headers.
        connect(source, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &M::modelReset, this, [this] {
            bindColumns();
            endResetModel();
        });
        // Rows map one to one, so the source's first and last rows are the proxy's rows. The
        // parent is ignored because the proxy is flat.
        connect(source, &M::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
        connect(source, &M::rowsInserted, this, [this] { endInsertRows(); });
        connect(source, &M::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
        connect(source, &M::rowsRemoved, this, [this] { endRemoveRows(); });
        connect(source, &M::rowsAboutToBeMoved, this,
                [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                    beginMoveRows({}, first, last, {}, to);
                });
        connect(source, &M::rowsMoved, this, [this] { endMoveRows(); });
        // Source columns only change which field sits where: bind the list again.
        for (auto about : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
            connect(source, about, this, [this] { beginResetModel(); });
        connect(source, &M::columnsAboutToBeMoved, this, [this] { beginResetModel(); });
        for (auto done : {&M::columnsInserted, &M::columnsRemoved}) {
            connect(source, done, this, [this] {
                bindColumns();
                endResetModel();
            });
        }
        connect(source, &M::columnsMoved, this, [this] {
            bindColumns();
            endResetModel();
        });
        connect(source, &M::dataChanged, this, &ColumnListModel::onDataChanged);
        connect(source, &M::layoutAboutToBeChanged, this, &ColumnListModel::onLayoutAboutToBeChanged);
        connect(source, &M::layoutChanged, this, &ColumnListModel::onLayoutChanged);
        // Only vertical header changes pass through, because horizontal titles come from the
        // column list.
        connect(source, &M::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    if (orientation == Qt::Vertical)
                        emit headerDataChanged(orientation, first, last);
                });
    }
    bindColumns();
    endResetModel();
}

// The index carries no internal pointer, and its parent is always invalid because the model is
// flat.
QModelIndex ColumnListModel::index(int row, int column, const QModelIndex& parent) const {
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex ColumnListModel::parent(const QModelIndex&) const {
    return {};
}

int ColumnListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int ColumnListModel::columnCount(const QModelIndex& parent) const {
    // The width is the length of the column list, whatever the source's own column count.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// A grid column bound to -1 maps to an invalid index, so it reads no data and shows empty.
QModelIndex ColumnListModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.model() != this)
        return {};
    const int sourceColumn = m_sourceColumns.value(proxyIndex.column(), -1);
    return sourceColumn < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), sourceColumn);
}

// Only top-level source indexes map back. indexOf picks the first grid column bound to that source
// column. Example: with m_sourceColumns = {2, -1, 2}, source column 2 maps to grid column 0.
QModelIndex ColumnListModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid())
        return {};
    const qsizetype column = m_sourceColumns.indexOf(sourceIndex.column());
    return column < 0 ? QModelIndex() : index(sourceIndex.row(), static_cast<int>(column));
}

QVariant ColumnListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == FieldNameRole)
        return m_columns.at(section).field;
    return {};
}

// For each grid column, scans the source columns from the left and keeps the first whose
// horizontal header text equals the field, ignoring case. Example: field "name" against headers
// ID, Name, NAME binds to 1.
void ColumnListModel::bindColumns() {
    m_sourceColumns.clear();
    const QAbstractItemModel* source = sourceModel();
    const int sourceColumns = source ? source->columnCount() : 0;
    for (const GridColumn& column : m_columns) {
        int bound = -1;
        for (int c = 0; c < sourceColumns && bound < 0; ++c) {
            if (source->headerData(c, Qt::Horizontal).toString().compare(column.field, Qt::CaseInsensitive) ==
                0)
                bound = c;
        }
        m_sourceColumns << bound;
    }
}

// A changed source column can sit anywhere in the grid, so the whole width of the changed rows is
// reported. Example: rows 3..5 of source column 7, with 4 grid columns, become rows 3..5 and
// columns 0..3.
void ColumnListModel::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                    const QList<int>& roles) {
    if (!topLeft.isValid() || !bottomRight.isValid() || m_columns.isEmpty())
        return;
    // Grid columns need not follow the source's order: name every column of the rows.
    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1), roles);
}

void ColumnListModel::onLayoutAboutToBeChanged() {
    emit layoutAboutToBeChanged();
    m_layoutProxies = persistentIndexList();
    m_layoutSources.clear();
    for (const QModelIndex& proxy : std::as_const(m_layoutProxies)) {
        // A column without a source field keeps its place through the row of its first bound column.
        QModelIndex source = mapToSource(proxy);
        // If the source has no column 0, the pair stays invalid and onLayoutChanged drops that
        // proxy index.
        if (!source.isValid() && sourceModel())
            source = sourceModel()->index(proxy.row(), 0);
        m_layoutSources << QPersistentModelIndex(source);
    }
}

// Each saved proxy index moves to the row its source partner now has and keeps its own grid
// column. A partner that became invalid makes the proxy index invalid. Both lists are emptied
// before layoutChanged.
void ColumnListModel::onLayoutChanged() {
    for (qsizetype i = 0; i < m_layoutProxies.size(); ++i) {
        const QPersistentModelIndex& source = m_layoutSources.at(i);
        const QModelIndex& proxy = m_layoutProxies.at(i);
        changePersistentIndex(proxy, source.isValid() ? index(source.row(), proxy.column()) : QModelIndex());
    }
    m_layoutProxies.clear();
    m_layoutSources.clear();
    emit layoutChanged();
}

} // namespace widgets
