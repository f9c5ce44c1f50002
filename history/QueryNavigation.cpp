#include "QueryNavigation.h"

#include "ArchiveQuery.h"
#include "GuardedHandler.h"

#include <QAbstractItemModel>

namespace history {

QueryNavigation::QueryNavigation(archive::ArchiveQuery& query, std::function<void()> removeCurrent,
                                 QObject* parent)
    : NavigableDataSet(parent), m_query(query), m_removeCurrent(std::move(removeCurrent)) {
    connect(&query, &archive::DataSet::currentRowChanged, this, &NavigableDataSet::stateChanged);
    connect(query.model(), &QAbstractItemModel::modelReset, this, &NavigableDataSet::stateChanged);
    connect(query.model(), &QAbstractItemModel::rowsInserted, this, &NavigableDataSet::stateChanged);
    connect(&query, &archive::ArchiveQuery::allRowsRead, this, &NavigableDataSet::stateChanged);
}

bool QueryNavigation::isActive() const {
    return m_query.IsOpen();
}

int QueryNavigation::recordCount() const {
    return m_query.RecordCount();
}

bool QueryNavigation::recordCountKnown() const {
    return m_query.AllRowsRead();
}

int QueryNavigation::recordIndex() const {
    return m_query.CurrentRow();
}

void QueryNavigation::first() {
    callGuarded([this] { m_query.First(); });
}

void QueryNavigation::prior() {
    callGuarded([this] { m_query.Prior(); });
}

void QueryNavigation::next() {
    callGuarded([this] { m_query.Next(); });
}

void QueryNavigation::last() {
    callGuarded([this] { m_query.Last(); });
}

void QueryNavigation::remove() {
    if (m_removeCurrent)
        callGuarded(m_removeCurrent);
}

void QueryNavigation::refresh() {
    callGuarded([this] { m_query.Open(); });
}

} // namespace history
