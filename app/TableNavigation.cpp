#include "TableNavigation.h"

#include "ArchiveTable.h"
#include "GuardedHandler.h"

#include <QAbstractItemModel>

#include <stdexcept>

TableNavigation::TableNavigation(archive::ArchiveTable& table, QObject* parent)
    : NavigableDataSet(parent), m_table(table) {
    connect(&m_table, &archive::DataSet::currentRowChanged, this, &NavigableDataSet::stateChanged);
    connect(&m_table, &archive::ArchiveTable::stateChanged, this, &NavigableDataSet::stateChanged);
    // A reload can change the count while the current row keeps its number.
    connect(m_table.model(), &QAbstractItemModel::modelReset, this, &NavigableDataSet::stateChanged);
    connect(m_table.model(), &QAbstractItemModel::rowsRemoved, this, &NavigableDataSet::stateChanged);
}

bool TableNavigation::isActive() const {
    return m_table.IsOpen();
}

int TableNavigation::recordCount() const {
    return m_table.RecordCount();
}

int TableNavigation::recordIndex() const {
    return m_table.CurrentRow();
}

bool TableNavigation::isEditing() const {
    return m_table.State() == archive::TableState::Edit;
}

void TableNavigation::first() {
    callGuarded([this] { m_table.First(); });
}

void TableNavigation::prior() {
    callGuarded([this] { m_table.Prior(); });
}

void TableNavigation::next() {
    callGuarded([this] { m_table.Next(); });
}

void TableNavigation::last() {
    callGuarded([this] { m_table.Last(); });
}

void TableNavigation::insert() {
    callGuarded([this] {
        throw std::runtime_error(
            (m_table.Name() + QStringLiteral(": Einfügen ist hier nicht möglich")).toStdString());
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
