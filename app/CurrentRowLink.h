#pragma once

#include <QObject>

class QAbstractItemView;
class QModelIndex;

namespace archive {
class DataSet;
}

// Keeps a grid's current row and a data set's current row the same, both ways, so that the
// row the user picks is the row the program works on. A move that the data set refuses (a
// pending change it cannot store) shows in the error box, and the grid goes back to the data
// set's row. The grid must show the data set's model (or a proxy that keeps its rows).
class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    CurrentRowLink(QAbstractItemView* view, archive::DataSet& dataSet);

private:
    void followDataSet(int row);
    void followView(const QModelIndex& current);

    QAbstractItemView* m_view;
    archive::DataSet& m_dataSet;
    bool m_placing = false;
};
