/*
 * Dumps every row of the Orte, WetterHist and Setup tables as one text line each, so that two
 * snapshots can be compared as string lists. rowsLostOrChanged keeps the rows of the first
 * snapshot that are absent from the second.
 */
#include "tests/support/ArchiveRows.h"

QStringList everyRow(const QString& file) {
    RawArchive raw(file);
    QStringList rows;
    for (const QString& table :
         {QStringLiteral("Orte"), QStringLiteral("WetterHist"), QStringLiteral("Setup")}) {
        QStringList values{QStringLiteral("'%1'").arg(table), QStringLiteral("rowid")};
        for (const QString& column :
             raw.column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))) {
            values << QStringLiteral("quote(%1)").arg(archive::quoteIdentifier(column));
        }
        rows += raw.column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                               .arg(values.join(QStringLiteral(" || '|' || ")), table));
    }
    return rows;
}

QStringList rowsLostOrChanged(const QStringList& before, const QStringList& after) {
    QStringList lost;
    for (const QString& row : before) {
        // A row whose values changed no longer matches its text, so it counts as lost; rows that
        // exist only in after are ignored.
        if (!after.contains(row)) {
            lost << row;
        }
    }
    return lost;
}
