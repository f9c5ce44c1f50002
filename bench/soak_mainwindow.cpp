// Soak: searches with display, one after another in one main window, as a user types them,
// against the service that SKYLOOM_API_HOST and SKYLOOM_ICON_HOST point at (bench/soak starts
// the stand-in as a process of its own, so the memory measured is the program's alone).
//   soak_mainwindow SEARCHES SAMPLE
// Prints "<searches done> <resident kB>" after every SAMPLE searches; exits 1 as soon as a
// search does not show the place it asked for.
#include "app/SDIMain.h"
#include "app/SkyloomApplication.h"
#include "archive/Clock.h"
#include "archive/Schema.h"
#include "widgets/SystemDialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <utility>

namespace {

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// Places the stand-in knows with exactly one match, so every search goes on to the display.
const std::pair<const char*, const char*> kPlaces[] = {
    {"Koblenz", "Koblenz, DE"},       {"Köln", "Köln, DE"},       {"München", "München, DE"},
    {"Düsseldorf", "Düsseldorf, DE"}, {"Bad Ems", "Bad Ems, DE"}, {"Kurzdorf", "Kurzdorf, DE"},
    {"Nieselheim", "Nieselheim, DE"},
};

// What the message loop would do between two searches of a user.
void idle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv) {
    app::SkyloomApplication app(argc, argv);
    widgets::SystemDialogs::setTestMode(true);
    const int searches = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    const int sample = argc > 2 ? QByteArray(argv[2]).toInt() : 500;
    if (searches <= 0 || sample <= 0) {
        std::fprintf(stderr, "usage: soak_mainwindow SEARCHES SAMPLE\n");
        return 2;
    }

    // A program folder with a fresh archive, and a working folder for the icon cache.
    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    const QString appPath = programFolder.path() + QLatin1Char('/');
    archive::createArchive(appPath);
    QDir::setCurrent(workFolder.path());

    app::TSDIAppForm window(appPath + QStringLiteral("Skyloom"), archive::systemClock());
    window.AbfrageStopBtnClick(); // the soak measures searches; a poll hour must not cut in
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&window] { return !window.startUpPending(); }, 60000)) {
        return 1;
    }
    auto* place = window.findChild<QLineEdit*>(QStringLiteral("eLoc"));
    auto* shown = window.findChild<QLabel*>(QStringLiteral("lLoc"));
    auto* days = window.findChild<QTreeWidget*>(QStringLiteral("WFList"));

    constexpr int placeCount = static_cast<int>(std::size(kPlaces));
    for (int done = 1; done <= searches; ++done) {
        const auto& [typed, expected] = kPlaces[done % placeCount];
        place->setText(QString::fromUtf8(typed));
        QTest::keyClick(place, Qt::Key_Return);
        if (shown->text() != QString::fromUtf8(expected) || days->topLevelItemCount() != 16) {
            std::fprintf(stderr, "search %d for %s showed \"%s\" with %d days\n", done, typed,
                         qPrintable(shown->text()), days->topLevelItemCount());
            return 1;
        }
        idle();
        if (done % sample == 0) {
            std::printf("%d %ld\n", done, residentKilobytes());
            std::fflush(stdout);
            // The next searches fetch their icons again, as after a fresh start.
            QDir icons = QDir::current();
            for (const QString& icon : icons.entryList({QStringLiteral("*.png")}, QDir::Files)) {
                icons.remove(icon);
            }
        }
    }
    return 0;
}
