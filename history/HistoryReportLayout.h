#pragma once

#include "report/ReportLayout.h"
#include "report/ReportPipeline.h"

#include <QList>
#include <QString>

namespace history {

// The names of the two period labels, whose captions are set at every print.
inline const QString kFromLabel = QStringLiteral("VonLbl");
inline const QString kToLabel = QStringLiteral("BisLbl");

// The fields the report's pipeline HistPipe declares, in this order: those of the history query.
QList<report::PipelineField> histPipeFields();

// The layout built into the history window: a list of readings on landscape A4 pages, the
// period in the page header, print date and page count in the footer. It is what the first
// print writes to the template file.
report::ReportLayout builtInReportLayout();

} // namespace history
