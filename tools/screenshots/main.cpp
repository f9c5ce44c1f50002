// skyloom-screenshots <output folder>
// Opens the program's real windows against an in-process stand-in and saves a picture of each:
// the main window with a forecast and with each of its panels open, the history window after a query, the
// report's preview and the graph. Works on an archive of its own in a temporary program folder;
// scripts/screenshots runs it under Xvfb.
#include "app/Globals.h"
#include "app/SDIMain.h"
#include "app/SkyloomApplication.h"
#include "archive/ArchiveDatabase.h"
#include "archive/Clock.h"
#include "archive/Schema.h"
#include "graph/WetterGraph.h"
#include "history/WetterHist.h"
#include "report/ReportPreview.h"
#include "tools/standin/StandIn.h"
#include "weather/ForecastBuffer.h"
#include "widgets/SystemDialogs.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <tuple>

namespace {

// Ends the whole program with status 1, so no later picture is taken after a step has failed.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "skyloom-screenshots: %s\n", qPrintable(message));
    std::exit(1);
}

// Looks a child up by object name and stops the program if it is missing, so callers use the
// pointer without a null check.
template <typename T = QWidget> T* control(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget) {
        fail(QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    }
    return widget;
}

// Polls the condition, letting events run for 20 ms between tries, and gives up after 60 seconds.
void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(60000)) {
            fail(QStringLiteral("the program did not get there within a minute"));
        }
        QTest::qWait(20);
    }
}

// Shows the window, lets it settle and saves what it draws.
void save(QWidget& window, const QString& file) {
    window.show();
    window.raise();
    if (!QTest::qWaitForWindowExposed(&window)) {
        fail(QStringLiteral("%1 did not show").arg(window.windowTitle()));
    }
    // A fixed pause lets late layout and drawing finish before the grab.
    QTest::qWait(300);
    if (!window.grab().save(file)) {
        fail(QStringLiteral("cannot write %1").arg(file));
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
}

// The window is made to show a place by typing it into the place field and pressing Return.
void showPlace(app::TSDIAppForm& window, const QString& place) {
    auto* edit = control<QLineEdit>(window, "eLoc");
    edit->setText(place);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

int main(int argc, char* argv[]) {
    app::SkyloomApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: skyloom-screenshots <output folder>\n", stderr);
        return 2;
    }
    const QDir out(arguments.at(1));
    if (!QDir().mkpath(out.path())) {
        fail(QStringLiteral("cannot make %1").arg(out.path()));
    }
    // Test mode only records message boxes, so none can block the run.
    widgets::SystemDialogs::setTestMode(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    standin::StandIn standIn;
    if (!standIn.start()) {
        fail(QStringLiteral("the stand-in cannot listen"));
    }
    const standin::ServiceEnvironment service(standIn);
    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    // The archive and the program folder are temporary, so no existing archive is used.
    QDir::setCurrent(workFolder.path());
    const QString appPath = programFolder.path() + QLatin1Char('/');
    archive::createArchive(appPath);

    // A week of readings, archived as a user would at breakfast and in the evening.
    const QDate today = QDate::currentDate();
    // The manual clock starts six days back at breakfast time; each archive below is stamped with
    // whatever time it is set to.
    archive::ManualClock clock(QDateTime(today.addDays(-6), QTime(7, 5)));
    app::TSDIAppForm window(appPath + QStringLiteral("Skyloom"), clock);
    window.show();
    // No input is given until the window's start-up is done; after a minute the run fails.
    waitUntil([&window] { return !window.startUpPending(); });
    const QStringList places{QStringLiteral("Koblenz"), QStringLiteral("Köln"), QStringLiteral("München"),
                             QStringLiteral("Düsseldorf")};
    // Seven days, two times a day, four places: 56 archived readings, each made after setting the
    // clock and showing the place.
    for (int day = 6; day >= 0; --day) {
        for (const QTime time : {QTime(7, 5), QTime(19, 30)}) {
            for (const QString& place : places) {
                clock.setNow(QDateTime(today.addDays(-day), time));
                showPlace(window, place);
                QTest::mouseClick(control<QAbstractButton>(window, "ArchivBtn"), Qt::LeftButton);
            }
        }
    }
    // Ends on Koblenz, so the main picture shows that place.
    showPlace(window, QStringLiteral("Koblenz"));
    save(window, out.filePath(QStringLiteral("main-window.png")));
    // The panels that lie over the window's middle.
    for (const auto& [button, close, file] :
         {std::tuple{"SetupBtn", "SetUpPanelExitBtn", "settings-panel.png"},
          std::tuple{"ListeBtn", "ListeExitBtn", "places-panel.png"}}) {
        // Each panel is opened by its button, saved over the window and closed again before the
        // next one.
        QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
        save(window, out.filePath(QString::fromLatin1(file)));
        QTest::mouseClick(control<QAbstractButton>(window, close), Qt::LeftButton);
    }

    // The history window reads the main window's database, and the query covers the same seven
    // days that were archived.
    history::TWetterHistForm history(window.Database(), &window, clock);
    control<QDateEdit>(history, "von")->setDate(today.addDays(-6));
    control<QDateEdit>(history, "bis")->setDate(today);
    QTest::mouseClick(control<QAbstractButton>(history, "AbfrageBtn"), Qt::LeftButton);
    save(history, out.filePath(QStringLiteral("history.png")));

    // The report preview is run through runModal, so the hook saves it instead of running it and
    // reports it accepted. Any other dialog is accepted without a picture.
    widgets::SystemDialogs::hooks().runModal = [&out](QDialog& dialog) {
        if (qobject_cast<report::ReportPreview*>(&dialog)) {
            // Wide enough for a whole landscape page at 100 %.
            dialog.resize(1440, 1000);
            save(dialog, out.filePath(QStringLiteral("report-preview.png")));
        }
        return int(QDialog::Accepted);
    };
    history.PrintBtnClick();
    // Emptying the hook brings back ordinary modal runs.
    widgets::SystemDialogs::hooks().runModal = {};
    history.hide();

    // The graph is built from the shared forecast buffer and current place that the main window
    // left.
    graph::TGraphForm graph(app::ForecastBuffer, app::CurrentPlace, &window,
                            graph::ForecastUnits{app::ForecastBuffer.TemperatureUnits});
    save(graph, out.filePath(QStringLiteral("graph.png")));
    return 0;
}
