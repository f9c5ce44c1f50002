#pragma once

#include <QStringList>

namespace graph {

// Labels for the day axis of a chart, one per day text. The chart's category axis draws its
// labels as rich text and keeps only distinct ones, so each day text is escaped, wrapped onto
// two lines where it has room to break (at blanks, or a date before its year), and days that
// repeat another's text (above all the blank days of a forecast never shown) are made distinct
// by trailing blanks, which the axis does not draw. No label is empty: the axis reads an empty
// label as its own start.
QStringList dayAxisLabels(const QStringList& days);

} // namespace graph
