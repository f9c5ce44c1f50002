#include "graph/ChartPrinter.h"

#include "graph/GraphError.h"
#include "widgets/SystemDialogs.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

namespace graph {

namespace {

// Switches the printer to landscape for one job and back when the job is over.
class LandscapeJob {
public:
    explicit LandscapeJob(QPrinter& printer)
        : m_printer(printer), m_previous(printer.pageLayout().orientation()) {
        m_printer.setPageOrientation(QPageLayout::Landscape);
    }
    ~LandscapeJob() { m_printer.setPageOrientation(m_previous); }

    LandscapeJob(const LandscapeJob&) = delete;
    LandscapeJob& operator=(const LandscapeJob&) = delete;

private:
    QPrinter& m_printer;
    QPageLayout::Orientation m_previous;
};

// Lays a chart out at another size for as long as it is printed; the window shows its own
// size again right after, before anything is repainted.
class TemporarySize {
public:
    TemporarySize(QChart& chart, const QSizeF& size) : m_chart(chart), m_previous(chart.size()) {
        m_chart.resize(size);
    }
    ~TemporarySize() { m_chart.resize(m_previous); }

    TemporarySize(const TemporarySize&) = delete;
    TemporarySize& operator=(const TemporarySize&) = delete;

private:
    QChart& m_chart;
    QSizeF m_previous;
};

QString printerLabel(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

QRectF PrintMargins::inside(const QRectF& area) const {
    const qreal w = area.width();
    const qreal h = area.height();
    return QRectF(area.left() + w * left / 100.0, area.top() + h * top / 100.0,
                  w * (100 - left - right) / 100.0, h * (100 - top - bottom) / 100.0);
}

void ChartPrinter::print(QChartView& chart, QPrinter& printer, const PrintMargins& margins) {
    LandscapeJob landscape(printer);

    QPainter painter;
    if (!painter.begin(&printer))
        throw GraphError(
            QStringLiteral(u"Die Graphik konnte nicht gedruckt werden: „%1“ lässt sich nicht öffnen.")
                .arg(printerLabel(printer)));

    // The painter's origin is the corner of the printable area.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QRectF target = margins.inside(area);
    {
        // Laid out at the printed size in screen units, fonts and lines keep their real size
        // on paper, and a chart on a page never shown yet has a size at all.
        const qreal screenDpi = chart.logicalDpiX();
        TemporarySize printed(*chart.chart(), target.size() * screenDpi / printer.resolution());
        chart.scene()->render(&painter, target, chart.chart()->geometry(), Qt::KeepAspectRatio);
    }
    if (!painter.end())
        throw GraphError(QStringLiteral(u"Die Graphik konnte nicht vollständig gedruckt werden: „%1“.")
                             .arg(printerLabel(printer)));
}

bool ChartPrinter::ready(const QPrinter& printer, QWidget* parent) {
    // A printer set to write a file needs no installed printer.
    const bool printsToFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (printsToFile || widgets::SystemDialogs::printerInstalled())
        return true;
    widgets::SystemDialogs::information(parent, QStringLiteral("Es ist kein Drucker installiert."));
    return false;
}

} // namespace graph
