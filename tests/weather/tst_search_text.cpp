// What a typed place becomes before it is searched, and the German wind words.
#include "weather/SearchText.h"

#include <QtTest>

class SearchTextTest : public QObject {
    Q_OBJECT
private slots:
    void transliteration_data();
    void transliteration();
    void longTextsAreCutBeforeTransliteration();
    void windText_data();
    void windText();
};

// Each umlaut becomes its two-letter spelling and ß becomes ss. A capital umlaut gives two
// capitals even before lower-case letters, so Ö gives OE in "OEsterreich". Letters with other
// accents, such as ç, pass through unchanged.
void SearchTextTest::transliteration_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searched");
    QTest::newRow("Köln") << "Köln"
                          << "Koeln";
    QTest::newRow("Österreich") << "Österreich"
                                << "OEsterreich";
    QTest::newRow("Großröhrsdorf") << "Großröhrsdorf"
                                   << "Grossroehrsdorf";
    QTest::newRow("every character") << "öÖüÜäÄß"
                                     << "oeOEueUEaeAEss";
    QTest::newRow("upper case words") << "ÜBERLINGEN"
                                      << "UEBERLINGEN";
    QTest::newRow("nothing to do") << "Bad Ems, DE"
                                   << "Bad Ems, DE";
    QTest::newRow("other accents stay") << "Besançon"
                                        << "Besançon";
    QTest::newRow("empty") << ""
                           << "";
}

void SearchTextTest::transliteration() {
    QFETCH(QString, typed);
    QFETCH(QString, searched);
    QCOMPARE(weather::SearchTextFromInput(typed), searched);
}

// Input is cut to 255 characters before any letter is spelled out, so the result can be longer
// than 255.
void SearchTextTest::longTextsAreCutBeforeTransliteration() {
    const QString typed = QString(300, QLatin1Char('a'));
    // 300 plain letters come back as the first 255.
    QCOMPARE(weather::SearchTextFromInput(typed), QString(255, QLatin1Char('a')));
    // The cut counts typed characters: 255 umlauts grow to 510 letters.
    const QString umlauts = QString(300, QChar(u'ö'));
    // 300 ö are cut to 255, and each becomes oe: 255 × 2 = 510.
    QCOMPARE(weather::SearchTextFromInput(umlauts).size(), 510);
}

// Matching ignores case ("moderate breeze" and "Gentle Breeze" both match) but not surrounding
// blanks, so "Calm " is not recognised.
void SearchTextTest::windText_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("shown");
    // The Beaufort scale's German names for the service's thirteen.
    QTest::newRow("calm") << "Calm"
                          << "Windstille";
    QTest::newRow("light air") << "Light air"
                               << "leiser Zug";
    QTest::newRow("light") << "Light breeze"
                           << "leichte Brise";
    QTest::newRow("gentle") << "Gentle Breeze"
                            << "schwache Brise";
    QTest::newRow("moderate") << "moderate breeze"
                              << "mäßige Brise";
    QTest::newRow("fresh") << "Fresh Breeze"
                           << "frische Brise";
    QTest::newRow("strong") << "Strong breeze"
                            << "starker Wind";
    QTest::newRow("near gale") << "High wind, near gale"
                               << "steifer Wind";
    QTest::newRow("gale") << "Gale"
                          << "stürmischer Wind";
    QTest::newRow("severe gale") << "Severe Gale"
                                 << "Sturm";
    QTest::newRow("storm") << "Storm"
                           << "schwerer Sturm";
    QTest::newRow("violent storm") << "Violent Storm"
                                   << "orkanartiger Sturm";
    QTest::newRow("hurricane") << "Hurricane"
                               << "Orkan";
    // A name outside the thirteen is shown upper-cased instead of translated.
    QTest::newRow("other names upper-cased") << "Strong breezes"
                                             << "STRONG BREEZES";
    QTest::newRow("empty") << ""
                           << "";
    // Only ASCII letters are upper-cased: ä stays lower case while "Brise" becomes "BRISE".
    QTest::newRow("umlauts keep their case") << "Brise ä"
                                             << "BRISE ä";
    // The trailing blank stops the match and is kept in the upper-cased result.
    QTest::newRow("blank after") << "Calm "
                                 << "CALM ";
}

void SearchTextTest::windText() {
    QFETCH(QString, service);
    QFETCH(QString, shown);
    QCOMPARE(weather::TranslateWindText(service), shown);
}

QTEST_GUILESS_MAIN(SearchTextTest)
#include "tst_search_text.moc"
