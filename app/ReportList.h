#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemView;
class QString;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

// Helpers for lists in report form (QTreeWidget used as a flat multi-column list).

namespace app {

// The selected row keeps its colours when the view loses the focus.
void keepSelectionVisible(QAbstractItemView* view);

// Column widths, no clickable titles, a selection that stays visible without focus, and cells
// too narrow for their text showing it whole as a tooltip.
void setUpReportList(QTreeWidget* list, const QList<int>& columnWidths);

// Width of a grid column that holds this many characters, and never narrower than its title.
int columnWidth(const QTableView* grid, int characters, const QString& title);

// Appends a row whose cells are aligned like their column titles.
QTreeWidgetItem* appendReportRow(QTreeWidget* list, const QStringList& texts);

} // namespace app
