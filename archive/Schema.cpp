/*
 * Builds new archive files and brings existing ones up to the current schema version, which is
 * kept in SQLite's user_version. Each schema version is an UpgradeStep, a range of statements.
 * upgradeSchema walks kSteps in order and hands every step the file still lacks to runStep, which
 * runs it in its own write transaction. createArchiveFile builds the schema in a claimed temporary
 * file beside the target through a short-lived connection of its own, then links or renames that
 * file into place without replacing any existing file. FileRemover deletes the temporary file and
 * its journal on every way out. The field lists describe the same tables for the table views.
 */
#include "archive/Schema.h"

#include "archive/SqlUtil.h"
#include "archive/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <iterator>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace archive {

namespace {

// Version 1: the three tables, their indexes and the single Setup row. Text sizes are held
// by CHECK constraints because SQLite itself does not cut or refuse long text. WetterHist gets
// an index on every column the history grid shows, so every title there can order the table.
const char* const kVersion1[] = {
    R"(CREATE TABLE Orte (
    Orte      VARCHAR(128) CHECK (length(Orte) <= 128),
    IsAbfrage BOOLEAN      CHECK (IsAbfrage IN (0, 1))
))",
    R"(CREATE INDEX ortix ON Orte (Orte))",
    R"(CREATE TABLE WetterHist (
    Ort              VARCHAR(80) CHECK (length(Ort) <= 80),
    Datum            DATE        CHECK (Datum GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
    Uhrzeit          TIME        CHECK (Uhrzeit GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    Temperatur       VARCHAR(15) CHECK (length(Temperatur) <= 15),
    WetterHistID     INTEGER PRIMARY KEY AUTOINCREMENT,
    Beschreibung     VARCHAR(80) CHECK (length(Beschreibung) <= 80),
    Wind             VARCHAR(15) CHECK (length(Wind) <= 15),
    Niederschlag     VARCHAR(15) CHECK (length(Niederschlag) <= 15),
    Druck            VARCHAR(15) CHECK (length(Druck) <= 15),
    LuftFeuchtigkeit VARCHAR(15) CHECK (length(LuftFeuchtigkeit) <= 15),
    Bewoelkung       VARCHAR(15) CHECK (length(Bewoelkung) <= 15),
    Windrichtung     VARCHAR(15) CHECK (length(Windrichtung) <= 15)
))",
    R"(CREATE INDEX WetterHist_Ort ON WetterHist (Ort))",
    R"(CREATE INDEX WetterHist_Datum ON WetterHist (Datum))",
    R"(CREATE INDEX WetterHist_Uhrzeit ON WetterHist (Uhrzeit))",
    R"(CREATE INDEX WetterHist_Temperatur ON WetterHist (Temperatur))",
    R"(CREATE INDEX WetterHist_Beschreibung ON WetterHist (Beschreibung))",
    R"(CREATE INDEX WetterHist_Wind ON WetterHist (Wind))",
    R"(CREATE INDEX WetterHist_Niederschlag ON WetterHist (Niederschlag))",
    R"(CREATE INDEX WetterHist_Druck ON WetterHist (Druck))",
    R"(CREATE INDEX WetterHist_LuftFeuchtigkeit ON WetterHist (LuftFeuchtigkeit))",
    R"(CREATE INDEX WetterHist_Bewoelkung ON WetterHist (Bewoelkung))",
    R"(CREATE INDEX WetterHist_Windrichtung ON WetterHist (Windrichtung))",
    R"(CREATE TABLE Setup (
    Zeit1          SMALLINT CHECK (Zeit1 BETWEEN -32768 AND 32767),
    Zeit2          SMALLINT CHECK (Zeit2 BETWEEN -32768 AND 32767),
    Zeit3          SMALLINT CHECK (Zeit3 BETWEEN -32768 AND 32767),
    IsWetterArchiv BOOLEAN  CHECK (IsWetterArchiv IN (0, 1))
))",
    R"(INSERT INTO Setup (Zeit1, Zeit2, Zeit3, IsWetterArchiv) VALUES (7, 12, 18, 1))",
};

// One schema version: its number and the half-open range [begin, end) of its statements inside a
// static array such as kVersion1.
struct UpgradeStep {
    int version;
    const char* const* begin;
    const char* const* end;
};

// Each later version adds one entry here; steps never change once released.
const UpgradeStep kSteps[] = {
    {1, std::begin(kVersion1), std::end(kVersion1)},
};

// Runs one statement on db; any failure becomes a StoreError carrying the store's own text.
void exec(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        throw StoreError(sqlErrorText(query.lastError()));
    }
}

// The version is checked again after the lock is taken, because another program may have finished
// this step between upgradeSchema's check and BEGIN; the step then only commits. user_version is
// set inside the same transaction, so the statements and the new version are committed together or
// not at all.
void runStep(QSqlDatabase& db, const UpgradeStep& step) {
    // IMMEDIATE takes the write lock first, so two programs upgrading at once do each step once.
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        if (schemaVersion(db) < step.version) {
            for (const char* const* statement = step.begin; statement != step.end; ++statement) {
                exec(db, QString::fromUtf8(*statement));
            }
            exec(db, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
        }
        exec(db, QStringLiteral("COMMIT"));
    } catch (const StoreError& error) {
        // A failing ROLLBACK is ignored so that the original error is the one reported, wrapped
        // with the version that failed.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw StoreError(QStringLiteral("Das Archiv konnte nicht auf Version %1 gebracht werden: %2")
                             .arg(step.version)
                             .arg(error.message()));
    }
}

// Removes a file on every exit path unless told to keep it.
class FileRemover {
public:
    explicit FileRemover(QString path) : m_path(std::move(path)) {}
    // SQLite's rollback journal lies beside the database as path + "-journal". Removing a file
    // that is absent does nothing, so this also holds after the temporary file was renamed away.
    ~FileRemover() {
        QFile::remove(m_path);
        QFile::remove(m_path + QLatin1String("-journal"));
    }
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

private:
    QString m_path;
};

// A new, empty file beside the target that nobody else uses.
QString createTemporaryFile(const QString& target) {
    // Up to 100 random names are tried. generate() gives 32 bits, written as 8 zero-padded hex
    // digits, e.g. "WetterDB.sqlite.0a3f91c2.tmp". NewOnly makes open fail when the name exists,
    // so claiming a name and creating the file are one step. The file is left empty, which SQLite
    // opens as an empty database.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            target +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return candidate;
        }
        // A name that is taken only means trying another. Any other open failure ends the search
        // at once.
        if (file.exists()) {
            continue;
        }
        throw StoreError(QStringLiteral("Die Datei '%1' kann nicht angelegt werden: %2")
                             .arg(QDir::toNativeSeparators(candidate), file.errorString()));
    }
    throw StoreError(
        QStringLiteral("Keine freie temporäre Datei neben '%1'").arg(QDir::toNativeSeparators(target)));
}

// Uses a connection name of its own, so this never disturbs another open connection. Before
// removeDatabase, db must be closed and the handle dropped: the inner block ends db's life on the
// normal path, and the catch empties it by hand before rethrowing.
void buildSchema(const QString& filePath) {
    const QString connection = uniqueConnectionName(QStringLiteral("skyloom-archive-create"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(filePath);
        try {
            if (!db.open()) {
                throw StoreError(sqlErrorText(db.lastError()));
            }
            upgradeSchema(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Puts the finished file in place without replacing a file that appeared meanwhile.
bool moveIntoPlace(const QString& temporary, const QString& target) {
#ifdef Q_OS_UNIX
    // link gives the temporary file its second name, target. It fails with EEXIST when target
    // exists, so checking for the file and creating it are one step. Any other error falls through
    // to rename.
    if (::link(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    // Some file systems know no hard links; a checked rename is the next best thing.
#endif
    // A target that exists makes this return false rather than throw, just as on the link path.
    if (QFileInfo::exists(target)) {
        return false;
    }
    if (!QFile::rename(temporary, target)) {
        throw StoreError(QStringLiteral("Die Datei '%1' kann nicht angelegt werden")
                             .arg(QDir::toNativeSeparators(target)));
    }
    return true;
}

} // namespace

// No separator is inserted after appPath, so appPath must end with one: "/opt/app/" gives
// "/opt/app/Daten/WetterDB.sqlite".
QString archiveFilePath(const QString& appPath) {
    return appPath + QLatin1String(kDataFolder) + QLatin1Char('/') + QLatin1String(kDatabaseFileName);
}

// Joins the statements of every step and adds a single user_version statement at the end. The
// per-step version statements that runStep writes are left out, since only the last value counts.
QStringList schemaStatements() {
    QStringList statements;
    for (const UpgradeStep& step : kSteps) {
        for (const char* const* statement = step.begin; statement != step.end; ++statement) {
            statements << QString::fromUtf8(*statement);
        }
    }
    statements << QStringLiteral("PRAGMA user_version = %1").arg(latestSchemaVersion());
    return statements;
}

// Relies on kSteps being non-empty and ascending by version; with the current table this is 1.
int latestSchemaVersion() {
    return std::end(kSteps)[-1].version;
}

int schemaVersion(QSqlDatabase& db) {
    QSqlQuery query(db);
    // An answer without a row counts as an error just like a failed statement.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        throw StoreError(sqlErrorText(query.lastError()));
    }
    return query.value(0).toInt();
}

// The stored version is read again before each step. A file at 0 runs every step in order, a file
// at the latest version runs none, and a step is skipped only when the file is already past it.
void upgradeSchema(QSqlDatabase& db) {
    for (const UpgradeStep& step : kSteps) {
        if (schemaVersion(db) < step.version) {
            runStep(db, step);
        }
    }
}

bool createArchiveFile(const QString& filePath) {
    const QFileInfo target(filePath);
    // exists() is false for a dangling link; moveIntoPlace still never replaces it.
    if (target.exists() || target.isSymLink()) {
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath())) {
        throw StoreError(QStringLiteral("Der Ordner '%1' kann nicht angelegt werden")
                             .arg(QDir::toNativeSeparators(target.absolutePath())));
    }
    // The temporary file lies in the target's own folder so that link and rename stay on one file
    // system.
    const QString temporary = createTemporaryFile(target.absoluteFilePath());
    // Declared before the build, so a throw from buildSchema or moveIntoPlace still deletes the
    // temporary file. After a successful link the target name keeps the data.
    const FileRemover remover(temporary);
    buildSchema(temporary);
    // false here means a file appeared at the target meanwhile; the freshly built copy is
    // discarded.
    return moveIntoPlace(temporary, target.absoluteFilePath());
}

QString createArchive(const QString& appPath) {
    const QString path = archiveFilePath(appPath);
    // Whether the file was created or already there is ignored; the path is returned in both
    // cases.
    createArchiveFile(path);
    return path;
}

QList<FieldDef> orteFields() {
    return {
        {QStringLiteral("Orte"), FieldType::Text, 128},
        {QStringLiteral("IsAbfrage"), FieldType::Boolean, 0},
    };
}

// The text sizes match the CHECK limits in kVersion1. WetterHistID has size 0 like the other
// non-text fields.
QList<FieldDef> wetterHistFields() {
    return {
        {QStringLiteral("Ort"), FieldType::Text, 80},
        {QStringLiteral("Datum"), FieldType::Date, 0},
        {QStringLiteral("Uhrzeit"), FieldType::Time, 0},
        {QStringLiteral("Temperatur"), FieldType::Text, 15},
        {QStringLiteral("WetterHistID"), FieldType::Integer, 0},
        {QStringLiteral("Beschreibung"), FieldType::Text, 80},
        {QStringLiteral("Wind"), FieldType::Text, 15},
        {QStringLiteral("Niederschlag"), FieldType::Text, 15},
        {QStringLiteral("Druck"), FieldType::Text, 15},
        {QStringLiteral("LuftFeuchtigkeit"), FieldType::Text, 15},
        {QStringLiteral("Bewoelkung"), FieldType::Text, 15},
        {QStringLiteral("Windrichtung"), FieldType::Text, 15},
    };
}

QList<FieldDef> setupFields() {
    return {
        {QStringLiteral("Zeit1"), FieldType::SmallInt, 0},
        {QStringLiteral("Zeit2"), FieldType::SmallInt, 0},
        {QStringLiteral("Zeit3"), FieldType::SmallInt, 0},
        {QStringLiteral("IsWetterArchiv"), FieldType::Boolean, 0},
    };
}

// Windrichtung comes right after Wind here, unlike its place in the WetterHist table.
QList<FieldDef> wetterQFields() {
    return {
        {QStringLiteral("Ort"), FieldType::Text, 80},
        {QStringLiteral("Datum"), FieldType::Date, 0},
        {QStringLiteral("Uhrzeit"), FieldType::Time, 0},
        {QStringLiteral("Temperatur"), FieldType::Text, 15},
        {QStringLiteral("Beschreibung"), FieldType::Text, 80},
        {QStringLiteral("Wind"), FieldType::Text, 15},
        {QStringLiteral("Windrichtung"), FieldType::Text, 15},
        {QStringLiteral("Niederschlag"), FieldType::Text, 15},
        {QStringLiteral("Druck"), FieldType::Text, 15},
        {QStringLiteral("LuftFeuchtigkeit"), FieldType::Text, 15},
        {QStringLiteral("Bewoelkung"), FieldType::Text, 15},
    };
}

} // namespace archive
