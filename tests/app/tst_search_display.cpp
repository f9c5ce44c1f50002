// The main window against the local stand-in: what it asks at start, how a typed place is
// searched, and what a search leaves showing.
#include "app/Globals.h"
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ServiceFixture.h"
#include "tests/support/ShowMainWindow.h"
#include "tools/standin/StandIn.h"
#include "weather/ApiKeyStore.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"
#include "widgets/ShortDate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using standin::Failure;
using standin::StandIn;

namespace {

// Returns the request target without its query: the second space-separated field of an HTTP
// request line, cut at the first '?'. For example, "GET /data/2.5/find?q=Koblenz HTTP/1.1" gives
// "/data/2.5/find".
QString pathOf(const QString& requestLine) {
    return requestLine.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('?'), 0, 0);
}

// Collects every column's text in column order, so a whole row can be compared in one QCOMPARE.
// The list is as long as the tree's columnCount, and empty cells give empty strings.
QStringList columnTexts(const QTreeWidgetItem* row) {
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column) {
        texts.append(row->text(column));
    }
    return texts;
}

// A keyring that holds a key and notes whether the main window was on screen when it was read.
class ShownWindowKeyring : public weather::ApiKeyStore {
public:
    // The predicate is stored rather than evaluated here, so that each read samples the window's
    // visibility at the moment of that read.
    ShownWindowKeyring(const QString& key, std::function<bool()> windowShown)
        : m_key(key), m_windowShown(std::move(windowShown)) {}
    // Each call appends one entry, so the list's length counts the reads and each entry says
    // whether the window was visible then.
    QString read() override {
        readsWhileShown << m_windowShown();
        return m_key;
    }
    // Writes and removals are ignored; the test only observes reads.
    void write(const QString&) override {}
    void remove() override {}

    // Public so that the test can compare the whole sequence of reads directly.
    QList<bool> readsWhileShown;

private:
    const QString m_key;
    const std::function<bool()> m_windowShown;
};

} // namespace

// Each test gets its own window. initTestCase starts the service once, init resets it and builds
// and shows a fresh window, and cleanup destroys that window before checking that no override
// cursor was left behind.
class SearchDisplayTest : public QObject {
    Q_OBJECT

    ServiceFixture m_service;
    // Bound during member initialisation. It relies on m_service being declared above it, so that
    // the fixture exists before standIn() is called.
    StandIn& m_standIn = m_service.standIn();
    ProgramFolder m_folder;
    // Held by pointer so that a test can destroy the window and build another one under changed
    // conditions, as the keyring test does.
    std::unique_ptr<app::TSDIAppForm> m_window;

    // Looks up a control of the current window by its name through child<T>; all the shortcuts
    // below go through it.
    template <typename T> T* control(const char* name) const { return child<T>(*m_window, name); }
    QLineEdit* eLoc() const { return control<QLineEdit>("eLoc"); }
    QTreeWidget* list(const char* name) const { return control<QTreeWidget>(name); }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }

    void search(const QString& place) { searchPlace(*m_window, place); }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    // The place and forecast globals outlive any window, so they are cleared here. Otherwise a
    // test could see what an earlier test's search left behind.
    void init() {
        QVERIFY(m_service.reset());
        app::CurrentPlace.clear();
        app::ForecastBuffer = TForecastBuffer{};
        m_window = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), archive::systemClock());
        QVERIFY(showMainWindow(*m_window));
    }

    void cleanup() {
        m_window.reset();
        // Checked after the window is destroyed, so an action that set a wait cursor and never
        // restored it fails the test that ran it.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void startAsksForTheDefaultPlaceAndShowsVersionAndKey() {
        const QStringList lines = m_standIn.requestLines();
        // Exactly four start-up requests: one place search for the default name, then three
        // weather requests for the place name it resolved to.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(pathOf(lines[0]), QStringLiteral("/data/2.5/find"));
        QCOMPARE(StandIn::queryValue(lines[0], "q"), QStringLiteral("Coblenz, Germany"));
        QCOMPARE(StandIn::queryValue(lines[0], "lang"), QStringLiteral("en"));
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(pathOf(lines[i]), QStringLiteral("/data/2.5/weather"));
            QCOMPARE(StandIn::queryValue(lines[i], "q"), QStringLiteral("Koblenz, DE"));
        }
        // Only the last weather request is checked for the German language.
        QCOMPARE(StandIn::queryValue(lines[3], "lang"), QStringLiteral("de"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Skyloom    Version  1.1.2.1"));
        QLineEdit* key = control<QLineEdit>("eKey");
        QCOMPARE(key->text(), weather::BuiltInApiKey());
        // The built-in key is shown, but masked.
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        QCOMPARE(widgets::programShortDateFormat(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(m_window->WeatherForecast()->Location(), QStringLiteral("Koblenz, DE"));
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    // The keyring answers over D-Bus, which may take a while: it is read once the window is on
    // screen, and its key serves the requests that follow the first showing.
    void keyringIsReadOnceTheWindowShowsBeforeTheStartUpRequests() {
        const QString stored = QStringLiteral("0123456789abcdef0123456789abcdef");
        // The lambda checks the pointer first because m_window is still null while the new window
        // is being constructed. A read during construction therefore records false instead of
        // dereferencing null.
        ShownWindowKeyring keyring(stored, [this] { return m_window && m_window->isVisible(); });
        m_window.reset();
        QVERIFY(m_service.reset());
        weather::SetApiKeyStore(&keyring);
        // The guard restores the global key store and clears the user key even when a QVERIFY
        // below returns early. This keeps the stored key from leaking into later tests.
        const auto forget = qScopeGuard([] {
            weather::SetApiKeyStore(nullptr);
            weather::SetUserApiKey(QString());
        });
        m_window = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), archive::systemClock());
        // Constructing the window alone must not have read the keyring.
        QVERIFY(keyring.readsWhileShown.isEmpty());
        QVERIFY(showMainWindow(*m_window));
        // Exactly one read, and it happened while the window was visible.
        QCOMPARE(keyring.readsWhileShown, QList<bool>{true});
        QCOMPARE(control<QLineEdit>("eKey")->text(), stored);
        const QStringList lines = m_standIn.requestLines();
        QCOMPARE(lines.size(), 4);
        for (const QString& line : lines) {
            // Each of the four start-up requests must carry the keyring's key as APPID, not the
            // built-in key.
            QCOMPARE(StandIn::queryValue(line, "APPID"), stored);
        }
    }

    void onlyAPlainEnterReleaseSearches_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("searches");
        // Keypad Enter counts only when it comes with the keypad modifier, as a real keypad key
        // does.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    }

    // The key is sent as separate press and release events, so the test can check that a search
    // starts only on release and only for an unmodified Return or keypad Enter.
    void onlyAPlainEnterReleaseSearches() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, searches);
        eLoc()->setText(QStringLiteral("Koblenz"));
        // Only requests caused by the key under test are counted.
        m_standIn.clearRequestLines();
        QTest::keyPress(eLoc(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(m_standIn.requestLines().isEmpty(), "the press alone must not search");
        QTest::keyRelease(eLoc(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!m_standIn.requestLines().isEmpty(), searches);
        // A search for "Koblenz" yields exactly one matching place, so a row appears only when a
        // search ran.
        QCOMPARE(list("LocList")->topLevelItemCount(), searches ? 1 : 0);
    }

    void typedTextIsTransliteratedAndCut_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        // Umlauts become two letters: "ö" becomes "oe" and "ß" becomes "ss".
        QTest::newRow("Köln") << "Köln"
                              << "Koeln";
        QTest::newRow("Großröhrsdorf") << "Großröhrsdorf"
                                       << "Grossroehrsdorf";
        // 300 typed characters are cut to the first 255.
        QTest::newRow("300 characters") << QString(300, QLatin1Char('x')) << QString(255, QLatin1Char('x'));
    }

    void typedTextIsTransliteratedAndCut() {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        m_standIn.clearRequestLines();
        search(typed);
        // The transliterated, cut text is written back into the field, sent as the q parameter,
        // and kept as the current place.
        QCOMPARE(eLoc()->text(), searched);
        // value(0) yields an empty string when no request went out, so a missing search fails the
        // comparison instead of indexing out of range.
        QCOMPARE(StandIn::queryValue(m_standIn.requestLines().value(0), "q"), searched);
        QCOMPARE(app::CurrentPlace, searched);
    }

    void oneMatchShowsWeatherAndForecast() {
        m_standIn.clearRequestLines();
        search(QStringLiteral("Koblenz"));

        QTreeWidget* places = list("LocList");
        QCOMPARE(places->topLevelItemCount(), 1);
        // Name, country, latitude and longitude, with the coordinates written with a decimal
        // comma.
        QCOMPARE(columnTexts(places->topLevelItem(0)), (QStringList{"Koblenz", "DE", "50,3536", "7,5943"}));
        QCOMPARE(places->currentItem(), places->topLevelItem(0));
        // The single match is both current and selected, which is what makes its weather show.
        QVERIFY(places->topLevelItem(0)->isSelected());

        QCOMPARE(label("lLoc"), QStringLiteral("Koblenz, DE"));
        QCOMPARE(label("lTemp"), QStringLiteral("18,4 °C"));
        QCOMPARE(label("lPress"), QStringLiteral("1016,0 hPa"));
        QCOMPARE(label("lWind"), QStringLiteral("Wind: 4,10 m/s WSW (schwache Brise)"));
        QCOMPARE(label("lHum"), QStringLiteral("Luftfeuchtigkeit: 64 %"));
        QCOMPARE(label("lCloud"), QStringLiteral("Bewölkung: 40 %"));
        QCOMPARE(label("lPrec"), QStringLiteral("Niederschläge: 0,00 mm"));
        QVERIFY(!label("lDesc").isEmpty());
        QVERIFY(!control<QLabel>("Image")->pixmap().isNull());
        const QString icon = m_window->WeatherForecast()->CurrentWeather().WeatherIcon();
        QVERIFY(QFile::exists(QDir::current().filePath(icon)));

        QTreeWidget* days = list("WFList");
        // Sixteen days, the first of them today.
        QCOMPARE(days->topLevelItemCount(), 16);
        const QDate today = QDate::currentDate();
        QCOMPARE(days->topLevelItem(0)->text(0), today.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(days->topLevelItem(15)->text(0), today.addDays(15).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(days->topLevelItem(0)->text(1).endsWith(QLatin1String(", schwache Brise")));
        QVERIFY(days->topLevelItem(0)->text(2).endsWith(QStringLiteral(" °C")));
        // Day 2 has a stronger wind than day 0, so its wind description differs.
        QVERIFY(days->topLevelItem(2)->text(1).endsWith(QStringLiteral(", mäßige Brise")));

        QCOMPARE(app::ForecastBuffer.ForecastDates[0], days->topLevelItem(0)->text(0));
        QCOMPARE(app::ForecastBuffer.ForecastDates[15], days->topLevelItem(15)->text(0));
        // Entry 16, one past the days shown, stays empty, as init cleared the buffer.
        QVERIFY(app::ForecastBuffer.ForecastDates[16].isEmpty());
        QVERIFY(app::ForecastBuffer.ForecastMaxTemp[0] > app::ForecastBuffer.ForecastMinTemp[0]);
        QCOMPARE(app::ForecastBuffer.TemperatureUnits, QStringLiteral("°C"));
        QCOMPARE(app::CurrentPlace, QStringLiteral("Koblenz"));
        // After the search, focus returns to the place field.
        QCOMPARE(m_window->focusWidget(), eLoc());

        // Two place searches with their weather, the weather of the language and units writes,
        // then the display's own writes and the forecast.
        QStringList paths;
        for (const QString& line : m_standIn.requestLines()) {
            // section('/', 3) drops "/data/2.5/" and keeps the rest. "/data/2.5/find" gives
            // "find", and "/data/2.5/forecast/daily" gives "forecast/daily".
            paths.append(pathOf(line).section(QLatin1Char('/'), 3));
        }
        QCOMPARE(paths.mid(0, 11), (QStringList{"find", "weather", "weather", "weather", "find", "weather",
                                                "weather", "weather", "find", "weather", "forecast/daily"}));
        QVERIFY(paths.mid(11).size() >= 1); // the icons not yet in the working folder
    }

    void severalMatchesAreListedWithoutWeather() {
        search(QStringLiteral("Koblenz"));
        // Cleared after the first search, so the check for a forecast request below only sees the
        // second search.
        m_standIn.clearRequestLines();
        search(QStringLiteral("Frankfurt"));
        QTreeWidget* places = list("LocList");
        // The list holds what the search for the first place's name and country found.
        QCOMPARE(places->topLevelItemCount(), 2);
        QCOMPARE(places->topLevelItem(0)->text(0), QStringLiteral("Frankfurt am Main"));
        QCOMPARE(places->topLevelItem(1)->text(0), QStringLiteral("Frankfurt am Main Westend"));
        QCOMPARE(places->currentItem(), places->topLevelItem(0));
        // With several matches, focus moves to the list so the user can pick a row.
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(places));
        QCOMPARE(label("lLoc"), QStringLiteral("Koblenz, DE"));
        QCOMPARE(list("WFList")->topLevelItemCount(), 16);
        // Several matches list the places without fetching any forecast.
        QVERIFY(!m_standIn.requestLines().join(' ').contains(QLatin1String("forecast")));

        // A double-click shows the weather of the row clicked.
        const QPoint first = places->visualItemRect(places->topLevelItem(0)).center();
        QTest::mouseClick(places->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(places->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(places->viewport(), Qt::LeftButton, {}, first); // QTest leaves the button down
        QCOMPARE(label("lLoc"), QStringLiteral("Frankfurt am Main, DE"));
        QCOMPARE(list("WFList")->topLevelItemCount(), 16);
    }

    // After a search that fails, the place list is emptied. The weather already shown, the
    // forecast and the absence of any message box stay as they were.
    void failedSearchChangesNothingElse() {
        search(QStringLiteral("Koblenz"));
        const QString temperature = label("lTemp");
        // From here on, the service's /data/ requests are answered with a 401 JSON error.
        m_standIn.setFailure(Failure::JsonError401, QStringLiteral("/data/"));
        search(QStringLiteral("Koeln"));
        QCOMPARE(list("LocList")->topLevelItemCount(), 0);
        QCOMPARE(label("lLoc"), QStringLiteral("Koblenz, DE"));
        QCOMPARE(label("lTemp"), temperature);
        QCOMPARE(list("WFList")->topLevelItemCount(), 16);
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }

    void imperialUnitsAreAskedForAndShown() {
        // Index 1 of the units box selects imperial units.
        control<QComboBox>("cbUnits")->setCurrentIndex(1);
        m_standIn.clearRequestLines();
        search(QStringLiteral("Koblenz"));
        // The fourth request of the search carries units=imperial. value(3) gives an empty string
        // if there were fewer requests.
        QCOMPARE(StandIn::queryValue(m_standIn.requestLines().value(3), "units"), QStringLiteral("imperial"));
        QVERIFY(label("lTemp").endsWith(QLatin1String(" F")));
        QVERIFY(label("lWind").contains(QLatin1String(" ft/s ")));
        QVERIFY(list("WFList")->topLevelItem(0)->text(3).contains(QLatin1String("ft/s")));
    }

    void openButtonPutsTheBuiltInKeyBack() {
        // A wrong key and a new place are set first, to show that the button replaces the key and
        // displays the place from the field.
        control<QLineEdit>("eKey")->setText(QStringLiteral("falsch"));
        eLoc()->setText(QStringLiteral("Bad Ems"));
        app::CurrentPlace = QStringLiteral("vorher");
        m_standIn.clearRequestLines();
        QTest::mouseClick(control<QPushButton>("OpenBtn"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("eKey")->text(), weather::BuiltInApiKey());
        for (const QString& line : m_standIn.requestLines()) {
            // Only the service's /data/ requests are checked for the key; other request lines are
            // skipped.
            if (line.contains(QLatin1String("/data/"))) {
                QCOMPARE(StandIn::queryValue(line, "APPID"), weather::BuiltInApiKey());
            }
        }
        QCOMPARE(label("lLoc"), QStringLiteral("Bad Ems, DE"));
        // The button shows the place's weather but leaves the current place unchanged.
        QCOMPARE(app::CurrentPlace, QStringLiteral("vorher"));
    }

    void daysTheServiceDidNotSendAreEmpty() {
        // The first search fills all sixteen days. The empty rows after the second search
        // therefore show that stale days were cleared, not that they were never filled.
        search(QStringLiteral("Koblenz"));
        search(QStringLiteral("Kurzdorf"));
        QTreeWidget* days = list("WFList");
        QCOMPARE(days->topLevelItemCount(), 16);
        // The days sent for this place run from index 0 to 6; the rows from 7 on were not sent.
        QVERIFY(!days->topLevelItem(6)->text(1).isEmpty());
        for (int day = 7; day < 16; ++day) {
            const QStringList texts = columnTexts(days->topLevelItem(day));
            QVERIFY(!texts[0].isEmpty());
            // QStringList(7) holds seven empty strings. Apart from the date, all seven remaining
            // columns must be blank.
            QCOMPARE(texts.mid(1), QStringList(7));
            QCOMPARE(app::ForecastBuffer.ForecastMaxTemp[size_t(day)], 0.0);
            QCOMPARE(app::ForecastBuffer.ForecastMinTemp[size_t(day)], 0.0);
            QCOMPARE(app::ForecastBuffer.ForecastPrecip[size_t(day)], 0.0);
        }
    }

    void errorInAnAnswerIsShownAndTheCursorRestored() {
        search(QStringLiteral("Kaputtzahl"));
        const QList<widgets::SystemDialogs::Record> shown = widgets::SystemDialogs::shown();
        // The bad answer for this place produces exactly one error box, and the wait cursor is
        // removed afterwards.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, widgets::SystemDialogs::Kind::Error);
        QVERIFY(shown[0].text.contains(QLatin1String("warm")));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void buttonsOpenAFreshModalWindowEachTime_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("Info") << "cxButton1"
                              << "about::TAboutDlgForm";
        QTest::newRow("Graph") << "GraphBtn"
                               << "graph::TGraphForm";
    }

    // The timer is queued before the click, so it fires inside the modal window's own event loop.
    // It records the window's class and closes it with Escape, which lets the click return. Two
    // openings must each yield the expected class.
    void buttonsOpenAFreshModalWindowEachTime() {
        QFETCH(QString, button);
        QFETCH(QString, windowClass);
        search(QStringLiteral("Koblenz"));
        QStringList opened; // the windows are freed on closing: keep their class names only
        for (int opening = 0; opening < 2; ++opening) {
            // With no modal window active, an empty string is recorded, so the comparison fails.
            QTimer::singleShot(0, this, [&opened] {
                QWidget* window = QApplication::activeModalWidget();
                opened.append(window ? QString::fromLatin1(window->metaObject()->className()) : QString());
                if (window) {
                    QTest::keyClick(window, Qt::Key_Escape);
                }
            });
            QTest::mouseClick(control<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
        }
        // QStringList(2, windowClass) holds two copies of the expected class name.
        QCOMPARE(opened, QStringList(2, windowClass));
        // After both windows close, none of them remains as a child of the main window.
        QVERIFY(m_window->findChildren<QDialog*>().isEmpty()); // freed when closed
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    }
};

SKYLOOM_APP_TEST_MAIN(SearchDisplayTest)
#include "tst_search_display.moc"
