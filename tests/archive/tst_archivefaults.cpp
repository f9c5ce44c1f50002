// The archive when its disk or its file lets it down: a read-only file or folder, a full disk,
// a table without its index, a file that is no database. Each refusal comes back from the
// operation that met it, the tables stay usable, and no row that was there is lost or changed.
#include "archive/ArchiveDatabase.h"
#include "archive/SavedPlaces.h"
#include "archive/StoreError.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ArchiveRows.h"
#include "tests/support/FilePermissions.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTime>

#include <memory>

using namespace archive;

namespace {

QByteArray contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
}

// A reading as the program archives it; n makes each one different.
QVariantMap reading(int n) {
    return {{QStringLiteral("Ort"), QStringLiteral("Koblenz, DE")},
            {QStringLiteral("Datum"), QDate(2024, 5, 1)},
            {QStringLiteral("Uhrzeit"), QTime(7, 0).addSecs(n)},
            {QStringLiteral("Temperatur"), QStringLiteral("%1,4 °C").arg(n % 40)},
            {QStringLiteral("Beschreibung"), QStringLiteral("Mäßig bewölkt")},
            {QStringLiteral("Wind"), QStringLiteral("leichte Brise")},
            {QStringLiteral("Windrichtung"), QStringLiteral("WSW")},
            {QStringLiteral("Niederschlag"), QStringLiteral("0,00 mm")},
            {QStringLiteral("Druck"), QStringLiteral("1016,0 hPa")},
            {QStringLiteral("LuftFeuchtigkeit"), QStringLiteral("64 %")},
            {QStringLiteral("Bewoelkung"), QStringLiteral("40 %")}};
}

QString closedTable(const char* view) {
    return QLatin1String(view) + QStringLiteral(": Operation bei geschlossener Datenmenge nicht ausführbar");
}

template <typename Work> QString storeErrorOf(Work work) {
    try {
        work();
    } catch (const StoreError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

class TestArchiveFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_before;

    QString file() const { return m_folder->databaseFile(); }
    int storedReadings() const {
        return RawArchive(file()).scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt();
    }

private slots:
    void init();

    void readOnlyArchiveIsReadButNotWritten_data();
    void readOnlyArchiveIsReadButNotWritten();
    void fullDiskRefusesTheRowThatDoesNotFit();
    void tableWithoutItsIndex_data();
    void tableWithoutItsIndex();
    void fileThatIsNoDatabaseIsLeftAsItIs_data();
    void fileThatIsNoDatabaseIsLeftAsItIs();
};

// An archive with places and one reading in it.
void TestArchiveFaults::init() {
    m_folder = std::make_unique<ProgramFolder>();
    RawArchive raw(file());
    QVERIFY(
        raw.exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('Koblenz', 1), ('Köln', NULL)")));
    QVERIFY(raw.exec(QStringLiteral(
        "INSERT INTO WetterHist (Ort, Datum, Uhrzeit, Temperatur, Beschreibung, Wind, Niederschlag, Druck, "
        "LuftFeuchtigkeit, Bewoelkung, Windrichtung) VALUES ('Koblenz, DE', '2024-04-30', '07:00:00', "
        "'12,0 °C', 'Regen', 'Windstille', '1,20 mm', '1009,0 hPa', '90 %', '100 %', 'N')")));
    m_before = everyRow(file());
    QCOMPARE(m_before.size(), 4);
}

void TestArchiveFaults::readOnlyArchiveIsReadButNotWritten_data() {
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("database file read-only") << false;
    QTest::newRow("Daten folder read-only") << true;
}

// The file opens for reading (SQLite falls back to read-only, or cannot create its journal
// beside the file); every write is refused with the store's reason and changes nothing.
void TestArchiveFaults::readOnlyArchiveIsReadButNotWritten() {
    QFETCH(bool, wholeFolder);
    {
        const ReadOnlyPath readOnly(wholeFolder ? m_folder->appPath() + QStringLiteral("Daten") : file());
        QVERIFY(readOnly.isApplied());
        const RootObeysPermissions obey;
        QVERIFY(obey.isActive());

        ArchiveDatabase database;
        QCOMPARE(database.OpenTables(m_folder->programFile()), QStringList());
        ArchiveTable& orte = database.OrteTable();
        ArchiveTable& wetterHist = database.WetterHistTable();
        ArchiveTable& setup = database.SetUpTable();
        QCOMPARE(walk(orte, QStringLiteral("Orte")), (QStringList{"Koblenz", "Köln"}));

        // Appends answer false with the reason and leave nothing, as a full store would.
        QVERIFY(!wetterHist.Append(reading(1)));
        QCOMPARE(wetterHist.LastError(), QStringLiteral("attempt to write a readonly database"));
        QCOMPARE(SavePlace(orte, QStringLiteral("Mainz")), SavePlaceResult::NotStored);
        QCOMPARE(walk(wetterHist, QStringLiteral("Ort")), QStringList{"Koblenz, DE"});

        // A change cannot be stored: Post says why and keeps it pending; deleting is refused.
        setup.SetFieldValue(QStringLiteral("Zeit1"), 9);
        QCOMPARE(storeErrorOf([&] { setup.Post(); }),
                 QStringLiteral("SetUpTable: attempt to write a readonly database"));
        QCOMPARE(setup.State(), TableState::Edit);
        setup.Cancel();
        QCOMPARE(setup.AsInteger(QStringLiteral("Zeit1")), 7);
        orte.First();
        QCOMPARE(storeErrorOf([&] { orte.Delete(); }),
                 QStringLiteral("OrteTable: attempt to write a readonly database"));
        QCOMPARE(walk(orte, QStringLiteral("Orte")), (QStringList{"Koblenz", "Köln"}));
    }
    QCOMPARE(everyRow(file()), m_before);
    QCOMPARE(QDir(m_folder->appPath() + QStringLiteral("Daten")).entryList(QDir::Files),
             QStringList{"WetterDB.sqlite"});

    // Writable again, the archive takes the reading.
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(m_folder->programFile()), QStringList());
    QVERIFY(database.WetterHistTable().Append(reading(2)));
    QCOMPARE(storedReadings(), 2);
}

// The store may not grow beyond the pages it has: appends go on until one does not fit. That
// one is refused whole, the ones before it are whole, and once there is room again the next
// append works on the same open table.
void TestArchiveFaults::fullDiskRefusesTheRowThatDoesNotFit() {
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(m_folder->programFile()), QStringList());
    ArchiveTable& wetterHist = database.WetterHistTable();
    QSqlQuery pragma(QSqlDatabase::database(database.ConnectionName(), false));
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA page_count")) && pragma.next());
    const int pages = pragma.value(0).toInt();
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    pragma.finish();

    constexpr int kPatience = 2000;
    int stored = 0;
    while (stored < kPatience && wetterHist.Append(reading(stored))) {
        ++stored;
    }
    QVERIFY2(stored < kPatience, "the store never filled up");
    QCOMPARE(wetterHist.LastError(), QStringLiteral("database or disk is full"));
    QCOMPARE(storedReadings(), 1 + stored);
    QCOMPARE(walk(wetterHist, QStringLiteral("Uhrzeit")).size(), 1 + stored);
    QCOMPARE(rowsLostOrChanged(m_before, everyRow(file())), QStringList());
    QCOMPARE(RawArchive(file())
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist WHERE Temperatur IS NULL OR "
                                        "Bewoelkung IS NULL OR Datum IS NULL"))
                 .toInt(),
             0);

    QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    pragma.finish();
    QVERIFY(wetterHist.Append(reading(stored)));
    QCOMPARE(storedReadings(), 2 + stored);
}

void TestArchiveFaults::tableWithoutItsIndex_data() {
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Orte without ortix") << "ortix" << QStringList{"Datei nicht gefunden :   Orte"};
    QTest::newRow("WetterHist without its indexes") << "WetterHist_%" << QStringList{};
}

// A table whose order cannot be served: Orte, opened by ortix, fails to open as a missing one
// does; WetterHist, opened in the store's order, opens and only refuses to be ordered.
void TestArchiveFaults::tableWithoutItsIndex() {
    QFETCH(QString, drop);
    QFETCH(QStringList, messages);
    {
        RawArchive raw(file());
        for (const QString& index : raw.column(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%1'")
                     .arg(drop))) {
            QVERIFY(raw.exec(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(index))));
        }
    }
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(m_folder->programFile()), messages);
    ArchiveTable& wetterHist = database.WetterHistTable();
    QVERIFY(wetterHist.Append(reading(1)));
    QCOMPARE(storeErrorOf([&] { wetterHist.SetIndexFieldNames(QStringLiteral("Datum")); }),
             drop == QLatin1String("ortix")
                 ? QStringLiteral("(no error)")
                 : QStringLiteral("WetterHistTable: Kein Index für die Felder 'Datum' vorhanden"));
    if (!messages.isEmpty()) {
        QCOMPARE(storeErrorOf([&] { SavePlace(database.OrteTable(), QStringLiteral("Mainz")); }),
                 closedTable("OrteTable"));
    }
    QCOMPARE(walk(wetterHist, QStringLiteral("Uhrzeit")).size(), 2);
    const QStringList after = everyRow(file());
    QCOMPARE(after.size(), m_before.size() + 1);
    QCOMPARE(rowsLostOrChanged(m_before, after), QStringList());
}

void TestArchiveFaults::fileThatIsNoDatabaseIsLeftAsItIs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << QByteArray("Wetterdaten von 2019\nKoblenz;18,4\n").repeated(100);
    QTest::newRow("zeros") << QByteArray(8192, '\0');
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, '\x7f');
    QTest::newRow("empty") << QByteArray();
}

// Nothing opens, every table says it is closed, and the file keeps every byte: the program
// never creates or repairs an archive.
void TestArchiveFaults::fileThatIsNoDatabaseIsLeftAsItIs() {
    QFETCH(QByteArray, content);
    {
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(content), content.size());
    }
    ArchiveDatabase database;
    QCOMPARE(database.OpenTables(m_folder->programFile()),
             (QStringList{"Datei nicht gefunden :   Orte", "Datei nicht gefunden :   WetterHist",
                          "Datei nicht gefunden :   Setup"}));
    QCOMPARE(storeErrorOf([&] { database.WetterHistTable().Append(reading(1)); }),
             closedTable("WetterHistTable"));
    QCOMPARE(storeErrorOf([&] { SavePlace(database.OrteTable(), QStringLiteral("Mainz")); }),
             closedTable("OrteTable"));
    database.Disconnect();
    QCOMPARE(contentOf(file()), content);
    QCOMPARE(QDir(m_folder->appPath() + QStringLiteral("Daten")).entryList(QDir::Files),
             QStringList{"WetterDB.sqlite"});
}

QTEST_GUILESS_MAIN(TestArchiveFaults)
#include "tst_archivefaults.moc"
