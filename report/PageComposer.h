#pragma once

#include "report/PageMap.h"
#include "report/ReportLayout.h"
#include "report/ValueFormat.h"

#include <QHash>
#include <QList>

namespace report {

class ReportPipeline;

// One item placed on a page with its final text: what the painter draws and the search reads.
struct PlacedItem {
    const ReportItem* item = nullptr;
    QRectF rect; // mm from the paper's top left corner
    QString text;
};

// Places the bands of one page and resolves every text: captions, field values of the page's
// rows, print date and page numbers. Knows nothing about devices.
class PageComposer {
public:
    // The layout and pipeline must outlive the composer. Throws ReportError when a data field
    // names a field the pipeline does not declare.
    PageComposer(const ReportLayout& layout, const ReportPipeline* pipeline, const PageMap& map,
                 const ReportFormats& formats, bool pageCountKnown);

    void compose(int page, QList<PlacedItem>& out) const; // page from 0; out is replaced
    QList<PlacedItem> compose(int page) const;

private:
    void placeBand(const ReportBand& band, double top, int row, int page, QList<PlacedItem>& out) const;
    QString textOf(const ReportItem& item, int row, int page) const;

    const ReportLayout& m_layout;
    const ReportPipeline* m_pipeline;
    const PageMap& m_map;
    ReportFormats m_formats;
    bool m_pageCountKnown;
    QHash<const ReportItem*, int> m_fieldIndex;
};

} // namespace report
