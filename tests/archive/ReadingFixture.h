#pragma once

// An opened archive in a temporary program folder, and the archived rows read back raw.
#include "ArchiveDatabase.h"
#include "ArchiveFixture.h"

#include <QStringList>

// The WetterHist fields an archived reading fills, in the order the rows are compared.
inline const QStringList& readingColumns() {
    static const QStringList columns = {QStringLiteral("Datum"),        QStringLiteral("Uhrzeit"),
                                        QStringLiteral("Ort"),          QStringLiteral("Beschreibung"),
                                        QStringLiteral("Temperatur"),   QStringLiteral("Druck"),
                                        QStringLiteral("Wind"),         QStringLiteral("Windrichtung"),
                                        QStringLiteral("Niederschlag"), QStringLiteral("LuftFeuchtigkeit"),
                                        QStringLiteral("Bewoelkung")};
    return columns;
}

class OpenArchive {
public:
    OpenArchive() {
        const QStringList messages = m_database.OpenTables(m_folder.programFile());
        if (!messages.isEmpty()) {
            qFatal("%s", qPrintable(messages.join(QLatin1Char('\n'))));
        }
    }

    archive::ArchiveDatabase& database() { return m_database; }
    archive::ArchiveTable& orte() { return m_database.OrteTable(); }
    archive::ArchiveTable& wetterHist() { return m_database.WetterHistTable(); }
    QString databaseFile() const { return m_folder.databaseFile(); }
    QString programFile() const { return m_folder.programFile(); }

    // Every WetterHist row as stored, its reading fields in readingColumns() order, by key;
    // an empty field reads "(null)".
    QList<QStringList> storedReadings() const {
        RawArchive raw(databaseFile());
        QStringList quoted;
        for (const QString& column : readingColumns()) {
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

    // Orte rows to poll: the place text and its IsAbfrage as stored (NULL, 0 or 1).
    void addPlaces(const QList<std::pair<QString, QVariant>>& places) {
        RawArchive raw(databaseFile());
        for (const auto& [place, polled] : places) {
            const QString flag =
                polled.isValid() ? QString::number(polled.toBool() ? 1 : 0) : QStringLiteral("NULL");
            raw.exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('%1', %2)").arg(place, flag));
        }
        orte().Refresh();
    }

private:
    ProgramFolder m_folder;
    archive::ArchiveDatabase m_database;
};
