// The installed archive and the initialiser that creates it only when it is missing.
#include "archive/Schema.h"
#include "archive/StoreError.h"
#include "tests/support/ArchiveFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace archive;

namespace {

// An unreadable or missing file gives an empty hash, so two such files compare equal.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// An exitCode of -1 means the initialiser timed out or crashed; only a normal exit gives its own
// code.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Waits up to 60 s. A run that does not finish by then returns with exitCode -1 and no output.
Run runInitialiserIn(const QString& workingFolder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(SKYLOOM_INITDB), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// Runs in the test's current folder, for calls whose path argument already says where the file
// goes.
int runInitialiser(const QStringList& arguments) {
    return runInitialiserIn(QDir::currentPath(), arguments).exitCode;
}

// name, type and SQL of every table and index, as SQLite keeps them.
QStringList schemaOf(RawArchive& raw) {
    // Internal sqlite_ objects are left out and the list is sorted by type and name, so two
    // archives compare line by line.
    return raw.column(QStringLiteral("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                                     "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
}

} // namespace

class TestArchiveSchema : public QObject {
    Q_OBJECT

private slots:
    void declaredFieldsMatchTheInstalledTables_data();
    void declaredFieldsMatchTheInstalledTables();
    void historyQueryDeclaresWetterHistWithoutTheKey();
    void installedIndexesAndVersion();
    void upgradeOfTheLatestVersionChangesNothing();
    void existingFileIsLeftByteForByte();
    void initialiserCreatesMissingFolderAndFile();
    void initialiserLeavesExistingFile();
    void initialiserWithoutPathFails();
    void initialiserOptionsCreateNoFile_data();
    void initialiserOptionsCreateNoFile();
    void printedSchemaBuildsTheSameArchive();
};

void TestArchiveSchema::declaredFieldsMatchTheInstalledTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<FieldDef>>("fields");
    QTest::newRow("Orte") << "Orte" << orteFields();
    QTest::newRow("WetterHist") << "WetterHist" << wetterHistFields();
    QTest::newRow("Setup") << "Setup" << setupFields();
}

void TestArchiveSchema::declaredFieldsMatchTheInstalledTables() {
    QFETCH(QString, table);
    QFETCH(QList<FieldDef>, fields);
    const ProgramFolder folder;
    RawArchive raw(folder.databaseFile());
    const QStringList names =
        raw.column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    const QStringList types =
        raw.column(QStringLiteral("SELECT type FROM pragma_table_info('%1')").arg(table));
    QCOMPARE(names.size(), fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const FieldDef installed = FieldDef::fromDeclaredType(names.at(i), types.at(i));
        QCOMPARE(installed.name, fields.at(i).name);
        QCOMPARE(installed.type, fields.at(i).type);
        QCOMPARE(installed.size, fields.at(i).size);
    }
}

// Once WetterHistID is removed, every field of the history query must exist in the table with the
// same type and size.
void TestArchiveSchema::historyQueryDeclaresWetterHistWithoutTheKey() {
    QList<FieldDef> table = wetterHistFields();
    table.removeAt(indexOfField(table, QStringLiteral("WetterHistID")));
    const QList<FieldDef> query = wetterQFields();
    QCOMPARE(query.size(), 11);
    for (const FieldDef& field : query) {
        const int column = indexOfField(table, field.name);
        QVERIFY2(column >= 0, qPrintable(field.name));
        QCOMPARE(table.at(column).type, field.type);
        QCOMPARE(table.at(column).size, field.size);
    }
}

// The installed file carries the latest schema version. Index ortix covers only the Orte column,
// and Setup holds exactly one row.
void TestArchiveSchema::installedIndexesAndVersion() {
    const ProgramFolder folder;
    RawArchive raw(folder.databaseFile());
    QCOMPARE(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), latestSchemaVersion());
    QCOMPARE(raw.column(QStringLiteral("SELECT name FROM pragma_index_info('ortix')")),
             QStringList(QStringLiteral("Orte")));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 1);
}

// Upgrading an archive that is already at the latest version must not write, so the hash is
// unchanged.
void TestArchiveSchema::upgradeOfTheLatestVersionChangesNothing() {
    const ProgramFolder folder;
    const QByteArray before = fileHash(folder.databaseFile());
    const QString connection = uniqueConnectionName(QStringLiteral("upgrade"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(folder.databaseFile());
        QVERIFY(db.open());
        upgradeSchema(db);
        QCOMPARE(schemaVersion(db), latestSchemaVersion());
        db.close();
    }
    // removeDatabase runs only after the block, when no QSqlDatabase copy still refers to the
    // connection.
    QSqlDatabase::removeDatabase(connection);
    QCOMPARE(fileHash(folder.databaseFile()), before);
}

void TestArchiveSchema::existingFileIsLeftByteForByte() {
    const ProgramFolder folder;
    // A row is added first so the file holds data that must survive.
    RawArchive(folder.databaseFile()).exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')"));
    const QByteArray before = fileHash(folder.databaseFile());
    const QDateTime modified = QFileInfo(folder.databaseFile()).lastModified();
    // createArchiveFile returns false for a file that already exists and touches neither its bytes
    // nor its modification time.
    QVERIFY(!createArchiveFile(folder.databaseFile()));
    QCOMPARE(fileHash(folder.databaseFile()), before);
    QCOMPARE(QFileInfo(folder.databaseFile()).lastModified(), modified);
}

void TestArchiveSchema::initialiserCreatesMissingFolderAndFile() {
    // WithoutArchive leaves out the archive file, and as the Daten folder is checked afterwards,
    // the initialiser must create both.
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    QCOMPARE(runInitialiser({folder.databaseFile()}), 0);
    QVERIFY(QFileInfo::exists(folder.databaseFile()));
    RawArchive raw(folder.databaseFile());
    // A new archive starts with the Setup values 7, 12 and 18 for Zeit1 to Zeit3, and
    // IsWetterArchiv set to 1.
    QCOMPARE(
        raw.scalar(QStringLiteral("SELECT Zeit1 || ',' || Zeit2 || ',' || Zeit3 || ',' || IsWetterArchiv "
                                  "FROM Setup"))
            .toString(),
        QStringLiteral("7,12,18,1"));
    // Nothing of the work under a temporary name stays behind.
    QCOMPARE(QDir(folder.appPath() + QStringLiteral("Daten")).entryList(QDir::Files),
             QStringList(QStringLiteral("WetterDB.sqlite")));
}

void TestArchiveSchema::initialiserLeavesExistingFile() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    QVERIFY(QDir().mkpath(folder.appPath() + QStringLiteral("Daten")));
    // Even a file that is no archive at all is left as it is.
    QFile file(folder.databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keine Datenbank");
    file.close();
    // The file is made read-only for its owner, so any attempt to write it would fail; the
    // initialiser still exits with 0.
    QVERIFY(file.setPermissions(QFile::ReadOwner));
    QCOMPARE(runInitialiser({folder.databaseFile()}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keine Datenbank"));
}

void TestArchiveSchema::initialiserWithoutPathFails() {
    // A call without a path must exit with 2, the same code an unknown option gets.
    QCOMPARE(runInitialiser({}), 2);
}

void TestArchiveSchema::initialiserOptionsCreateNoFile_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    // An empty expectation means that stream must be empty; otherwise it only has to contain the
    // given text.
    QTest::newRow("--help") << "--help" << 0 << QByteArray("Aufruf: skyloom-initdb") << QByteArray();
    QTest::newRow("-h") << "-h" << 0 << QByteArray("--schema") << QByteArray();
    QTest::newRow("--version") << "--version" << 0 << QByteArray("skyloom-initdb " SKYLOOM_VERSION "\n")
                               << QByteArray();
    QTest::newRow("unknown option") << "--hilfe" << 2 << QByteArray()
                                    << QByteArray("unbekannte Option --hilfe");
}

// The run happens in an empty temporary folder, so any file an option created would show up in it,
// hidden files included.
void TestArchiveSchema::initialiserOptionsCreateNoFile() {
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QTemporaryDir work;
    const Run run = runInitialiserIn(work.path(), {option});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(output.isEmpty() ? run.output.isEmpty() : run.output.contains(output), run.output.constData());
    QVERIFY2(errors.isEmpty() ? run.errors.isEmpty() : run.errors.contains(errors), run.errors.constData());
    // An option is never taken for the archive's file name.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// The printed schema is executed piece by piece into a new file. It must then match a normally
// built archive in tables, indexes, user_version and the Setup times.
void TestArchiveSchema::printedSchemaBuildsTheSameArchive() {
    QTemporaryDir work;
    const Run run = runInitialiserIn(work.path(), {QStringLiteral("--schema")});
    QCOMPARE(run.exitCode, 0);
    const QString fromText = work.filePath(QStringLiteral("from-text.sqlite"));
    {
        RawArchive raw(fromText);
        // The statements are separated by ";", which none of them holds inside.
        for (const QString& statement :
             QString::fromUtf8(run.output).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Splitting leaves blank pieces, such as the text after the final ";", and these are
            // skipped.
            if (!statement.trimmed().isEmpty()) {
                QVERIFY2(raw.exec(statement), qPrintable(statement));
            }
        }
    }
    const ProgramFolder folder;
    RawArchive built(folder.databaseFile());
    RawArchive printed(fromText);
    QCOMPARE(schemaOf(printed), schemaOf(built));
    QCOMPARE(printed.scalar(QStringLiteral("PRAGMA user_version")).toInt(), latestSchemaVersion());
    QCOMPARE(printed.column(QStringLiteral("SELECT Zeit1 || ',' || Zeit2 || ',' || Zeit3 FROM Setup")),
             built.column(QStringLiteral("SELECT Zeit1 || ',' || Zeit2 || ',' || Zeit3 FROM Setup")));
}

QTEST_GUILESS_MAIN(TestArchiveSchema)
#include "tst_archiveschema.moc"
