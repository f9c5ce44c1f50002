// The history query: the statement texts of the history window with their parameters.
#include "ArchiveDatabase.h"
#include "ArchiveFixture.h"
#include "ArchiveQuery.h"
#include "StoreError.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QTest>
#include <QTime>

using namespace archive;

namespace {

const QString kSearch =
    QStringLiteral("SELECT * FROM \"WetterHist.Dat\" w\n"
                   "WHERE (w.datum >= :Dat0) AND (w.datum <=:Dat1) AND (upper(w.Ort) like :Dat2)\n"
                   "ORDER BY w.DATUM");

} // namespace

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

private:
    void store(const QString& place, const QDate& date, const QString& time = QStringLiteral("12:00:00"));
    QStringList run(const QDate& from, const QDate& to, const QString& pattern);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ArchiveDatabase> m_database;
    std::unique_ptr<ArchiveQuery> m_query;
};

void TestArchiveQuery::init() {
    m_folder = std::make_unique<ProgramFolder>();
    m_database = std::make_unique<ArchiveDatabase>();
    QVERIFY(m_database->OpenTables(m_folder->programFile()).isEmpty());
    m_query = std::make_unique<ArchiveQuery>(QStringLiteral("WetterQ"), m_database->ConnectionName(),
                                             wetterQFields());
    store(QStringLiteral("Koblenz, DE"), QDate(2024, 4, 30));
    store(QStringLiteral("Köln, DE"), QDate(2024, 5, 1), QStringLiteral("18:00:00"));
    store(QStringLiteral("Bonn, DE"), QDate(2024, 5, 1), QStringLiteral("07:00:00"));
    store(QStringLiteral("KöLN, DE"), QDate(2024, 5, 15));
    store(QStringLiteral("Mainz_1, DE"), QDate(2024, 5, 31));
    store(QStringLiteral("Mainz, DE"), QDate(2024, 6, 1));
}

void TestArchiveQuery::cleanup() {
    m_query.reset();
    m_database.reset();
    m_folder.reset();
}

void TestArchiveQuery::store(const QString& place, const QDate& date, const QString& time) {
    QVERIFY(m_database->WetterHistTable().Append({{QStringLiteral("Ort"), place},
                                                  {QStringLiteral("Datum"), date},
                                                  {QStringLiteral("Uhrzeit"), QTime::fromString(time)},
                                                  {QStringLiteral("Temperatur"), QStringLiteral("3,0 °C")}}));
}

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
    QTest::newRow("whole month, both bounds inclusive")
        << may1 << may31 << "%%" << QStringList{"Köln, DE", "Bonn, DE", "KöLN, DE", "Mainz_1, DE"};
    QTest::newRow("one day") << may1 << may1 << "%%" << QStringList{"Köln, DE", "Bonn, DE"};
    QTest::newRow("end before start") << may31 << may1 << "%%" << QStringList{};
    QTest::newRow("fragment against upper-cased place")
        << QDate(2024, 4, 1) << QDate(2024, 6, 30) << "%MAINZ%" << QStringList{"Mainz_1, DE", "Mainz, DE"};
    QTest::newRow("umlaut is not upper-cased")
        << may1 << may31 << "%KöLN%" << QStringList{"Köln, DE", "KöLN, DE"};
    QTest::newRow("percent typed by the user is a wildcard")
        << may1 << may31 << "%K%N%" << QStringList{"Köln, DE", "KöLN, DE"};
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

void TestArchiveQuery::resultHasTheElevenFieldsTyped() {
    run(QDate(2024, 5, 1), QDate(2024, 5, 1), QStringLiteral("%BONN%"));
    QAbstractItemModel* model = m_query->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), 11);
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        headers << model->headerData(column, Qt::Horizontal).toString();
    }
    QVERIFY(!headers.contains(QStringLiteral("WetterHistID")));
    QCOMPARE(m_query->Value(QStringLiteral("datum")), QVariant(QDate(2024, 5, 1)));
    QCOMPARE(m_query->Value(QStringLiteral("Uhrzeit")), QVariant(QTime(7, 0)));
    QCOMPARE(model->data(model->index(0, m_query->FieldIndex(QStringLiteral("Temperatur")))).toString(),
             QStringLiteral("3,0 °C"));
}

void TestArchiveQuery::initialStatementWithoutValuesIsEmpty() {
    m_query->SetSQL(
        QStringLiteral("SELECT *  FROM \"WetterHist.Dat\" w\n"
                       "WHERE (w.datum >= :Dat1) AND (w.datum <=:Dat2) AND (w.ort like :Dat3)\n"));
    QCOMPARE(m_query->ParamCount(), 3);
    QCOMPARE(m_query->ParamName(2), QStringLiteral("Dat3"));
    m_query->Open();
    QVERIFY(m_query->IsOpen());
    QCOMPARE(m_query->RecordCount(), 0);
    QVERIFY(m_query->Eof());
}

void TestArchiveQuery::failingStatementLeavesTheQueryClosed_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("unknown table") << "SELECT * FROM \"Wetter.Dat\"";
    QTest::newRow("field missing in the result") << "SELECT Ort FROM \"WetterHist.Dat\"";
    QTest::newRow("not a SELECT") << "DELETE FROM \"WetterHist.Dat\"";
}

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

void TestArchiveQuery::parameterTextCannotChangeTheStatement() {
    QCOMPARE(run(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("%') OR 1=1 --")), QStringList());
    QCOMPARE(m_query->RecordCount(), 0);
}

QTEST_GUILESS_MAIN(TestArchiveQuery)
#include "tst_archivequery.moc"
