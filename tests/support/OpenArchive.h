#pragma once

// An opened archive in a temporary program folder, and the archived rows read back raw.
#include "archive/ArchiveDatabase.h"
#include "tests/support/ArchiveFixture.h"

#include <QStringList>

// The WetterHist fields an archived reading fills, in the order the rows are compared.
const QStringList& readingColumns();

class OpenArchive {
public:
    // Statements run on the new archive before it is opened as the program opens it.
    explicit OpenArchive(const QStringList& prepare = {});

    archive::ArchiveDatabase& database() { return m_database; }
    archive::ArchiveTable& orte() { return m_database.OrteTable(); }
    archive::ArchiveTable& wetterHist() { return m_database.WetterHistTable(); }
    QString databaseFile() const { return m_folder.databaseFile(); }
    QString programFile() const { return m_folder.programFile(); }

    // Every WetterHist row as stored, its reading fields in readingColumns() order, by key;
    // an empty field reads "(null)".
    QList<QStringList> storedReadings() const;

    // Orte rows to poll: the place text and its IsAbfrage as stored (NULL, 0 or 1).
    void addPlaces(const QList<std::pair<QString, QVariant>>& places);

private:
    ProgramFolder m_folder;
    archive::ArchiveDatabase m_database;
};
