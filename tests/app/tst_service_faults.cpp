// The main window while the service or its icon store misbehaves on the wire: a search that
// cannot be answered changes nothing on screen and says nothing, the window stays usable, and
// no file that is not a picture stands in the icon cache.
#include "app/Globals.h"
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ServiceFixture.h"
#include "tests/support/ShowMainWindow.h"
#include "tools/standin/StandIn.h"
#include "weather/Protocol.h"
#include "weather/WeatherForecast.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using standin::Failure;
using standin::StandIn;

namespace {

// Only the failing requests run with these: a trickled answer ends the test quickly.
const weather::RequestTimeouts shortTimeouts{250, 500};

QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < list->columnCount(); ++column) {
            columns << list->topLevelItem(row)->text(column);
        }
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// The files of the working folder that no image reader can load.
QStringList filesThatAreNoPicture() {
    QStringList broken;
    const QDir folder = QDir::current();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (QImage(folder.filePath(name)).isNull()) {
            broken << name;
        }
    }
    return broken;
}

} // namespace

class ServiceFaultsTest : public QObject {
    Q_OBJECT

    ServiceFixture m_service;
    StandIn& m_standIn = m_service.standIn();
    ProgramFolder m_folder;
    std::unique_ptr<app::TSDIAppForm> m_window;

    template <typename T> T* control(const char* name) const { return child<T>(*m_window, name); }
    QTreeWidget* list(const char* name) const { return control<QTreeWidget>(name); }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }

    void search(const QString& place) { searchPlace(*m_window, place); }
    // What the weather part of the window shows.
    QStringList display() const {
        QStringList shown;
        for (const char* name : {"lLoc", "lDesc", "lTemp", "lPress", "lWind", "lHum", "lCloud", "lPrec"}) {
            shown << label(name);
        }
        return shown + rowTexts(list("WFList"));
    }
    // Icons are cached in the working folder: a new, empty one.
    void freshWorkingFolder() { QVERIFY(m_service.freshWorkingFolder()); }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() {
        QVERIFY(m_service.reset());
        m_window = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), archive::systemClock());
        QVERIFY(showMainWindow(*m_window));
        search(QStringLiteral("Koblenz"));
        QCOMPARE(label("lLoc"), QStringLiteral("Koblenz, DE"));
    }

    void cleanup() {
        m_window.reset();
        m_service.restore();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void unansweredSearchChangesNothing_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("dropped in the middle of the body") << Failure::DropMidBody;
        QTest::newRow("20 MiB body") << Failure::HugeBody;
        QTest::newRow("one byte a second") << Failure::TrickleBody;
        QTest::newRow("500 with an HTML page") << Failure::HtmlError500;
        QTest::newRow("redirect loop") << Failure::RedirectLoop;
    }

    void unansweredSearchChangesNothing() {
        QFETCH(Failure, failure);
        const QStringList before = display();
        const TForecastBuffer buffer = app::ForecastBuffer;
        weather::SetRequestTimeouts(shortTimeouts);
        m_standIn.setFailure(failure, QStringLiteral("/data/"));

        search(QStringLiteral("Koeln"));
        QCOMPARE(list("LocList")->topLevelItemCount(), 0);
        QCOMPARE(display(), before);
        QCOMPARE(app::ForecastBuffer.ForecastDates, buffer.ForecastDates);
        QCOMPARE(app::ForecastBuffer.ForecastMaxTemp, buffer.ForecastMaxTemp);
        QVERIFY2(widgets::SystemDialogs::shown().isEmpty(), "a failed search shows no message");
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(filesThatAreNoPicture(), QStringList());

        // Once the service answers again, so does the window.
        m_standIn.setFailure(Failure::None);
        weather::SetRequestTimeouts({});
        search(QStringLiteral("Koeln"));
        QCOMPARE(label("lLoc"), QStringLiteral("Köln, DE"));
        QCOMPARE(list("WFList")->topLevelItemCount(), 16);
    }

    void iconStoreFaultsLeaveNoFileBehind_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("HTML error page") << Failure::HtmlError500;
        QTest::newRow("empty") << Failure::EmptyBody;
        QTest::newRow("20 MiB beginning like the picture") << Failure::HugeBody;
        QTest::newRow("dropped in the middle of the body") << Failure::DropMidBody;
    }

    void iconStoreFaultsLeaveNoFileBehind() {
        QFETCH(Failure, failure);
        freshWorkingFolder();
        m_standIn.setFailure(failure, QStringLiteral("/img/"));

        // The weather itself is shown; only the pictures are missing.
        search(QStringLiteral("Koeln"));
        QCOMPARE(label("lLoc"), QStringLiteral("Köln, DE"));
        QCOMPARE(list("WFList")->topLevelItemCount(), 16);
        QVERIFY(widgets::SystemDialogs::shown().isEmpty());
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());

        // The next display asks again and gets them.
        m_standIn.setFailure(Failure::None);
        search(QStringLiteral("Koeln"));
        const QString icon = m_window->WeatherForecast()->CurrentWeather().WeatherIcon();
        QVERIFY(QFileInfo::exists(icon));
        QCOMPARE(filesThatAreNoPicture(), QStringList());
        QVERIFY(!control<QLabel>("Image")->pixmap().isNull());
    }
};

SKYLOOM_APP_TEST_MAIN(ServiceFaultsTest)
#include "tst_service_faults.moc"
