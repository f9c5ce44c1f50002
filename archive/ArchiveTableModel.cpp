/*
 * Exposes the ArchiveTable's rows and declared fields to Qt views as a flat table model owned by
 * the table. Reads go through displayValue, so a pending edit shows in views. Writes go through
 * setFromModel, and the table calls rowChanged and the reset, insert and remove hooks as its rows
 * change. StoreError from an edit is caught into m_lastError because setData can only answer
 * false.
 */
#include "archive/ArchiveTableModel.h"

#include "archive/ArchiveTable.h"
#include "archive/StoreError.h"

namespace archive {

ArchiveTableModel::ArchiveTableModel(ArchiveTable& table) : QAbstractTableModel(&table), m_table(table) {}

int ArchiveTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.RecordCount();
}

int ArchiveTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.Fields().size());
}

QVariant ArchiveTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const QVariant value = m_table.displayValue(index.row(), index.column());
    // Boolean columns show only a check box; DisplayRole stays empty so no "true" or "false" text
    // appears next to it.
    if (m_table.Fields().at(index.column()).type == FieldType::Boolean) {
        switch (role) {
        case Qt::CheckStateRole:
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        case Qt::EditRole:
            return value.toBool();
        default:
            return {};
        }
    }
    return role == Qt::DisplayRole || role == Qt::EditRole ? value : QVariant();
}

QVariant ArchiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        return m_table.Fields().at(section).name;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ArchiveTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (m_table.Fields().at(index.column()).type) {
    // The integer key gets no editable flag, so setData refuses it.
    case FieldType::Integer: // the key the store numbers
        break;
    case FieldType::Boolean:
        result |= Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
        break;
    default:
        result |= Qt::ItemIsEditable;
        break;
    }
    return result;
}

bool ArchiveTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    QVariant written = value;
    if (role == Qt::CheckStateRole) {
        // Qt::Checked becomes true and anything else, such as Unchecked, false.
        written = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    try {
        m_table.setFromModel(index.row(), index.column(), written);
    } catch (const StoreError& error) {
        m_lastError = error.message();
        return false;
    }
    return true;
}

// Repaints every column of the row; -1, used when there is no current row, and any other
// out-of-range row are ignored.
void ArchiveTableModel::rowChanged(int row) {
    if (row >= 0 && row < rowCount()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

} // namespace archive
