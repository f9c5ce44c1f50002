/*
 * Mirrors a data set's current row into a view's selection, and the view's current row back into
 * the data set. m_placing marks the moves this code makes itself, so the view's echo of them is
 * not sent back.
 */
#include "CurrentRowLink.h"

#include "DataSet.h"
#include "GuardedHandler.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

CurrentRowLink::CurrentRowLink(QAbstractItemView* view, archive::DataSet& dataSet)
    : QObject(view), m_view(view), m_dataSet(dataSet) {
    connect(&m_dataSet, &archive::DataSet::currentRowChanged, this, &CurrentRowLink::followDataSet);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followView(current); });
    // Puts the grid on the data set's row at once, before any change signal arrives.
    followDataSet(m_dataSet.CurrentRow());
}

void CurrentRowLink::followDataSet(int row) {
    QItemSelectionModel* selection = m_view->selectionModel();
    const QAbstractItemModel* model = m_view->model();
    if (!selection || !model) {
        return;
    }
    m_placing = true;
    if (row < 0 || row >= model->rowCount()) {
        selection->clear();
    } else {
        // Keeps the column the user was in; with no current index the column is -1, so column 0 is
        // used.
        const int column = qMax(0, selection->currentIndex().column());
        const QModelIndex target = model->index(row, column);
        selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(target);
    }
    m_placing = false;
}

void CurrentRowLink::followView(const QModelIndex& current) {
    if (m_placing || !current.isValid() || current.row() == m_dataSet.CurrentRow()) {
        return;
    }
    callGuarded([this, row = current.row()] { m_dataSet.SetCurrentRow(row); });
    // The data set refused the move or went to another row, so the grid is put back on the data
    // set's row.
    if (m_dataSet.CurrentRow() != current.row()) {
        followDataSet(m_dataSet.CurrentRow());
    }
}
