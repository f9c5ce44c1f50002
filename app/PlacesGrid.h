#pragma once

class QObject;
class QString;
class QTableView;

namespace archive {
class ArchiveTable;
}

namespace widgets {
class DataNavigator;
}

namespace app {

// The places navigator's hints, and Orte as the data set it walks; owner keeps that data set (it
// must outlive the navigator).
void bindPlacesNavigator(widgets::DataNavigator* nav, archive::ArchiveTable& orte, QObject* owner);

// Shows the place and poll-mark fields of Orte in the places grid, titled "Orte" and "Liste ?",
// the mark as a check box, and keeps the grid's current row that of the table.
void bindPlacesGrid(QTableView* grid, archive::ArchiveTable& orte, const QString& placeField,
                    const QString& pollField);

} // namespace app
