// The main window while it waits for a service that does not answer: it shows and paints, holds
// off the user's input, lets Esc end the wait, ends the rest of an action with its first
// request that gives up, and runs a poll that falls due meanwhile only afterwards.
#include "archive/PollSchedule.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveWindowFixture.h"
#include "tests/support/ServiceFixture.h"
#include "tools/standin/StandIn.h"
#include "weather/HttpClient.h"
#include "weather/Protocol.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

using standin::Failure;
using standin::StandIn;

namespace {

// Far beyond what any of these tests should wait: an action that ends earlier was ended by Esc.
const weather::RequestTimeouts longTimeouts{20000, 60000};

} // namespace

class ServiceWaitsTest : public QObject {
    Q_OBJECT

    ServiceFixture m_service;
    StandIn& m_standIn = m_service.standIn();
    std::unique_ptr<ArchiveWindowFixture> m_fixture;

    ArchiveWindowFixture& fx() { return *m_fixture; }
    QLineEdit* eLoc() { return fx().control<QLineEdit>("eLoc"); }
    void search(const QString& place) { searchPlace(fx().window(), place); }
    // Presses Esc in the window after a while, from inside the wait.
    void pressEscapeLater(int milliseconds) {
        QTimer::singleShot(milliseconds, &fx().window(),
                           [this] { QTest::keyClick(&fx().window(), Qt::Key_Escape); });
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() {
        QVERIFY(m_service.reset());
        weather::SetRequestTimeouts(longTimeouts);
        m_fixture = std::make_unique<ArchiveWindowFixture>();
    }

    void cleanup() {
        m_fixture.reset();
        m_service.restore();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void windowShowsWhileTheStartWaitsAndEscEndsIt() {
        m_standIn.setFailure(Failure::Hang);
        bool shownWhileWaiting = false;
        // Looks until the window is up and waiting (a loaded machine may take a while), then
        // ends the wait; after ten seconds it ends it anyway, and the test fails.
        QElapsedTimer looking;
        looking.start();
        QTimer probe;
        probe.setInterval(20);
        connect(&probe, &QTimer::timeout, this, [this, &probe, &looking, &shownWhileWaiting] {
            if (!fx().isOpen())
                return;
            app::TSDIAppForm& window = fx().window();
            shownWhileWaiting = window.isVisible() && window.windowHandle() &&
                                window.windowHandle()->isExposed() && window.startUpPending() &&
                                weather::HttpClient::instance().isWaiting() &&
                                QApplication::overrideCursor() != nullptr;
            // Ended only once the hanging request has reached the service.
            const bool requestArrived = !m_standIn.requestLines().isEmpty();
            if ((shownWhileWaiting && requestArrived) || looking.elapsed() > 10000) {
                probe.stop();
                QTest::keyClick(&window, Qt::Key_Escape);
            }
        });
        probe.start();
        QElapsedTimer waited;
        waited.start();
        fx().open();
        QVERIFY(shownWhileWaiting);
        QVERIFY(waited.elapsed() < longTimeouts.connectMilliseconds / 2);
        // The first request hung; the rest of the start was given up with it.
        QCOMPARE(m_standIn.requestLines().size(), 1);
        QCOMPARE(fx().window().WeatherForecast()->GetLastError(), weather::HttpClient::cancelText());
    }

    void escEndsASearch() {
        fx().open();
        const QString shown = fx().control<QLabel>("lLoc")->text();
        m_standIn.setFailure(Failure::Hang);
        m_standIn.clearRequestLines();
        pressEscapeLater(200);
        QElapsedTimer waited;
        waited.start();
        search(QStringLiteral("Koeln"));
        QVERIFY(waited.elapsed() < longTimeouts.connectMilliseconds / 2);
        QCOMPARE(m_standIn.requestLines().size(), 1);
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), shown);
        QCOMPARE(fx().control<QTreeWidget>("LocList")->topLevelItemCount(), 0);
        QVERIFY(!weather::HttpClient::instance().isWaiting());

        // The next search is a new action.
        m_standIn.setFailure(Failure::None);
        search(QStringLiteral("Koeln"));
        QCOMPARE(fx().control<QLabel>("lLoc")->text(), QStringLiteral("Köln, DE"));
    }

    void aTimedOutRequestEndsTheRestOfTheSearch() {
        fx().open();
        weather::SetRequestTimeouts({250, 500});
        m_standIn.setFailure(Failure::Hang);
        m_standIn.clearRequestLines();
        search(QStringLiteral("Koeln"));
        QCOMPARE(m_standIn.requestLines().size(), 1);
        QCOMPARE(fx().window().WeatherForecast()->GetLastError(), QStringLiteral("No data received"));
    }

    void inputIsIgnoredWhileWaiting() {
        fx().open();
        m_standIn.setFailure(Failure::Hang);
        QTimer::singleShot(100, [this] {
            QTest::mouseClick(fx().control<QAbstractButton>("ListeBtn"), Qt::LeftButton);
            QTest::keyClicks(eLoc(), QStringLiteral("xyz"));
        });
        pressEscapeLater(300);
        search(QStringLiteral("Koeln"));
        QVERIFY(!fx().control<QWidget>("OrtePanel")->isVisible());
        QCOMPARE(eLoc()->text(), QStringLiteral("Koeln"));
    }

    void pollFallingDueDuringASearchRunsAfterIt() {
        for (const char* row : {"'Koblenz', 1", "'Köln', 1"}) {
            QVERIFY(
                fx().raw().exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES (%1)").arg(row)));
        }
        fx().open();
        m_standIn.setFailure(Failure::Hang, QStringLiteral("/data/2.5/find?APPID=") +
                                                weather::BuiltInApiKey() + QStringLiteral("&q=Frankfurt"));
        m_standIn.clearRequestLines();
        int requestsWhenDue = -1;
        QTimer::singleShot(100, [this, &requestsWhenDue] {
            emit fx().window().WetterTimer().pollDue();
            requestsWhenDue = static_cast<int>(m_standIn.requestLines().size());
        });
        pressEscapeLater(300);
        search(QStringLiteral("Frankfurt"));
        // Nothing of the pass went out while the search waited.
        QCOMPARE(requestsWhenDue, 1);
        QCOMPARE(m_standIn.requestLines().size(), 1);
        QTRY_COMPARE(fx().raw().column(QStringLiteral("SELECT Ort FROM WetterHist ORDER BY WetterHistID")),
                     (QStringList{"Koblenz, DE", "Köln, DE"}));
    }
};

SKYLOOM_APP_TEST_MAIN(ServiceWaitsTest)
#include "tst_service_waits.moc"
