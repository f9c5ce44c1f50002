// The reusable controls of the history grids: the column list, fitting columns to a width, the
// title header, the date picker's two-digit years and the long time format.
#include "widgets/ColumnListModel.h"
#include "widgets/ColumnWidths.h"
#include "widgets/DatePicker.h"
#include "widgets/LongTime.h"
#include "widgets/TitleButtonHeader.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

class TestGridControls : public QObject {
    Q_OBJECT

private slots:
    void columnListBindsFieldsByName();
    void columnListFollowsTheSourceRows();
    void widestColumnsGiveWayFirst_data();
    void widestColumnsGiveWayFirst();
    void titleLinesSplitAtTilde_data();
    void titleLinesSplitAtTilde();
    void titleHeaderIsTwoLinesHigh();
    void twoDigitYearsFromTheEpoch_data();
    void twoDigitYearsFromTheEpoch();
    void longTimeFormatHasNoZone_data();
    void longTimeFormatHasNoZone();
};

namespace {

// Three source columns named by their headers: Ort, Datum, Wind.
std::unique_ptr<QStandardItemModel> sourceRows(int rows) {
    auto source = std::make_unique<QStandardItemModel>(rows, 3);
    // The header labels are the names the column list's field names are matched against.
    source->setHorizontalHeaderLabels({"Ort", "Datum", "Wind"});
    for (int r = 0; r < rows; ++r) {
        source->setItem(r, 0, new QStandardItem(QStringLiteral("Ort %1").arg(r)));
        source->setItem(r, 1, new QStandardItem(QStringLiteral("Datum %1").arg(r)));
        source->setItem(r, 2, new QStandardItem(QStringLiteral("Wind %1").arg(r)));
    }
    return source;
}

} // namespace

// Field names match source headers ignoring case, as datum finds Datum; Fehlt matches nothing and
// yields an invalid value but still counts as a column. Header text keeps the tilde while
// FieldNameRole gives the field name, and the unlisted source column Wind maps to no column.
void TestGridControls::columnListBindsFieldsByName() {
    const auto source = sourceRows(2);
    widgets::ColumnListModel columns;
    columns.setSourceModel(source.get());
    columns.setColumns({{"datum", "Da~tum", 10}, {"Fehlt", "Fehlt", 5}, {"Ort", "Ort", 20}});

    QCOMPARE(columns.columnCount(), 3);
    QCOMPARE(columns.rowCount(), 2);
    QCOMPARE(columns.index(1, 0).data().toString(), QStringLiteral("Datum 1"));
    QVERIFY(!columns.index(1, 1).data().isValid());
    QCOMPARE(columns.index(1, 2).data().toString(), QStringLiteral("Ort 1"));
    QCOMPARE(columns.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Da~tum"));
    QCOMPARE(columns.headerData(0, Qt::Horizontal, widgets::ColumnListModel::FieldNameRole).toString(),
             QStringLiteral("datum"));
    QCOMPARE(columns.columnOfField(QStringLiteral("Ort")), 2);
    QCOMPARE(columns.columnOfField(QStringLiteral("Wind")), -1);
    QCOMPARE(columns.mapFromSource(source->index(0, 0)), columns.index(0, 2));
    QVERIFY(!columns.mapFromSource(source->index(0, 2)).isValid());
}

void TestGridControls::columnListFollowsTheSourceRows() {
    const auto source = sourceRows(3);
    widgets::ColumnListModel columns;
    // Columns are set before the source here, the other order from the test above; the persistent
    // index on row 2, column Ort tracks the source's row changes.
    columns.setColumns({{"Wind", "Wind", 10}, {"Ort", "Ort", 20}});
    columns.setSourceModel(source.get());
    const QPersistentModelIndex kept = columns.index(2, 1);
    QSignalSpy changed(&columns, &QAbstractItemModel::dataChanged);

    // Removing source row 0 shifts the kept index from row 2 to row 1 with its data unchanged.
    source->removeRow(0);
    QCOMPARE(columns.rowCount(), 2);
    QCOMPARE(kept.row(), 1);
    QCOMPARE(kept.data().toString(), QStringLiteral("Ort 2"));

    // List column 1 is source column 0, so editing that item must raise exactly one dataChanged on
    // the list.
    source->item(0, 0)->setText(QStringLiteral("neu"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(columns.index(0, 1).data().toString(), QStringLiteral("neu"));

    source->sort(0, Qt::AscendingOrder); // "Ort 2" before "neu"
    QCOMPARE(kept.data().toString(), QStringLiteral("Ort 2"));
    QCOMPARE(kept.row(), 0);

    // clear() removes the source's rows and columns; afterwards nothing maps back to it.
    source->clear();
    QCOMPARE(columns.rowCount(), 0);
    QVERIFY(!columns.mapToSource(columns.index(0, 0)).isValid());
}

// Columns over the room shrink widest first, never below their minimum. For 350, the two 120s give
// 20 each; for 300, they drop to 90 and the three at 90 share 30, ending at 80. A 110 minimum
// stops column 1, so column 2 drops to 90. For 251 of 301, 121 drops to 120, then 49 splits as 96
// and 95, the odd pixel going left. Minimums wider than the room come back unchanged.
void TestGridControls::widestColumnsGiveWayFirst_data() {
    QTest::addColumn<QList<int>>("natural");
    QTest::addColumn<QList<int>>("minimum");
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<int>>("widths");
    const QList<int> grid{60, 120, 120, 90};
    const QList<int> none{0, 0, 0, 0};
    QTest::newRow("room enough") << grid << none << 400 << grid;
    QTest::newRow("the two widest") << grid << none << 350 << QList<int>{60, 100, 100, 90};
    QTest::newRow("down to the next widest") << grid << none << 300 << QList<int>{60, 80, 80, 80};
    QTest::newRow("not below a minimum")
        << grid << QList<int>{0, 110, 0, 0} << 350 << QList<int>{60, 110, 90, 90};
    QTest::newRow("what is left over goes from the left")
        << QList<int>{60, 121, 120} << QList<int>{0, 0, 0} << 251 << QList<int>{60, 96, 95};
    QTest::newRow("minimums too wide")
        << QList<int>{50, 50} << QList<int>{40, 40} << 70 << QList<int>{40, 40};
}

void TestGridControls::widestColumnsGiveWayFirst() {
    QFETCH(QList<int>, natural);
    QFETCH(QList<int>, minimum);
    QFETCH(int, room);
    QFETCH(QList<int>, widths);
    QCOMPARE(widgets::fitWidestFirst(natural, minimum, room), widths);
}

// A tilde in a title marks a line break; a title without one stays a single line.
void TestGridControls::titleLinesSplitAtTilde_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << "Datum" << QStringList{"Datum"};
    QTest::newRow("two lines") << "Luft~Feuchtigkeit" << QStringList{"Luft", "Feuchtigkeit"};
    QTest::newRow("umlaut") << "Bewöl~kung" << QStringList{"Bewöl", "kung"};
}

void TestGridControls::titleLinesSplitAtTilde() {
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QCOMPARE(widgets::TitleButtonHeader::titleLines(title), lines);
}

// With two title lines set the size hint must fit two line spacings of the bold title font, and
// with one line it must not.
void TestGridControls::titleHeaderIsTwoLinesHigh() {
    widgets::TitleButtonHeader header;
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    header.setTitleFont(font);
    header.setTitleLineCount(2);
    QVERIFY(header.sizeHint().height() >= 2 * QFontMetrics(font).lineSpacing());
    header.setTitleLineCount(1);
    QVERIFY(header.sizeHint().height() < 2 * QFontMetrics(font).lineSpacing());
}

// Two-digit years split between 49 and 50: 24 and 49 land in the 2000s, 50 and 87 in the 1900s;
// four digits are taken as typed. Day and month stay from the preset 1 May 2010.
void TestGridControls::twoDigitYearsFromTheEpoch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("24 is 2024") << "24" << QDate(2024, 5, 1);
    QTest::newRow("49 is 2049") << "49" << QDate(2049, 5, 1);
    QTest::newRow("50 is 1950") << "50" << QDate(1950, 5, 1);
    QTest::newRow("87 is 1987") << "87" << QDate(1987, 5, 1);
    QTest::newRow("four digits as typed") << "1999" << QDate(1999, 5, 1);
}

void TestGridControls::twoDigitYearsFromTheEpoch() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    widgets::DatePicker picker;
    picker.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker.setDate(QDate(2010, 5, 1));
    picker.show();
    // The year section is selected so the typed digits replace the year; Return then commits the
    // input.
    picker.setCurrentSection(QDateTimeEdit::YearSection);
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&picker, typed);
    QTest::keyClick(&picker, Qt::Key_Return);
    QCOMPARE(picker.date(), date);
}

void TestGridControls::longTimeFormatHasNoZone_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    // The long time format drops any time-zone part yet keeps the locale's hour style: 24-hour
    // with a leading zero for German and C, 12-hour with AM for US English.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "07:05:09";
    QTest::newRow("C") << QLocale::c() << "07:05:09";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "7:05:09 AM";
}

void TestGridControls::longTimeFormatHasNoZone() {
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(locale.toString(QTime(7, 5, 9), widgets::longTimeFormatFor(locale)), shown);
}

QTEST_MAIN(TestGridControls)
#include "tst_gridcontrols.moc"
