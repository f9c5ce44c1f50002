/*
 * Turns a report layout into pages on a device in two passes. The constructor opens the pipeline
 * and counts the pages into a PageMap. A PageComposer built over the same layout, pipeline and map
 * then places each page's items on demand. Every output path composes one page into a list of
 * placed items and hands it to PagePainter, whether the target is an image, a printer or a PDF
 * writer. Failures of devices and files are raised as ReportError with a German message.
 */
#include "report/ReportRenderer.h"

#include "report/PagePainter.h"
#include "report/ReportError.h"
#include "report/ReportPipeline.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace report {

namespace {

// Converts millimetres to inches for the pixel and dots-per-metre arithmetic in pageImage().
constexpr double MmPerInch = 25.4;

// Shared by each failure of QPainter::begin(), newPage() and end() in paint().
void throwPaintFailure() {
    throw ReportError(QStringLiteral("Der Bericht kann auf dem gewählten Gerät nicht ausgegeben werden."));
}

} // namespace

ReportRenderer::ReportRenderer(const ReportLayout& layout, ReportPipeline* pipeline,
                               const ReportFormats& formats)
    : m_layout(layout) {
    // A null pipeline is allowed: the report is then counted with zero rows, and the composer
    // receives the null pointer.
    if (pipeline)
        pipeline->open();
    // First pass: count. Nothing is painted or kept per page.
    m_map = PageMap::count(m_layout, pipeline ? pipeline->rowCount() : 0);
    // Built only after m_map is filled, since the composer receives the map. It is also told
    // whether the total page count may be shown while painting.
    m_composer = std::make_unique<PageComposer>(m_layout, pipeline, m_map, formats, pageCountKnown());
}

ReportRenderer::~ReportRenderer() = default;

QList<PlacedItem> ReportRenderer::composePage(int page) const {
    return m_composer->compose(page);
}

void ReportRenderer::paintPage(QPainter& painter, int page) const {
    QList<PlacedItem> items;
    m_composer->compose(page, items);
    PagePainter(painter).paint(items);
}

QImage ReportRenderer::pageImage(int page, double dpi) const {
    const QSizeF mm = pageSizeMm();
    // The pixel size is the paper size in inches times dpi, at least 1. For example, a 210 mm wide
    // page at 96 dpi gives 210 / 25.4 * 96 = 793.7, which rounds to 794 pixels.
    const QSize size(std::max(1, qRound(mm.width() / MmPerInch * dpi)),
                     std::max(1, qRound(mm.height() / MmPerInch * dpi)));
    QImage image(size, QImage::Format_RGB32);
    // Stores the resolution in the image, which QPainter uses as the image's DPI. For example, 96
    // dpi gives 96 / 25.4 * 1000 = 3779.5, which rounds to 3780 dots per metre.
    const int dotsPerMeter = qRound(dpi / MmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The image starts uninitialised; filling it gives the white paper before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintPage(painter, page);
    return image;
}

void ReportRenderer::setUpPrinter(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageLayout(m_layout.settings.pageLayout());
    printer.setDocName(m_layout.settings.documentName);
}

void ReportRenderer::print(QPrinter& printer) const {
    printer.setFullPage(true);
    int first = 0;
    int last = pageCount() - 1;
    // A printer range counts from 1, so it is made 0-based and clamped to the report. With 5
    // pages, from 2 to 9 prints pages 1 to 4, and a to-page of 0 means up to the end. With no
    // range or a from-page of 0, every page is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
    }
    paint(printer, first, last);
    // The state is checked after the whole job, so a device error reported there becomes a
    // ReportError even when painting itself succeeded.
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("Beim Drucken ist ein Fehler aufgetreten."));
}

void ReportRenderer::paint(QPagedPaintDevice& device, int first, int last) const {
    QPainter painter;
    if (!painter.begin(&device))
        throwPaintFailure();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    PagePainter pagePainter(painter);
    QList<PlacedItem> items;
    // One page at a time: nothing of a finished page stays in memory here.
    for (int page = first; page <= last; ++page) {
        // begin() already leaves the device on its first page, so newPage() is called only between
        // pages. The painter is ended before throwing so it is not left active on the device.
        if (page > first && !device.newPage()) {
            painter.end();
            throwPaintFailure();
        }
        m_composer->compose(page, items);
        pagePainter.paint(items);
    }
    // A failing end() is reported like a failing begin().
    if (!painter.end())
        throwPaintFailure();
}

void ReportRenderer::writePdf(QIODevice* device) const {
    QPdfWriter writer(device);
    writer.setPageLayout(m_layout.settings.pageLayout());
    writer.setTitle(m_layout.settings.documentName);
    // The writer's device coordinates use 1200 dots per inch.
    writer.setResolution(1200);
    paint(writer, 0, pageCount() - 1);
}

void ReportRenderer::writePdf(const QString& fileName) const {
    // QSaveFile writes to a temporary file. If writePdf throws, the uncommitted file is discarded
    // and any existing file stays untouched; commit() replaces it only after the whole PDF is
    // written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(fileName));
    writePdf(&file);
    if (!file.commit())
        throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(fileName));
}

} // namespace report
