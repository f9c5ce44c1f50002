/*
 * Builds the SQL text and parameters of the history search and runs it on an ArchiveQuery the
 * caller holds. It also deletes the query's current reading through a separate ArchiveTable and
 * then reopens the query. runSearch replaces the query's statement each time; deleteCurrentReading
 * keeps whatever statement and parameters the query already has.
 */
#include "history/HistoryQuery.h"

#include "archive/ArchiveQuery.h"
#include "archive/ArchiveTable.h"
#include "archive/StoreError.h"

#include <algorithm>

namespace history {

QString initialStatement() {
    return QStringLiteral("SELECT *  FROM \"WetterHist.Dat\" w\n"
                          "WHERE (w.datum >= :Dat1) AND (w.datum <=:Dat2) AND (w.ort like :Dat3)\n");
}

QString searchStatement() {
    return QStringLiteral("SELECT * FROM \"WetterHist.Dat\" w\n"
                          "WHERE (w.datum >= :Dat0) AND (w.datum <=:Dat1) AND (upper(w.Ort) like :Dat2)\n"
                          "ORDER BY w.DATUM");
}

QString placePattern(const QString& fragment) {
    QString upper = fragment;
    // Only ASCII a to z are raised and other letters pass unchanged, so "köln" becomes "%KöLN%".
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return QLatin1Char('%') + upper + QLatin1Char('%');
}

Period monthOf(const QDate& day) {
    // daysInMonth gives the last day, so any day of a leap-year February yields the 1st to the
    // 29th.
    return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
}

bool runSearch(archive::ArchiveQuery& query, const QDate& from, const QDate& to, const QString& fragment) {
    // Closing first lets the statement be replaced; the parameters are then set by position 0 to
    // 2, in the order the statement names them.
    query.Close();
    query.SetSQL(searchStatement());
    query.SetParam(0, from);
    query.SetParam(1, to);
    query.SetParam(2, placePattern(fragment));
    try {
        query.Open();
    } catch (...) {
        // A failing search shows an empty result and no message.
        return false;
    }
    return true;
}

void deleteCurrentReading(archive::ArchiveQuery& query, archive::ArchiveTable& wetterHist) {
    const int row = query.CurrentRow();
    if (row < 0)
        return;
    const QVariant key = query.KeyValue();
    if (!key.isValid()) {
        throw archive::StoreError(query.Name() +
                                  QStringLiteral(": Der Datensatz kann nicht gelöscht werden"));
    }
    // The query's statement ends before the archive is written to.
    query.FetchAll();
    // A reading another program deleted already is simply gone.
    if (wetterHist.Locate(query.KeyField(), key))
        wetterHist.Delete();
    // Reopens with the unchanged statement, then reads at least row + 1 rows so the old position
    // exists again if enough rows remain; min clamps to the new last row, so deleting row 5 of 6
    // leaves row 4 current.
    query.Open();
    query.ReadRows(row + 1);
    if (query.RecordCount() > 0)
        query.SetCurrentRow(std::min(row, query.RecordCount() - 1));
}

} // namespace history
