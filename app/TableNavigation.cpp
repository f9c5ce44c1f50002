/*
 * Adapts an archive table to the data navigator's interface. Each command is forwarded to the
 * table's own operation and run through callGuarded. The table's stateChanged signal, and any rows
 * its model removes, are relayed as this data set's stateChanged, so listeners hear about both.
 */
#include "app/TableNavigation.h"

#include "archive/ArchiveTable.h"
#include "common/UserError.h"
#include "widgets/GuardedHandler.h"

#include <QAbstractItemModel>

namespace app {

TableNavigation::TableNavigation(archive::ArchiveTable& table, QObject* parent)
    : widgets::DataSetNavigation(table, parent), m_table(table) {
    connect(&m_table, &archive::ArchiveTable::stateChanged, this, &widgets::NavigableDataSet::stateChanged);
    // Removed rows are relayed as well, so a deletion that the model reports still reaches
    // listeners of stateChanged.
    connect(m_table.model(), &QAbstractItemModel::rowsRemoved, this,
            &widgets::NavigableDataSet::stateChanged);
}

bool TableNavigation::isEditing() const {
    return m_table.State() == archive::TableState::Edit;
}

void TableNavigation::insert() {
    widgets::callGuarded([this] {
        // Inserting always fails, with a UserError naming the table. It is thrown inside
        // callGuarded, so it is handled like any failing table operation.
        throw common::UserError(m_table.Name() + QStringLiteral(": Einfügen ist hier nicht möglich"));
    });
}

void TableNavigation::remove() {
    widgets::callGuarded([this] { m_table.Delete(); });
}

void TableNavigation::edit() {
    widgets::callGuarded([this] { m_table.Edit(); });
}

void TableNavigation::post() {
    widgets::callGuarded([this] { m_table.Post(); });
}

void TableNavigation::cancel() {
    widgets::callGuarded([this] { m_table.Cancel(); });
}

void TableNavigation::refresh() {
    widgets::callGuarded([this] { m_table.Refresh(); });
}

QVariant TableNavigation::bookmark() const {
    return m_table.Bookmark();
}

void TableNavigation::gotoBookmark(const QVariant& bookmark) {
    widgets::callGuarded([this, &bookmark] { m_table.GotoBookmark(bookmark); });
}

} // namespace app
