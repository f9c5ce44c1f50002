// The main window: what a search costs beyond the requests it must send, how long the program
// takes to show its window, and how much memory it holds.
#include "Messages.h"
#include "SDIMain.h"
#include "SkyloomApplication.h"
#include "StandIn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int RequestDelayMs = 50;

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

// Starts as the program does, shows the main window and quits once it is on screen.
int showAndQuit(int argc, char** argv) {
    SkyloomApplication app(argc, argv);
    Messages::setTestMode(true);
    TSDIAppForm window;
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--show") == 0) {
        return showAndQuit(argc, argv);
    }
    SkyloomApplication app(argc, argv);
    Messages::setTestMode(true);
    standin::StandIn standIn;
    standIn.start();
    standin::ServiceEnvironment environment(standIn);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());

    // Start-up against a minimal window, both as fresh processes with the stand-in answering at once.
    const QString self = QCoreApplication::applicationFilePath();
    const QString minimalWindow = QFileInfo(self).dir().filePath(QStringLiteral("minimal_window"));
    const double minimal = showTime(minimalWindow, {});
    const double skyloom = showTime(self, {QStringLiteral("--show")});
    std::printf("start-up to window shown: Skyloom %.1f ms, minimal Qt window %.1f ms, ratio %.2f\n", skyloom,
                minimal, skyloom / minimal);

    TSDIAppForm window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    std::printf("resident memory after start-up: %.1f MB\n", residentMegabytes());

    auto* place = window.findChild<QLineEdit*>(QStringLiteral("eLoc"));
    auto* forecast = window.findChild<QTreeWidget*>(QStringLiteral("WFList"));
    const auto search = [&](const QString& text) {
        place->setText(text);
        QTest::keyClick(place, Qt::Key_Return);
    };

    // Enter to a filled forecast list, with every request held up by the stand-in.
    standIn.setDelay(RequestDelayMs);
    std::vector<double> ratios;
    for (int run = 0; run < 5; ++run) {
        QDir(workDir.path()).removeRecursively(); // the icons are fetched again each time
        QDir().mkpath(workDir.path());
        QDir::setCurrent(workDir.path());
        forecast->clear();
        standIn.clearRequestLines();
        place->setText(QStringLiteral("Koblenz"));
        QTest::keyPress(place, Qt::Key_Return);
        QElapsedTimer timer;
        timer.start();
        QTest::keyRelease(place, Qt::Key_Return);
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const auto requests = standIn.requestLines().size();
        if (forecast->topLevelItemCount() != 16) {
            std::printf("search failed\n");
            return 1;
        }
        ratios.push_back(elapsed / (static_cast<double>(requests) * RequestDelayMs));
        if (run == 0) {
            std::printf("search with display: %lld requests, %.1f ms with %d ms per request\n",
                        static_cast<long long>(requests), elapsed, RequestDelayMs);
        }
    }
    std::printf("search with display / (requests x %d ms): %.3f (median of 5)\n", RequestDelayMs,
                median(ratios));

    standIn.setDelay(0);
    const QStringList places{QStringLiteral("Koblenz"), QStringLiteral("Köln"), QStringLiteral("Frankfurt"),
                             QStringLiteral("München"), QStringLiteral("Bad Ems")};
    for (int i = 0; i < 100; ++i) {
        search(places[i % places.size()]);
    }
    std::printf("resident memory after 100 searches: %.1f MB\n", residentMegabytes());
    return 0;
}
