// The history report rendered to PDF: pages per second for 10,000 and 100,000 readings, two
// passes against one, and (with --peak-memory <rows>, one size per process) the peak memory of
// the rows and of rendering them.
//
// The rows come from a table model that holds them the way the history query does (one list of
// values per row: date, time, texts), so the figures are those of the engine, not of a database.
#include "bench/RowsModel.h"
#include "bench/RunBenchmarks.h"
#include "history/HistoryReportLayout.h"
#include "report/ReportPipeline.h"
#include "report/ReportRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

class ReadingsModel : public RowsModel {
public:
    explicit ReadingsModel(int rows) {
        const QList<report::PipelineField> fields = history::histPipeFields();
        for (const report::PipelineField& field : fields)
            m_names << field.name;
        static const QStringList places{QStringLiteral("Koblenz, DE"), QStringLiteral("Köln, DE"),
                                        QStringLiteral("Bonn, DE"), QStringLiteral("Neuwied, DE")};
        static const QStringList descriptions{QStringLiteral("Klarer Himmel"),
                                              QStringLiteral("Leichter Regen"),
                                              QStringLiteral("Überwiegend bewölkt"), QStringLiteral("Nebel")};
        m_rows.reserve(rows);
        for (int i = 0; i < rows; ++i) {
            // Field order of histPipeFields(): Ort, Datum, Uhrzeit, then the measured values.
            m_rows.append({places[i % places.size()], QDate(2000, 1, 1).addDays(i / 12),
                           QTime(7 + i % 3 * 5, i % 60), QStringLiteral("%1,%2 °C").arg(i % 30).arg(i % 10),
                           descriptions[i % descriptions.size()], QStringLiteral("leichte Brise"),
                           QStringLiteral("WSW"),
                           QStringLiteral("0,%1 mm").arg(i % 100, 2, 10, QLatin1Char('0')),
                           QStringLiteral("1.0%1,5 hPa").arg(i % 30, 2, 10, QLatin1Char('0')),
                           QStringLiteral("%1 %").arg(40 + i % 55), QStringLiteral("%1 %").arg(i % 101)});
        }
    }
};

report::ReportLayout layoutWithPasses(int passes) {
    report::ReportLayout layout = history::builtInReportLayout();
    layout.settings.passes = passes;
    layout.findLabel(history::kFromLabel)->setText(QStringLiteral("01.01.2000"));
    layout.findLabel(history::kToLabel)->setText(QStringLiteral("31.12.2022"));
    return layout;
}

// Prepares (first pass) and writes the whole report; the PDF goes to a file so that its bytes
// are not counted as memory. Returns the page count.
int renderToPdf(ReadingsModel& model, const report::ReportLayout& layout) {
    report::ReportPipeline pipeline(&model, history::histPipeFields());
    const report::ReportRenderer renderer(layout, &pipeline);
    QTemporaryFile pdf;
    if (!pdf.open())
        throw std::runtime_error("no temporary file");
    renderer.writePdf(&pdf);
    return renderer.pageCount();
}

// Rendering the same rows to PDF; args: rows, passes.
void RenderPdf(benchmark::State& state) {
    ReadingsModel model(static_cast<int>(state.range(0)));
    const report::ReportLayout layout = layoutWithPasses(static_cast<int>(state.range(1)));
    int pages = 0;
    for (auto _ : state)
        pages = renderToPdf(model, layout);
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
// Run with --benchmark_enable_random_interleaving so that both variants see the same machine.
BENCHMARK(RenderPdf)
    ->ArgNames({"rows", "passes"})
    ->Args({10'000, 2})
    ->Args({10'000, 1})
    ->Args({100'000, 2})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A /proc file has no size, so it is read to its end rather than line by line up to atEnd().
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One size per process, since the high-water mark never goes down: the resident memory before
// and after the rows are built, and the high-water mark after the report is written.
int peakMemory(int rows) {
    // Fonts and the PDF engine's fixed costs come in with a first small report.
    {
        ReadingsModel warmUp(50);
        renderToPdf(warmUp, layoutWithPasses(2));
    }
    const long before = statusKb("VmRSS:");
    ReadingsModel model(rows);
    const long withRows = statusKb("VmRSS:");
    const int pages = renderToPdf(model, layoutWithPasses(2));
    const long peak = statusKb("VmHWM:");
    std::printf(
        "{\"rows\": %d, \"pages\": %d, \"rss_before_kB\": %ld, \"rss_rows_kB\": %ld, \"hwm_kB\": %ld}\n",
        rows, pages, before, withRows, peak);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0)
        return peakMemory(std::atoi(argv[2]));
    return runBenchmarks(argc, argv);
}
