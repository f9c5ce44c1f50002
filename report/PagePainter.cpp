/*
 * Draws placed report items on a QPainter's device. Millimetre rectangles become device pixels
 * through the device's logical resolution. A font, alignment flags and line height are cached per
 * layout item. paint walks the list and sends each item to paintLine or paintText. textRect and
 * hitRect use the same geometry, so search highlights line up with the drawn text. The cache is
 * keyed by item pointer and is never cleared, so a change made to an item after its first use is
 * not seen by this painter.
 */
#include "report/PagePainter.h"

#include "fonts/WindowsFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

// Maps the layout's alignment to Qt's horizontal flag. Any value not listed falls back to left.
int alignmentFlag(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

// Pixels per millimetre on each axis, e.g. 600 dpi gives 600 / 25.4 ≈ 23.62 px/mm.
PagePainter::PagePainter(QPainter& painter)
    : m_painter(painter), m_pxPerMmX(painter.device()->logicalDpiX() / MmPerInch),
      m_pxPerMmY(painter.device()->logicalDpiY() / MmPerInch) {
    // The engine also runs without the program's start-up, in tools and tests.
    fonts::install();
}

QFont PagePainter::fontOf(const ReportItem& item) {
    QFont font(item.font.family);
    // Pages are drawn at printer resolution, where a bitmap face (wine's MS Sans Serif, System)
    // would shrink to a few dots; as on Windows, the print takes its outline stand-in.
    font.setStyleStrategy(QFont::ForceOutline);
    // The size is given in points, not pixels, so it follows the painting device's resolution the
    // same way the geometry does.
    font.setPointSizeF(item.font.pointSize);
    font.setBold(item.font.bold);
    font.setItalic(item.font.italic);
    font.setUnderline(item.font.underline);
    return font;
}

// The style is built once per item pointer on first use, with the line height measured on this
// painter's device, and is reused after that.
const PagePainter::TextStyle& PagePainter::styleOf(const ReportItem& item) {
    auto found = m_styles.find(&item);
    if (found == m_styles.end()) {
        TextStyle style;
        style.font = fontOf(item);
        style.flags = alignmentFlag(item.alignment) | Qt::AlignTop;
        // An autosized item takes the width of its text, so wrapping is set only for fixed-size
        // items.
        if (item.wordWrap && !item.autoSize)
            style.flags |= Qt::TextWordWrap;
        // Measured on the device, so the line height is in the same pixels as the converted
        // rectangles.
        style.lineHeight = QFontMetricsF(style.font, m_painter.device()).height();
        found = m_styles.insert(&item, style);
    }
    return *found;
}

QRectF PagePainter::toDevice(const QRectF& mm) const {
    return QRectF(mm.left() * m_pxPerMmX, mm.top() * m_pxPerMmY, mm.width() * m_pxPerMmX,
                  mm.height() * m_pxPerMmY);
}

void PagePainter::paint(const QList<PlacedItem>& items) {
    for (const PlacedItem& placed : items)
        paintItem(placed);
}

void PagePainter::paintItem(const PlacedItem& placed) {
    // Every kind other than Line is drawn as text.
    if (placed.item->kind == ItemKind::Line)
        paintLine(placed);
    else
        paintText(placed);
}

QRectF PagePainter::textRect(const PlacedItem& placed) {
    const QRectF box = toDevice(placed.rect);
    const ReportItem& item = *placed.item;
    if (!item.autoSize)
        return box;
    // Sized to its text: the aligned edge stays where the layout puts it.
    const TextStyle& style = styleOf(item);
    // This is the size of the whole text, unconstrained in width. Example: right-aligned, box
    // right edge at 500 px, text 120 px wide gives left 380.
    const QSizeF size =
        QFontMetricsF(style.font, m_painter.device()).boundingRect(QRectF(), style.flags, placed.text).size();
    double left = box.left();
    if (item.alignment == TextAlign::Center)
        left = box.center().x() - size.width() / 2;
    else if (item.alignment == TextAlign::Right)
        left = box.right() - size.width();
    // The height never drops below the layout box, so a short text still fills the item's height
    // with its background.
    return QRectF(left, box.top(), size.width(), std::max(size.height(), box.height()));
}

QRectF PagePainter::hitRect(const PlacedItem& placed, int start, int length) {
    const QRectF box = textRect(placed);
    const ReportItem& item = *placed.item;
    // Wrapped or multi-line text has no single line to measure offsets along, so the hit is the
    // whole text box.
    if (item.wordWrap || placed.text.contains(QLatin1Char('\n')))
        return box;
    const TextStyle& style = styleOf(item);
    const QFontMetricsF metrics(style.font, m_painter.device());
    const double textWidth = metrics.horizontalAdvance(placed.text);
    double left = box.left();
    if (item.alignment == TextAlign::Center)
        left = box.center().x() - textWidth / 2;
    else if (item.alignment == TextAlign::Right)
        left = box.right() - textWidth;
    // Offsets come from advances of the prefix and of the matched part. For "Summe 12" with start
    // 6 and length 2, the hit begins after the width of "Summe " and is as wide as "12".
    const double before = metrics.horizontalAdvance(placed.text.left(start));
    const double width = metrics.horizontalAdvance(placed.text.mid(start, length));
    return QRectF(left + before, box.top(), width, metrics.height());
}

void PagePainter::paintText(const PlacedItem& placed) {
    const ReportItem& item = *placed.item;
    const TextStyle& style = styleOf(item);
    const QRectF rect = textRect(placed);
    // The background is filled before the empty check, so an empty opaque item still shows its
    // colour.
    if (!item.transparent)
        m_painter.fillRect(rect, item.background);
    if (placed.text.isEmpty())
        return;
    m_painter.setFont(style.font);
    m_painter.setPen(item.font.color);
    if (item.autoSize) {
        // TextDontClip lets autosized text draw past its computed rectangle instead of being cut.
        m_painter.drawText(rect, style.flags | Qt::TextDontClip, placed.text);
        return;
    }
    // Fixed-size items cut their text at the sides and below the last whole line, never
    // through a line that is a little taller than the item.
    QRectF clip = rect;
    // Example: an item 40 px tall with 46 px lines gets a 46 px clip, so its single line is not
    // cut. An item 100 px tall keeps 100 px.
    clip.setHeight(std::max(rect.height(), style.lineHeight));
    m_painter.drawText(clip, style.flags, placed.text);
}

void PagePainter::paintLine(const PlacedItem& placed) {
    const ReportItem& item = *placed.item;
    const QRectF box = toDevice(placed.rect);
    // Converts the weight from points to device pixels, e.g. 1 pt at 600 dpi is 600 / 72 ≈ 8.33
    // px.
    const double width = item.lineWeight / PointsPerInch * m_painter.device()->logicalDpiY();
    QPen pen(item.lineColor);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    // The pen stroke is centred on the line, so moving it in by half the width keeps the whole
    // stroke inside the box at the chosen edge. Flat caps stop it from running past the box ends.
    const double half = width / 2;
    switch (item.edge) {
    case LineEdge::Top:
        m_painter.drawLine(QPointF(box.left(), box.top() + half), QPointF(box.right(), box.top() + half));
        break;
    case LineEdge::Bottom:
        m_painter.drawLine(QPointF(box.left(), box.bottom() - half),
                           QPointF(box.right(), box.bottom() - half));
        break;
    case LineEdge::Left:
        m_painter.drawLine(QPointF(box.left() + half, box.top()), QPointF(box.left() + half, box.bottom()));
        break;
    case LineEdge::Right:
        m_painter.drawLine(QPointF(box.right() - half, box.top()), QPointF(box.right() - half, box.bottom()));
        break;
    }
}

} // namespace report
