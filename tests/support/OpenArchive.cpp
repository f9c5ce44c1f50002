/*
 * Creates an archive in a temporary program folder and optionally changes it through a raw
 * connection. It then opens the archive as the program does and aborts the run on any message from
 * that opening. storedReadings and addPlaces work past the program's tables with short-lived raw
 * connections. addPlaces refreshes the Orte table afterwards so the open table sees the new rows.
 */
#include "tests/support/OpenArchive.h"

const QStringList& readingColumns() {
    static const QStringList columns = {QStringLiteral("Datum"),        QStringLiteral("Uhrzeit"),
                                        QStringLiteral("Ort"),          QStringLiteral("Beschreibung"),
                                        QStringLiteral("Temperatur"),   QStringLiteral("Druck"),
                                        QStringLiteral("Wind"),         QStringLiteral("Windrichtung"),
                                        QStringLiteral("Niederschlag"), QStringLiteral("LuftFeuchtigkeit"),
                                        QStringLiteral("Bewoelkung")};
    return columns;
}

// m_folder is declared before m_database, so the archive file already exists when the prepare
// statements run.
OpenArchive::OpenArchive(const QStringList& prepare) {
    if (!prepare.isEmpty()) {
        // The raw connection lives only in this block and is closed before OpenTables opens the
        // file.
        RawArchive raw(m_folder.databaseFile());
        for (const QString& statement : prepare) {
            // A failing statement only logs a warning; the archive is opened regardless.
            raw.exec(statement);
        }
    }
    const QStringList messages = m_database.OpenTables(m_folder.programFile());
    if (!messages.isEmpty()) {
        qFatal("%s", qPrintable(messages.join(QLatin1Char('\n'))));
    }
}

QList<QStringList> OpenArchive::storedReadings() const {
    RawArchive raw(databaseFile());
    QStringList quoted;
    for (const QString& column : readingColumns()) {
        // In SQLite a NULL makes the whole || concatenation NULL, so each column is replaced by
        // the marker text first.
        quoted << QStringLiteral("ifnull(%1, '(null)')").arg(column);
    }
    QList<QStringList> rows;
    const QStringList lines = raw.column(QStringLiteral("SELECT %1 FROM WetterHist ORDER BY WetterHistID")
                                             .arg(quoted.join(QStringLiteral(" || '|' || "))));
    for (const QString& line : lines) {
        rows << line.split(QLatin1Char('|'));
    }
    return rows;
}

void OpenArchive::addPlaces(const QList<std::pair<QString, QVariant>>& places) {
    RawArchive raw(databaseFile());
    for (const auto& [place, polled] : places) {
        // An invalid QVariant stores NULL; otherwise toBool chooses the flag, so QVariant(true)
        // gives 1 and QVariant(false) gives 0.
        const QString flag =
            polled.isValid() ? QString::number(polled.toBool() ? 1 : 0) : QStringLiteral("NULL");
        raw.exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('%1', %2)").arg(place, flag));
    }
    orte().Refresh();
}
