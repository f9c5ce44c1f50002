/*
 * Turns a layout and a page map into the positioned items of one page. The constructor fixes the
 * print time and resolves each data field's column in the pipeline once. compose places the
 * header, then one detail band per row stacked by the detail band's height, then the footer. Each
 * item is shifted by the left margin and its band's top, and textOf supplies its text by item kind
 * and system value.
 */
#include "report/PageComposer.h"

#include "report/ReportError.h"
#include "report/ReportPipeline.h"

namespace report {

PageComposer::PageComposer(const ReportLayout& layout, const ReportPipeline* pipeline, const PageMap& map,
                           const ReportFormats& formats, bool pageCountKnown)
    : m_layout(layout), m_pipeline(pipeline), m_map(map), m_formats(formats),
      m_pageCountKnown(pageCountKnown) {
    // An unset print time is fixed at construction, so every page composed afterwards shows the
    // same time.
    if (!m_formats.printTime.isValid())
        m_formats.printTime = QDateTime::currentDateTime();
    for (BandKind kind : ReportLayout::bandKinds) {
        for (const ReportItem& item : layout.band(kind).items) {
            // Without a pipeline, data fields are not resolved and later print empty.
            if (item.kind != ItemKind::DataField || !m_pipeline)
                continue;
            const int index = m_pipeline->fieldIndex(item.dataField);
            // A field name the pipeline does not know aborts construction with an error naming the
            // item and the field.
            if (index < 0) {
                throw ReportError(
                    QStringLiteral("Das Datenfeld %1 verweist auf das Feld „%2“, das die Datenquelle "
                                   "nicht liefert.")
                        .arg(item.name.isEmpty() ? QString() : QStringLiteral("„%1“").arg(item.name),
                             item.dataField));
            }
            m_fieldIndex.insert(&item, index);
        }
    }
}

QList<PlacedItem> PageComposer::compose(int page) const {
    QList<PlacedItem> items;
    compose(page, items);
    return items;
}

void PageComposer::compose(int page, QList<PlacedItem>& out) const {
    out.clear();
    const int first = m_map.firstRow(page);
    const int rows = m_map.rowsOn(page);
    const ReportBand& detail = m_layout.band(BandKind::Detail);

    // Header and footer show the page's first and last row, as far as they show rows at all.
    placeBand(m_layout.band(BandKind::Header), m_map.headerTop(), rows > 0 ? first : -1, page, out);
    // With a detail top of 40 mm and a band height of 8 mm, three rows are placed at 40, 48 and 56
    // mm.
    for (int i = 0; i < rows; ++i)
        placeBand(detail, m_map.detailTop() + i * detail.height, first + i, page, out);
    placeBand(m_layout.band(BandKind::Footer), m_map.footerTop(), rows > 0 ? first + rows - 1 : -1, page,
              out);
}

void PageComposer::placeBand(const ReportBand& band, double top, int row, int page,
                             QList<PlacedItem>& out) const {
    const double left = m_layout.settings.margins.left();
    for (const ReportItem& item : band.items)
        out.append({&item, item.geometry.translated(left, top), textOf(item, row, page)});
}

QString PageComposer::textOf(const ReportItem& item, int row, int page) const {
    switch (item.kind) {
    case ItemKind::Label:
        return item.text;
    case ItemKind::Line:
        return {};
    case ItemKind::DataField: {
        if (!m_pipeline || row < 0)
            return {};
        const QVariant value = m_pipeline->value(row, m_fieldIndex.value(&item, -1));
        return fieldText(value, item.displayFormat, m_formats);
    }
    case ItemKind::SystemValue:
        break;
    }
    // A page count of 0 stands for "not known yet", so PageCount prints nothing and pageOfPages
    // receives 0.
    const int pageCount = m_pageCountKnown ? m_map.pageCount() : 0;
    switch (item.systemValue) {
    case SystemValueKind::PrintDate:
        return fieldText(m_formats.printTime.date(), item.displayFormat, m_formats);
    case SystemValueKind::PrintTime:
        return fieldText(m_formats.printTime.time(), item.displayFormat, m_formats);
    case SystemValueKind::PageNumber:
        // Pages are counted from zero internally and shown from one.
        return QString::number(page + 1);
    case SystemValueKind::PageCount:
        return pageCount > 0 ? QString::number(pageCount) : QString();
    case SystemValueKind::PageOfPages:
        return pageOfPages(page + 1, pageCount);
    }
    return {};
}

} // namespace report
