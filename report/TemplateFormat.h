#pragma once

#include "report/ReportLayout.h"

#include <QByteArray>

namespace report {

// Our template file format: UTF-8 XML, every length in millimetres, every colour #rrggbb.
//
//   <report-template version="1">
//     <settings document-name="Report" paper="A4" orientation="landscape" units="mm" passes="2"
//               margin-left="12" margin-top="15" margin-right="12" margin-bottom="5" data-pipeline="…"/>
//     <band kind="header|detail|footer" height="28.31">
//       <label name="Titel" left="…" top="…" width="…" height="…" font="Tahoma" size="14" bold="true"
//              italic="false" underline="false" color="#0000ff" align="left|center|right" word-wrap="false"
//              auto-size="true" transparent="true" background="#ffffff">caption</label>
//       <data-field … field="Datum" format="dd.MM.yyyy"/>      (text attributes as for label)
//       <system-value … value="print-date|print-time|page-number|page-count|page-of-pages" format=""/>
//       <line … edge="top|bottom|left|right" weight="0.75" color="#000000"/>
//     </band>
//   </report-template>
//
// A reader refuses newer versions, unknown elements and values beyond the limits in LayoutCheck.h.
constexpr int TemplateVersion = 1;

// The complete layout as template text. Throws ReportError when the layout breaks the limits.
QByteArray writeTemplate(const ReportLayout& layout);

// A layout from template text. Throws TemplateError with a German description of the first
// problem; never returns a partial layout.
ReportLayout readTemplate(const QByteArray& bytes);

} // namespace report
