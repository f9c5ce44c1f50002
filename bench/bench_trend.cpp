// The history query's rows going out of the window: CSV export in rows per second, and the
// "Verlauf" chart window from the rows to the window shown with its series, for 100,000
// readings of ten places over a year (eight lines of 12,500 readings each, thinned out).
//
// The rows come from a table model that holds them the way the history query does (one list of
// values per row: text, date, time, texts), seen through the grid's column list as the window
// hands it to both; so the figures are those of the export and the chart, not of a database.
#include "archive/Schema.h"
#include "bench/RowsModel.h"
#include "bench/RunBenchmarks.h"
#include "graph/TrendWindow.h"
#include "history/CsvExport.h"
#include "history/HistoryGrid.h"
#include "history/TrendData.h"
#include "widgets/ColumnListModel.h"
#include "widgets/ShortDate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kReadings = 100'000;
constexpr int kPlaces = 10;
const QDate kFirstDay(2024, 1, 1);

class ReadingsModel : public RowsModel {
public:
    explicit ReadingsModel(int rows) {
        for (const archive::FieldDef& field : archive::wetterQFields())
            m_names << field.name;
        static const QStringList places{"Koblenz, DE", "Köln, DE",   "Bonn, DE",   "Neuwied, DE",
                                        "Mainz, DE",   "Trier, DE",  "Aachen, DE", "Siegen, DE",
                                        "Cochem, DE",  "Limburg, DE"};
        static const QStringList descriptions{"Klarer Himmel", "Leichter Regen", "Überwiegend bewölkt",
                                              "Nebel"};
        m_rows.reserve(rows);
        // Readings spread evenly over a year, the places in turn, as a poll every few minutes gives.
        const qint64 secondsApart = 366LL * 24 * 3600 / rows;
        const QDateTime start(kFirstDay, QTime(0, 0));
        for (int i = 0; i < rows; ++i) {
            const QDateTime at = start.addSecs(secondsApart * i);
            // Field order of wetterQFields(): Ort, Datum, Uhrzeit, Temperatur, Beschreibung,
            // Wind, Windrichtung, Niederschlag, Druck, LuftFeuchtigkeit, Bewoelkung.
            m_rows.append({places.at(i % kPlaces), at.date(), at.time(),
                           QStringLiteral("%1,%2 °C").arg(i % 30 - 5).arg(i % 10), descriptions.at(i % 4),
                           QStringLiteral("3,6 m/s"), QStringLiteral("WSW"),
                           QStringLiteral("0,%1 mm").arg(i % 100, 2, 10, QLatin1Char('0')),
                           QStringLiteral("1.0%1 hPa").arg(i % 30, 2, 10, QLatin1Char('0')),
                           QStringLiteral("%1 %").arg(40 + i % 55), QStringLiteral("%1 %").arg(i % 101)});
        }
    }
};

// The rows as the history window hands them on: through the grid's column list.
struct GridRows {
    ReadingsModel source{kReadings};
    widgets::ColumnListModel columns;
    GridRows() {
        columns.setColumns(history::historyColumns());
        columns.setSourceModel(&source);
    }
};

GridRows& gridRows() {
    static GridRows rows;
    return rows;
}

// The whole export into a file, written and committed as the window does it.
void CsvExport(benchmark::State& state) {
    GridRows& rows = gridRows();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        const QString failure = history::CsvExport::save(file, rows.columns);
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
    }
    state.counters["rows"] = kReadings;
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(kReadings), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CsvExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// From the rows to the window shown with its series drawn: reading and computing, building the
// charts, and one full paint of the window.
void TrendWindowShown(benchmark::State& state) {
    GridRows& rows = gridRows();
    double computeMs = 0;
    qsizetype points = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const history::TrendData data(history::TrendData::readModel(rows.columns));
        computeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        graph::TTrendForm form(data, QStringLiteral(u"Verlauf – 01.01.2024 bis 31.12.2024"));
        form.show();
        QCoreApplication::processEvents();
        const QPixmap shown = form.grab();
        benchmark::DoNotOptimize(shown);
        points = 0;
        for (const history::TrendLine& line : data.temperatures())
            points += line.points.size();
    }
    state.counters["compute_ms"] = computeMs;
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(TrendWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::setProgramShortDateFormat();
    // The rows are built once, before anything is measured.
    gridRows();
    return runBenchmarks(argc, argv);
}
