/*
 * Wires the Orte table to the places window. The grid gets a column model that shows two of the
 * table's fields, a check box for the poll mark, column widths derived from character counts, and
 * a row link to the table. The navigator gets its button hints and a data set over the table.
 */
#include "app/PlacesGrid.h"

#include "app/TableNavigation.h"
#include "archive/ArchiveTable.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ColumnListModel.h"
#include "widgets/CurrentRowLink.h"
#include "widgets/DataNavigator.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace app {

namespace {

// Width of a grid column that holds this many characters, and never narrower than its title.
int columnWidth(const QTableView* grid, int characters, const QString& title) {
    // Room for the header's margin on both sides plus a few pixels.
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    const int content = grid->fontMetrics().averageCharWidth() * characters;
    const int titled = grid->horizontalHeader()->fontMetrics().horizontalAdvance(title);
    // For example, 5 characters of average width 7 give 35, but a title 50 pixels wide wins, so
    // the column is 50 plus the margin.
    return qMax(content, titled) + margin;
}

} // namespace

void bindPlacesGrid(QTableView* grid, archive::ArchiveTable& orte, const QString& placeField,
                    const QString& pollField) {
    // Parented to the grid, as the delegate is, so both are deleted with it.
    auto* columns = new widgets::ColumnListModel(grid);
    columns->setColumns(
        {{placeField, QStringLiteral("Orte"), 30}, {pollField, QStringLiteral("Liste ?"), 5}});
    columns->setSourceModel(orte.model());
    grid->setModel(columns);
    // The check box goes on whichever column shows pollField, found by field name rather than by
    // an assumed position.
    grid->setItemDelegateForColumn(columns->columnOfField(pollField), new widgets::CheckBoxDelegate(grid));
    for (int column = 0; column < columns->columnCount(); ++column) {
        const widgets::GridColumn& shown = columns->columns().at(column);
        grid->setColumnWidth(column, columnWidth(grid, shown.widthChars, shown.title));
    }
    new widgets::CurrentRowLink(grid, orte);
}

void bindPlacesNavigator(widgets::DataNavigator* nav, archive::ArchiveTable& orte, QObject* owner) {
    nav->setHint(widgets::DataNavigator::First, QStringLiteral("Gehe zum ersten Datensatz."));
    nav->setHint(widgets::DataNavigator::Prior, QStringLiteral("Gehe zum vorherigen Datensatz."));
    nav->setHint(widgets::DataNavigator::Next, QStringLiteral("Gehe zum nächsten Datensatz."));
    nav->setHint(widgets::DataNavigator::Last, QStringLiteral("Gehe zum letzten Datensatz."));
    nav->setHint(widgets::DataNavigator::Delete, QStringLiteral("Aktuellen Datensatz löschen."));
    nav->setHint(widgets::DataNavigator::Edit, QStringLiteral("Aktuellen Datensatz bearbeiten."));
    nav->setHint(widgets::DataNavigator::Post, QStringLiteral("Änderuen speichern."));
    nav->setHint(widgets::DataNavigator::Cancel, QStringLiteral("Bearbeitung abbrechen"));
    nav->setHint(widgets::DataNavigator::Refresh, QStringLiteral("Datensätze neu abrufen."));
    // Each bookmark button is described by what it does.
    nav->setHint(widgets::DataNavigator::SaveBookmark,
                 QStringLiteral("Lesezeichen auf aktuellem Datensatz setzen."));
    nav->setHint(widgets::DataNavigator::GotoBookmark,
                 QStringLiteral("Zum Datensatz mit Lesezeichen gehen."));
    // The new TableNavigation is owned by owner, not by the navigator.
    nav->setDataSet(new TableNavigation(orte, owner));
}

} // namespace app
