/*
 * Checks the short date helpers in widgets. The program-wide format follows the default locale's
 * short format until setProgramShortDateFormat fixes it. shortDateFormatFor gives day, month and
 * four-digit year joined by the locale's separator. formatShortDate keeps the fixed format even
 * after the default locale changes.
 */
#include "widgets/ShortDate.h"

#include <QDate>
#include <QLocale>
#include <QTest>

class TestShortDate : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has fixed the program's format yet.
    void localeShortFormatUntilSet() {
        // This slot relies on running before any slot that fixes the format, because that format
        // is shared for the rest of the run.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(widgets::programShortDateFormat(), QLocale().dateFormat(QLocale::ShortFormat));
    }

    void formatUsesTheLocalesSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "dd/MM/yyyy";
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "dd-MM-yyyy";
        // Swedish writes the year first, yet the expected text keeps day, month, year order and
        // takes only the separator.
        QTest::newRow("Swedish, year first") << QLocale(QLocale::Swedish, QLocale::Sweden) << "dd-MM-yyyy";
        QTest::newRow("Hungarian, separator and blank")
            << QLocale(QLocale::Hungarian, QLocale::Hungary) << "dd.MM.yyyy";
        // The expected slash is what comes out when the locale gives only blanks between the
        // fields.
        QTest::newRow("C, blanks only") << QLocale::c() << "dd/MM/yyyy";
    }

    void formatUsesTheLocalesSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QCOMPARE(widgets::shortDateFormatFor(locale), expected);
    }

    void programFormatIsFixedWhenSet() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        widgets::setProgramShortDateFormat();
        QCOMPARE(widgets::programShortDateFormat(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(widgets::formatShortDate(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));

        // A US locale would give slashes, but once the format is fixed the date still comes out
        // with dots.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(widgets::formatShortDate(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    }

    void invalidDateGivesEmptyText() { QCOMPARE(widgets::formatShortDate(QDate()), QString()); }
};

QTEST_GUILESS_MAIN(TestShortDate)
#include "tst_shortdate.moc"
