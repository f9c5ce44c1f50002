/*
 * Serves one list row per page of the renderer: the display text is the page number, the tooltip
 * reads "Seite n", and the decoration is a picture rendered only on first request and then kept.
 * The cache holds up to 48 pictures at the default cost of one each, so older pages can drop out
 * and be rendered again. m_rendered counts real renders, and a picture served from the cache does
 * not raise it.
 */
#include "report/ThumbnailModel.h"

#include "report/ReportRenderer.h"

#include <QPainter>

namespace report {

namespace {
constexpr double MmPerInch = 25.4;
}

ThumbnailModel::ThumbnailModel(const ReportRenderer& renderer, int width, QObject* parent)
    : QAbstractListModel(parent), m_renderer(renderer), m_width(width), m_cache(48) {}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    // Child indexes get no rows, which keeps the model a flat list.
    return parent.isValid() ? 0 : m_renderer.pageCount();
}

QSize ThumbnailModel::iconSize() const {
    const QSizeF mm = m_renderer.pageSizeMm();
    // The height keeps the page's proportions: at width 120, a 210 × 297 mm page gives 120 × 297 /
    // 210 = 169.7, which rounds to 170.
    return QSize(m_width, qRound(m_width * mm.height() / mm.width()));
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int page = index.row();
    if (role == Qt::DisplayRole)
        return QString::number(page + 1);
    if (role == Qt::ToolTipRole)
        return QStringLiteral("Seite %1").arg(page + 1);
    if (role != Qt::DecorationRole)
        return {};
    if (QPixmap* cached = m_cache.object(page))
        return *cached;
    // Render at a resolution that makes the page as wide as the icon.
    const double dpi = m_width / (m_renderer.pageSizeMm().width() / MmPerInch);
    // For a 210 mm page and a width of 120, this is 120 / (210 / 25.4) ≈ 14.5 dpi.
    QPixmap pixmap = QPixmap::fromImage(m_renderer.pageImage(page, dpi));
    QPainter frame(&pixmap);
    frame.setPen(QColor(150, 150, 150));
    // The rectangle is shrunk by one pixel so the outline's right and bottom edges land on the
    // last column and row rather than outside the pixmap.
    frame.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    frame.end();
    ++m_rendered;
    // The cache takes the heap copy and may evict older pages to make room.
    m_cache.insert(page, new QPixmap(pixmap));
    return pixmap;
}

} // namespace report
