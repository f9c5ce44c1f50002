// How a query's text becomes what the store runs: "X.Dat" names, named parameters, and the
// quoted texts and comments that must pass through untouched.
#include "archive/StatementText.h"

#include <QTest>

using archive::ParsedStatement;

class TestStatementText : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void select_data();
    void select();
};

// Each row gives the text, the text as run, the distinct parameter names in the order first seen,
// and for each "?" the index of its name in that list.
void TestStatementText::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("executed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("occurrences");

    // The ".DAT" suffix of a quoted name is dropped in any letter case.
    QTest::newRow("data file name, any case")
        << R"(SELECT * FROM "WetterHist.DAT")"
        << R"(SELECT * FROM "WetterHist")" << QStringList{} << QList<int>{};
    // Only a name that ends exactly in .dat is changed.
    QTest::newRow("a name that only ends like one")
        << R"(SELECT "a.dat2" FROM T)"
        << R"(SELECT "a.dat2" FROM T)" << QStringList{} << QList<int>{};
    // Names match without regard to case: :VON reuses index 0, and the list keeps the first
    // spelling, "Von".
    QTest::newRow("the same parameter in another case")
        << "SELECT * FROM T WHERE Dat >= :Von AND Dat <= :bis OR Dat = :VON"
        << "SELECT * FROM T WHERE Dat >= ? AND Dat <= ? OR Dat = ?" << QStringList{"Von", "bis"}
        << QList<int>{0, 1, 0};
    // Colons inside quotes or comments pass through unchanged; only :e becomes "?".
    QTest::newRow("no parameter inside quotes or comments")
        << "SELECT ':a', \":b\" -- :c\nFROM T /* :d */ WHERE x = :e"
        << "SELECT ':a', \":b\" -- :c\nFROM T /* :d */ WHERE x = ?" << QStringList{"e"} << QList<int>{0};
    // A doubled quote stays inside the literal, so :a is still quoted.
    QTest::newRow("doubled quotes stay inside")
        << "SELECT 'it''s :a' WHERE y = :b"
        << "SELECT 'it''s :a' WHERE y = ?" << QStringList{"b"} << QList<int>{0};
    // "::" is no parameter, while a name may start with an underscore.
    QTest::newRow("a cast is no parameter")
        << "SELECT x::text, :_p1 FROM T"
        << "SELECT x::text, ? FROM T" << QStringList{"_p1"} << QList<int>{0};
    // A colon before a digit is left as written and adds no name.
    QTest::newRow("a colon before a digit is no parameter")
        << "SELECT '12:30', :1 FROM T"
        << "SELECT '12:30', :1 FROM T" << QStringList{} << QList<int>{};
    // An unclosed quote hides everything after it, so :a stays.
    QTest::newRow("open quote and comment run to the end")
        << "SELECT 'open :a"
        << "SELECT 'open :a" << QStringList{} << QList<int>{};
    QTest::newRow("unclosed block comment") << "SELECT 1 /* :a"
                                            << "SELECT 1 /* :a" << QStringList{} << QList<int>{};
}

void TestStatementText::parse() {
    QFETCH(QString, text);
    const ParsedStatement parsed = archive::parseStatement(text);
    QTEST(parsed.executed, "executed");
    QTEST(parsed.names, "names");
    QTEST(parsed.occurrences, "occurrences");
}

void TestStatementText::select_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("isSelect");

    // Leading blanks and both comment forms are skipped; SELECT must be a whole word; only the
    // first statement counts; empty text is no select.
    QTest::newRow("plain") << "select * from T" << true;
    QTest::newRow("after blanks and comments") << "  -- first\n/* second\n */ SELECT 1" << true;
    QTest::newRow("a name that starts with it") << "SELECTED" << false;
    QTest::newRow("a change") << "DELETE FROM T" << false;
    QTest::newRow("a select after a change") << "DELETE FROM T; SELECT 1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestStatementText::select() {
    QFETCH(QString, statement);
    QTEST(archive::isSelect(statement), "isSelect");
}

QTEST_GUILESS_MAIN(TestStatementText)
#include "tst_statementtext.moc"
