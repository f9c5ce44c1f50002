#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemView;
class QTreeWidget;
class QTreeWidgetItem;

// Helpers for lists in report form (QTreeWidget used as a flat multi-column list).

// The selected row keeps its colours when the view loses the focus.
void keepSelectionVisible(QAbstractItemView* view);

// Column widths, no clickable titles, a selection that stays visible without focus, and cells
// too narrow for their text showing it whole as a tooltip.
void setUpReportList(QTreeWidget* list, const QList<int>& columnWidths);

// Appends a row whose cells are aligned like their column titles.
QTreeWidgetItem* appendReportRow(QTreeWidget* list, const QStringList& texts);
