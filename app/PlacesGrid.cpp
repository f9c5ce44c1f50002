#include "PlacesGrid.h"

#include "ArchiveTable.h"
#include "CheckBoxDelegate.h"
#include "ColumnTitleProxy.h"
#include "CurrentRowLink.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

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
    auto* titles = new ColumnTitleProxy(grid);
    titles->setSourceModel(orte.model());
    const int placeColumn = orte.FieldIndex(placeField);
    const int pollColumn = orte.FieldIndex(pollField);
    titles->setTitle(placeColumn, QStringLiteral("Orte"));
    titles->setTitle(pollColumn, QStringLiteral("Liste ?"));
    grid->setModel(titles);
    for (int column = 0; column < titles->columnCount(); ++column) {
        grid->setColumnHidden(column, column != placeColumn && column != pollColumn);
    }
    grid->setItemDelegateForColumn(pollColumn, new CheckBoxDelegate(grid));
    grid->setColumnWidth(placeColumn, columnWidth(grid, 30, QStringLiteral("Orte")));
    grid->setColumnWidth(pollColumn, columnWidth(grid, 5, QStringLiteral("Liste ?")));
    new CurrentRowLink(grid, orte);
}
