#pragma once

#include "report/ReportLayout.h"

#include <QString>

namespace report {

// The template file of a report: where it lives, loading it into a layout and saving a layout to it.
class ReportTemplate {
public:
    ReportTemplate() = default;
    explicit ReportTemplate(QString fileName) : m_fileName(std::move(fileName)) {}

    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // Replaces the whole layout with the file's. On any error the layout is left as it was and a
    // TemplateError says why ("Datei nicht gefunden: <path>" when there is no file).
    void loadFromFile(ReportLayout& layout) const;
    // Writes the whole layout through a temporary file that replaces the old one only when complete,
    // so a failed save keeps the previous template.
    void saveToFile(const ReportLayout& layout) const;

    // Reads a file's bytes with the size limit applied before anything large is read.
    static QByteArray readBytes(const QString& fileName);
    static void writeBytes(const QString& fileName, const QByteArray& bytes);

private:
    QString m_fileName;
};

} // namespace report
