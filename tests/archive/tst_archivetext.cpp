// Text as the archive keeps it, and the conversion of values to and from their stored form.
#include "archive/FieldDef.h"
#include "archive/StoreError.h"
#include "archive/Windows1252.h"

#include <QDate>
#include <QTest>
#include <QTime>

// Registers FieldDef with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(archive::FieldDef)

using namespace archive;

class TestArchiveText : public QObject {
    Q_OBJECT

private slots:
    void convertsToWindows1252_data();
    void convertsToWindows1252();
    void storesFieldValues_data();
    void storesFieldValues();
    void refusesValuesAFieldCannotHold_data();
    void refusesValuesAFieldCannotHold();
    void readsStoredValues();
};

// A size of 0 leaves the text uncut. Letters and signs of the code page stay, accents are dropped,
// and compatibility forms are split, so the ligature becomes "fi" and the en space a plain space.
// A character with no similar letter, a C1 control or NUL each becomes "?".
void TestArchiveText::convertsToWindows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "Koblenz, DE" << 0 << "Koblenz, DE";
    QTest::newRow("umlauts and sharp s stay") << "Köln Straße ÄÖÜ" << 0 << "Köln Straße ÄÖÜ";
    QTest::newRow("signs of the code page stay") << "12,5 °C – 3 € „x“" << 0 << "12,5 °C – 3 € „x“";
    QTest::newRow("accented letters lose the accent") << "Čačak Łódź Đakovo" << 0 << "Cacak Lódz Dakovo";
    QTest::newRow("compatibility forms") << QString::fromUtf8("ﬁ\u2002x") << 0 << "fi x";
    QTest::newRow("no similar letter") << "東京" << 0 << "??";
    // The emoji is a surrogate pair of two UTF-16 units, yet it yields a single question mark.
    QTest::newRow("one question mark per character outside the BMP")
        << QString::fromUtf8("a\U0001F600b") << 0 << "a?b";
    QTest::newRow("C1 control") << QString(QChar(0x0081)) << 0 << "?";
    QTest::newRow("NUL") << QString(QChar(0)) << 0 << "?";
    QTest::newRow("cut to the size") << "Rheinland-Pfalz" << 5 << "Rhein";
    // The cut counts characters after conversion: three ligatures become "fififi", and a size of 4
    // keeps "fifi".
    QTest::newRow("cut counts converted characters") << QString::fromUtf8("ﬁﬁﬁ") << 4 << "fifi";
    QTest::newRow("exactly the size") << "abcde" << 5 << "abcde";
    QTest::newRow("cut after replacement") << "東京都" << 2 << "??";
}

void TestArchiveText::convertsToWindows1252() {
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, expected);
    QCOMPARE(toWindows1252Field(text, size), expected);
}

// Text is cut to the field size, empty text stays empty but no value becomes NULL, flags are
// stored as 1 and 0 (the text "False" gives 0), an hour is trimmed and parsed while an empty hour
// becomes NULL, dates are stored as yyyy-MM-dd with the time of a date-time dropped, and times as
// HH:mm:ss.
void TestArchiveText::storesFieldValues_data() {
    QTest::addColumn<FieldDef>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");

    const FieldDef text{QStringLiteral("Orte"), FieldType::Text, 4};
    const FieldDef flag{QStringLiteral("IsAbfrage"), FieldType::Boolean, 0};
    const FieldDef hour{QStringLiteral("Zeit1"), FieldType::SmallInt, 0};
    const FieldDef date{QStringLiteral("Datum"), FieldType::Date, 0};
    const FieldDef time{QStringLiteral("Uhrzeit"), FieldType::Time, 0};

    QTest::newRow("text cut") << text << QVariant("Koblenz") << QVariant("Kobl");
    QTest::newRow("empty text stays text") << text << QVariant("") << QVariant("");
    QTest::newRow("no value is NULL") << text << QVariant() << QVariant();
    QTest::newRow("true") << flag << QVariant(true) << QVariant(1);
    QTest::newRow("False as text") << flag << QVariant("False") << QVariant(0);
    QTest::newRow("hour as text") << hour << QVariant(" 7 ") << QVariant(7LL);
    QTest::newRow("empty hour is NULL") << hour << QVariant("") << QVariant();
    QTest::newRow("date") << date << QVariant(QDate(2024, 3, 9)) << QVariant("2024-03-09");
    QTest::newRow("date of a date-time")
        << date << QVariant(QDateTime(QDate(2024, 3, 9), QTime(23, 59))) << QVariant("2024-03-09");
    QTest::newRow("time") << time << QVariant(QTime(7, 5, 3)) << QVariant("07:05:03");
}

void TestArchiveText::storesFieldValues() {
    QFETCH(FieldDef, field);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    // Nullness is compared first, then the text form, so the stored 7LL and the expected text 7
    // compare equal.
    const QVariant actual = toStorage(field, value);
    QCOMPARE(actual.isNull(), stored.isNull());
    if (!stored.isNull()) {
        QCOMPARE(actual.toString(), stored.toString());
    }
}

// The word "sieben", 40000 as an hour, "ja" as a flag and a 31 February are each refused with a
// StoreError.
void TestArchiveText::refusesValuesAFieldCannotHold_data() {
    QTest::addColumn<FieldDef>("field");
    QTest::addColumn<QVariant>("value");

    const FieldDef hour{QStringLiteral("Zeit1"), FieldType::SmallInt, 0};
    QTest::newRow("word as hour") << hour << QVariant("sieben");
    QTest::newRow("beyond 16 bits") << hour << QVariant(40000);
    QTest::newRow("word as flag") << FieldDef{QStringLiteral("IsAbfrage"), FieldType::Boolean, 0}
                                  << QVariant("ja");
    QTest::newRow("no date") << FieldDef{QStringLiteral("Datum"), FieldType::Date, 0}
                             << QVariant("31.02.2024");
}

void TestArchiveText::refusesValuesAFieldCannotHold() {
    QFETCH(FieldDef, field);
    QFETCH(QVariant, value);
    QVERIFY_THROWS_EXCEPTION(StoreError, toStorage(field, value));
}

// fromStorage reverses toStorage: ISO text gives QDate and QTime, 1 gives true, and NULL stays
// null.
void TestArchiveText::readsStoredValues() {
    QCOMPARE(fromStorage({QStringLiteral("Datum"), FieldType::Date, 0}, QVariant("2024-03-09")),
             QVariant(QDate(2024, 3, 9)));
    QCOMPARE(fromStorage({QStringLiteral("Uhrzeit"), FieldType::Time, 0}, QVariant("07:05:03")),
             QVariant(QTime(7, 5, 3)));
    QCOMPARE(fromStorage({QStringLiteral("IsAbfrage"), FieldType::Boolean, 0}, QVariant(1LL)),
             QVariant(true));
    QVERIFY(fromStorage({QStringLiteral("Zeit1"), FieldType::SmallInt, 0}, QVariant()).isNull());
}

QTEST_GUILESS_MAIN(TestArchiveText)
#include "tst_archivetext.moc"
