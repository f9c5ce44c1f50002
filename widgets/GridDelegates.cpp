/*
 * Paints data-grid cells and the row indicator column. cellAttributes settles a cell's font and
 * colours: either the selection colours or the alternating row colours, followed by the hook. Both
 * sizeHint and paint use it, so the tooltip test in ElidedTextDelegate measures text in the font
 * it is drawn in. paint draws fitting one-line text straight at its baseline and otherwise clips
 * and elides it.
 */
#include "widgets/GridDelegates.h"

#include "widgets/LongTime.h"
#include "widgets/ShortDate.h"

#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTime>

namespace widgets {

namespace {

// Room kept free on each side of a cell's text.
constexpr int kCellPadding = 2;
constexpr int kIndicatorWidth = 12;

// Text without line breaks, tabs or other control characters, which only a text layout places.
bool isOneLine(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

// The colours are copied from the application palette once, here, so later palette changes do not
// reach them.
GridCellDelegate::GridCellDelegate(QObject* parent)
    : ElidedTextDelegate(parent), m_base(QApplication::palette().color(QPalette::Base)),
      m_alternate(QApplication::palette().color(QPalette::AlternateBase)),
      m_highlight(QApplication::palette().color(QPalette::Highlight)),
      m_highlightText(QApplication::palette().color(QPalette::HighlightedText)),
      m_text(QApplication::palette().color(QPalette::Text)) {}

void GridCellDelegate::setRowColours(const QColor& base, const QColor& alternate) {
    m_base = base;
    m_alternate = alternate;
}

void GridCellDelegate::setHighlightColours(const QColor& brush, const QColor& text) {
    m_highlight = brush;
    m_highlightText = text;
}

GridCellDelegate::CellAttributes GridCellDelegate::cellAttributes(const QStyleOptionViewItem& option,
                                                                  const QModelIndex& index) const {
    CellAttributes cell;
    cell.index = index;
    // ElidedTextDelegate's tooltip check sets this flag from the selection model before it
    // measures.
    cell.highlighted = option.state.testFlag(QStyle::State_Selected);
    cell.font = option.font;
    if (cell.highlighted) {
        cell.brush = m_highlight;
        cell.textColour = m_highlightText;
    } else {
        // Colours alternate by model row: rows 0, 2 and 4 take the base colour, rows 1, 3 and 5
        // the alternate.
        cell.brush = index.row() % 2 == 0 ? m_base : m_alternate;
        cell.textColour = m_text;
    }
    // The hook runs last, so it can override any choice made above, selection colours included.
    if (m_hook)
        m_hook(cell);
    return cell;
}

QString GridCellDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatShortDate(value.toDate());
    case QMetaType::QTime:
        return formatLongTime(value.toTime());
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    // initStyleOption fills opt.text through displayText, so the width measured is that of the
    // formatted date or time.
    initStyleOption(&opt, index);
    const QFontMetrics metrics(cellAttributes(opt, index).font);
    // Text 50 pixels wide needs a cell 54 wide, and the height adds one pixel above and one below
    // the font.
    return {metrics.horizontalAdvance(opt.text) + 2 * kCellPadding, metrics.height() + 2};
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const CellAttributes cell = cellAttributes(opt, index);

    painter->save();
    painter->fillRect(opt.rect, cell.brush);
    painter->setFont(cell.font);
    painter->setPen(cell.textColour);
    const QRect text = opt.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const Qt::Alignment alignment = (opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const QFontMetrics metrics(cell.font);
    // -1 marks text that needs a layout, which sends it to the elided path.
    const int width = isOneLine(opt.text) ? metrics.horizontalAdvance(opt.text) : -1;
    if (width >= 0 && width <= text.width() && metrics.height() <= text.height()) {
        // Text that fits, as nearly every cell's does, goes straight to its baseline: no text
        // layout and no clipping, which make up most of the cost of a screen of cells.
        int x = text.left();
        // right() lies one pixel short of left()+width(), so the +1 makes the text end on the last
        // pixel of the rect. For a rect from 2 to 97 and text 30 wide, x is 68.
        if (alignment & Qt::AlignRight)
            x = text.right() + 1 - width;
        else if (alignment & Qt::AlignHCenter)
            x = text.left() + (text.width() - width) / 2;
        // drawText at a point places the baseline, so the ascent is added to the vertically
        // centred top of the text.
        const int y = text.top() + (text.height() - metrics.height()) / 2 + metrics.ascent();
        painter->drawText(QPoint(x, y), opt.text);
    } else {
        painter->setClipRect(opt.rect);
        painter->drawText(text, static_cast<int>(alignment),
                          metrics.elidedText(opt.text, Qt::ElideRight, text.width()));
    }
    painter->restore();
}

RowIndicatorHeader::RowIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    // The header only marks the current row; clicking or resizing it does nothing.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize RowIndicatorHeader::sizeHint() const {
    return {kIndicatorWidth, QHeaderView::sizeHint().height()};
}

void RowIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QItemSelectionModel* selection = selectionModel();
    // Only the section of the selection model's current row gets the arrow; with no current index,
    // no section does.
    if (selection && selection->currentIndex().isValid() && selection->currentIndex().row() == logicalIndex) {
        const QPointF centre = QRectF(rect).center();
        const QPolygonF arrow{{centre.x() - 2.5, centre.y() - 4.0},
                              {centre.x() + 2.5, centre.y()},
                              {centre.x() - 2.5, centre.y() + 4.0}};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        painter->drawPolygon(arrow);
    }
    painter->restore();
}

QSize RowIndicatorHeader::sectionSizeFromContents(int) const {
    return {kIndicatorWidth, defaultSectionSize()};
}

} // namespace widgets
