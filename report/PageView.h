#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace report {

// Shows one rendered page with the search hits marked on top; the current hit stands out.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // hits in image pixels; current is an index into hits or -1.
    void setPage(const QImage& image, const QList<QRectF>& hits, int current);
    const QImage& image() const { return m_image; }
    const QList<QRectF>& hits() const { return m_hits; }
    // Where the image's pixel rectangle lies in this widget.
    QRectF toWidget(const QRectF& imageRect) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int Border = 12;
    QImage m_image;
    QList<QRectF> m_hits;
    int m_current = -1;
};

} // namespace report
