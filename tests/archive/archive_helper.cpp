// A second program for the reliability tests: appends readings to an archive until told
// to stop, printing one line per stored reading, so a test can kill it at a known point or
// run two at once.
//
//   archive-helper append <program file> <count> <tag>
//       Looks Koblenz up once on an in-process stand-in, then stores <count> readings of it
//       whose Ort is "<tag> <n>". Prints "stored <n>" after each.
//   archive-helper poll <program file>
//       Runs one poll pass over the archive's Orte on an in-process stand-in. Prints
//       "polling <n>" before the n-th marked place is looked up.
//   archive-helper lock <archive folder>
//       Takes the archive's poll lock as a polling program does, prints "locked" or "refused",
//       and holds it until its standard input ends or it is killed.
//
// Exits 0 when every reading was stored, 1 when the store refused one, 2 on bad arguments.
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveReading.h"
#include "archive/Clock.h"
#include "archive/PollLock.h"
#include "archive/PollPass.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"

#include <QCoreApplication>

#include <cstdio>

using namespace archive;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int append(ArchiveDatabase& database, int count, const QString& tag) {
    TWeatherForecast forecast;
    forecast.SetAPIKey(weather::BuiltInApiKey());
    forecast.SetActive(true);
    forecast.SetLocation(QStringLiteral("Koblenz"));
    // Inactive again, so the place can be renamed without asking the service.
    forecast.SetActive(false);
    for (int n = 1; n <= count; ++n) {
        forecast.SetLocation(QStringLiteral("%1 %2").arg(tag).arg(n));
        if (!AppendReading(database.WetterHistTable(), forecast, systemClock())) {
            std::fputs(qPrintable(database.WetterHistTable().LastError() + QLatin1Char('\n')), stderr);
            return 1;
        }
        say(QStringLiteral("stored %1").arg(n));
    }
    return 0;
}

int poll(ArchiveDatabase& database) {
    TWeatherForecast forecast;
    int places = 0;
    const PollPassResult result =
        PollPlaces(forecast, database.OrteTable(), database.WetterHistTable(), systemClock(),
                   [&places](const QString&) { say(QStringLiteral("polling %1").arg(++places)); });
    return result.complete && result.archived == places ? 0 : 1;
}

int holdPollLock(const QString& folder) {
    PollLock lock;
    const bool locked = lock.Acquire(folder);
    say(locked ? QStringLiteral("locked") : QStringLiteral("refused"));
    while (std::getchar() != EOF) {
    }
    return locked ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QLatin1String("lock") && arguments.size() == 2) {
        return holdPollLock(arguments.at(1));
    }
    if (!((mode == QLatin1String("append") && arguments.size() == 4) ||
          (mode == QLatin1String("poll") && arguments.size() == 2))) {
        std::fputs("usage: archive-helper append <program file> <count> <tag> | poll <program file> | "
                   "lock <archive folder>\n",
                   stderr);
        return 2;
    }
    standin::StandIn standIn;
    if (!standIn.start()) {
        return 2;
    }
    const standin::ServiceEnvironment environment(standIn);
    ArchiveDatabase database;
    const QStringList messages = database.OpenTables(arguments.at(1));
    if (!messages.isEmpty()) {
        std::fputs(qPrintable(messages.join(QLatin1Char('\n')) + QLatin1Char('\n')), stderr);
        return 2;
    }
    return mode == QLatin1String("append") ? append(database, arguments.at(2).toInt(), arguments.at(3))
                                           : poll(database);
}
