/*
 * Adapts an ArchiveQuery to the navigator: the record count counts as known only once all rows are
 * read, and the state is reported again as rows arrive. Removal goes to the window's callback, and
 * refresh reopens the query.
 */
#include "history/QueryNavigation.h"

#include "archive/ArchiveQuery.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractItemModel>

namespace history {

QueryNavigation::QueryNavigation(archive::ArchiveQuery& query, std::function<void()> removeCurrent,
                                 QObject* parent)
    : widgets::DataSetNavigation(query, parent), m_query(query), m_removeCurrent(std::move(removeCurrent)) {
    // Each newly read chunk of rows and the end of reading can change what the navigator enables.
    connect(query.model(), &QAbstractItemModel::rowsInserted, this, &widgets::NavigableDataSet::stateChanged);
    connect(&query, &archive::ArchiveQuery::allRowsRead, this, &widgets::NavigableDataSet::stateChanged);
}

bool QueryNavigation::recordCountKnown() const {
    return m_query.AllRowsRead();
}

void QueryNavigation::remove() {
    if (m_removeCurrent)
        widgets::callGuarded(m_removeCurrent);
}

void QueryNavigation::refresh() {
    widgets::callGuarded([this] { m_query.Open(); });
}

} // namespace history
