#pragma once

#include <QObject>

class QItemSelectionModel;

namespace archive {
class DataSet;
}

namespace history {

// Keeps the current row of a data set and of the grids on a selection model the same, in
// both directions: a click in a grid moves the data set, a move of the data set (navigator,
// search, a new result) moves the grids and highlights the row.
class SharedRowLink : public QObject {
    Q_OBJECT

public:
    SharedRowLink(archive::DataSet& dataSet, QItemSelectionModel& selection, QObject* parent = nullptr);

private:
    void gridMoved(int row);
    void dataSetMoved(int row);

    archive::DataSet& m_dataSet;
    QItemSelectionModel& m_selection;
};

} // namespace history
