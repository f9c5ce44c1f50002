/*
 * Draws a report layout for editing: each band stacked under a title bar, with millimetres turned
 * into pixels by the screen DPI times the zoom. The bands, grid and items are rendered into
 * m_content, which is rebuilt only when m_dirty is set or the widget has resized; the selection
 * frame and drag feedback are painted over it on every paint. Mouse and keys select an item or
 * band, and drags move or resize an item or change a band's height; the geometry is held locally
 * while dragging and handed to LayoutEditor on release. The editor's changed signal runs
 * layoutChanged, which drops a stale selection and resizes the widget.
 */
#include "report/DesignCanvas.h"

#include "report/LayoutEditor.h"
#include "report/PagePainter.h"
#include "report/ReportError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;
// Margin, BarHeight, HandleSize and EdgeGrip are pixels on the widget, whatever the zoom.
constexpr int Margin = 10;
constexpr int BarHeight = 20;
constexpr int HandleSize = 7;
constexpr double EdgeGrip = 3.0;

// What an item shows in the designer: its caption, the name of its field or of its system value.
QString designText(const ReportItem& item) {
    switch (item.kind) {
    case ItemKind::Label:
        return item.text;
    case ItemKind::DataField:
        return item.dataField;
    case ItemKind::SystemValue:
        return systemValueTitle(item.systemValue);
    case ItemKind::Line:
        break;
    }
    return {};
}

} // namespace

DesignCanvas::DesignCanvas(LayoutEditor* editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    connect(m_editor, &LayoutEditor::changed, this, &DesignCanvas::layoutChanged);
    resize(sizeHint());
}

double DesignCanvas::dpi() const {
    // E.g. 96 logical DPI at 150 % zoom gives 144 DPI, which pxPerMm divides into 144 / 25.4 ≈
    // 5.67 pixels per millimetre.
    return logicalDpiX() * m_zoom / 100.0;
}

double DesignCanvas::pxPerMm() const {
    return dpi() / MmPerInch;
}

QSize DesignCanvas::sizeHint() const {
    const ReportLayout& layout = m_editor->layout();
    // Two margins plus, for each band, its bar and its height; a 30 mm band at 96 DPI and 100 %
    // adds 20 + 113.4 pixels.
    double height = 2 * Margin;
    for (BandKind kind : ReportLayout::bandKinds)
        height += BarHeight + layout.band(kind).height * pxPerMm();
    // A negative content width counts as zero, and ceil keeps a fractional pixel from being cut
    // off.
    const double width = 2 * Margin + std::max(0.0, layout.settings.contentRect().width()) * pxPerMm();
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

double DesignCanvas::bandTop(BandKind band) const {
    // Walks the bands in bandKinds order and returns the y just below the asked band's title bar.
    double y = Margin;
    for (BandKind kind : ReportLayout::bandKinds) {
        y += BarHeight;
        if (kind == band)
            return y;
        y += m_editor->layout().band(kind).height * pxPerMm();
    }
    return y;
}

QRectF DesignCanvas::bandRect(BandKind band) const {
    const ReportLayout& layout = m_editor->layout();
    return QRectF(Margin, bandTop(band), layout.settings.contentRect().width() * pxPerMm(),
                  layout.band(band).height * pxPerMm());
}

QPointF DesignCanvas::toWidget(BandKind band, const QPointF& mm) const {
    return QPointF(Margin + mm.x() * pxPerMm(), bandTop(band) + mm.y() * pxPerMm());
}

QRectF DesignCanvas::itemRect(const ItemRef& ref) const {
    const ReportItem* item = m_editor->layout().item(ref);
    if (!item)
        return {};
    const QRectF& g = item->geometry;
    // An item's geometry is in millimetres from its band's top left corner.
    return QRectF(toWidget(ref.band, g.topLeft()), g.size() * pxPerMm());
}

QRectF DesignCanvas::handleRect() const {
    // While an item is dragged, the handle follows the dragged geometry rather than the stored
    // one.
    const QRectF item =
        m_drag == Drag::Move || m_drag == Drag::Resize
            ? QRectF(toWidget(m_selected.band, m_dragGeometry.topLeft()), m_dragGeometry.size() * pxPerMm())
            : itemRect(m_selected);
    return QRectF(item.bottomRight() - QPointF(HandleSize / 2.0, HandleSize / 2.0),
                  QSizeF(HandleSize, HandleSize));
}

void DesignCanvas::selectItem(const ItemRef& ref) {
    // A reference to a missing item becomes the empty reference; the band becomes the item's band,
    // or stays as it was when no item is selected.
    const ItemRef valid = m_editor->layout().item(ref) ? ref : ItemRef{};
    const std::optional<BandKind> band = valid.isValid() ? std::optional(valid.band) : m_band;
    // selectionChanged is emitted only when the selection really changes.
    if (valid == m_selected && band == m_band)
        return;
    m_selected = valid;
    m_band = band;
    update();
    emit selectionChanged();
}

void DesignCanvas::selectBand(std::optional<BandKind> band) {
    if (!m_selected.isValid() && band == m_band)
        return;
    // Picking a band drops any selected item.
    m_selected = {};
    m_band = band;
    update();
    emit selectionChanged();
}

void DesignCanvas::setZoom(int percent) {
    // E.g. 500 becomes 400 and 10 becomes 25.
    m_zoom = std::clamp(percent, 25, 400);
    layoutChanged();
}

void DesignCanvas::setShowGrid(bool show) {
    m_showGrid = show;
    m_dirty = true;
    update();
}

void DesignCanvas::setGridSize(double mm) {
    // Kept between 0.5 and 50 mm, so the grid can neither vanish nor grow beyond the band.
    m_gridMm = std::clamp(mm, 0.5, 50.0);
    m_dirty = true;
    update();
}

void DesignCanvas::layoutChanged() {
    // An edit may have removed the selected item, so the selection is checked before the repaint.
    validateSelection();
    m_dirty = true;
    resize(sizeHint());
    // Tells an enclosing layout or scroll area that the size hint has changed.
    updateGeometry();
    update();
}

void DesignCanvas::validateSelection() {
    if (m_selected.isValid() && !m_editor->layout().item(m_selected)) {
        m_selected = {};
        emit selectionChanged();
    }
}

double DesignCanvas::snapped(double mm) const {
    // Rounds to the nearest multiple of the grid: with a 2.5 mm grid, 6.4 mm gives round(2.56) =
    // 3, so 7.5 mm.
    return m_snap ? std::round(mm / m_gridMm) * m_gridMm : mm;
}

void DesignCanvas::renderContent() {
    const ReportLayout& layout = m_editor->layout();
    // At least 1×1 pixel, so the image is never null on a widget of zero size.
    m_content = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // The image's resolution follows the zoom, so point sizes that items paint with scale with it:
    // 144 DPI gives 5669 dots per metre.
    const int dotsPerMeter = qRound(dpi() / MmPerInch * 1000.0);
    m_content.setDotsPerMeterX(dotsPerMeter);
    m_content.setDotsPerMeterY(dotsPerMeter);
    m_content.fill(palette().color(QPalette::Mid));

    QPainter painter(&m_content);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont barFont = font();
    // A pixel size keeps the bar text the same size at every zoom, although the image's DPI
    // changes.
    barFont.setPixelSize(12);
    const QLocale german(QLocale::German);
    for (BandKind kind : ReportLayout::bandKinds) {
        const QRectF area = bandRect(kind);
        const QRectF bar(area.left(), area.top() - BarHeight, area.width(), BarHeight);
        painter.fillRect(bar, QColor(205, 218, 236));
        painter.setPen(QColor(60, 70, 90));
        painter.setFont(barFont);
        painter.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("%1 · %2 mm")
                             .arg(bandKindTitle(kind), german.toString(layout.band(kind).height, 'f', 2)));
        painter.fillRect(area, Qt::white);
        painter.save();
        painter.setClipRect(area);
        if (m_showGrid) {
            painter.setPen(QColor(190, 190, 190));
            const double step = m_gridMm * pxPerMm();
            // Dots closer than 4 pixels are left out: a 0.5 mm grid at 96 DPI and 100 % would be
            // only 1.9 pixels apart.
            if (step >= 4) {
                for (double y = area.top(); y <= area.bottom(); y += step) {
                    for (double x = area.left(); x <= area.right(); x += step)
                        painter.drawPoint(QPointF(x, y));
                }
            }
        }
        // Items are painted in band coordinates; the clip set above keeps them inside their band.
        painter.translate(area.topLeft());
        PagePainter items(painter);
        for (const ReportItem& item : layout.band(kind).items) {
            items.paintItem({&item, item.geometry, designText(item)});
            // A width of 0 gives a cosmetic pen, so the dotted outline stays one pixel wide at
            // every zoom.
            painter.setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(items.toDevice(item.geometry));
        }
        // Undoes the clip and translation before the next band is drawn.
        painter.restore();
    }
    m_dirty = false;
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    // Otherwise the cached image is just copied, so a change of selection or drag needs only
    // update().
    if (m_dirty || m_content.size() != size())
        renderContent();
    QPainter painter(this);
    painter.drawImage(0, 0, m_content);
    painter.setRenderHint(QPainter::Antialiasing);
    // A band is framed only while no item is selected.
    if (m_band && !m_selected.isValid()) {
        painter.setPen(QPen(QColor(0, 90, 200), 2));
        painter.drawRect(bandRect(*m_band));
    }
    // The dashed line shows the pending height; the layout is not changed until the button is
    // released.
    if (m_drag == Drag::BandHeight) {
        const QRectF area = bandRect(m_dragBand);
        const double y = area.top() + m_dragHeight * pxPerMm();
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    if (!m_selected.isValid())
        return;
    const bool dragging = m_drag == Drag::Move || m_drag == Drag::Resize;
    const QRectF frame = dragging ? QRectF(toWidget(m_selected.band, m_dragGeometry.topLeft()),
                                           m_dragGeometry.size() * pxPerMm())
                                  : itemRect(m_selected);
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.fillRect(handleRect(), QColor(0, 90, 200));
}

ItemRef DesignCanvas::itemAt(const QPointF& pos) const {
    const ReportLayout& layout = m_editor->layout();
    for (BandKind kind : ReportLayout::bandKinds) {
        if (!bandRect(kind).contains(pos))
            continue;
        const QList<ReportItem>& items = layout.band(kind).items;
        // The topmost item wins: the one painted last.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            // The 2 pixels around each item make lines of zero height or width easy to hit.
            if (itemRect({kind, i}).adjusted(-2, -2, 2, 2).contains(pos))
                return {kind, i};
        }
    }
    return {};
}

std::optional<BandKind> DesignCanvas::bandAt(const QPointF& pos) const {
    for (BandKind kind : ReportLayout::bandKinds) {
        const QRectF area = bandRect(kind);
        // A band's hit area includes its title bar.
        if (area.adjusted(0, -BarHeight, 0, 0).contains(pos))
            return kind;
    }
    return std::nullopt;
}

std::optional<BandKind> DesignCanvas::bandEdgeAt(const QPointF& pos) const {
    for (BandKind kind : ReportLayout::bandKinds) {
        const QRectF area = bandRect(kind);
        // Within EdgeGrip pixels above or below a band's bottom edge and within its width.
        if (pos.x() >= area.left() && pos.x() <= area.right() &&
            std::abs(pos.y() - area.bottom()) <= EdgeGrip)
            return kind;
    }
    return std::nullopt;
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    m_dragStart = pos;
    // The handle is tested first, then band edges, so both beat an item lying under the pointer.
    if (m_selected.isValid() && handleRect().contains(pos)) {
        m_drag = Drag::Resize;
    } else if (const std::optional<BandKind> edge = bandEdgeAt(pos)) {
        m_drag = Drag::BandHeight;
        m_dragBand = *edge;
        m_dragHeight = m_editor->layout().band(*edge).height;
        selectBand(*edge);
        return;
    } else if (const ItemRef hit = itemAt(pos); hit.isValid()) {
        selectItem(hit);
        m_drag = Drag::Move;
    } else {
        selectBand(bandAt(pos));
        m_drag = Drag::None;
        return;
    }
    // Reached only for Move or Resize, when m_selected names an existing item; the start geometry
    // is kept so each move is computed from the press point and snapping is applied to absolute
    // positions.
    m_dragOriginal = m_editor->layout().item(m_selected)->geometry;
    m_dragGeometry = m_dragOriginal;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag == Drag::None)
        return;
    // The pointer's distance from the press point, in millimetres.
    const QPointF delta = (event->position() - m_dragStart) / pxPerMm();
    switch (m_drag) {
    case Drag::Move:
        m_dragGeometry.moveTopLeft(
            QPointF(snapped(m_dragOriginal.left() + delta.x()), snapped(m_dragOriginal.top() + delta.y())));
        break;
    case Drag::Resize: {
        const double right = snapped(m_dragOriginal.right() + delta.x());
        const double bottom = snapped(m_dragOriginal.bottom() + delta.y());
        // Dragging the handle past the left or top edge gives a width or height of 0, not a
        // negative one.
        m_dragGeometry.setWidth(std::max(0.0, right - m_dragOriginal.left()));
        m_dragGeometry.setHeight(std::max(0.0, bottom - m_dragOriginal.top()));
        break;
    }
    case Drag::BandHeight:
        // Computed from the stored height each time, so the change does not accumulate over mouse
        // moves.
        m_dragHeight = std::max(0.0, snapped(m_editor->layout().band(m_dragBand).height + delta.y()));
        break;
    case Drag::None:
        break;
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    // Reset before the edit, so the repaint that the editor's changed signal causes already shows
    // the stored geometry.
    m_drag = Drag::None;
    try {
        if (drag == Drag::BandHeight)
            m_editor->setBandHeight(m_dragBand, m_dragHeight);
        else if (m_dragGeometry != m_dragOriginal)
            m_editor->setGeometry(m_selected, m_dragGeometry);
    } catch (const ReportError&) {
        QApplication::beep(); // dragged beyond the limits: the item stays where it was
    }
    update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    QPointF direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        direction = QPointF(1, 0);
        break;
    case Qt::Key_Up:
        direction = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        direction = QPointF(0, 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected the arrow keys go to the base class, e.g. to scroll.
    if (!m_selected.isValid()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ctrl steps by the grid size, otherwise by NudgeMm; Shift resizes instead of moving, so
    // Ctrl+Shift+Right with a 5 mm grid widens the item by 5 mm.
    const double step = event->modifiers().testFlag(Qt::ControlModifier) ? m_gridMm : NudgeMm;
    try {
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            m_editor->resizeBy(m_selected, QSizeF(direction.x() * step, direction.y() * step));
        else
            m_editor->moveBy(m_selected, direction * step);
    } catch (const ReportError&) {
        QApplication::beep();
    }
    event->accept();
}

} // namespace report
