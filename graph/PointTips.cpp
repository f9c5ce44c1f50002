/*
 * Shows the value of the point nearest the mouse as a tooltip on watched series lines. watch
 * connects each series' hovered signal to hovered, passing along that series' decimals and unit.
 * hovered picks the point with the x nearest the cursor and heads the tip either with the heading
 * function, when one is set, or with the day text at that point's index.
 */
#include "graph/PointTips.h"

#include <QChartView>
#include <QCursor>
#include <QLocale>
#include <QToolTip>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace graph {

PointTips::PointTips(QChartView* view) : QObject(view), m_view(view) {}

void PointTips::watch(QXYSeries* series, int decimals, const QString& unit) {
    connect(series, &QXYSeries::hovered, this,
            [this, series, decimals, unit](const QPointF& at, bool inside) {
                hovered(series, decimals, unit, at, inside);
            });
}

void PointTips::setDays(const QStringList& days) {
    m_days = days;
}

void PointTips::setHeading(std::function<QString(const QPointF&)> heading) {
    m_heading = std::move(heading);
}

QString PointTips::text(const QString& day, const QString& seriesName, double value, int decimals,
                        const QString& unit) {
    QString line = seriesName + QStringLiteral(": ") + QLocale().toString(value, 'f', decimals);
    if (!unit.isEmpty())
        line += QLatin1Char(' ') + unit;
    return day.isEmpty() ? line : day + QLatin1Char('\n') + line;
}

void PointTips::hovered(const QXYSeries* series, int decimals, const QString& unit, const QPointF& at,
                        bool inside) {
    // Leaving the line, or a series without points, hides the tip.
    if (!inside || series->count() == 0) {
        QToolTip::hideText();
        return;
    }
    // The mouse is somewhere on the line between two points: the nearer one is meant.
    const QList<QPointF> points = series->points();
    // Only x counts; on a tie min_element keeps the earlier point, so exactly midway the left
    // point wins.
    const auto nearest =
        std::min_element(points.begin(), points.end(), [&at](const QPointF& a, const QPointF& b) {
            return std::abs(a.x() - at.x()) < std::abs(b.x() - at.x());
        });
    const int index = static_cast<int>(nearest - points.begin());
    // value() gives an empty text for an index past the day list, and the tip is then one line.
    const QString day = m_heading ? m_heading(*nearest) : m_days.value(index);
    QToolTip::showText(QCursor::pos(), text(day, series->name(), nearest->y(), decimals, unit), m_view);
}

} // namespace graph
