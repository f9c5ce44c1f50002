// The history window against the sqlite3 command-line program on the same archive file: the time
// from "Abfrage" for one month and a place fragment to the first screen of rows drawn, next to
// sqlite3 running the same SELECT to completion; and the heap the window takes, for archives of
// different size with the same month.
#include "ArchiveDatabase.h"
#include "ArchiveQuery.h"
#include "Clock.h"
#include "Schema.h"
#include "ShortDate.h"
#include "SqlUtil.h"
#include "WetterHist.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <stdexcept>

extern char** environ;

namespace {

// Readings spread evenly over the days; both archives hold about 274 readings a day, so a
// month of either gives the same result.
struct ArchiveSpec {
    const char* name;
    int readings;
    QDate firstDay;
    int days;
};

const ArchiveSpec kLarge{"large", 1'000'000, QDate(2015, 1, 1), 3653};
const ArchiveSpec kSmall{"small", 100'000, QDate(2024, 1, 1), 366};
const QDate kFrom(2024, 5, 1);
const QDate kTo(2024, 5, 31);
constexpr int kPlaces = 40;

QString appPathOf(const ArchiveSpec& spec) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/history-data/") +
           QString::fromLatin1(spec.name) + QLatin1Char('/');
}

QString placeName(int k) {
    static const char* const towns[] = {"Koblenz", "Köln",      "Bonn",    "Mainz",     "Trier",
                                        "Aachen",  "Siegen",    "Wetzlar", "Limburg",   "Montabaur",
                                        "Neuwied", "Andernach", "Mayen",   "Cochem",    "Bingen",
                                        "Worms",   "Speyer",    "Landau",  "Pirmasens", "Zweibrücken"};
    const int towns_n = static_cast<int>(std::size(towns));
    return QString::fromUtf8(towns[k % towns_n]) +
           (k < towns_n ? QStringLiteral(", DE") : QStringLiteral(" Süd, DE"));
}

class RawConnection {
public:
    explicit RawConnection(const QString& file)
        : m_name(archive::uniqueConnectionName(QStringLiteral("bench"))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~RawConnection() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    QSqlQuery run(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(statement))
            throw std::runtime_error(query.lastError().text().toStdString());
        return query;
    }

private:
    QString m_name;
};

// Builds the archive once and keeps it beside the benchmark for later runs.
QString ensureArchive(const ArchiveSpec& spec) {
    const QString appPath = appPathOf(spec);
    const QString file = archive::archiveFilePath(appPath);
    if (QFileInfo::exists(file)) {
        RawConnection raw(file);
        QSqlQuery count = raw.run(QStringLiteral("SELECT count(*) FROM WetterHist"));
        if (count.next() && count.value(0).toInt() == spec.readings)
            return file;
    }
    QFile::remove(file);
    archive::createArchive(appPath);
    QStringList places;
    for (int k = 0; k < kPlaces; ++k)
        places << QStringLiteral("(%1, '%2')").arg(k).arg(placeName(k));
    RawConnection raw(file);
    raw.run(QStringLiteral("PRAGMA synchronous = OFF"));
    raw.run(QStringLiteral("BEGIN"));
    const QString count = QString::number(spec.readings);
    // Built by joining, not QString::arg: the printf formats hold "%" signs of their own.
    raw.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ") +
            count + QStringLiteral("), places(k, name) AS (VALUES ") + places.join(QLatin1Char(',')) +
            QStringLiteral(") INSERT INTO WetterHist (Ort, Datum, Uhrzeit, Temperatur, Beschreibung, Wind, "
                           "Niederschlag, Druck, LuftFeuchtigkeit, Bewoelkung, Windrichtung) "
                           "SELECT places.name, date('") +
            spec.firstDay.toString(Qt::ISODate) + QStringLiteral("', '+' || (i * ") +
            QString::number(spec.days) + QStringLiteral(" / ") + count +
            QStringLiteral(
                ") || ' days'), "
                "printf('%02d:%02d:%02d', (i / 7) % 24, (i / 3) % 60, i % 60), "
                "printf('%.1f °C', (i % 400) / 10.0 - 10.0), "
                "CASE i % 4 WHEN 0 THEN 'Klarer Himmel' WHEN 1 THEN 'Leichter Regen' "
                "WHEN 2 THEN 'Überwiegend bewölkt' ELSE 'Ein paar Wolken' END, "
                "'Leichte Brise', printf('%.2f mm', (i % 50) / 10.0), printf('%.1f hPa', 990 + i % 40), "
                "printf('%d %%', 40 + i % 60), printf('%d %%', i % 100), 'WSW' "
                "FROM n JOIN places ON places.k = n.i % ") +
            QString::number(kPlaces));
    raw.run(QStringLiteral("COMMIT"));
    return file;
}

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The main window's share: the connection and its open tables, for the whole run.
class Program {
public:
    explicit Program(const ArchiveSpec& spec) {
        ensureArchive(spec);
        const QStringList failures = m_database.OpenTables(appPathOf(spec) + QStringLiteral("Skyloom"));
        if (!failures.isEmpty())
            throw std::runtime_error(failures.join(QLatin1Char(' ')).toStdString());
        m_clock.setNow(QDateTime(kFrom, QTime(12, 0)));
    }

    std::unique_ptr<TWetterHistForm> openWindow(const QString& fragment) {
        auto form = std::make_unique<TWetterHistForm>(m_database, nullptr, m_clock);
        form->show();
        form->findChild<QDateEdit*>(QStringLiteral("von"))->setDate(kFrom);
        form->findChild<QDateEdit*>(QStringLiteral("bis"))->setDate(kTo);
        form->findChild<QLineEdit*>(QStringLiteral("OrtEdt"))->setText(fragment);
        QCoreApplication::processEvents();
        return form;
    }

private:
    archive::ArchiveDatabase m_database;
    archive::ManualClock m_clock;
};

// "Abfrage" until the grid has drawn its first screen of rows.
double tClick = 0, tEvents = 0, tPaint = 0, tOpen = 0;
int searchAndShow(TWetterHistForm& form) {
    QElapsedTimer t;
    t.start();
    auto& q = form.WetterQ();
    q.Close();
    QElapsedTimer t2;
    t2.start();
    q.Open();
    tOpen += t2.nsecsElapsed();
    form.findChild<QPushButton*>(QStringLiteral("AbfrageBtn"))->click();
    tClick += t.nsecsElapsed();
    t.restart();
    QCoreApplication::processEvents();
    tEvents += t.nsecsElapsed();
    t.restart();
    tPaint += t.nsecsElapsed();
    return form.WetterQ().RecordCount();
}

void windowFirstScreen(benchmark::State& state, const ArchiveSpec& spec, const QString& fragment) {
    Program program(spec);
    const auto form = program.openWindow(fragment);
    int rows = 0;
    tClick = tEvents = tPaint = tOpen = 0;
    for (auto _ : state)
        rows = searchAndShow(*form);
    state.counters["rows"] = rows;
    state.counters["click"] = tClick / state.iterations() / 1e6;
    state.counters["open"] = tOpen / state.iterations() / 1e6;
    state.counters["events"] = tEvents / state.iterations() / 1e6;
    state.counters["paint"] = tPaint / state.iterations() / 1e6;
}

void sqlite3Cli(benchmark::State& state, const ArchiveSpec& spec, const QString& fragment) {
    const QByteArray file = QFile::encodeName(ensureArchive(spec));
    // The window's statement with its three parameters written in.
    const QByteArray sql =
        QStringLiteral("SELECT * FROM \"WetterHist\" w "
                       "WHERE (w.datum >= '%1') AND (w.datum <='%2') AND (upper(w.Ort) like '%3') "
                       "ORDER BY w.DATUM")
            .arg(kFrom.toString(Qt::ISODate), kTo.toString(Qt::ISODate),
                 QLatin1Char('%') + fragment.toUpper() + QLatin1Char('%'))
            .toUtf8();
    char program[] = "sqlite3";
    char* argv[] = {program, const_cast<char*>(file.constData()), const_cast<char*>(sql.constData()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("sqlite3 cannot be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("sqlite3 failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void windowHeap(benchmark::State& state, const ArchiveSpec& spec, const QString& fragment) {
    Program program(spec);
    // Fonts, styles and glyph caches are loaded by the first window of the process.
    searchAndShow(*program.openWindow(fragment));
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto form = program.openWindow(fragment);
        const int rows = searchAndShow(*form);
        state.counters["heap_kB"] = static_cast<double>(heapInUse() - before) / 1024.0;
        state.counters["rows"] = rows;
    }
}

void rawSelect(benchmark::State& state, int mode) {
    const QString file = ensureArchive(kLarge);
    RawConnection raw(file);
    (void)raw;
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::connectionNames().constLast(), false);
    if (mode == 3) {
        QSqlQuery(db).exec("PRAGMA mmap_size=1073741824");
    }
    if (mode == 4) {
        QSqlQuery(db).exec("PRAGMA cache_size=-65536");
    }
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM \"WetterHist\" w WHERE (w.datum >= ?) AND (w.datum <=?) AND "
                                 "(upper(w.Ort) like ?) ORDER BY w.DATUM"));
        q.addBindValue(QStringLiteral("2024-05-01"));
        q.addBindValue(QStringLiteral("2024-05-31"));
        q.addBindValue(QStringLiteral("%KOB%"));
        q.exec();
        int n = 0;
        while (q.next()) {
            if (mode == 1 || mode == 2)
                for (int c = 0; c < 12; ++c) {
                    QVariant v = q.value(c);
                    benchmark::DoNotOptimize(v);
                }
            if (mode == 2) {
                QDate d = QDate::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd"));
                QTime t = QTime::fromString(q.value(2).toString(), QStringLiteral("HH:mm:ss"));
                benchmark::DoNotOptimize(d);
                benchmark::DoNotOptimize(t);
            }
            ++n;
        }
        state.counters["rows"] = n;
    }
}

void paintParts(benchmark::State& state, int part) {
    Program program(kLarge);
    const auto form = program.openWindow(QStringLiteral("kob"));
    searchAndShow(*form);
    QWidget* w =
        part == 0   ? static_cast<QWidget*>(form.get())
        : part == 1 ? form->findChild<QTableView*>(QStringLiteral("wwDBGrid2"))->viewport()
        : part == 2
            ? static_cast<QWidget*>(
                  form->findChild<QTableView*>(QStringLiteral("wwDBGrid2"))->horizontalHeader()->viewport())
            : form->findChild<QWidget*>(QStringLiteral("Panel12"));
    for (auto _ : state)
        w->repaint();
}

void registerAll() {
    for (int p = 0; p < 4; ++p)
        benchmark::RegisterBenchmark(("Paint/" + std::to_string(p)).c_str(), paintParts, p)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Raw/next", rawSelect, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raw/values", rawSelect, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raw/dates", rawSelect, 2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raw/mmap", rawSelect, 3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Raw/cache", rawSelect, 4)->Unit(benchmark::kMillisecond);
    const QString kob = QStringLiteral("kob");
    const QString all;
    benchmark::RegisterBenchmark("WindowFirstScreen/large/kob", windowFirstScreen, kLarge, kob)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sqlite3Cli/large/kob", sqlite3Cli, kLarge, kob)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WindowFirstScreen/large/all", windowFirstScreen, kLarge, all)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sqlite3Cli/large/all", sqlite3Cli, kLarge, all)
        ->Unit(benchmark::kMillisecond);
    for (const ArchiveSpec* spec : {&kSmall, &kLarge}) {
        for (const QString& fragment : {kob, all}) {
            const std::string name = std::string("WindowHeap/") + spec->name + "/" +
                                     (fragment.isEmpty() ? "all" : fragment.toStdString());
            benchmark::RegisterBenchmark(name.c_str(), windowHeap, *spec, fragment)->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setProgramShortDateFormat();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
