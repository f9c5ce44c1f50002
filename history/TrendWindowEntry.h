#pragma once

#include <QString>

#include <functional>

class QDate;
class QWidget;

namespace history {

class TrendData;

// "Verlauf – <von> bis <bis>", the dates as the history window shows them.
QString trendWindowTitle(const QDate& from, const QDate& to);

// Shows a query's readings as charts over time in a modal window titled title.
using TrendWindowOpener = std::function<void(QWidget* parent, const TrendData& data, const QString& title)>;

// The chart window belongs to the graph library, which the history window does not link, so
// that Qt Charts is loaded only for a chart: the program names the window here once.
void setTrendWindowOpener(TrendWindowOpener opener);

// The history window's only way to the chart window. Throws a German error when the program
// has named no window.
void showTrendWindow(QWidget* parent, const TrendData& data, const QString& title);

} // namespace history
