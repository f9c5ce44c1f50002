/*
 * Shows a rendered page image inside a fixed border, with a drop shadow and a grey frame.
 * Translucent rectangles mark the search hits, and the current hit gets a stronger fill and an
 * outline. setPage replaces the image and hits and resizes the widget to the image plus border.
 */
#include "report/PageView.h"

#include <QPainter>

namespace report {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageView"));
}

void PageView::setPage(const QImage& image, const QList<QRectF>& hits, int current) {
    m_image = image;
    m_hits = hits;
    m_current = current;
    // Both resize and updateGeometry are called, so the new size reaches a plain parent as well as
    // a managing layout.
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize PageView::sizeHint() const {
    return m_image.size() + QSize(2 * Border, 2 * Border);
}

QRectF PageView::toWidget(const QRectF& imageRect) const {
    return imageRect.translated(Border, Border);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect paper(QPoint(Border, Border), m_image.size());
    // Drawn first and shifted down-right, so the image covers all of it except the offset strip.
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60)); // shadow
    painter.drawImage(paper.topLeft(), m_image);
    painter.setPen(QColor(120, 120, 120));
    // Shrunk by one pixel, so the frame falls on the image's last row and column instead of
    // outside it.
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
    for (int i = 0; i < m_hits.size(); ++i) {
        const bool current = i == m_current;
        painter.fillRect(toWidget(m_hits[i]), current ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
        if (current) {
            painter.setPen(QPen(QColor(230, 100, 0), 1.5));
            painter.drawRect(toWidget(m_hits[i]));
        }
    }
}

} // namespace report
