#pragma once

#include "report/ReportLayout.h"
#include "report/ReportPipeline.h"
#include "report/ReportTemplate.h"
#include "report/ValueFormat.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace archive {
class ArchiveQuery;
}

namespace history {

// Where the report's template lives: beside the archive, archiveFolder + "/WetterHistPipe.rtm"
// (AppPath + "Daten/WetterHistPipe.rtm" in a build tree).
QString templateFileName(const QString& archiveFolder);

// The program's formats for printed values, with the moment of printing.
report::ReportFormats reportFormats(const QDateTime& printTime);

// The history window's report: the layout it prints (the built-in one until a template is
// loaded), its template file, and the pipeline HistPipe that reads the window's query from the
// first row to the last, opening it first when it is closed.
class HistoryReport {
public:
    explicit HistoryReport(archive::ArchiveQuery& query);

    const report::ReportLayout& layout() const { return m_layout; }
    report::ReportPipeline& pipeline() { return m_pipeline; }

    QString templateFileName() const { return m_template.fileName(); }
    void setTemplateFileName(const QString& fileName) { m_template.setFileName(fileName); }

    // Loads the template when its file exists; otherwise the built-in layout becomes the layout
    // and is written to the file. A file that cannot be read is an error, never overwritten.
    void loadOrCreateTemplate();
    // Loads the template; a missing file is an error ("Datei nicht gefunden: <path>"). On any
    // error the layout stays as it was.
    void loadTemplate();
    void saveTemplate() const;

    // The captions of the two period labels. A layout whose labels were removed prints without them.
    void setPeriod(const QString& from, const QString& to);

    // Shows the report in the preview and returns when the user closes it.
    void print(const report::ReportFormats& formats, QWidget* parent);
    // Edits the layout in the designer, whose file menu is hidden, and returns when it closes.
    void design(const report::ReportFormats& formats, QWidget* parent);

private:
    report::ReportLayout m_layout;
    report::ReportTemplate m_template;
    report::ReportPipeline m_pipeline;
};

} // namespace history
