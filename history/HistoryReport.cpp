#include "history/HistoryReport.h"

#include "archive/ArchiveQuery.h"
#include "history/HistoryReportLayout.h"
#include "report/ReportDesigner.h"
#include "report/ReportPreview.h"
#include "widgets/LongTime.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"
#include "widgets/WaitCursor.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>

#include <memory>

namespace history {

QString templateFileName(const QString& archiveFolder) {
    return archiveFolder + QStringLiteral("/WetterHistPipe.rtm");
}

report::ReportFormats reportFormats(const QDateTime& printTime) {
    report::ReportFormats formats;
    formats.locale = QLocale();
    formats.shortDateFormat = widgets::programShortDateFormat();
    formats.longTimeFormat = widgets::longTimeFormatFor(QLocale());
    formats.printTime = printTime;
    return formats;
}

HistoryReport::HistoryReport(archive::ArchiveQuery& query)
    : m_layout(builtInReportLayout()), m_pipeline(query.model(), histPipeFields()) {
    // Before any search the query still holds its first statement, whose parameters have no
    // value: it opens with no rows, and the report lists none.
    m_pipeline.setOpenHandler([&query] {
        if (!query.IsOpen())
            query.Open();
        // The report lists every row; a failure to read them is reported, not printed as fewer.
        query.FetchAll();
    });
}

void HistoryReport::loadOrCreateTemplate() {
    // Anything at the path, even what is no file, is loaded and refused there, so that a
    // damaged or foreign template is reported and left alone rather than replaced.
    const QFileInfo file(m_template.fileName());
    if (file.exists() || file.isSymLink()) {
        loadTemplate();
        return;
    }
    const report::ReportLayout builtIn = builtInReportLayout();
    m_template.saveToFile(builtIn);
    m_layout = builtIn;
}

void HistoryReport::loadTemplate() {
    m_template.loadFromFile(m_layout);
}

void HistoryReport::saveTemplate() const {
    m_template.saveToFile(m_layout);
}

void HistoryReport::setPeriod(const QString& from, const QString& to) {
    if (report::ReportItem* label = m_layout.findLabel(kFromLabel))
        label->setText(from);
    if (report::ReportItem* label = m_layout.findLabel(kToLabel))
        label->setText(to);
}

void HistoryReport::print(const report::ReportFormats& formats, QWidget* parent) {
    std::unique_ptr<report::ReportPreview> preview;
    {
        // The first pass reads the whole result.
        const widgets::WaitCursor busy;
        preview = std::make_unique<report::ReportPreview>(m_layout, &m_pipeline, formats, parent);
    }
    widgets::SystemDialogs::runModal(*preview);
}

void HistoryReport::design(const report::ReportFormats& formats, QWidget* parent) {
    report::ReportDesigner designer(&m_layout, m_pipeline.fieldNames(), parent);
    // The template belongs to the window: no opening or saving under other names.
    designer.mainMenu()->actions().constFirst()->setVisible(false);
    designer.setPreviewSource(&m_pipeline, formats);
    widgets::SystemDialogs::runModal(designer);
}

} // namespace history
