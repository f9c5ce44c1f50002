// The main window: what a search costs over a network with a real round trip, how long the
// program takes to show its window whether the service answers or hangs, and how much memory
// it holds.
#include "app/SDIMain.h"
#include "app/SkyloomApplication.h"
#include "tools/standin/StandIn.h"
#include "widgets/SystemDialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int RoundTripMs = 100;

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts a program that shows its window and quits, several times; the median wall time in ms.
double showTime(const QString& program, const QStringList& arguments) {
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// Ends the process the moment the window it watches is on screen, whatever is under way then.
class ExitWhenExposed : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

// Starts as the program does and quits once the main window is on screen.
int showAndQuit(int argc, char** argv) {
    app::SkyloomApplication app(argc, argv);
    widgets::SystemDialogs::setTestMode(true);
    app::TSDIAppForm window;
    ExitWhenExposed watcher;
    window.createWinId();
    window.windowHandle()->installEventFilter(&watcher);
    window.show();
    return app.exec();
}

// Points the program's two hosts at these stand-ins for a scope.
class HostsScope {
public:
    HostsScope(const standin::StandIn& api, const standin::StandIn& icons) {
        qputenv("SKYLOOM_API_HOST", api.hostAndPort().toLatin1());
        qputenv("SKYLOOM_ICON_HOST", icons.hostAndPort().toLatin1());
    }
    ~HostsScope() {
        qunsetenv("SKYLOOM_API_HOST");
        qunsetenv("SKYLOOM_ICON_HOST");
    }
};

struct SearchRun {
    double elapsedMs = 0;
    qsizetype apiRequests = 0;
    qsizetype iconRequests = 0;
    int connections = 0;
    double boundMs = 0;
};

// Enter released to a filled forecast list, on an empty icon folder, against fresh stand-ins
// (so no connection is kept from before) that add a round trip to each answer and two to each
// new connection. The bound: a handshake per host, the API requests one after the other, one
// round for the icons together.
std::optional<SearchRun> timedSearch(QLineEdit* place, QTreeWidget* forecast, const QString& workDir,
                                     bool twoHosts, int roundTripMs = RoundTripMs) {
    standin::StandIn api;
    standin::StandIn iconStore;
    api.start();
    standin::StandIn& icons = twoHosts ? iconStore : api;
    if (twoHosts) {
        iconStore.start();
    }
    api.setRoundTrip(roundTripMs);
    icons.setRoundTrip(roundTripMs);
    const HostsScope hosts(api, icons);
    QDir(workDir).removeRecursively();
    QDir().mkpath(workDir);
    QDir::setCurrent(workDir);
    forecast->clear();
    place->setText(QStringLiteral("Koblenz"));
    QTest::keyPress(place, Qt::Key_Return);
    QElapsedTimer timer;
    timer.start();
    QTest::keyRelease(place, Qt::Key_Return);
    SearchRun run;
    run.elapsedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (forecast->topLevelItemCount() != 16) {
        return std::nullopt;
    }
    const QStringList lines = api.requestLines() + (twoHosts ? iconStore.requestLines() : QStringList());
    for (const QString& line : lines) {
        (line.contains(QLatin1String(" /img/")) ? run.iconRequests : run.apiRequests) += 1;
    }
    run.connections = api.connectionCount() + (twoHosts ? iconStore.connectionCount() : 0);
    const int hostCount = twoHosts ? 2 : 1;
    run.boundMs = static_cast<double>(hostCount * 2 + run.apiRequests + 1) * roundTripMs;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--show") == 0) {
        return showAndQuit(argc, argv);
    }
    app::SkyloomApplication app(argc, argv);
    widgets::SystemDialogs::setTestMode(true);
    standin::StandIn standIn;
    standIn.start();
    standin::ServiceEnvironment environment(standIn);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());

    // Start-up against a minimal window, both as fresh processes with the stand-in answering at once.
    const QString self = QCoreApplication::applicationFilePath();
    const QString minimalWindow = QFileInfo(self).dir().filePath(QStringLiteral("minimal_window"));
    const double minimal = showTime(minimalWindow, {QStringLiteral("--quit")});
    const double skyloom = showTime(self, {QStringLiteral("--show")});
    std::printf("start-up offscreen, exec to the process's exit once exposed: Skyloom %.1f ms, "
                "minimal Qt window %.1f ms, ratio %.2f\n",
                skyloom, minimal, skyloom / minimal);
    // The same with a service that takes every request and never answers.
    standIn.setFailure(standin::Failure::Hang);
    const double hanging = showTime(self, {QStringLiteral("--show")});
    standIn.setFailure(standin::Failure::None);
    std::printf("start-up to window shown, service hanging vs answering: %.1f ms vs %.1f ms, ratio %.2f\n",
                hanging, skyloom, hanging / skyloom);

    app::TSDIAppForm window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&window] { return !window.startUpPending(); }, 60000)) {
        return 1;
    }
    std::printf("resident memory after start-up: %.1f MB\n", residentMegabytes());

    auto* place = window.findChild<QLineEdit*>(QStringLiteral("eLoc"));
    auto* forecast = window.findChild<QTreeWidget*>(QStringLiteral("WFList"));
    const auto search = [&](const QString& text) {
        place->setText(text);
        QTest::keyClick(place, Qt::Key_Return);
    };

    // What the search costs the program itself, with answers at once.
    std::vector<double> local;
    for (int round = 0; round < 5; ++round) {
        const std::optional<SearchRun> run = timedSearch(place, forecast, workDir.path(), true, 0);
        if (!run) {
            std::printf("search failed\n");
            return 1;
        }
        local.push_back(run->elapsedMs);
    }
    std::printf("search showing one place without a round trip: %.1f ms (median of 5)\n", median(local));
    for (const bool twoHosts : {true, false}) {
        std::vector<double> ratios;
        SearchRun first;
        for (int round = 0; round < 5; ++round) {
            const std::optional<SearchRun> run = timedSearch(place, forecast, workDir.path(), twoHosts);
            if (!run) {
                std::printf("search failed\n");
                return 1;
            }
            if (round == 0) {
                first = *run;
            }
            ratios.push_back(run->elapsedMs / run->boundMs);
        }
        std::printf("search showing one place, RTT %d ms, %s: %lld API requests + %lld icons over %d "
                    "connections, %.0f ms, bound %.0f ms, ratio %.3f (median of 5)\n",
                    RoundTripMs, twoHosts ? "API and icons on two hosts" : "API and icons on one host",
                    static_cast<long long>(first.apiRequests), static_cast<long long>(first.iconRequests),
                    first.connections, first.elapsedMs, first.boundMs, median(ratios));
    }
    standin::ServiceEnvironment environmentAgain(standIn);

    standIn.setDelay(0);
    const QStringList places{QStringLiteral("Koblenz"), QStringLiteral("Köln"), QStringLiteral("Frankfurt"),
                             QStringLiteral("München"), QStringLiteral("Bad Ems")};
    for (int i = 0; i < 100; ++i) {
        search(places[i % places.size()]);
    }
    std::printf("resident memory after 100 searches: %.1f MB\n", residentMegabytes());
    return 0;
}
