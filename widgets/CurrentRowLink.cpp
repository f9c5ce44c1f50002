/*
 * Links a data set's current row and a selection model's current row both ways. followDataSet
 * moves the selection to the data set's row, and followGrid asks the data set to move to the
 * grid's row. m_placing marks the link's own selection moves, so the signal they raise is not sent
 * back to the data set. The constructor calls followDataSet once so the grids start on the data
 * set's row.
 */
#include "widgets/CurrentRowLink.h"

#include "archive/DataSet.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace widgets {

CurrentRowLink::CurrentRowLink(QAbstractItemView* view, archive::DataSet& dataSet)
    : CurrentRowLink(dataSet, *view->selectionModel(), {view}, view) {}

CurrentRowLink::CurrentRowLink(archive::DataSet& dataSet, QItemSelectionModel& selection,
                               QList<QAbstractItemView*> views, QObject* parent)
    : QObject(parent), m_dataSet(dataSet), m_selection(selection), m_views(std::move(views)) {
    connect(&m_dataSet, &archive::DataSet::currentRowChanged, this, &CurrentRowLink::followDataSet);
    connect(&m_selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followGrid(current); });
    followDataSet(m_dataSet.CurrentRow());
}

void CurrentRowLink::followDataSet(int row) {
    const QAbstractItemModel* model = m_selection.model();
    if (!model) {
        return;
    }
    m_placing = true;
    if (row < 0 || row >= model->rowCount()) {
        m_selection.clear();
    } else {
        const QModelIndex current = m_selection.currentIndex();
        // The selection changes only when it is not already on that row. A repeated call therefore
        // keeps the user's column and raises no extra signals.
        if (!current.isValid() || current.row() != row || !m_selection.isRowSelected(row)) {
            const QModelIndex target = model->index(row, qMax(0, current.column()));
            m_selection.setCurrentIndex(target,
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        for (QAbstractItemView* view : m_views) {
            view->scrollTo(m_selection.currentIndex());
        }
    }
    m_placing = false;
}

void CurrentRowLink::followGrid(const QModelIndex& current) {
    if (m_placing || !current.isValid() || !m_dataSet.IsOpen() || current.row() == m_dataSet.CurrentRow()) {
        return;
    }
    // If the data set ends on another row than the clicked one, the grids are put back on the data
    // set's row.
    callGuarded([this, row = current.row()] { m_dataSet.SetCurrentRow(row); });
    if (m_dataSet.CurrentRow() != current.row()) {
        followDataSet(m_dataSet.CurrentRow());
    }
}

} // namespace widgets
