// Every window of the program as a user meets it, with the fonts of a new machine: no visible
// control may need more room for its text than it has.
#include "about/About.h"
#include "app/Globals.h"
#include "app/SDIMain.h"
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveTable.h"
#include "archive/Clock.h"
#include "graph/WetterGraph.h"
#include "history/WetterHist.h"
#include "report/DesignCanvas.h"
#include "report/LayoutEditor.h"
#include "report/ReportDesigner.h"
#include "report/ReportPreview.h"
#include "tests/app/TextRoom.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ServiceFixture.h"
#include "tests/support/ShowMainWindow.h"

#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Shows a window as the user sees it, lets the user act in it, and lists what does not fit.
QStringList shownAndLookedAt(QWidget& window, const std::function<void(QWidget&)>& act = {}) {
    // Opens each window of the program in turn and lists every visible control whose text lacks
    // room. One main window is built in initTestCase, with long readings appended and a search on
    // show. Each data row opens one more window from it, lets a small action run, and passes the
    // window to crampedTexts. Report windows are caught through the modal-dialog hook, which is
    // reset after each use.
    window.show();
    // A window that is never exposed is reported by name as a failure instead of being measured.
    if (!QTest::qWaitForWindowExposed(&window))
        return {QStringLiteral("%1 did not show").arg(window.objectName())};
    if (act)
        act(window);
    return crampedTexts(window);
}

// Readings with the longest texts the service writes into the archive.
const QList<QVariantMap>& longReadings() {
    // Built once as a static. The first reading carries the longest description and values, the
    // second a very long place name.
    static const QList<QVariantMap> readings{
        {{"Ort", "Frankfurt am Main Westend, DE"},
         {"Datum", QDate(2024, 5, 3)},
         {"Uhrzeit", QTime(7, 0)},
         {"Temperatur", "-12,5 °C"},
         {"Beschreibung", "Überwiegend bewölkt mit leichtem Regen"},
         {"Wind", "starker Wind"},
         {"Windrichtung", "NNW"},
         {"Niederschlag", "12,25 mm"},
         {"Druck", "1009,0 hPa"},
         {"LuftFeuchtigkeit", "100 %"},
         {"Bewoelkung", "100 %"}},
        {{"Ort", "Sankt Goarshausen-Wellmich am Rhein im Rhein-Lahn-Kreis, Rheinland-Pfalz, DE"},
         {"Datum", QDate(2024, 5, 4)},
         {"Uhrzeit", QTime(12, 0)},
         {"Temperatur", "21,0 °C"},
         {"Beschreibung", "Klarer Himmel"},
         {"Wind", "frische Brise"},
         {"Windrichtung", "WSW"},
         {"Niederschlag", "0,00 mm"},
         {"Druck", "1023,5 hPa"},
         {"LuftFeuchtigkeit", "45 %"},
         {"Bewoelkung", "0 %"}},
    };
    return readings;
}

} // namespace

class TestReadableWindows : public QObject {
    Q_OBJECT
    ServiceFixture m_service;
    QTemporaryDir m_settings;
    ProgramFolder m_folder;
    archive::ManualClock m_clock{QDateTime(QDate(2024, 5, 10), QTime(9, 30))};
    std::unique_ptr<app::TSDIAppForm> m_main;

    // The history window after a search that lists the long readings; then does what follows.
    QStringList inHistory(const std::function<QStringList(history::TWetterHistForm&)>& then) {
        // Lives only for this call, with the main window as parent; then runs while it is on
        // screen.
        history::TWetterHistForm history(m_main->Database(), m_main.get(), m_clock);
        history.show();
        click(history, "AbfrageBtn");
        return then(history);
    }

    // What the preview ("PrintBtn") or the designer ("AbfrageStartBtn") shows while the history
    // window's button holds it open.
    QStringList inReportWindow(const char* button, const std::function<void(QWidget&)>& act = {}) {
        const bool wantsDesigner = qstrcmp(button, "AbfrageStartBtn") == 0;
        QStringList found;
        // Every modal dialog runs through this hook and is accepted at once; only the wanted kind,
        // designer or not, is measured.
        widgets::SystemDialogs::hooks().runModal = [&](QDialog& dialog) {
            if ((qobject_cast<report::ReportDesigner*>(&dialog) != nullptr) == wantsDesigner)
                found = shownAndLookedAt(dialog, act);
            return int(QDialog::Accepted);
        };
        inHistory([&](history::TWetterHistForm& history) {
            click(history, "PrintBtn"); // the first press writes the template the designer loads
            if (wantsDesigner)
                click(history, button);
            return QStringList();
        });
        // Drops the hook, which holds found and act by reference and must not outlive this call.
        widgets::SystemDialogs::reset();
        return found;
    }

    static void selectItem(QWidget& dialog, const QString& name) {
        auto& designer = static_cast<report::ReportDesigner&>(dialog);
        // Looks the item up by name in the designer's layout and selects it, so the designer shows
        // what it offers for that kind of item.
        designer.canvas()->selectItem(designer.editor()->layout().findRef(name));
    }

private slots:
    void initTestCase() {
        // User settings go to a temporary folder, so settings left by other runs cannot change the
        // windows.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QVERIFY(m_service.freshWorkingFolder());
        QVERIFY(m_service.start());

        m_main = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), m_clock);
        QVERIFY(showMainWindow(*m_main));
        for (const QVariantMap& reading : longReadings())
            QVERIFY(m_main->Database().WetterHistTable().Append(reading));
        RawArchive(m_folder.databaseFile())
            .exec(QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES "
                                 "('Frankfurt am Main Westend, DE', 1), ('Köln, DE', 0)"));
        // A found place with its weather and forecast on show.
        searchPlace(*m_main, QStringLiteral("Köln"));
        // Waits until the forecast has its first date, so the main window and the graph show a
        // loaded forecast.
        QVERIFY(QTest::qWaitFor([] { return !app::ForecastBuffer.ForecastDates[0].isEmpty(); }));
    }

    void cleanupTestCase() { m_main.reset(); }

    void everyTextHasItsRoom_data() {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "main window with both panels", "history after a search",
              "history with all its data", "report preview", "designer with the page settings",
              "designer with a text", "designer with a data field", "designer with a line",
              "designer with a band", "about", "graph of a forecast", "graph before any forecast"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void everyTextHasItsRoom() {
        QFETCH(QString, window);
        QStringList found;
        if (window == QLatin1String("main window")) {
            found = crampedTexts(*m_main);
        } else if (window == QLatin1String("main window with both panels")) {
            click(*m_main, "SetupBtn");
            click(*m_main, "ListeBtn");
            found = crampedTexts(*m_main);
            // Both panels are closed again, so later rows see the main window as it was.
            click(*m_main, "SetUpPanelExitBtn");
            click(*m_main, "ListeExitBtn");
        } else if (window == QLatin1String("history after a search")) {
            found = inHistory([](history::TWetterHistForm& history) { return crampedTexts(history); });
        } else if (window == QLatin1String("history with all its data")) {
            found = inHistory([](history::TWetterHistForm& history) {
                click(history, "AlleDatenBtn");
                return crampedTexts(history);
            });
        } else if (window == QLatin1String("report preview")) {
            // The preview alone: PrintBtn is pressed once, and its dialog is measured.
            found = inReportWindow("PrintBtn");
        } else if (window == QLatin1String("designer with the page settings")) {
            found = inReportWindow("AbfrageStartBtn");
        } else if (window == QLatin1String("designer with a text")) {
            found =
                inReportWindow("AbfrageStartBtn", [](QWidget& d) { selectItem(d, QStringLiteral("Titel")); });
        } else if (window == QLatin1String("designer with a data field")) {
            found = inReportWindow("AbfrageStartBtn",
                                   [](QWidget& d) { selectItem(d, QStringLiteral("FeldOrt")); });
        } else if (window == QLatin1String("designer with a line")) {
            found = inReportWindow("AbfrageStartBtn",
                                   [](QWidget& d) { selectItem(d, QStringLiteral("KopfLinie")); });
        } else if (window == QLatin1String("designer with a band")) {
            found = inReportWindow("AbfrageStartBtn", [](QWidget& d) {
                static_cast<report::ReportDesigner&>(d).canvas()->selectBand(report::BandKind::Detail);
            });
        } else if (window == QLatin1String("about")) {
            about::TAboutDlgForm about(m_main.get());
            found = shownAndLookedAt(about);
        } else if (window == QLatin1String("graph of a forecast")) {
            graph::TGraphForm graph(app::ForecastBuffer, app::CurrentPlace, m_main.get());
            found = shownAndLookedAt(graph);
        } else if (window == QLatin1String("graph before any forecast")) {
            // An empty buffer and an empty place, as the graph would be opened before any search.
            graph::TGraphForm graph(TForecastBuffer{}, QString(), m_main.get());
            found = shownAndLookedAt(graph);
        }
        // Each cramped text goes on its own line of the failure message.
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }
};

SKYLOOM_APP_TEST_MAIN(TestReadableWindows)
#include "tst_readable_windows.moc"
