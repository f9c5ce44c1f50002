// The history query: the statement texts of the history window with their parameters.
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveQuery.h"
#include "archive/StoreError.h"
#include "tests/support/ArchiveFixture.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

using namespace archive;

namespace {

// Run() and openMany() bind the three parameters by position, 0 to 2, in the order they appear.
// The place is upper-cased before the match, so a pattern must be written in capitals to match
// letters of either case. Only DATUM is ordered, so readings of the same day carry no order of
// their own in the statement.
const QString kSearch =
    QStringLiteral("SELECT * FROM \"WetterHist.Dat\" w\n"
                   "WHERE (w.datum >= :Dat0) AND (w.datum <=:Dat1) AND (upper(w.Ort) like :Dat2)\n"
                   "ORDER BY w.DATUM");

// More readings than Open() reads at first, "Messpunkt 0001" onwards in date order.
constexpr int kMany = 700;

} // namespace

// Each test gets a fresh program folder, archive database and history query from init(), and
// cleanup() drops them again, so no test sees rows or an open statement left by another.
class TestArchiveQuery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filtersByPeriodAndPlace_data();
    void filtersByPeriodAndPlace();
    void resultHasTheElevenFieldsTyped();
    void initialStatementWithoutValuesIsEmpty();
    void failingStatementLeavesTheQueryClosed_data();
    void failingStatementLeavesTheQueryClosed();
    void parameterTextCannotChangeTheStatement();

    void restOfTheRowsFollowFromTheEventLoop();
    void everyRowIsReachableWithoutTheEventLoop_data();
    void everyRowIsReachableWithoutTheEventLoop();
    void openingAgainDropsTheChunksStillToCome();
    void emptyResultIsReadAtOnce();
    void laterChunkThatFailsClosesTheQuery_data();
    void laterChunkThatFailsClosesTheQuery();

private:
    // An empty failingPlace stores only the readings. Otherwise that place's Beschreibung is set
    // to text that json() rejects, for laterChunkThatFailsClosesTheQuery.
    void storeMany(const QString& failingPlace = QString());
    void openMany();
    void store(const QString& place, const QDate& date, const QString& time = QStringLiteral("12:00:00"));
    QStringList run(const QDate& from, const QDate& to, const QString& pattern);

    // Filled in init(), where the query is built on the database's connection, which lives in the
    // folder; cleanup() releases them in the reverse order.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ArchiveDatabase> m_database;
    std::unique_ptr<ArchiveQuery> m_query;
};

void TestArchiveQuery::init() {
    m_folder = std::make_unique<ProgramFolder>();
    m_database = std::make_unique<ArchiveDatabase>();
    // OpenTables reports problems as a list, so an empty list means every table opened.
    QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
    // The query works on the database's own connection, with the eleven declared history fields;
    // the schema test checks that these leave out WetterHistID.
    m_query = std::make_unique<ArchiveQuery>(QStringLiteral("WetterQ"), m_database->ConnectionName(),
                                             wetterQFields());
    // Koblenz one day before May and Mainz one day after it probe both bounds of the May period;
    // the two Mainz places and the two spellings of Köln serve the pattern rows.
    store(QStringLiteral("Koblenz, DE"), QDate(2024, 4, 30));
    // Köln is stored before Bonn on the same day though its time is later; the expected lists show
    // Köln first, so the order within a day does not follow Uhrzeit.
    store(QStringLiteral("Köln, DE"), QDate(2024, 5, 1), QStringLiteral("18:00:00"));
    store(QStringLiteral("Bonn, DE"), QDate(2024, 5, 1), QStringLiteral("07:00:00"));
    store(QStringLiteral("KöLN, DE"), QDate(2024, 5, 15));
    store(QStringLiteral("Mainz_1, DE"), QDate(2024, 5, 31));
    store(QStringLiteral("Mainz, DE"), QDate(2024, 6, 1));
}

// The query goes first, then the database holding its connection, then the folder holding the
// file.
void TestArchiveQuery::cleanup() {
    m_query.reset();
    m_database.reset();
    m_folder.reset();
}

// Only four fields are given; the table fills the rest. A failed QVERIFY here leaves only this
// helper, but QTest still marks the running test as failed.
void TestArchiveQuery::store(const QString& place, const QDate& date, const QString& time) {
    QVERIFY(m_database->WetterHistTable().Append({{QStringLiteral("Ort"), place},
                                                  {QStringLiteral("Datum"), date},
                                                  {QStringLiteral("Uhrzeit"), QTime::fromString(time)},
                                                  {QStringLiteral("Temperatur"), QStringLiteral("3,0 °C")}}));
}

// The statement is set again on each call, so a test that changed it before gets the search back.
// The result is the Ort value of each row that walk() returns.
QStringList TestArchiveQuery::run(const QDate& from, const QDate& to, const QString& pattern) {
    m_query->SetSQL(kSearch);
    m_query->SetParam(0, from);
    m_query->SetParam(1, to);
    m_query->SetParam(2, pattern);
    m_query->Open();
    return walk(*m_query, QStringLiteral("Ort"));
}

void TestArchiveQuery::filtersByPeriodAndPlace_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("places");

    const QDate may1(2024, 5, 1);
    const QDate may31(2024, 5, 31);
    // April 30 and June 1 are left out while May 1 and May 31 stay, so both comparisons include
    // their bound.
    QTest::newRow("whole month, both bounds inclusive")
        << may1 << may31 << "%%" << QStringList{"Köln, DE", "Bonn, DE", "KöLN, DE", "Mainz_1, DE"};
    QTest::newRow("one day") << may1 << may1 << "%%" << QStringList{"Köln, DE", "Bonn, DE"};
    // A start after the end is not swapped; the period is simply empty.
    QTest::newRow("end before start") << may31 << may1 << "%%" << QStringList{};
    // The fragment is upper-case and upper(w.Ort) turns both "Mainz_1, DE" and "Mainz, DE" into
    // MAINZ…, so both match.
    QTest::newRow("fragment against upper-cased place")
        << QDate(2024, 4, 1) << QDate(2024, 6, 30) << "%MAINZ%" << QStringList{"Mainz_1, DE", "Mainz, DE"};
    // upper() leaves ö as it is, so "Köln" becomes "KöLN" and matches the fragment, just like the
    // stored "KöLN".
    QTest::newRow("umlaut is not upper-cased")
        << may1 << may31 << "%KöLN%" << QStringList{"Köln, DE", "KöLN, DE"};
    QTest::newRow("percent typed by the user is a wildcard")
        << may1 << may31 << "%K%N%" << QStringList{"Köln, DE", "KöLN, DE"};
    // "_" stands for any one character, so "K_LN" matches both Köln spellings but not "KOBLENZ".
    QTest::newRow("underscore typed by the user is a wildcard")
        << may1 << may31 << "%K_LN%" << QStringList{"Köln, DE", "KöLN, DE"};
}

void TestArchiveQuery::filtersByPeriodAndPlace() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, pattern);
    QFETCH(QStringList, places);
    QCOMPARE(run(from, to, pattern), places);
}

// Only Bonn lies on May 1 with BONN in its place, so the model holds exactly one row and that row
// is current.
void TestArchiveQuery::resultHasTheElevenFieldsTyped() {
    run(QDate(2024, 5, 1), QDate(2024, 5, 1), QStringLiteral("%BONN%"));
    QAbstractItemModel* model = m_query->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), 11);
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        headers << model->headerData(column, Qt::Horizontal).toString();
    }
    // The header texts must not show the table's key; the query declares only the eleven reading
    // fields.
    QVERIFY(!headers.contains(QStringLiteral("WetterHistID")));
    // The lower-case "datum" still finds the Datum field. The value comes back as a QDate, and
    // Uhrzeit as a QTime, not as text.
    QCOMPARE(m_query->Value(QStringLiteral("datum")), QVariant(QDate(2024, 5, 1)));
    QCOMPARE(m_query->Value(QStringLiteral("Uhrzeit")), QVariant(QTime(7, 0)));
    // FieldIndex gives the model column of a field name, so the cell can be read straight from the
    // model.
    QCOMPARE(model->data(model->index(0, m_query->FieldIndex(QStringLiteral("Temperatur")))).toString(),
             QStringLiteral("3,0 °C"));
}

// The statement is never given values, and Open() still succeeds with no rows, as the window does
// at start.
void TestArchiveQuery::initialStatementWithoutValuesIsEmpty() {
    m_query->SetSQL(
        QStringLiteral("SELECT *  FROM \"WetterHist.Dat\" w\n"
                       "WHERE (w.datum >= :Dat1) AND (w.datum <=:Dat2) AND (w.ort like :Dat3)\n"));
    QCOMPARE(m_query->ParamCount(), 3);
    // Parameters are numbered from 0 in the order they appear, so index 2 is the third one, Dat3,
    // whatever digit its name carries.
    QCOMPARE(m_query->ParamName(2), QStringLiteral("Dat3"));
    m_query->Open();
    QVERIFY(m_query->IsOpen());
    QCOMPARE(m_query->RecordCount(), 0);
    QVERIFY(m_query->Eof());
}

void TestArchiveQuery::failingStatementLeavesTheQueryClosed_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("unknown table") << "SELECT * FROM \"Wetter.Dat\"";
    // The statement itself runs, but its result lacks fields the query declares, so Open() refuses
    // it.
    QTest::newRow("field missing in the result") << "SELECT Ort FROM \"WetterHist.Dat\"";
    QTest::newRow("not a SELECT") << "DELETE FROM \"WetterHist.Dat\"";
}

// A good statement is opened first, so the failing Open() must also close what was open before.
// The table is counted before and after Refresh() to show that the DELETE removed no row from the
// file.
void TestArchiveQuery::failingStatementLeavesTheQueryClosed() {
    QFETCH(QString, statement);
    run(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("%%"));
    QVERIFY(m_query->IsOpen());
    m_query->SetSQL(statement);
    QVERIFY_THROWS_EXCEPTION(StoreError, m_query->Open());
    QVERIFY(!m_query->IsOpen());
    QCOMPARE(m_query->model()->rowCount(), 0);
    QCOMPARE(m_database->WetterHistTable().RecordCount(), 6);
    m_database->WetterHistTable().Refresh();
    QCOMPARE(m_database->WetterHistTable().RecordCount(), 6);
}

// The quote and the OR clause are bound as a value and only ever matched as a pattern; no place
// contains that text, so nothing is found.
void TestArchiveQuery::parameterTextCannotChangeTheStatement() {
    QCOMPARE(run(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("%') OR 1=1 --")), QStringList());
    QCOMPARE(m_query->RecordCount(), 0);
}

void TestArchiveQuery::storeMany(const QString& failingPlace) {
    RawArchive raw(m_folder->databaseFile());
    QVERIFY(raw.storeMeasuringPoints(kMany, QDate(2024, 7, 1)));
    if (!failingPlace.isEmpty()) {
        QVERIFY(raw.exec(QStringLiteral("UPDATE WetterHist SET Beschreibung = 'kein JSON' WHERE Ort = '%1'")
                             .arg(failingPlace)));
    }
}

// All kMany readings are dated in July and their places contain MESSPUNKT, so the whole set
// matches.
void TestArchiveQuery::openMany() {
    m_query->SetSQL(kSearch);
    m_query->SetParam(0, QDate(2024, 7, 1));
    m_query->SetParam(1, QDate(2024, 7, 31));
    m_query->SetParam(2, QStringLiteral("%MESSPUNKT%"));
    m_query->Open();
}

// Open() reads only a first part of the rows. QTRY_VERIFY keeps the event loop running until the
// rest has arrived in later chunks. The model then reports rowsInserted, allRowsRead is emitted
// once, and the current row stays at 0 throughout.
void TestArchiveQuery::restOfTheRowsFollowFromTheEventLoop() {
    storeMany();
    QSignalSpy inserted(m_query->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy complete(m_query.get(), &ArchiveQuery::allRowsRead);
    openMany();
    const int first = m_query->RecordCount();
    // The number read at first is printed if it lies outside 1 to kMany - 1, since the test needs
    // a part that is neither empty nor complete.
    QVERIFY2(first > 0 && first < kMany, qPrintable(QString::number(first)));
    QVERIFY(!m_query->AllRowsRead());
    QVERIFY(m_query->model()->canFetchMore({}));
    QCOMPARE(m_query->CurrentRow(), 0);

    QTRY_VERIFY(m_query->AllRowsRead());
    QCOMPARE(complete.size(), 1);
    QVERIFY(!inserted.isEmpty());
    QCOMPARE(m_query->RecordCount(), kMany);
    QCOMPARE(m_query->model()->rowCount(), kMany);
    QVERIFY(!m_query->model()->canFetchMore({}));
    QCOMPARE(m_query->CurrentRow(), 0);
    const QAbstractItemModel& model = *m_query->model();
    const int ort = m_query->FieldIndex(QStringLiteral("Ort"));
    // Rows follow the date order of storeMany, so row r carries the place numbered r + 1.
    for (int row = 0; row < kMany; ++row)
        QCOMPARE(model.index(row, ort).data().toString(), measuringPoint(row + 1));
    // Its statement has ended: the archive takes writes from other connections again.
    RawArchive other(m_folder->databaseFile());
    QVERIFY(other.exec(QStringLiteral("DELETE FROM WetterHist WHERE Ort = 'Messpunkt 0001'")));
}

void TestArchiveQuery::everyRowIsReachableWithoutTheEventLoop_data() {
    QTest::addColumn<QString>("how");
    // eof is true only for the two ways that move past the last row. SetCurrentRow and the model's
    // fetchMore stop on a row and leave Eof false even there.
    QTest::addColumn<int>("row"); // -1: the first row not read by Open()
    QTest::addColumn<bool>("eof");
    QTest::newRow("Last") << "Last" << kMany - 1 << true;
    // Starting at the last row Open() read, Next() has to read more before it can land on row
    // `first`.
    QTest::newRow("Next beyond the rows read") << "Next" << -1 << false;
    QTest::newRow("Next to the end") << "Next to the end" << kMany - 1 << true;
    QTest::newRow("SetCurrentRow beyond the rows read") << "SetCurrentRow" << kMany - 2 << false;
    QTest::newRow("the model's fetchMore while it can") << "fetchMore" << kMany - 1 << false;
    QTest::newRow("FetchAll") << "FetchAll" << kMany - 1 << false;
}

// Each way must reach its row with no event loop running, so any row beyond the first part is read
// on demand.
void TestArchiveQuery::everyRowIsReachableWithoutTheEventLoop() {
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(bool, eof);
    storeMany();
    openMany();
    QVERIFY(!m_query->AllRowsRead());
    const int first = m_query->RecordCount();
    if (how == QLatin1String("Last")) {
        m_query->Last();
    } else if (how == QLatin1String("Next")) {
        m_query->SetCurrentRow(first - 1);
        m_query->Next();
    } else if (how == QLatin1String("Next to the end")) {
        while (!m_query->Eof())
            m_query->Next();
    } else if (how == QLatin1String("SetCurrentRow")) {
        m_query->SetCurrentRow(row);
    } else if (how == QLatin1String("fetchMore")) {
        while (m_query->model()->canFetchMore({}))
            m_query->model()->fetchMore({});
        m_query->SetCurrentRow(m_query->model()->rowCount() - 1);
    } else {
        m_query->FetchAll();
        m_query->SetCurrentRow(m_query->RecordCount() - 1);
    }
    // With row -1, the expected row is the first one Open() did not read. For example, if Open()
    // read 10 rows, expected is 10 and the place must be measuringPoint(11).
    const int expected = row < 0 ? first : row;
    QCOMPARE(m_query->CurrentRow(), expected);
    QCOMPARE(m_query->AsString(QStringLiteral("Ort")), measuringPoint(expected + 1));
    QCOMPARE(m_query->Eof(), eof);
    // kMany is one past the last row, so setting it must throw even though every row is now in the
    // model.
    QVERIFY_THROWS_EXCEPTION(StoreError, m_query->SetCurrentRow(kMany));
}

void TestArchiveQuery::openingAgainDropsTheChunksStillToCome() {
    storeMany();
    openMany();
    QVERIFY(!m_query->AllRowsRead());
    // 0100 to 0199: also more than the first rows.
    m_query->SetParam(2, QStringLiteral("%MESSPUNKT 01%"));
    // Opening again with more rows still to come from the first statement must discard them.
    // Exactly 100 rows, from the second pattern only, must be in the model.
    m_query->Open();
    QTRY_VERIFY(m_query->AllRowsRead());
    QCOMPARE(m_query->RecordCount(), 100);
    m_query->Last();
    QCOMPARE(m_query->AsString(QStringLiteral("Ort")), measuringPoint(199));
    m_query->First();
    QCOMPARE(m_query->AsString(QStringLiteral("Ort")), measuringPoint(100));
    // Closing ends the reading as well.
    openMany();
    // Close() stops the chunked reading, and qWait lets the event loop run, so any leftover chunk
    // would show up as rows here.
    m_query->Close();
    QTest::qWait(20);
    QCOMPARE(m_query->model()->rowCount(), 0);
    QVERIFY(m_query->AllRowsRead());
}

// No chunk is ever needed for an empty result. The run finishes at once, allRowsRead is emitted
// during it, and Bof, Eof and a current row of -1 all hold even after Last().
void TestArchiveQuery::emptyResultIsReadAtOnce() {
    QSignalSpy complete(m_query.get(), &ArchiveQuery::allRowsRead);
    QCOMPARE(run(QDate(2024, 5, 1), QDate(2024, 5, 31), QStringLiteral("%NIRGENDWO%")), QStringList());
    QVERIFY(m_query->AllRowsRead());
    QCOMPARE(complete.size(), 1);
    QVERIFY(!m_query->model()->canFetchMore({}));
    QVERIFY(m_query->Eof());
    QVERIFY(m_query->Bof());
    m_query->Last();
    QCOMPARE(m_query->CurrentRow(), -1);
}

void TestArchiveQuery::laterChunkThatFailsClosesTheQuery_data() {
    QTest::addColumn<bool>("fromEventLoop");
    QTest::newRow("chunk from the event loop") << true;
    QTest::newRow("reading to the end") << false;
}

// The bad reading is the tenth from the end, well past the first part, so the failure turns up
// only while the later rows are read.
void TestArchiveQuery::laterChunkThatFailsClosesTheQuery() {
    QFETCH(bool, fromEventLoop);
    storeMany(measuringPoint(kMany - 10));
    // json() refuses the text of that one reading, long after the first rows.
    m_query->SetSQL(QStringLiteral("SELECT w.*, json(CASE WHEN w.Beschreibung = 'kein JSON' THEN "
                                   "w.Beschreibung ELSE '1' END) AS Pruefung FROM \"WetterHist.Dat\" w "
                                   "WHERE w.Datum >= '2024-07-01' ORDER BY w.Datum"));
    // readFailed carries the error text as its first argument; the event loop case checks that the
    // text names JSON.
    QSignalSpy failed(m_query.get(), &ArchiveQuery::readFailed);
    m_query->Open();
    QVERIFY(m_query->IsOpen());
    QVERIFY(m_query->RecordCount() > 0);
    // A failure in an event loop chunk has no caller to throw to, so the query closes and emits
    // readFailed. A failure during FetchAll() throws StoreError to its caller. Either way the
    // model ends empty and can fetch nothing more.
    if (fromEventLoop) {
        QTRY_VERIFY(!m_query->IsOpen());
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(QLatin1String("JSON")),
                 qPrintable(failed.first().first().toString()));
    } else {
        QVERIFY_THROWS_EXCEPTION(StoreError, m_query->FetchAll());
        QVERIFY(!m_query->IsOpen());
    }
    QCOMPARE(m_query->model()->rowCount(), 0);
    QVERIFY(!m_query->model()->canFetchMore({}));
    // Nothing of the failed statement is left to hold the archive.
    RawArchive other(m_folder->databaseFile());
    QVERIFY(other.exec(QStringLiteral("DELETE FROM WetterHist WHERE Ort = 'Messpunkt 0001'")));
}

QTEST_GUILESS_MAIN(TestArchiveQuery)
#include "tst_archivequery.moc"
