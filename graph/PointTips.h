#pragma once

#include <QObject>
#include <QStringList>

class QChartView;
class QPointF;
class QXYSeries;

// Shows the value of the nearest point as a tooltip while the mouse rests on a series line.
class PointTips : public QObject {
    Q_OBJECT

public:
    explicit PointTips(QChartView* view);

    // Values of this series are shown with the given number of decimals.
    void watch(QXYSeries* series, int decimals);
    // The day texts, one per point, that head the tips.
    void setDays(const QStringList& days);

    // The tip for one point: the day on the first line, then series name and value.
    static QString text(const QString& day, const QString& seriesName, double value, int decimals);

private:
    void hovered(const QXYSeries* series, int decimals, const QPointF& at, bool inside);

    QChartView* m_view;
    QStringList m_days;
};
