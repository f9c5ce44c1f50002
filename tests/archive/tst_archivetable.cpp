// The table views: reading, order, Locate, Append and bound editing on a real archive file.
#include "archive/ArchiveDatabase.h"
#include "archive/StoreError.h"
#include "archive/Windows1252.h"
#include "tests/support/ArchiveFixture.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTest>

using namespace archive;

// Each test gets a fresh program folder and a freshly opened database from init, so rows appended
// in one test never reach the next one.
class TestArchiveTable : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setupRowHasInstalledDefaults();
    void emptyHoursAndEmptySetupReadAsZero();
    void walkStaysOnLastRowAtEnd();
    void orteWalksInIndexOrder();
    void locateIsExactAndCaseSensitive_data();
    void locateIsExactAndCaseSensitive();
    void locateFindsRowsStoredByAnotherProgram();
    void appendStoresConvertedAndCutText();
    void appendMakesTheNewRowCurrent();
    void failedAppendLeavesNothing();
    void appendRefusesUnknownField();
    void orderByIndexedField();
    void bookmarkFindsTheRowAfterReorder();
    void orderByFieldWithoutIndexIsRefused_data();
    void orderByFieldWithoutIndexIsRefused();
    void editLastsOnlyOncePosted();
    void cancelAndCloseDropThePendingEdit();
    void movingStoresThePendingEdit();
    void failedPostKeepsTheEdit();
    void deleteMakesTheNextRowCurrent();
    void refreshShowsRowsOfAnotherProgram();
    void modelEditsTheSharedCurrentRow();
    void modelShowsBooleansAsCheckBoxes();
    void modelRefusesValueFieldCannotHold();

private:
    void addPlaces(const QStringList& names);
    // Shortcut to the places table that most tests walk, edit and append to.
    ArchiveTable& orte() { return m_database->OrteTable(); }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ArchiveDatabase> m_database;
};

void TestArchiveTable::init() {
    m_folder = std::make_unique<ProgramFolder>();
    m_database = std::make_unique<ArchiveDatabase>();
    // Every test starts with all tables open; a non-empty result from OpenTables fails the test
    // before it runs.
    QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
}

void TestArchiveTable::cleanup() {
    // The database is released before the folder that holds its file.
    m_database.reset();
    m_folder.reset();
}

// Appends one row per name with only the Orte field set. QVERIFY returns only from this helper, so
// the calling test keeps running after a failed append, though QTest still records the failure.
void TestArchiveTable::addPlaces(const QStringList& names) {
    for (const QString& name : names) {
        QVERIFY(orte().Append({{QStringLiteral("Orte"), name}}));
    }
}

// The installed Setup table holds exactly one row, with the hours 7, 12 and 18 and the
// weather-archive flag set.
void TestArchiveTable::setupRowHasInstalledDefaults() {
    ArchiveTable& setup = m_database->SetUpTable();
    QCOMPARE(setup.RecordCount(), 1);
    QCOMPARE(setup.AsInteger(QStringLiteral("Zeit1")), 7);
    QCOMPARE(setup.AsInteger(QStringLiteral("Zeit2")), 12);
    QCOMPARE(setup.AsInteger(QStringLiteral("Zeit3")), 18);
    QVERIFY(setup.AsBoolean(QStringLiteral("IsWetterArchiv")));
}

void TestArchiveTable::emptyHoursAndEmptySetupReadAsZero() {
    RawArchive raw(m_folder->databaseFile());
    // Emptying columns behind the table's back needs the Refresh below before the table sees them;
    // NULL then reads as 0 for an hour and false for a flag.
    raw.exec(QStringLiteral("UPDATE Setup SET Zeit3 = NULL, IsWetterArchiv = NULL"));
    ArchiveTable& setup = m_database->SetUpTable();
    setup.Refresh();
    QCOMPARE(setup.AsInteger(QStringLiteral("Zeit3")), 0);
    QVERIFY(!setup.AsBoolean(QStringLiteral("IsWetterArchiv")));

    // With no row left, the table is at Eof and the readers return 0 and a null string instead of
    // throwing.
    raw.exec(QStringLiteral("DELETE FROM Setup"));
    setup.Refresh();
    QCOMPARE(setup.RecordCount(), 0);
    QVERIFY(setup.Eof());
    QCOMPARE(setup.AsInteger(QStringLiteral("Zeit1")), 0);
    QCOMPARE(setup.AsString(QStringLiteral("Zeit1")), QString());
}

// Next past the last row sets Eof but leaves the current row on the last row. After two appends,
// First then Next twice lands on B, not past it.
void TestArchiveTable::walkStaysOnLastRowAtEnd() {
    addPlaces({QStringLiteral("A"), QStringLiteral("B")});
    orte().First();
    QVERIFY(orte().Bof());
    orte().Next();
    QVERIFY(!orte().Eof());
    orte().Next();
    QVERIFY(orte().Eof());
    // The loop over the places ends on the last row it visited.
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("B"));
}

// Appended in the order Mainz, Aachen, Zwickau, Bonn, the places come back sorted, because Orte is
// read through its ortix index.
void TestArchiveTable::orteWalksInIndexOrder() {
    addPlaces({QStringLiteral("Mainz"), QStringLiteral("Aachen"), QStringLiteral("Zwickau"),
               QStringLiteral("Bonn")});
    QCOMPARE(orte().IndexName(), QStringLiteral("ortix"));
    QCOMPARE(walk(orte(), QStringLiteral("Orte")),
             QStringList({QStringLiteral("Aachen"), QStringLiteral("Bonn"), QStringLiteral("Mainz"),
                          QStringLiteral("Zwickau")}));
}

// Locate matches the whole value, with case and blanks counted, so neither a prefix nor a trailing
// space finds a row.
void TestArchiveTable::locateIsExactAndCaseSensitive_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("found");
    QTest::newRow("same text") << "Bad Ems" << true;
    QTest::newRow("other case") << "bad ems" << false;
    QTest::newRow("prefix only") << "Bad" << false;
    QTest::newRow("trailing blank") << "Bad Ems " << false;
    // The searched text is converted to Windows-1252 the same way as appended text, so it matches
    // the converted form stored on append.
    QTest::newRow("converted like the stored text") << "Łódź" << true;
}

void TestArchiveTable::locateIsExactAndCaseSensitive() {
    QFETCH(QString, wanted);
    QFETCH(bool, found);
    addPlaces({QStringLiteral("Bad Ems"), QStringLiteral("Łódź"), QStringLiteral("Zell")});
    // Starting on the last row shows what a miss does: the current row stays on Zell. A hit moves
    // it to the row holding the converted text.
    orte().Last();
    QCOMPARE(orte().Locate(QStringLiteral("Orte"), wanted), found);
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), found ? toWindows1252(wanted) : QStringLiteral("Zell"));
}

// Locate sees a row another connection inserted, even without Refresh. Aachen sorts before Bonn in
// ortix, so it is found as row 0.
void TestArchiveTable::locateFindsRowsStoredByAnotherProgram() {
    addPlaces({QStringLiteral("Bonn")});
    RawArchive(m_folder->databaseFile()).exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')"));
    QVERIFY(orte().Locate(QStringLiteral("Orte"), QStringLiteral("Aachen")));
    QCOMPARE(orte().CurrentRow(), 0);
}

// Append converts each text to Windows-1252 and then cuts it to the field's size. The 100 o's keep
// 80, 79 x plus "čz" becomes 79 x plus "c" once the accent is dropped and the z is cut, and the
// 20-character wind direction keeps its first 15 characters.
void TestArchiveTable::appendStoresConvertedAndCutText() {
    ArchiveTable& hist = m_database->WetterHistTable();
    const QString longDescription = QString(79, QLatin1Char('x')) + QStringLiteral("čz");
    QVERIFY(hist.Append({{QStringLiteral("Ort"), QString(100, QLatin1Char('o'))},
                         {QStringLiteral("Beschreibung"), longDescription},
                         {QStringLiteral("Windrichtung"), QStringLiteral("Nordnordwest zu West")},
                         {QStringLiteral("Temperatur"), QStringLiteral("12,5 °C")}}));
    RawArchive raw(m_folder->databaseFile());
    QCOMPARE(raw.scalar(QStringLiteral("SELECT Ort FROM WetterHist")).toString(),
             QString(80, QLatin1Char('o')));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT Beschreibung FROM WetterHist")).toString(),
             QString(79, QLatin1Char('x')) + QLatin1Char('c'));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT Windrichtung FROM WetterHist")).toString(),
             QStringLiteral("Nordnordwest zu"));
    // The degree sign belongs to the code page, so the temperature text is stored unchanged.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT Temperatur FROM WetterHist")).toString(),
             QStringLiteral("12,5 °C"));

    const QString longPlace = QString(130, QLatin1Char('p'));
    // Orte keeps 128 of the 130 characters, and IsAbfrage, which was not given, reads false.
    QVERIFY(orte().Append({{QStringLiteral("Orte"), longPlace}}));
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), longPlace.left(128));
    QVERIFY(!orte().AsBoolean(QStringLiteral("IsAbfrage")));
}

// The new row becomes current at its place in ortix order. Mainz falls between Aachen and Zell, so
// it is row 1, and currentRowChanged carries that 1.
void TestArchiveTable::appendMakesTheNewRowCurrent() {
    addPlaces({QStringLiteral("Aachen"), QStringLiteral("Zell")});
    QSignalSpy moved(&orte(), &ArchiveTable::currentRowChanged);
    QVERIFY(orte().Append({{QStringLiteral("Orte"), QStringLiteral("Mainz")}}));
    QCOMPARE(orte().CurrentRow(), 1);
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Mainz"));
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toInt(), 1);
}

// WetterHist refuses the row in an AFTER INSERT trigger, so the insert has already happened when
// it fails. Orte refuses in a BEFORE trigger.
void TestArchiveTable::failedAppendLeavesNothing() {
    addPlaces({QStringLiteral("Aachen")});
    RawArchive raw(m_folder->databaseFile());
    // The store refuses the row half-way, after the key was handed out.
    raw.exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON WetterHist WHEN NEW.Ort = 'Nirgendwo' "
                            "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
    raw.exec(QStringLiteral("CREATE TRIGGER refuseOrt BEFORE INSERT ON Orte WHEN NEW.Orte = 'Nirgendwo' "
                            "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
    ArchiveTable& hist = m_database->WetterHistTable();
    QVERIFY(!hist.Append({{QStringLiteral("Ort"), QStringLiteral("Nirgendwo")},
                          {QStringLiteral("Datum"), QDate(2024, 5, 1)},
                          {QStringLiteral("Temperatur"), QStringLiteral("3,0 °C")}}));
    // A refusal by the store makes Append return false rather than throw, and LastError holds the
    // store's message.
    QVERIFY(hist.LastError().contains(QStringLiteral("abgelehnt")));
    // Neither the file nor the table keeps the refused row.
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(), 0);
    QCOMPARE(hist.RecordCount(), 0);

    QVERIFY(!orte().Append({{QStringLiteral("Orte"), QStringLiteral("Nirgendwo")}}));
    // Orte still has its one row, Aachen stays current and the table is back in Browse, so no
    // half-made row is left open.
    QCOMPARE(orte().RecordCount(), 1);
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));
    QCOMPARE(orte().State(), TableState::Browse);

    // A later append to the same table still succeeds and is the only row counted.
    QVERIFY(hist.Append({{QStringLiteral("Ort"), QStringLiteral("Koblenz")}}));
    QCOMPARE(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM WetterHist")).toInt(), 1);
}

// A field the table does not have makes Append throw a StoreError naming the table and the field,
// unlike a store refusal, which returns false. No row is added.
void TestArchiveTable::appendRefusesUnknownField() {
    try {
        orte().Append({{QStringLiteral("Orte"), QStringLiteral("Aachen")},
                       {QStringLiteral("Land"), QStringLiteral("DE")}});
        QFAIL("no error");
    } catch (const StoreError& error) {
        QCOMPARE(error.message(), QStringLiteral("OrteTable: Feld 'Land' nicht gefunden"));
    }
    QCOMPARE(orte().RecordCount(), 0);
}

void TestArchiveTable::orderByIndexedField() {
    ArchiveTable& hist = m_database->WetterHistTable();
    // WetterHist has no order set, so it walks in store order, which here is the order of
    // appending.
    QCOMPARE(hist.IndexFieldNames(), QString());
    QVERIFY(hist.Append(
        {{QStringLiteral("Ort"), QStringLiteral("Zell")}, {QStringLiteral("Datum"), QDate(2024, 1, 1)}}));
    QVERIFY(hist.Append(
        {{QStringLiteral("Ort"), QStringLiteral("Aachen")}, {QStringLiteral("Datum"), QDate(2024, 3, 1)}}));
    QVERIFY(hist.Append(
        {{QStringLiteral("Ort"), QStringLiteral("Mainz")}, {QStringLiteral("Datum"), QDate(2023, 9, 1)}}));
    QCOMPARE(walk(hist, QStringLiteral("Ort")),
             QStringList({QStringLiteral("Zell"), QStringLiteral("Aachen"), QStringLiteral("Mainz")}));

    QSignalSpy ordered(&hist, &ArchiveTable::orderChanged);
    // The name is matched regardless of case and is kept in the column's spelling "Ort".
    // orderChanged fires once.
    hist.SetIndexFieldNames(QStringLiteral("ort"));
    QCOMPARE(hist.IndexFieldNames(), QStringLiteral("Ort"));
    QCOMPARE(ordered.size(), 1);
    QCOMPARE(walk(hist, QStringLiteral("Ort")),
             QStringList({QStringLiteral("Aachen"), QStringLiteral("Mainz"), QStringLiteral("Zell")}));
    // By date, 2023-09-01 (Mainz) comes before 2024-01-01 (Zell) and 2024-03-01 (Aachen).
    hist.SetIndexFieldNames(QStringLiteral("Datum"));
    QCOMPARE(walk(hist, QStringLiteral("Ort")),
             QStringList({QStringLiteral("Mainz"), QStringLiteral("Zell"), QStringLiteral("Aachen")}));
    // An empty name returns to store order, where Zell was appended first.
    hist.SetIndexFieldNames(QString());
    QCOMPARE(hist.IndexFieldNames(), QString());
    QCOMPARE(walk(hist, QStringLiteral("Ort")).first(), QStringLiteral("Zell"));
}

// A bookmark names the row, not its position. Zell is row 0 in store order and row 1 once the
// table is ordered by Ort, and GotoBookmark finds it either way.
void TestArchiveTable::bookmarkFindsTheRowAfterReorder() {
    ArchiveTable& hist = m_database->WetterHistTable();
    QVERIFY(hist.Append({{QStringLiteral("Ort"), QStringLiteral("Zell")}}));
    QVERIFY(hist.Append({{QStringLiteral("Ort"), QStringLiteral("Aachen")}}));
    hist.First();
    const QVariant zell = hist.Bookmark();
    hist.SetIndexFieldNames(QStringLiteral("Ort"));
    hist.First();
    QVERIFY(hist.GotoBookmark(zell));
    QCOMPARE(hist.CurrentRow(), 1);
    QCOMPARE(hist.AsString(QStringLiteral("Ort")), QStringLiteral("Zell"));
    // Once the row is deleted, its bookmark finds nothing and GotoBookmark returns false.
    hist.Delete();
    QVERIFY(!hist.GotoBookmark(zell));
}

// Ordering needs an index on the named fields. Wind loses its index in the test, Luftdruck is no
// field at all, and the pair Ort;Wind is refused even though Ort alone has an index.
void TestArchiveTable::orderByFieldWithoutIndexIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("index removed") << "Wind";
    QTest::newRow("no such field") << "Luftdruck";
    QTest::newRow("second column only") << "Ort;Wind";
}

void TestArchiveTable::orderByFieldWithoutIndexIsRefused() {
    QFETCH(QString, field);
    // The Wind index is dropped through a separate connection while the tables are already open.
    RawArchive(m_folder->databaseFile()).exec(QStringLiteral("DROP INDEX WetterHist_Wind"));
    ArchiveTable& hist = m_database->WetterHistTable();
    QVERIFY(hist.Append(
        {{QStringLiteral("Ort"), QStringLiteral("Zell")}, {QStringLiteral("Wind"), QStringLiteral("A")}}));
    QVERIFY(hist.Append(
        {{QStringLiteral("Ort"), QStringLiteral("Aachen")}, {QStringLiteral("Wind"), QStringLiteral("B")}}));
    // Ordering by Ort and standing on the last row, Zell, gives a known state that a refused order
    // must leave alone.
    hist.SetIndexFieldNames(QStringLiteral("Ort"));
    hist.Last();

    QSignalSpy ordered(&hist, &ArchiveTable::orderChanged);
    try {
        hist.SetIndexFieldNames(field);
        QFAIL("no error");
    } catch (const StoreError& error) {
        // The message repeats the requested field text exactly as it was given.
        QCOMPARE(error.message(),
                 QStringLiteral("WetterHistTable: Kein Index für die Felder '%1' vorhanden").arg(field));
    }
    // After the refusal the order is still Ort, no orderChanged was sent, and the current row is
    // still Zell.
    QCOMPARE(hist.IndexFieldNames(), QStringLiteral("Ort"));
    QCOMPARE(ordered.size(), 0);
    QCOMPARE(hist.AsString(QStringLiteral("Ort")), QStringLiteral("Zell"));
    QCOMPARE(walk(hist, QStringLiteral("Ort")),
             QStringList({QStringLiteral("Aachen"), QStringLiteral("Zell")}));
}

// SetFieldValue puts the table in Edit and sets Modified. The table already reads the new value,
// but the file keeps NULL until Post writes it.
void TestArchiveTable::editLastsOnlyOncePosted() {
    addPlaces({QStringLiteral("Aachen")});
    QSignalSpy states(&orte(), &ArchiveTable::stateChanged);
    orte().SetFieldValue(QStringLiteral("IsAbfrage"), true);
    QCOMPARE(orte().State(), TableState::Edit);
    QVERIFY(orte().Modified());
    QVERIFY(orte().AsBoolean(QStringLiteral("IsAbfrage")));
    RawArchive raw(m_folder->databaseFile());
    QVERIFY(raw.scalar(QStringLiteral("SELECT IsAbfrage FROM Orte")).isNull());

    orte().Post();
    QCOMPARE(orte().State(), TableState::Browse);
    QCOMPARE(raw.scalar(QStringLiteral("SELECT IsAbfrage FROM Orte")).toInt(), 1);
    // At least the change into Edit and the change back to Browse are signalled.
    QVERIFY(states.size() >= 2);
}

// Cancel restores the stored value. Close drops a pending edit without writing it, so the file
// still holds Aachen.
void TestArchiveTable::cancelAndCloseDropThePendingEdit() {
    addPlaces({QStringLiteral("Aachen")});
    orte().SetFieldValue(QStringLiteral("Orte"), QStringLiteral("Bonn"));
    orte().Cancel();
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));

    orte().SetFieldValue(QStringLiteral("Orte"), QStringLiteral("Bonn"));
    orte().Close();
    QCOMPARE(RawArchive(m_folder->databaseFile()).scalar(QStringLiteral("SELECT Orte FROM Orte")).toString(),
             QStringLiteral("Aachen"));
}

// Moving with an edit pending posts it first. Aachen renamed to Dessau sorts last, and the edited
// row stays current, so Next from it sets Eof and stays on Dessau.
void TestArchiveTable::movingStoresThePendingEdit() {
    addPlaces({QStringLiteral("Aachen"), QStringLiteral("Bonn"), QStringLiteral("Celle")});
    orte().First();
    // Renaming moves the row in the ortix order; the edited row stays current.
    orte().SetFieldValue(QStringLiteral("Orte"), QStringLiteral("Dessau"));
    orte().Next();
    QCOMPARE(orte().State(), TableState::Browse);
    QVERIFY(orte().Eof());
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Dessau"));
    QCOMPARE(walk(orte(), QStringLiteral("Orte")),
             QStringList({QStringLiteral("Bonn"), QStringLiteral("Celle"), QStringLiteral("Dessau")}));
}

// The trigger makes every update fail.
void TestArchiveTable::failedPostKeepsTheEdit() {
    addPlaces({QStringLiteral("Aachen")});
    RawArchive(m_folder->databaseFile())
        .exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Orte BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    orte().SetFieldValue(QStringLiteral("Orte"), QStringLiteral("Bonn"));
    // When Post fails it throws, and the table stays in Edit with the unsaved value, so the edit
    // can be posted again or cancelled.
    QVERIFY_THROWS_EXCEPTION(StoreError, orte().Post());
    QCOMPARE(orte().State(), TableState::Edit);
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Bonn"));
    orte().Cancel();
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));
}

// Delete makes the following row current, or the previous row when the last row goes. Deleting
// Bonn shows Celle, and deleting Celle then shows Aachen. Each delete sends one currentRowChanged.
void TestArchiveTable::deleteMakesTheNextRowCurrent() {
    addPlaces({QStringLiteral("Aachen"), QStringLiteral("Bonn"), QStringLiteral("Celle")});
    QVERIFY(orte().Locate(QStringLiteral("Orte"), QStringLiteral("Bonn")));
    QSignalSpy moved(&orte(), &ArchiveTable::currentRowChanged);
    orte().Delete();
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Celle"));
    QCOMPARE(moved.size(), 1);
    orte().Delete();
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Aachen"));
    orte().Delete();
    QCOMPARE(orte().RecordCount(), 0);
    // Deleting from an empty table throws.
    QVERIFY_THROWS_EXCEPTION(StoreError, orte().Delete());
    QCOMPARE(RawArchive(m_folder->databaseFile()).scalar(QStringLiteral("SELECT COUNT(*) FROM Orte")).toInt(),
             0);
}

// A row inserted by another connection is not counted until Refresh. Refresh keeps Bonn current,
// although Aachen now sorts before it, and the model's row count follows the table.
void TestArchiveTable::refreshShowsRowsOfAnotherProgram() {
    addPlaces({QStringLiteral("Bonn")});
    RawArchive(m_folder->databaseFile()).exec(QStringLiteral("INSERT INTO Orte (Orte) VALUES ('Aachen')"));
    QCOMPARE(orte().RecordCount(), 1);
    orte().Refresh();
    QCOMPARE(orte().RecordCount(), 2);
    QCOMPARE(orte().AsString(QStringLiteral("Orte")), QStringLiteral("Bonn"));
    QCOMPARE(orte().model()->rowCount(), 2);
}

// The model shows the two Orte columns, the place name and IsAbfrage, and shares the table's
// current row.
void TestArchiveTable::modelEditsTheSharedCurrentRow() {
    addPlaces({QStringLiteral("Aachen"), QStringLiteral("Bonn")});
    orte().First();
    QAbstractItemModel* model = orte().model();
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Orte"));

    QSignalSpy moved(&orte(), &ArchiveTable::currentRowChanged);
    // Editing a cell of row 1 moves the shared current row there, with one currentRowChanged, and
    // starts an edit.
    QVERIFY(model->setData(model->index(1, 0), QStringLiteral("Bonn-Beuel ☂")));
    QCOMPARE(orte().CurrentRow(), 1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(orte().State(), TableState::Edit);
    // The cell shows the converted text, because the umbrella sign has no Windows-1252 form and
    // becomes a question mark.
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("Bonn-Beuel ?"));
    orte().Post();
    QCOMPARE(RawArchive(m_folder->databaseFile())
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM Orte WHERE Orte = 'Bonn-Beuel ?'"))
                 .toInt(),
             1);
}

// The boolean column is user-checkable. Checking it starts an edit, which Post writes, and after
// Refresh it reads as Checked and as true in EditRole.
void TestArchiveTable::modelShowsBooleansAsCheckBoxes() {
    addPlaces({QStringLiteral("Aachen")});
    QAbstractItemModel* model = orte().model();
    const QModelIndex flag = model->index(0, 1);
    QVERIFY(model->flags(flag) & Qt::ItemIsUserCheckable);
    QCOMPARE(model->data(flag, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model->setData(flag, Qt::Checked, Qt::CheckStateRole));
    orte().Post();
    orte().Refresh();
    QCOMPARE(model->data(flag, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model->data(flag, Qt::EditRole), QVariant(true));
}

// Text that is no number is refused without starting an edit. The digit text "8" is accepted and
// converted to the integer 8.
void TestArchiveTable::modelRefusesValueFieldCannotHold() {
    QAbstractItemModel* model = m_database->SetUpTable().model();
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("sieben")));
    QCOMPARE(m_database->SetUpTable().State(), TableState::Browse);
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("8")));
    m_database->SetUpTable().Post();
    QCOMPARE(m_database->SetUpTable().AsInteger(QStringLiteral("Zeit1")), 8);
}

QTEST_GUILESS_MAIN(TestArchiveTable)
#include "tst_archivetable.moc"
