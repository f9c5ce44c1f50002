// The archive on a store of a million readings against an empty one: opening the tables at
// start, one archived reading, and a poll pass against the stand-in without delay.
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveReading.h"
#include "archive/Clock.h"
#include "archive/PollPass.h"
#include "archive/Schema.h"
#include "bench/RunBenchmarks.h"
#include "tools/standin/StandIn.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kBigArchiveReadings = 1000000;
// Places the stand-in knows with their weather; one reading each per poll pass.
const char* const kPolledPlaces[] = {"Koblenz",   "Köln",     "München",          "Düsseldorf",
                                     "Bad Ems",   "Kurzdorf", "Frankfurt (Oder)", "Frankfurt am Main",
                                     "Nieselheim"};

standin::StandIn& standIn() {
    static standin::StandIn server;
    static const bool started = [] {
        const bool ok = server.start();
        qputenv("SKYLOOM_API_HOST", server.hostAndPort().toUtf8());
        qputenv("SKYLOOM_ICON_HOST", server.hostAndPort().toUtf8());
        return ok;
    }();
    Q_UNUSED(started);
    return server;
}

bool run(const QString& connection, const QString& statement) {
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(statement)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// A program folder with a fresh archive, filled with readings in one transaction and with the
// places to poll, all marked.
class ProgramFolder {
public:
    explicit ProgramFolder(int readings) {
        m_appPath = m_dir.path() + QLatin1Char('/');
        archive::createArchive(m_appPath);
        const QString connection = QStringLiteral("bench-fill");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(archive::archiveFilePath(m_appPath));
            db.open();
            run(connection, QStringLiteral("BEGIN"));
            // Readings spread over the places and the days, as years of polling would leave them.
            run(connection,
                QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO WetterHist (Ort, Datum, Uhrzeit, Temperatur, Beschreibung, Wind, Niederschlag, Druck,
                        LuftFeuchtigkeit, Bewoelkung, Windrichtung)
SELECT printf('Ort %d, DE', i % 997), date('2000-01-01', printf('+%d days', i / 27)),
       printf('%02d:00:00', (i % 3) * 6 + 7), printf('%.1f °C', (i % 400) / 10.0 - 10),
       'Mäßig bewölkt', 'leichte Brise', printf('%.2f mm', (i % 50) / 10.0),
       printf('%.1f hPa', 980 + (i % 60)), printf('%d %%', i % 100), printf('%d %%', (i * 7) % 100),
       substr('NNOOSSWW', i % 8 + 1, 1) FROM n)")
                    .arg(readings));
            for (const char* place : kPolledPlaces) {
                run(connection, QStringLiteral("INSERT INTO Orte (Orte, IsAbfrage) VALUES ('%1', 1)")
                                    .arg(QString::fromUtf8(place)));
            }
            run(connection, QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QString programFile() const { return m_appPath + QStringLiteral("Skyloom"); }

private:
    QTemporaryDir m_dir;
    QString m_appPath;
};

ProgramFolder& folder(bool big) {
    static ProgramFolder empty(0);
    static ProgramFolder full(kBigArchiveReadings);
    return big ? full : empty;
}

// Start-up step 4: connect and open the three tables.
void OpenTables(benchmark::State& state) {
    const ProgramFolder& program = folder(state.range(0) != 0);
    for (auto _ : state) {
        archive::ArchiveDatabase database;
        const QStringList messages = database.OpenTables(program.programFile());
        if (!messages.isEmpty()) {
            state.SkipWithError("tables missing");
        }
    }
}

// "Wetter --> Archiv" on an open archive, with a reading the component fetched.
void ArchiveReading(benchmark::State& state) {
    const ProgramFolder& program = folder(state.range(0) != 0);
    archive::ArchiveDatabase database;
    database.OpenTables(program.programFile());
    standIn();
    TWeatherForecast forecast;
    forecast.SetActive(true);
    forecast.SetAPIKey(weather::BuiltInApiKey());
    forecast.SetLocation(QStringLiteral("Koblenz"));
    const archive::ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(7, 0)));
    for (auto _ : state) {
        if (!archive::AppendReading(database.WetterHistTable(), forecast, clock)) {
            state.SkipWithError("reading refused");
        }
    }
}

// One poll pass over the marked places, the stand-in answering at once and no rate limit to
// keep to; items are readings.
void PollPass(benchmark::State& state) {
    const ProgramFolder& program = folder(state.range(0) != 0);
    archive::ArchiveDatabase database;
    database.OpenTables(program.programFile());
    standIn().setDelay(0);
    TWeatherForecast forecast;
    const archive::ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(7, 0)));
    weather::RequestPacer unpaced(0);
    int readings = 0;
    for (auto _ : state) {
        const archive::PollPassResult pass = archive::PollPlaces(
            forecast, database.OrteTable(), database.WetterHistTable(), clock, {}, &unpaced);
        if (!pass.complete || pass.archived != static_cast<int>(std::size(kPolledPlaces))) {
            state.SkipWithError("pass incomplete");
        }
        readings += pass.archived;
    }
    state.SetItemsProcessed(readings);
}

} // namespace

// Argument 0: the empty archive; 1: the archive of a million readings. Wall time, as the
// store waits for the disk and the poll for the service; the median of a few runs.
BENCHMARK(OpenTables)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ArchiveReading)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PollPass)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both archives are made before anything is timed.
    folder(false);
    folder(true);
    return runBenchmarks(argc, argv);
}
