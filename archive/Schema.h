#pragma once

#include "archive/FieldDef.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace archive {

// The archive file relative to the program folder.
inline constexpr char kDataFolder[] = "Daten";
inline constexpr char kDatabaseFileName[] = "WetterDB.sqlite";

// AppPath (with its trailing separator) + "Daten/WetterDB.sqlite".
QString archiveFilePath(const QString& appPath);

// The schema version this build writes and reads.
int latestSchemaVersion();

// Every statement that builds a new archive, in order, ending with the one that stores the
// schema version: what createArchiveFile runs, as text for people and other tools.
QStringList schemaStatements();

// The version stored in the file (PRAGMA user_version); 0 for a new, empty file.
int schemaVersion(QSqlDatabase& db);

// Brings the file up to latestSchemaVersion() one version at a time, each step in its own
// transaction, so an interrupted upgrade leaves the previous version whole. Throws StoreError.
void upgradeSchema(QSqlDatabase& db);

// Creates the archive file, and its folder when needed, from the schema, but only when the
// file is missing: an existing file is neither opened nor changed. The file is built under a
// temporary name in the same folder and then put in place, so an interrupted run leaves no
// half-made archive. Returns true when it created the file. Throws StoreError.
bool createArchiveFile(const QString& filePath);

// Creates appPath + "Daten/WetterDB.sqlite" as above; returns the file's path.
QString createArchive(const QString& appPath);

// The fields each table view declares, in the tables' declared order.
QList<FieldDef> orteFields();
QList<FieldDef> wetterHistFields();
QList<FieldDef> setupFields();

// The eleven fields the history query declares: all of WetterHist but WetterHistID.
QList<FieldDef> wetterQFields();

} // namespace archive
