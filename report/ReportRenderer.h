#pragma once

#include "report/PageComposer.h"
#include "report/PageMap.h"
#include "report/ReportLayout.h"
#include "report/ValueFormat.h"

#include <QImage>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace report {

class ReportPipeline;

// Runs a report: the first pass counts the pages, the second paints them, one page at a time,
// onto whatever device is asked for. Preview, printer and PDF all go through paintPage().
class ReportRenderer {
public:
    // Keeps its own copy of the layout. Opens the pipeline (which opens its query if needed) and
    // runs the first pass. Throws ReportError when the layout cannot be printed.
    ReportRenderer(const ReportLayout& layout, ReportPipeline* pipeline, const ReportFormats& formats = {});
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    const ReportLayout& layout() const { return m_layout; }
    const PageMap& pageMap() const { return m_map; }
    int pageCount() const { return m_map.pageCount(); }
    // Only a two-pass report knows the page count while it paints ("Seite 2 von 5").
    bool pageCountKnown() const { return m_layout.settings.passes >= 2; }
    QSizeF pageSizeMm() const { return m_layout.settings.pageSize(); }

    QList<PlacedItem> composePage(int page) const;
    // Paints page (from 0) with the painter's device; the painter's origin is the paper's corner.
    void paintPage(QPainter& painter, int page) const;

    // A screen image of one page at the given resolution, white paper.
    QImage pageImage(int page, double dpi) const;

    // Page layout and document name for a printer, before its dialog shows.
    void setUpPrinter(QPrinter& printer) const;
    // Prints the printer's page range (all pages when it has none).
    void print(QPrinter& printer) const;
    // Paints pages [first, last] (from 0) onto a paged device whose page layout is already set.
    void paint(QPagedPaintDevice& device, int first, int last) const;

    // Writes the whole report as PDF, font subsets embedded. The file is replaced only when complete.
    void writePdf(const QString& fileName) const;
    void writePdf(QIODevice* device) const;

private:
    ReportLayout m_layout;
    PageMap m_map;
    std::unique_ptr<PageComposer> m_composer;
};

} // namespace report
