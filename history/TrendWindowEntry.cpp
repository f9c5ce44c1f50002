/*
 * Sends every request for the trend chart to an opener set for tests or, while none is set, to
 * windows::showTrend, and builds the chart window's title from the query period.
 */
#include "history/TrendWindowEntry.h"

#include "graph/GraphWindows.h"
#include "widgets/ShortDate.h"

#include <QDate>

namespace history {

namespace {

TrendWindowOpener& opener() {
    static TrendWindowOpener named;
    return named;
}

} // namespace

QString trendWindowTitle(const QDate& from, const QDate& to) {
    return QStringLiteral(u"Verlauf – %1 bis %2")
        .arg(widgets::formatShortDate(from), widgets::formatShortDate(to));
}

void setTrendWindowOpener(TrendWindowOpener windowOpener) {
    opener() = std::move(windowOpener);
}

void showTrendWindow(QWidget* parent, const TrendData& data, const QString& title) {
    // An empty std::function tests false, so an empty opener falls back to the chart window.
    if (opener()) {
        opener()(parent, data, title);
        return;
    }
    windows::showTrend(parent, data, title);
}

} // namespace history
