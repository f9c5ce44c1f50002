#pragma once

#include <QList>
#include <QObject>

class QAbstractItemView;
class QItemSelectionModel;
class QModelIndex;

namespace archive {
class DataSet;
}

namespace widgets {

// Keeps the current row of a data set and of the grids on a selection model the same, both
// ways, so that the row the user picks is the row the program works on: a click in a grid moves
// the data set; a move of the data set (navigator, search, a new result) moves the grids,
// highlights the row and scrolls it into view. A move that the data set refuses (a pending
// change it cannot store) shows in the error box, and the grids go back to the data set's row.
// The grids must show the data set's model (or a proxy that keeps its rows).
class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    // One grid with a selection model of its own.
    CurrentRowLink(QAbstractItemView* view, archive::DataSet& dataSet);
    // Grids sharing one selection model; views are those to scroll.
    CurrentRowLink(archive::DataSet& dataSet, QItemSelectionModel& selection, QList<QAbstractItemView*> views,
                   QObject* parent);

private:
    void followDataSet(int row);
    void followGrid(const QModelIndex& current);

    archive::DataSet& m_dataSet;
    QItemSelectionModel& m_selection;
    QList<QAbstractItemView*> m_views;
    bool m_placing = false;
};

} // namespace widgets
