#pragma once

#include "widgets/ColumnListModel.h"

#include <QList>

class QItemSelectionModel;
class QTableView;

namespace widgets {
class GridCellDelegate;
class TitleButtonHeader;
} // namespace widgets

namespace history {

// The eleven columns of both history grids, in their order.
const QList<widgets::GridColumn>& historyColumns();

// What setUpHistoryGrid gives a grid; the window hooks its handlers into these.
struct HistoryGridParts {
    widgets::TitleButtonHeader* header = nullptr;
    widgets::GridCellDelegate* delegate = nullptr;
};

// Gives a grid the settings both history grids share: read-only rows over the shared columns
// and current row, a row indicator, lines, resizable columns sized in characters (and never
// narrower than their titles), one-line cells, alternating row colours, a navy current row
// and two-line titles that act as buttons.
HistoryGridParts setUpHistoryGrid(QTableView& grid, widgets::ColumnListModel& columns,
                                  QItemSelectionModel& selection);

// Narrows the widest columns of a set-up grid until all of them show side by side at its size.
void fitColumnsToView(QTableView& grid);

} // namespace history
