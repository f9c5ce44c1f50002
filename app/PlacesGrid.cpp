#include "app/PlacesGrid.h"

#include "archive/ArchiveTable.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ColumnListModel.h"
#include "widgets/CurrentRowLink.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace app {

namespace {

// Width of a grid column that holds this many characters, and never narrower than its title.
int columnWidth(const QTableView* grid, int characters, const QString& title) {
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    const int content = grid->fontMetrics().averageCharWidth() * characters;
    const int titled = grid->horizontalHeader()->fontMetrics().horizontalAdvance(title);
    return qMax(content, titled) + margin;
}

} // namespace

void bindPlacesGrid(QTableView* grid, archive::ArchiveTable& orte, const QString& placeField,
                    const QString& pollField) {
    auto* columns = new widgets::ColumnListModel(grid);
    columns->setColumns(
        {{placeField, QStringLiteral("Orte"), 30}, {pollField, QStringLiteral("Liste ?"), 5}});
    columns->setSourceModel(orte.model());
    grid->setModel(columns);
    grid->setItemDelegateForColumn(columns->columnOfField(pollField), new widgets::CheckBoxDelegate(grid));
    for (int column = 0; column < columns->columnCount(); ++column) {
        const widgets::GridColumn& shown = columns->columns().at(column);
        grid->setColumnWidth(column, columnWidth(grid, shown.widthChars, shown.title));
    }
    new widgets::CurrentRowLink(grid, orte);
}

} // namespace app
