// The main window's notice line: each failure of the service in its own words, never in a box;
// the free plan's 5-day forecast standing in for the daily one; confirmations of what the
// user's actions did; honest values where a reading is missing.
#include "app/SDIMain.h"
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveTable.h"
#include "archive/Clock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ServiceFixture.h"
#include "tests/support/ShowMainWindow.h"
#include "tools/standin/StandIn.h"
#include "weather/HttpClient.h"
#include "weather/Protocol.h"
#include "weather/WeatherForecast.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using standin::Failure;
using standin::StandIn;

namespace {

// Notice for a 401 on any request; used by the failure table and by aRejectedKeyGetsNoFallback.
const QString keyRejected =
    QStringLiteral("Der Wetterdienst lehnt den API-Schlüssel ab (neuer Schlüssel? Die "
                   "Freischaltung dauert bis zu zwei Stunden).");
// Notice whenever the 5-day forecast replaces the daily one.
const QString fallbackShown =
    QStringLiteral("16-Tage-Vorhersage nicht im Tarif des Schlüssels – 5-Tage-Vorhersage angezeigt");
// Matched by requestsTo against the request line up to the question mark.
const QString dailyPath = QStringLiteral("/data/2.5/forecast/daily");

// Sets SKYLOOM_API_HOST for a scope; empty leaves it alone.
class HostOverride {
public:
    // The old value is read before anything changes, so the destructor can put it back.
    explicit HostOverride(const QString& host)
        : m_saved(qgetenv("SKYLOOM_API_HOST")), m_set(!host.isEmpty()) {
        if (m_set) {
            qputenv("SKYLOOM_API_HOST", host.toUtf8());
        }
    }
    // Restores only when it set something. A variable that was absent beforehand comes back as
    // empty, because qgetenv gave an empty array and qputenv writes that, so it is not unset.
    ~HostOverride() {
        if (m_set) {
            qputenv("SKYLOOM_API_HOST", m_saved);
        }
    }

private:
    QByteArray m_saved;
    bool m_set;
};

} // namespace

// Every test builds a new window over a fresh ProgramFolder, driven by the fixed ManualClock and
// talking to a StandIn that init resets. init clears the request log after the window is shown, so
// counted requests come only from the test itself.
class NoticeLineTest : public QObject {
    Q_OBJECT

    ServiceFixture m_service;
    // Reference into m_service, which is declared first and so is built before this initialiser
    // runs.
    StandIn& m_standIn = m_service.standIn();
    std::unique_ptr<ProgramFolder> m_folder;
    // Fixed clock; its 14:05:30 time is why the archive and poll notices read 14:05.
    archive::ManualClock m_clock{QDateTime(QDate(2024, 5, 1), QTime(14, 5, 30))};
    std::unique_ptr<app::TSDIAppForm> m_window;

    template <typename T> T* control(const char* name) const { return child<T>(*m_window, name); }
    QString notice() const { return control<QLabel>("lNotice")->text(); }
    QTreeWidget* days() const { return control<QTreeWidget>("WFList"); }

    void search(const QString& place) { searchPlace(*m_window, place); }
    // Counts lines starting with GET, the path and a question mark. The question mark keeps a
    // count for /data/2.5/forecast from also taking /data/2.5/forecast/daily, whose next character
    // is a slash.
    int requestsTo(const QString& path) const {
        int count = 0;
        for (const QString& line : m_standIn.requestLines()) {
            count += line.startsWith(QStringLiteral("GET ") + path + QLatin1Char('?')) ? 1 : 0;
        }
        return count;
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() {
        QVERIFY(m_service.reset());
        m_folder = std::make_unique<ProgramFolder>();
        m_window = std::make_unique<app::TSDIAppForm>(m_folder->programFile(), m_clock);
        QVERIFY(showMainWindow(*m_window));
        // Cleared after showing, so requests the window made at start-up are not counted.
        m_standIn.clearRequestLines();
    }

    void cleanup() {
        m_window.reset();
        m_service.restore();
        // No search may leave an override cursor behind, whether it failed or not.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void eachFailureNamesItsCause_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("host"); // empty: the stand-in
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("401: key rejected") << Failure::JsonError401 << QString() << "Koblenz" << keyRejected;
        QTest::newRow("429: rate limit")
            << Failure::RateLimited << QString() << "Koblenz"
            << "Zu viele Anfragen – der Wetterdienst sperrt den Schlüssel vorübergehend.";
        QTest::newRow("empty list") << Failure::None << QString() << "Xyz"
                                    << "Kein Ort gefunden: Xyz";
        QTest::newRow("refused connection")
            << Failure::None << "127.0.0.1:9"
            << "Koblenz"
            << "Keine Verbindung zum Wetterdienst – bitte die Netzwerkverbindung prüfen.";
        QTest::newRow("time-out") << Failure::Hang << QString() << "Koblenz"
                                  << "Der Wetterdienst antwortet nicht (Zeitüberschreitung).";
        QTest::newRow("500 with HTML")
            << Failure::HtmlError500 << QString() << "Koblenz"
            << "Der Wetterdienst meldet einen Fehler: HTTP 500 Internal Server Error";
    }

    void eachFailureNamesItsCause() {
        QFETCH(Failure, failure);
        QFETCH(QString, host);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        // Shortened time-outs so the Hang row ends quickly; they are cleared with {} before the
        // good search below.
        weather::SetRequestTimeouts({250, 500});
        // Every request under /data/ gets the chosen failure, so the search fails whichever call
        // it makes first.
        m_standIn.setFailure(failure, QStringLiteral("/data/"));
        {
            // Scoped, so the host is restored before the second search.
            const HostOverride override(host);
            search(place);
        }
        QCOMPARE(notice(), expected);
        QVERIFY2(widgets::SystemDialogs::shown().isEmpty(), "a notice, never a box");

        // The next successful search clears it.
        m_standIn.setFailure(Failure::None);
        weather::SetRequestTimeouts({});
        search(QStringLiteral("Frankfurt"));
        QCOMPARE(notice(), QString());
    }

    void freeKeyGetsTheFiveDayForecast_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("daysFilled");
        // daysFilled is the number of the 16 rows that get values: 5 for Koblenz, and only 2 for
        // the Bangor row, which the row name ties to 4 entries at UTC-5.
        QTest::newRow("full 5 days") << "Koblenz"
                                     << "Koblenz, DE" << 5;
        QTest::newRow("4 entries at UTC-5") << "Bangor"
                                            << "Bangor, US" << 2;
    }

    void freeKeyGetsTheFiveDayForecast() {
        QFETCH(QString, place);
        QFETCH(QString, shown);
        QFETCH(int, daysFilled);
        // Only the daily path answers 401, so the 5-day request succeeds and fills the list.
        m_standIn.setFailure(Failure::JsonError401, dailyPath);

        search(place);
        QCOMPARE(control<QLabel>("lLoc")->text(), shown);
        QCOMPARE(notice(), fallbackShown);
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
        // Exactly one 5-day request.
        QCOMPARE(requestsTo(QStringLiteral("/data/2.5/forecast")), 1);
        QCOMPARE(days()->topLevelItemCount(), 16);
        for (int day = 0; day < 16; ++day) {
            const QTreeWidgetItem* row = days()->topLevelItem(day);
            // Column 4 ends in " mm" and column 1 is filled only for the first daysFilled rows;
            // the later rows stay empty.
            QCOMPARE(row->text(4).endsWith(QLatin1String(" mm")), day < daysFilled);
            QCOMPARE(row->text(1).isEmpty(), day >= daysFilled);
        }

        // Refused once, the daily forecast is not asked for again this session.
        m_standIn.clearRequestLines();
        search(QStringLiteral("Koeln"));
        // No second daily request, even though the failure on that path is still set.
        QCOMPARE(requestsTo(dailyPath), 0);
        QCOMPARE(requestsTo(QStringLiteral("/data/2.5/forecast")), 1);
        QCOMPARE(notice(), fallbackShown);
        QCOMPARE(days()->topLevelItem(4)->text(4).endsWith(QLatin1String(" mm")), true);
    }

    void aRejectedKeyGetsNoFallback() {
        // A new key is refused everywhere: the 5-day forecast would be refused as well.
        m_standIn.setFailure(Failure::JsonError401, QStringLiteral("/data/2.5/"));
        search(QStringLiteral("Koblenz"));
        QCOMPARE(requestsTo(QStringLiteral("/data/2.5/forecast")), 0);
        QCOMPARE(notice(), keyRejected);
    }

    void archivingConfirmsOrSaysWhyNot() {
        // Every request fails, so Koeln has no current reading; archiving must explain that and
        // store nothing.
        m_standIn.setFailure(Failure::DropConnection, QStringLiteral("/data/"));
        search(QStringLiteral("Koeln"));
        QTest::mouseClick(control<QPushButton>("ArchivBtn"), Qt::LeftButton);
        QCOMPARE(notice(), QStringLiteral("Nichts archiviert: kein aktueller Messwert für „Koeln“."));
        QCOMPARE(m_window->Database().WetterHistTable().RecordCount(), 0);

        m_standIn.setFailure(Failure::None);
        search(QStringLiteral("Koeln"));
        QTest::mouseClick(control<QPushButton>("ArchivBtn"), Qt::LeftButton);
        // After a good search the notice uses the service's spelling of the place and the clock
        // time without seconds.
        QCOMPARE(notice(), QStringLiteral("Messwert archiviert: Köln, DE, 14:05"));
        QCOMPARE(m_window->Database().WetterHistTable().RecordCount(), 1);
    }

    void actionsConfirmWhatTheyDid() {
        search(QStringLiteral("Koblenz"));
        QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);
        QCOMPARE(notice(), QStringLiteral("Ort gespeichert"));
        QTest::mouseClick(control<QPushButton>("AbfrageStopBtn"), Qt::LeftButton);
        QCOMPARE(notice(), QStringLiteral("Automatische Abfrage gestoppt"));
        QTest::mouseClick(control<QPushButton>("AbfrageStartBtn"), Qt::LeftButton);
        QCOMPARE(notice(), QStringLiteral("Automatische Abfrage aktiv: 7, 12, 18 Uhr"));
    }

    void pollPassReportsWhatItDid() {
        archive::ArchiveTable& orte = m_window->Database().OrteTable();
        // Three places marked for polling; Xyz finds nothing, which gives 2 archived and 1 error.
        for (const char* place : {"Koblenz", "Xyz", "Koeln"}) {
            orte.Append(
                {{QStringLiteral("Orte"), QString::fromLatin1(place)}, {QStringLiteral("IsAbfrage"), true}});
        }
        // Called directly, so the pass runs at once at the manual clock's time.
        m_window->PollPlaces();
        QCOMPARE(notice(), QStringLiteral("Abfrage 14:05: 2 Orte archiviert, 1 Fehler"));
    }

    void aMissingIconClearsThePicture() {
        search(QStringLiteral("Koblenz"));
        QVERIFY(!control<QLabel>("Image")->pixmap().isNull());
        // A working folder without Köln's icon, and an icon store that fails.
        QVERIFY(m_service.freshWorkingFolder());
        m_standIn.setFailure(Failure::HtmlError500, QStringLiteral("/img/"));
        search(QStringLiteral("Koeln"));
        QCOMPARE(control<QLabel>("lLoc")->text(), QStringLiteral("Köln, DE"));
        QVERIFY(control<QLabel>("Image")->pixmap().isNull());
    }
};

SKYLOOM_APP_TEST_MAIN(NoticeLineTest)
#include "tst_notice_line.moc"
