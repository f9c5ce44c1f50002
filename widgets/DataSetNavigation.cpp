/*
 * Presents an archive data set to the navigator: the state queries read the data set directly, and
 * each move goes through callGuarded. The two connections turn row changes and model resets into
 * stateChanged(), which is how the navigator learns of them.
 */
#include "widgets/DataSetNavigation.h"

#include "archive/DataSet.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractItemModel>

namespace widgets {

DataSetNavigation::DataSetNavigation(archive::DataSet& dataSet, QObject* parent)
    : NavigableDataSet(parent), m_dataSet(dataSet) {
    // A move to another row changes the position the navigator shows.
    connect(&dataSet, &archive::DataSet::currentRowChanged, this, &NavigableDataSet::stateChanged);
    // A reload can change the count while the current row keeps its number.
    connect(dataSet.model(), &QAbstractItemModel::modelReset, this, &NavigableDataSet::stateChanged);
}

bool DataSetNavigation::isActive() const {
    return m_dataSet.IsOpen();
}

int DataSetNavigation::recordCount() const {
    return m_dataSet.RecordCount();
}

int DataSetNavigation::recordIndex() const {
    return m_dataSet.CurrentRow();
}

void DataSetNavigation::first() {
    // If the store refuses the move, callGuarded shows the error and returns, so the caller sees
    // no exception.
    callGuarded([this] { m_dataSet.First(); });
}

void DataSetNavigation::prior() {
    callGuarded([this] { m_dataSet.Prior(); });
}

void DataSetNavigation::next() {
    callGuarded([this] { m_dataSet.Next(); });
}

void DataSetNavigation::last() {
    callGuarded([this] { m_dataSet.Last(); });
}

} // namespace widgets
