#pragma once

#include <QAbstractTableModel>

namespace archive {

class ArchiveTable;

// The rows of an ArchiveTable for grids and bound controls. A boolean field shows as a
// check box (CheckStateRole) and edits as bool; dates and times come as QDate and QTime;
// an edit goes into the table's pending row and lasts only once the table posts it.
class ArchiveTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ArchiveTableModel(ArchiveTable& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Refused edits (a value the field cannot hold, a failed store of the row left before)
    // answer false; lastError() says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString lastError() const { return m_lastError; }

private:
    friend class ArchiveTable;

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginInsert(int first, int last) { beginInsertRows({}, first, last); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void rowChanged(int row);

    ArchiveTable& m_table;
    QString m_lastError;
};

} // namespace archive
