#pragma once

class QString;
class QTableView;

namespace archive {
class ArchiveTable;
}

namespace app {

// Shows the place and poll-mark fields of Orte in the places grid, titled "Orte" and "Liste ?",
// the mark as a check box, and keeps the grid's current row that of the table.
void bindPlacesGrid(QTableView* grid, archive::ArchiveTable& orte, const QString& placeField,
                    const QString& pollField);

} // namespace app
