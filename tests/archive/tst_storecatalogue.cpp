// Which index serves an order, and the store's errors when none does, on tables built for each case.
#include "archive/SqlUtil.h"
#include "archive/StoreCatalogue.h"
#include "archive/StoreError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace archive;

// Every test function gets its own empty in-memory SQLite database: init runs before each one and
// cleanup after it.
class TestStoreCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsInTheirOrder();
    void missingTableIsNamed();
    void order_data();
    void order();
    void refusedOrder_data();
    void refusedOrder();

private:
    void build(const QStringList& statements);

    QString m_connection;
};

void TestStoreCatalogue::init() {
    m_connection = uniqueConnectionName(QStringLiteral("catalogue"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // With ":memory:", each connection has its own database, so tables from one test never reach
    // the next.
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

void TestStoreCatalogue::cleanup() {
    // database(name, false) fetches the connection without opening it; it is closed before
    // removeDatabase.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

void TestStoreCatalogue::build(const QStringList& statements) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    for (const QString& statement : statements) {
        // A failed statement is printed as the message. It fails the test but returns only from
        // build, so the caller goes on.
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
}

void TestStoreCatalogue::columnsInTheirOrder() {
    build({QStringLiteral("CREATE TABLE T (Zeit TEXT, Ort TEXT, \"Temp\" REAL)")});
    // "t" finds table T, so table names match without regard to case. The columns come back in
    // declaration order, with the quotes of "Temp" removed.
    const StoreCatalogue catalogue(QSqlDatabase::database(m_connection), QStringLiteral("t"));
    QCOMPARE(catalogue.columns(), (QStringList{"Zeit", "Ort", "Temp"}));
}

void TestStoreCatalogue::missingTableIsNamed() {
    const StoreCatalogue catalogue(QSqlDatabase::database(m_connection), QStringLiteral("Orte"));
    try {
        catalogue.columns();
        QFAIL("no error");
    } catch (const StoreError& error) {
        // The message names the table as it was asked for.
        QCOMPARE(error.message(), QStringLiteral("Tabelle 'Orte' nicht gefunden"));
    }
}

// Rows: the schema, the index asked for by name, the fields asked for, the index expected to
// serve, its columns and the ORDER BY clause.
void TestStoreCatalogue::order_data() {
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("servedBy");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("clause");

    const QString table = QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Ort TEXT, Dat TEXT)");
    // With neither an index nor fields, rows come in store order, by rowid alone.
    QTest::newRow("store order") << QStringList{table} << QString() << QStringList{} << QString()
                                 << QStringList{} << " ORDER BY rowid";
    // "ortdat" finds OrtDat, which is reported in its stored spelling. DESC is kept, and rowid is
    // appended so that rows with equal keys still have one fixed order.
    QTest::newRow("index by name, any case, descending key")
        << QStringList{table, "CREATE INDEX OrtDat ON T (Ort, Dat DESC)"} << "ortdat" << QStringList{}
        << "OrtDat" << QStringList{"Ort", "Dat"} << " ORDER BY \"Ort\", \"Dat\" DESC, rowid";
    // "ort" is served by OrtDat's leading column; no index name is reported, and the column takes
    // the table's spelling.
    QTest::newRow("fields leading an index")
        << QStringList{table, "CREATE INDEX OrtDat ON T (Ort, Dat)"} << QString() << QStringList{"ort"}
        << QString() << QStringList{"Ort"} << " ORDER BY \"Ort\", rowid";
    // An INTEGER PRIMARY KEY column is SQLite's rowid alias, so "ID" is served without an index.
    QTest::newRow("integer primary key needs no index")
        << QStringList{table} << QString() << QStringList{"ID"} << QString() << QStringList{"Id"}
        << " ORDER BY \"Id\", rowid";
}

void TestStoreCatalogue::order() {
    QFETCH(QStringList, schema);
    QFETCH(QString, indexName);
    QFETCH(QStringList, fields);
    build(schema);
    const TableOrder order =
        StoreCatalogue(QSqlDatabase::database(m_connection), QStringLiteral("T")).order(indexName, fields);
    QTEST(order.indexName, "servedBy");
    QTEST(order.columns, "columns");
    QTEST(order.clause, "clause");
    // fields repeats the columns only when ordering by fields; when an index was named, it is
    // empty.
    QCOMPARE(order.fields, indexName.isEmpty() ? order.columns : QStringList());
}

void TestStoreCatalogue::refusedOrder_data() {
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("error");

    const QString table = QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Ort TEXT, Dat TEXT)");
    const QString noIndex = QStringLiteral("Kein Index für die Felder '%1' vorhanden");
    QTest::newRow("unknown index") << QStringList{table} << "Fehlt" << QStringList{}
                                   << "Index 'Fehlt' nicht gefunden";
    // A named index is usable only if it covers every row with plain columns in the default
    // collation: partial, expression and NOCASE indexes are all reported as not found.
    QTest::newRow("partial index") << QStringList{table, "CREATE INDEX Teil ON T (Ort) WHERE Ort <> ''"}
                                   << "Teil" << QStringList{} << "Index 'Teil' nicht gefunden";
    QTest::newRow("expression key") << QStringList{table, "CREATE INDEX Klein ON T (lower(Ort))"} << "Klein"
                                    << QStringList{} << "Index 'Klein' nicht gefunden";
    QTest::newRow("other collation") << QStringList{table, "CREATE INDEX OhneFall ON T (Ort COLLATE NOCASE)"}
                                     << "OhneFall" << QStringList{} << "Index 'OhneFall' nicht gefunden";
    // Dat is second in OrtDat, so it leads no index.
    QTest::newRow("field not leading any index") << QStringList{table, "CREATE INDEX OrtDat ON T (Ort, Dat)"}
                                                 << QString() << QStringList{"Dat"} << noIndex.arg("Dat");
    // The fields asked for are joined with ';' in the message.
    QTest::newRow("unknown field") << QStringList{table} << QString() << QStringList{"Ort", "Wind"}
                                   << noIndex.arg("Ort;Wind");
    QTest::newRow("field served only by a partial index")
        << QStringList{table, "CREATE INDEX Teil ON T (Ort) WHERE Ort <> ''"} << QString()
        << QStringList{"Ort"} << noIndex.arg("Ort");
    // In a WITHOUT ROWID table, the text key is no row number, and Ort has no index of its own.
    QTest::newRow("text primary key is no row number")
        << QStringList{"CREATE TABLE T (Name TEXT PRIMARY KEY, Ort TEXT) WITHOUT ROWID"} << QString()
        << QStringList{"Ort"} << noIndex.arg("Ort");
}

void TestStoreCatalogue::refusedOrder() {
    QFETCH(QStringList, schema);
    QFETCH(QString, indexName);
    QFETCH(QStringList, fields);
    build(schema);
    try {
        StoreCatalogue(QSqlDatabase::database(m_connection), QStringLiteral("T")).order(indexName, fields);
        // Reached only if order returned; otherwise the message is compared below.
        QFAIL("the order was accepted");
    } catch (const StoreError& error) {
        QTEST(error.message(), "error");
    }
}

QTEST_GUILESS_MAIN(TestStoreCatalogue)
#include "tst_storecatalogue.moc"
