#pragma once

#include <QString>

class QAbstractItemModel;
class QDate;
class QIODevice;
class QVariant;

namespace history {

// The name an export of a period is offered under: "Wetterhistorie_<von>_<bis>.csv".
QString exportFileName(const QDate& from, const QDate& to);

// Writes the rows of a grid's model as a CSV file that a German spreadsheet opens by
// double-click: UTF-8 with byte order mark, ";" between fields, CRLF line ends, a header
// line of the column titles, and every value as the grid shows it.
class CsvExport {
public:
    // One field as it goes into the file: quoted when it holds ";", a quote or a line break,
    // and with a leading apostrophe when a spreadsheet would run it as a formula.
    static QString field(const QString& text);
    // A column title without the "~" that splits it into two lines in the grid.
    static QString title(const QString& gridTitle);
    // A cell's value as the grid shows it: dates and times in the program's formats.
    static QString cellText(const QVariant& value);

    // Writes the header and all rows of the model, fetching any rows it has not read yet.
    // Returns false when the device refuses to take them.
    static bool write(QIODevice& device, QAbstractItemModel& model);

    // Writes the model to a file in one step: the file appears or is replaced only when all
    // of it is written. Returns an empty text on success, otherwise the reason in German.
    static QString save(const QString& fileName, QAbstractItemModel& model);
};

} // namespace history
