#pragma once

#include "widgets/DataSetNavigation.h"

#include <functional>

namespace archive {
class ArchiveQuery;
}

namespace history {

// The history query as a navigator sees it: a result read in chunks, and a delete that the
// window supplies.
class QueryNavigation : public widgets::DataSetNavigation {
    Q_OBJECT

public:
    QueryNavigation(archive::ArchiveQuery& query, std::function<void()> removeCurrent,
                    QObject* parent = nullptr);

    bool recordCountKnown() const override;
    bool isEditing() const override { return false; }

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
