#pragma once

#include <QDate>
#include <QString>

namespace archive {
class ArchiveQuery;
class ArchiveTable;
} // namespace archive

namespace history {

// The statement the history query holds from the window's creation until its first run.
QString initialStatement();
// The statement of every run: readings of a period whose place matches a pattern, by date.
QString searchStatement();

// The LIKE pattern for a place fragment: "%" + the fragment with a to z upper-cased + "%".
// Nothing is escaped: a "%" or "_" typed in acts as a wildcard.
QString placePattern(const QString& fragment);

// The first and the last day of the month of a day.
struct Period {
    QDate from;
    QDate to;
};
Period monthOf(const QDate& day);

// Runs the search: closes the query, gives it the search statement and its three parameters
// (both dates inclusive) and opens it. An error while opening is dropped: the query stays
// closed and the answer is false.
bool runSearch(archive::ArchiveQuery& query, const QDate& from, const QDate& to, const QString& fragment);

// Deletes the reading that is current in the query from the archive table, reads the result
// again with the same statement and parameters and keeps the position as near as it can.
// Throws StoreError, also when the result carries no key to delete by.
void deleteCurrentReading(archive::ArchiveQuery& query, archive::ArchiveTable& wetterHist);

} // namespace history
