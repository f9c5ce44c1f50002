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

// Puts another window in the chart window's place, for tests; an empty opener restores it.
void setTrendWindowOpener(TrendWindowOpener opener);

// The history window's only way to the chart window, which lives in the graph module so that
// Qt Charts is loaded only for a chart. Throws a German error when the module cannot be loaded.
void showTrendWindow(QWidget* parent, const TrendData& data, const QString& title);

} // namespace history
