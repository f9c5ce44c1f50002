#pragma once

#include "widgets/DataSetNavigation.h"

namespace archive {
class ArchiveTable;
}

namespace app {

// An archive table as a data navigator sees it: the walk, bound editing and bookmarks.
class TableNavigation : public widgets::DataSetNavigation {
    Q_OBJECT
public:
    explicit TableNavigation(archive::ArchiveTable& table, QObject* parent = nullptr);

    bool isEditing() const override;

    // The main window's tables take new rows only through their own operations.
    void insert() override;
    void remove() override;
    void edit() override;
    void post() override;
    void cancel() override;
    void refresh() override;

    QVariant bookmark() const override;
    void gotoBookmark(const QVariant& bookmark) override;

private:
    archive::ArchiveTable& m_table;
};

} // namespace app
