// Reading stored dates and times back, as the history grids do thousands of times per search:
// the fixed forms read by hand must agree with a format parse, invalid values included.
#include "archive/FieldDef.h"

#include <QDate>
#include <QTest>
#include <QTime>

using archive::FieldDef;
using archive::FieldType;

class TestStoredValues : public QObject {
    Q_OBJECT

private slots:
    void storedDates_data();
    void storedDates();
    void storedTimes_data();
    void storedTimes();
};

// Dates are stored as yyyy-MM-dd; every other form must come back invalid.
void TestStoredValues::storedDates_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("plain") << "2024-05-01" << QDate(2024, 5, 1);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    // 2023 has no 29 February, so sound digits alone are not enough; the date itself is checked.
    QTest::newRow("no leap day") << "2023-02-29" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("not a digit") << "2024-0a-01" << QDate();
    // A sign inside a field is refused even though "+5" would read as a number.
    QTest::newRow("sign in a field") << "2024-+5-01" << QDate();
    QTest::newRow("other form") << "01.05.2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestStoredValues::storedDates() {
    QFETCH(QString, stored);
    QFETCH(QDate, date);
    const QVariant read = archive::fromStorage({QStringLiteral("Datum"), FieldType::Date, 0}, stored);
    QCOMPARE(read.toDate(), date);
    // Invalid text must give an invalid QVariant, not a variant that holds an invalid date.
    QCOMPARE(read.isValid(), date.isValid());
}

void TestStoredValues::storedTimes_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QTime>("time");
    QTest::newRow("plain") << "07:05:03" << QTime(7, 5, 3);
    QTest::newRow("last second") << "23:59:59" << QTime(23, 59, 59);
    // Hours run from 0 to 23, so 24:00:00 is refused.
    QTest::newRow("hour 24") << "24:00:00" << QTime();
    QTest::newRow("minute 60") << "12:60:00" << QTime();
    QTest::newRow("not a digit") << "1x:00:00" << QTime();
    // A time without seconds is still read, with the seconds at zero.
    QTest::newRow("without seconds") << "07:05" << QTime(7, 5);
    QTest::newRow("empty") << "" << QTime();
}

void TestStoredValues::storedTimes() {
    QFETCH(QString, stored);
    QFETCH(QTime, time);
    const QVariant read = archive::fromStorage({QStringLiteral("Uhrzeit"), FieldType::Time, 0}, stored);
    QCOMPARE(read.toTime(), time);
    QCOMPARE(read.isValid(), time.isValid());
}

QTEST_GUILESS_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"
