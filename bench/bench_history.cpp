// The history window against the sqlite3 command-line program on the same archive file: the time
// from "Abfrage" for one month and a place fragment to the first screen of rows drawn, next to
// sqlite3 running the same SELECT to completion; and the heap the window takes, for archives of
// different size with the same month.
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveQuery.h"
#include "archive/Clock.h"
#include "archive/Schema.h"
#include "archive/SqlUtil.h"
#include "bench/RunBenchmarks.h"
#include "history/WetterHist.h"
#include "widgets/ShortDate.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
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
struct ArchiveShape {
    const char* name;
    int readings;
    QDate firstDay;
    int days;
};

const ArchiveShape kLarge{"large", 1'000'000, QDate(2015, 1, 1), 3653};
const ArchiveShape kSmall{"small", 100'000, QDate(2024, 1, 1), 366};
const QDate kFrom(2024, 5, 1);
const QDate kTo(2024, 5, 31);
constexpr int kPlaces = 40;

QString appPathOf(const ArchiveShape& shape) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/history-data/") +
           QString::fromLatin1(shape.name) + QLatin1Char('/');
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
QString ensureArchive(const ArchiveShape& shape) {
    const QString appPath = appPathOf(shape);
    const QString file = archive::archiveFilePath(appPath);
    if (QFileInfo::exists(file)) {
        RawConnection raw(file);
        QSqlQuery count = raw.run(QStringLiteral("SELECT count(*) FROM WetterHist"));
        if (count.next() && count.value(0).toInt() == shape.readings)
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
    const QString count = QString::number(shape.readings);
    // Built by joining, not QString::arg: the printf formats hold "%" signs of their own.
    raw.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ") +
            count + QStringLiteral("), places(k, name) AS (VALUES ") + places.join(QLatin1Char(',')) +
            QStringLiteral(") INSERT INTO WetterHist (Ort, Datum, Uhrzeit, Temperatur, Beschreibung, Wind, "
                           "Niederschlag, Druck, LuftFeuchtigkeit, Bewoelkung, Windrichtung) "
                           "SELECT places.name, date('") +
            shape.firstDay.toString(Qt::ISODate) + QStringLiteral("', '+' || (i * ") +
            QString::number(shape.days) + QStringLiteral(" / ") + count +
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
    explicit Program(const ArchiveShape& shape) {
        ensureArchive(shape);
        const QStringList failures = m_database.OpenTables(appPathOf(shape) + QStringLiteral("Skyloom"));
        if (!failures.isEmpty())
            throw std::runtime_error(failures.join(QLatin1Char(' ')).toStdString());
        m_clock.setNow(QDateTime(kFrom, QTime(12, 0)));
    }

    std::unique_ptr<history::TWetterHistForm> openWindow(const QString& fragment) {
        auto form = std::make_unique<history::TWetterHistForm>(m_database, nullptr, m_clock);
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

// Counts the paints of a widget, to show that a measured pass did draw the rows.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

QTableView* mainGrid(history::TWetterHistForm& form) {
    return form.findChild<QTableView*>(QStringLiteral("wwDBGrid2"));
}

// "Abfrage", and the posted events after it, which lay out and draw the grid's first screen.
// The rows after the first ones are read by timers of the event loop, after that paint; they
// are no part of the first screen.
void searchAndShow(history::TWetterHistForm& form, const PaintCounter& counter) {
    const int paints = counter.paints;
    form.findChild<QPushButton*>(QStringLiteral("AbfrageBtn"))->click();
    QCoreApplication::sendPostedEvents();
    if (counter.paints == paints)
        QCoreApplication::processEvents();
}

// The size of the whole result, read to its end.
int resultRows(history::TWetterHistForm& form) {
    form.WetterQ().FetchAll();
    return form.WetterQ().RecordCount();
}

void windowFirstScreen(benchmark::State& state, const ArchiveShape& shape, const QString& fragment) {
    Program program(shape);
    const auto form = program.openWindow(fragment);
    auto* counter = new PaintCounter(mainGrid(*form)->viewport());
    for (auto _ : state)
        searchAndShow(*form, *counter);
    state.counters["rows"] = resultRows(*form);
    // 1 when every pass drew the grid once.
    state.counters["grid_paints"] = benchmark::Counter(counter->paints, benchmark::Counter::kAvgIterations);
}

void sqlite3Cli(benchmark::State& state, const ArchiveShape& shape, const QString& fragment) {
    const QByteArray file = QFile::encodeName(ensureArchive(shape));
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

void windowHeap(benchmark::State& state, const ArchiveShape& shape, const QString& fragment) {
    Program program(shape);
    // Fonts, styles and glyph caches are loaded by the first window of the process.
    {
        const auto first = program.openWindow(fragment);
        searchAndShow(*first, *new PaintCounter(mainGrid(*first)->viewport()));
    }
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto form = program.openWindow(fragment);
        searchAndShow(*form, *new PaintCounter(mainGrid(*form)->viewport()));
        // With every row read, as once the chunks after the first screen have arrived.
        const int rows = resultRows(*form);
        state.counters["heap_kB"] = static_cast<double>(heapInUse() - before) / 1024.0;
        state.counters["rows"] = rows;
    }
}

void registerAll() {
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
    for (const ArchiveShape* shape : {&kSmall, &kLarge}) {
        for (const QString& fragment : {kob, all}) {
            const std::string name = std::string("WindowHeap/") + shape->name + "/" +
                                     (fragment.isEmpty() ? "all" : fragment.toStdString());
            benchmark::RegisterBenchmark(name.c_str(), windowHeap, *shape, fragment)->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::setProgramShortDateFormat();
    registerAll();
    return runBenchmarks(argc, argv);
}
