#pragma once

#include "DataNavigator.h"

#include <functional>

namespace archive {
class ArchiveQuery;
}

namespace history {

// The history query as a navigator sees it: moving through the result, and a delete that the
// window supplies. Errors end the action in the standard error box, never in the navigator.
class QueryNavigation : public NavigableDataSet {
    Q_OBJECT

public:
    QueryNavigation(archive::ArchiveQuery& query, std::function<void()> removeCurrent,
                    QObject* parent = nullptr);

    bool isActive() const override;
    int recordCount() const override;
    bool recordCountKnown() const override;
    int recordIndex() const override;
    bool isEditing() const override { return false; }

    void first() override;
    void prior() override;
    void next() override;
    void last() override;

    // The result is read-only: no inserting or editing.
    void insert() override {}
    void edit() override {}
    void post() override {}
    void cancel() override {}
    void remove() override;
    void refresh() override;

private:
    archive::ArchiveQuery& m_query;
    std::function<void()> m_removeCurrent;
};

} // namespace history
