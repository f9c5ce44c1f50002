#pragma once

#include "report/PageComposer.h"

#include <QFont>
#include <QHash>

class QPainter;

namespace report {

// Paints placed items on any device: screen image, printer or PDF. Millimetres become device
// pixels through the device's resolution, and fonts follow the same resolution, so every
// device shows the same page.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter);

    void paint(const QList<PlacedItem>& items);
    void paintItem(const PlacedItem& placed);

    QRectF toDevice(const QRectF& mm) const;
    // Where the item's text lands, in device pixels.
    QRectF textRect(const PlacedItem& placed);
    // The part of textRect covering characters [start, start + length); the whole box where the text
    // wraps or has several lines.
    QRectF hitRect(const PlacedItem& placed, int start, int length);

    static QFont fontOf(const ReportItem& item);

private:
    struct TextStyle {
        QFont font;
        int flags = 0;
        double lineHeight = 0; // device pixels
    };
    const TextStyle& styleOf(const ReportItem& item);
    void paintText(const PlacedItem& placed);
    void paintLine(const PlacedItem& placed);

    QPainter& m_painter;
    double m_pxPerMmX;
    double m_pxPerMmY;
    QHash<const ReportItem*, TextStyle> m_styles;
};

} // namespace report
