/*
 * Connects a data set's current row and a selection model's current index in both directions. Each
 * handler returns early when the other side already matches, so a move is not echoed back and
 * forth.
 */
#include "SharedRowLink.h"

#include "DataSet.h"
#include "GuardedHandler.h"

#include <QItemSelectionModel>

namespace history {

SharedRowLink::SharedRowLink(archive::DataSet& dataSet, QItemSelectionModel& selection, QObject* parent)
    : QObject(parent), m_dataSet(dataSet), m_selection(selection) {
    connect(&selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridMoved(current.isValid() ? current.row() : -1); });
    connect(&dataSet, &archive::DataSet::currentRowChanged, this, &SharedRowLink::dataSetMoved);
    // Brings the grids to the data set's row at construction.
    dataSetMoved(dataSet.CurrentRow());
}

void SharedRowLink::gridMoved(int row) {
    // Ignores invalid rows, closed data sets and rows already current; errors from SetCurrentRow
    // go through callGuarded.
    if (row < 0 || !m_dataSet.IsOpen() || row == m_dataSet.CurrentRow())
        return;
    callGuarded([this, row] { m_dataSet.SetCurrentRow(row); });
}

void SharedRowLink::dataSetMoved(int row) {
    const QAbstractItemModel* model = m_selection.model();
    // A row the model has not read yet, or a selection without a model, is ignored.
    if (row < 0 || !model || row >= model->rowCount()) {
        return;
    }
    const QModelIndex current = m_selection.currentIndex();
    if (current.isValid() && current.row() == row && m_selection.isRowSelected(row))
        return;
    // Keeps the column the grid was in, or the first column when none was current.
    const int column = current.isValid() ? current.column() : 0;
    m_selection.setCurrentIndex(model->index(row, column),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace history
