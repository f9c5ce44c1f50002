#pragma once

#include <QObject>
#include <QString>

class QChartView;

namespace history {
class TrendData;
}

namespace graph {

class PointTips;

// Fills two chart views with a query's readings over time: the temperature of each place as
// a line over date and time, and the precipitation of each place as bars per day. Both charts
// carry the same heading, so that a printed page says which query it shows.
class TrendCharts : public QObject {
    Q_OBJECT

public:
    TrendCharts(QChartView* temperatures, QChartView* precipitation, const QString& heading);

    void show(const history::TrendData& data);

    // Tip texts, as the charts show them while the mouse rests on a line or a bar.
    static QString temperatureTip(const QString& place, double msecsSinceEpoch, double value,
                                  const QString& unit);
    static QString precipitationTip(const QString& place, const QString& day, double amount);

private:
    void showTemperatures(const history::TrendData& data);
    void showPrecipitation(const history::TrendData& data);
    void setUpChart(QChartView* view);

    QChartView* m_temperatures;
    QChartView* m_precipitation;
    QString m_heading;
    PointTips* m_tips;
};

} // namespace graph
