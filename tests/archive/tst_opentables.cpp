// Opening the archive beside the program file: which tables fail, and what a closed table says.
#include "archive/ArchiveDatabase.h"
#include "archive/StoreError.h"
#include "tests/support/ArchiveFixture.h"

#include <QFileInfo>
#include <QTest>
#include <functional>

using namespace archive;

using TableWork = std::function<void(ArchiveTable&)>;
// Registering the std::function type lets a QTest data column carry the operation that each row of
// closedTableRefusesWork tries.
Q_DECLARE_METATYPE(TableWork)

class TestOpenTables : public QObject {
    Q_OBJECT

private slots:
    void missingFolderFailsEveryTableInOrder();
    void missingFileIsNotCreated();
    void fileThatIsNoDatabaseFailsEveryTable();
    void missingTableFailsAloneAndOthersWork();
    void appPathIsTheProgramFolder();
    void folderNameWithUriCharacters();
    void openTablesAgainReconnects();
    void driverLoadedInBackgroundServesTheConnection();
    void closedTableRefusesWork_data();
    void closedTableRefusesWork();
};

// Each table gives one message, always in the order Orte, WetterHist, Setup. All three stay
// closed, and unlike an installed program nothing is created.
void TestOpenTables::missingFolderFailsEveryTableInOrder() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    ArchiveDatabase database;
    const QStringList messages = database.OpenTables(folder.programFile());
    QCOMPARE(messages, QStringList({QStringLiteral("Datei nicht gefunden :   Orte"),
                                    QStringLiteral("Datei nicht gefunden :   WetterHist"),
                                    QStringLiteral("Datei nicht gefunden :   Setup")}));
    QVERIFY(!database.OrteTable().IsOpen());
    QVERIFY(!database.WetterHistTable().IsOpen());
    QVERIFY(!database.SetUpTable().IsOpen());
    QVERIFY(!QFileInfo::exists(folder.appPath() + QStringLiteral("Daten")));
}

// The Daten folder exists here, yet the missing database file is still not created and every table
// fails.
void TestOpenTables::missingFileIsNotCreated() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    QVERIFY(QDir().mkpath(folder.appPath() + QStringLiteral("Daten")));
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(folder.programFile()).size(), 3);
    QVERIFY(!QFileInfo::exists(folder.databaseFile()));
}

// A file of 4096 'x' bytes does not start like a SQLite database, so opening fails for all three
// tables, not just one.
void TestOpenTables::fileThatIsNoDatabaseFailsEveryTable() {
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    QVERIFY(QDir().mkpath(folder.appPath() + QStringLiteral("Daten")));
    QFile file(folder.databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(folder.programFile()).size(), 3);
}

// After Orte is dropped from a valid archive, only Orte is reported. The other two tables stay
// usable, and Setup still gives Zeit2 as 12.
void TestOpenTables::missingTableFailsAloneAndOthersWork() {
    const ProgramFolder folder;
    RawArchive(folder.databaseFile()).exec(QStringLiteral("DROP TABLE Orte"));
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(folder.programFile()),
             QStringList(QStringLiteral("Datei nicht gefunden :   Orte")));
    QVERIFY(database.WetterHistTable().Append({{QStringLiteral("Ort"), QStringLiteral("Koblenz, DE")}}));
    QCOMPARE(database.SetUpTable().AsInteger(QStringLiteral("Zeit2")), 12);
}

// AppPath stays empty until OpenTables has run.
void TestOpenTables::appPathIsTheProgramFolder() {
    const ProgramFolder folder;
    ArchiveDatabase database;
    QVERIFY(database.AppPath().isEmpty());
    // Started from elsewhere, the archive still comes from the program file's folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    const QStringList messages = database.OpenTables(folder.programFile());
    // The working folder is restored before any check runs, so a failing check cannot leave the
    // later tests in the temporary folder.
    QDir::setCurrent(before);
    QVERIFY(messages.isEmpty());
    QCOMPARE(database.AppPath(), folder.appPath());
    // AppPath ends in a slash, so "Daten" is appended without a separator.
    QVERIFY(database.AppPath().endsWith(QLatin1Char('/')));
    QCOMPARE(database.DatabaseFolder(), folder.appPath() + QStringLiteral("Daten"));
}

void TestOpenTables::folderNameWithUriCharacters() {
    // The folder name holds '#', '?', '%' and "mode=ro", which carry meaning inside a SQLite file:
    // URI. Opening must succeed and a write must still work.
    const ProgramFolder folder(ProgramFolder::WithArchive, QStringLiteral("Wetter #1 ?mode=ro 100%"));
    ArchiveDatabase database;
    QVERIFY(database.OpenTables(folder.programFile()).isEmpty());
    QVERIFY(database.OrteTable().Append({{QStringLiteral("Orte"), QStringLiteral("Mainz")}}));
}

// Opening for a second program drops the first connection from QSqlDatabase's registry and moves
// AppPath to the second folder, even though that folder has no archive.
void TestOpenTables::openTablesAgainReconnects() {
    const ProgramFolder first;
    const ProgramFolder second(ProgramFolder::WithoutArchive);
    ArchiveDatabase database;
    QVERIFY(database.OpenTables(first.programFile()).isEmpty());
    const QString connection = database.ConnectionName();
    QCOMPARE(database.OpenTables(second.programFile()).size(), 3);
    QVERIFY(!QSqlDatabase::contains(connection));
    QCOMPARE(database.AppPath(), second.appPath());
}

// The driver is prepared in the background before any database object exists. OpenTables must then
// work normally.
void TestOpenTables::driverLoadedInBackgroundServesTheConnection() {
    const ProgramFolder folder;
    ArchiveDatabase::prepareDriverInBackground();
    ArchiveDatabase database;
    QVERIFY(database.OpenTables(folder.programFile()).isEmpty());
    QVERIFY(database.OrteTable().Append({{QStringLiteral("Orte"), QStringLiteral("Trier")}}));
    // The loading leaves no connection of its own behind; waiting again is harmless.
    ArchiveDatabase::waitForDriver();
    // After waiting, the only registered connection is the database's own.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{database.ConnectionName()});
}

void TestOpenTables::closedTableRefusesWork_data() {
    QTest::addColumn<TableWork>("work");
    QTest::newRow("First") << TableWork([](ArchiveTable& t) { t.First(); });
    QTest::newRow("Next") << TableWork([](ArchiveTable& t) { t.Next(); });
    QTest::newRow("read") << TableWork([](ArchiveTable& t) { t.AsString(QStringLiteral("Orte")); });
    QTest::newRow("Locate") << TableWork(
        [](ArchiveTable& t) { t.Locate(QStringLiteral("Orte"), QStringLiteral("x")); });
    QTest::newRow("Append") << TableWork([](ArchiveTable& t) {
        t.Append({{QStringLiteral("Orte"), QStringLiteral("x")}});
    });
    QTest::newRow("Edit") << TableWork([](ArchiveTable& t) { t.Edit(); });
    QTest::newRow("Delete") << TableWork([](ArchiveTable& t) { t.Delete(); });
    QTest::newRow("Refresh") << TableWork([](ArchiveTable& t) { t.Refresh(); });
}

// The folder has no archive, so OpenTables leaves Orte closed and its messages are ignored. Every
// row's operation must throw StoreError naming the table; a return reaches QFAIL, and any other
// exception type escapes the catch.
void TestOpenTables::closedTableRefusesWork() {
    QFETCH(TableWork, work);
    const ProgramFolder folder(ProgramFolder::WithoutArchive);
    ArchiveDatabase database;
    database.OpenTables(folder.programFile());
    try {
        work(database.OrteTable());
        QFAIL("no error");
    } catch (const StoreError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("OrteTable: Operation bei geschlossener Datenmenge nicht ausführbar"));
    }
}

QTEST_GUILESS_MAIN(TestOpenTables)
#include "tst_opentables.moc"
