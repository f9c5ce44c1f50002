#pragma once

#include "DataNavigator.h"

namespace archive {
class ArchiveTable;
}

// An archive table as a data navigator sees it. Every action runs guarded: an error of the
// store (a row it refuses, a closed table) shows in the error box and the navigator goes on.
class TableNavigation : public NavigableDataSet {
    Q_OBJECT
public:
    explicit TableNavigation(archive::ArchiveTable& table, QObject* parent = nullptr);

    bool isActive() const override;
    int recordCount() const override;
    int recordIndex() const override;
    bool isEditing() const override;

    void first() override;
    void prior() override;
    void next() override;
    void last() override;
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
