#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QChartView;
class QPointF;
class QXYSeries;

namespace graph {

// Shows the value of the nearest point as a tooltip while the mouse rests on a series line.
class PointTips : public QObject {
    Q_OBJECT

public:
    explicit PointTips(QChartView* view);

    // Values of this series are shown with the given number of decimals and unit, if any.
    void watch(QXYSeries* series, int decimals, const QString& unit = {});
    // The day texts, one per point, that head the tips.
    void setDays(const QStringList& days);
    // Heads each tip with a text made from the point itself instead, as on a time axis.
    void setHeading(std::function<QString(const QPointF&)> heading);

    // The tip for one point: the day on the first line, then series name and value.
    static QString text(const QString& day, const QString& seriesName, double value, int decimals,
                        const QString& unit = {});

private:
    void hovered(const QXYSeries* series, int decimals, const QString& unit, const QPointF& at, bool inside);

    QChartView* m_view;
    QStringList m_days;
    std::function<QString(const QPointF&)> m_heading;
};

} // namespace graph
