#include "TableNavigation.h"

#include "ArchiveTable.h"
#include "GuardedHandler.h"
#include "common/UserError.h"

#include <QAbstractItemModel>

TableNavigation::TableNavigation(archive::ArchiveTable& table, QObject* parent)
    : DataSetNavigation(table, parent), m_table(table) {
    connect(&m_table, &archive::ArchiveTable::stateChanged, this, &NavigableDataSet::stateChanged);
    connect(m_table.model(), &QAbstractItemModel::rowsRemoved, this, &NavigableDataSet::stateChanged);
}

bool TableNavigation::isEditing() const {
    return m_table.State() == archive::TableState::Edit;
}

void TableNavigation::insert() {
    callGuarded([this] {
        throw common::UserError(m_table.Name() + QStringLiteral(": Einfügen ist hier nicht möglich"));
    });
}

void TableNavigation::remove() {
    callGuarded([this] { m_table.Delete(); });
}

void TableNavigation::edit() {
    callGuarded([this] { m_table.Edit(); });
}

void TableNavigation::post() {
    callGuarded([this] { m_table.Post(); });
}

void TableNavigation::cancel() {
    callGuarded([this] { m_table.Cancel(); });
}

void TableNavigation::refresh() {
    callGuarded([this] { m_table.Refresh(); });
}

QVariant TableNavigation::bookmark() const {
    return m_table.Bookmark();
}

void TableNavigation::gotoBookmark(const QVariant& bookmark) {
    callGuarded([this, &bookmark] { m_table.GotoBookmark(bookmark); });
}
