#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>

namespace report {

class ReportRenderer;

// One row per page; the page picture is rendered only when a view asks for it, and only a
// limited number of pictures is kept.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    ThumbnailModel(const ReportRenderer& renderer, int width, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QSize iconSize() const;
    int renderedCount() const { return m_rendered; }

private:
    const ReportRenderer& m_renderer;
    int m_width;
    mutable QCache<int, QPixmap> m_cache;
    mutable int m_rendered = 0;
};

} // namespace report
