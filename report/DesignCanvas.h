#pragma once

#include "report/ReportLayout.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace report {

class LayoutEditor;

// The designer's drawing of the report: the three bands to scale, each below a caption bar, with
// their items painted as they print. Items are selected, moved and resized with the mouse and the
// arrow keys; a band's height is dragged at its lower edge. Every finished change goes through
// the editor, so it can be undone.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(LayoutEditor* editor, QWidget* parent = nullptr);

    ItemRef selectedItem() const { return m_selected; }
    // The band of the selected item, or the band clicked on; nothing means the report itself.
    std::optional<BandKind> selectedBand() const { return m_band; }
    void selectItem(const ItemRef& ref);
    void selectBand(std::optional<BandKind> band);

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool show);
    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    double gridSize() const { return m_gridMm; }
    void setGridSize(double mm);

    // Arrow keys move by this much, with Ctrl by the grid size; with Shift they resize.
    static constexpr double NudgeMm = 0.25;

    // Where things are, in widget pixels.
    QRectF bandRect(BandKind band) const;
    QRectF itemRect(const ItemRef& ref) const;
    QPointF toWidget(BandKind band, const QPointF& mm) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    double pxPerMm() const;
    double dpi() const;
    double bandTop(BandKind band) const; // top of the band's area, below its caption bar
    QRectF handleRect() const;
    ItemRef itemAt(const QPointF& pos) const;
    std::optional<BandKind> bandAt(const QPointF& pos) const;
    std::optional<BandKind> bandEdgeAt(const QPointF& pos) const;
    double snapped(double mm) const;
    void layoutChanged();
    void renderContent();
    void validateSelection();

    LayoutEditor* m_editor;
    ItemRef m_selected;
    std::optional<BandKind> m_band;
    int m_zoom = 100;
    bool m_showGrid = true;
    bool m_snap = true;
    double m_gridMm = 2.0;

    QImage m_content; // bands and items; redrawn after each change
    bool m_dirty = true;

    Drag m_drag = Drag::None;
    QPointF m_dragStart;
    QRectF m_dragOriginal; // mm
    QRectF m_dragGeometry; // mm, shown while dragging
    BandKind m_dragBand = BandKind::Header;
    double m_dragHeight = 0;
};

} // namespace report
