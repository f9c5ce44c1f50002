#pragma once

#include <QAbstractTableModel>

namespace archive {

class ArchiveQuery;

// The result of an ArchiveQuery for grids: one column per declared field, read-only.
class ArchiveQueryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ArchiveQueryModel(ArchiveQuery& query);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // True while the query has rows left to read; fetchMore() reads the next chunk of them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    friend class ArchiveQuery;

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginInsert(int first, int last) { beginInsertRows({}, first, last); }
    void endInsert() { endInsertRows(); }

    ArchiveQuery& m_query;
};

} // namespace archive
