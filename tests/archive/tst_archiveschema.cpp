// The installed archive and the initialiser that creates it only when it is missing.
#include "ArchiveFixture.h"
#include "Schema.h"
#include "StoreError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QTest>

using namespace archive;

namespace {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

int runInitialiser(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(SKYLOOM_INITDB), arguments);
    if (!process.waitForFinished(60000)) {
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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

void TestArchiveSchema::installedIndexesAndVersion() {
    const ProgramFolder folder;
    RawArchive raw(folder.databaseFile());
    QCOMPARE(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), latestSchemaVersion());
    QCOMPARE(raw.column(QStringLiteral("SELECT name FROM pragma_index_info('ortix')")),
             QStringList(QStringLiteral("Orte")));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 1);
}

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
    QSqlDatabase::removeDatabase(connection);
    QCOMPARE(fileHash(folder.databaseFile()), before);
}

void TestArchiveSchema::existingFileIsLeftByteForByte() {
    const ProgramFolder folder;
    RawArchive(folder.databaseFile()).exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')"));
    const QByteArray before = fileHash(folder.databaseFile());
    const QDateTime modified = QFileInfo(folder.databaseFile()).lastModified();
    QVERIFY(!createArchiveFile(folder.databaseFile()));
    QCOMPARE(fileHash(folder.databaseFile()), before);
    QCOMPARE(QFileInfo(folder.databaseFile()).lastModified(), modified);
}

void TestArchiveSchema::initialiserCreatesMissingFolderAndFile() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    QCOMPARE(runInitialiser({folder.databaseFile()}), 0);
    QVERIFY(QFileInfo::exists(folder.databaseFile()));
    RawArchive raw(folder.databaseFile());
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
    QVERIFY(file.setPermissions(QFile::ReadOwner));
    QCOMPARE(runInitialiser({folder.databaseFile()}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keine Datenbank"));
}

void TestArchiveSchema::initialiserWithoutPathFails() {
    QCOMPARE(runInitialiser({}), 2);
}

QTEST_GUILESS_MAIN(TestArchiveSchema)
#include "tst_archiveschema.moc"
