#pragma once

#include "report/ReportLayout.h"

namespace report {

// The limits a layout must keep, whether it comes from a file, the designer or code. Each check
// gives a German description of the first problem, or an empty text.
constexpr qint64 MaxTemplateBytes = 4 * 1024 * 1024;
constexpr int MaxItems = 2000;
constexpr double MaxCoordinateMm = 10000.0; // ten metres either way
constexpr double MaxSizeMm = 10000.0;
constexpr double MaxMarginMm = 1000.0;
constexpr double MinFontPoints = 1.0;
constexpr double MaxFontPoints = 500.0;
constexpr double MaxLineWeightPoints = 100.0;
constexpr int MaxTextLength = 10000;
constexpr int MaxNameLength = 200;

QString itemProblem(const ReportItem& item);
QString bandProblem(const ReportBand& band);
QString settingsProblem(const ReportSettings& settings);
// All of the above plus the item count and names that occur twice.
QString layoutProblem(const ReportLayout& layout);

// How an item is named in messages: „Name“ or a description of an unnamed item.
QString itemTitle(const ReportItem& item);

} // namespace report
