/*
 * Moves report templates between disk and memory. readBytes and writeBytes do the file work, with
 * a size limit on reading and replacement only on a complete write. loadFromFile and saveToFile
 * connect them to the XML reader and writer of TemplateFormat. Loading reads the bytes, parses
 * them, and assigns the layout only after parsing succeeded.
 */
#include "report/ReportTemplate.h"

#include "report/LayoutCheck.h"
#include "report/ReportError.h"
#include "report/TemplateFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report {

namespace {

// An empty name is rejected before any file call, so it never reaches QFile or QSaveFile.
void requireFileName(const QString& fileName) {
    if (fileName.isEmpty())
        throw ReportError(QStringLiteral("Für die Berichtsvorlage ist kein Dateiname gesetzt."));
}

} // namespace

QByteArray ReportTemplate::readBytes(const QString& fileName) {
    requireFileName(fileName);
    const QFileInfo info(fileName);
    if (!info.exists())
        throw TemplateError(QStringLiteral("Datei nicht gefunden: %1").arg(fileName));
    // Devices and pipes could block or never end; a template is always a plain file.
    if (!info.isFile())
        throw TemplateError(QStringLiteral("„%1“ ist keine Datei.").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(
            QStringLiteral("Die Berichtsvorlage „%1“ kann nicht gelesen werden.").arg(fileName));
    // Reads one byte past the limit, so an oversized file is detected without reading it whole.
    // With a limit of N, a file of N + 5 bytes yields N + 1 bytes and is rejected.
    const QByteArray bytes = file.read(MaxTemplateBytes + 1);
    if (bytes.size() > MaxTemplateBytes) {
        throw TemplateError(
            QStringLiteral("Die Berichtsvorlage „%1“ ist zu groß; erlaubt sind höchstens %2 Bytes.")
                .arg(fileName)
                .arg(MaxTemplateBytes));
    }
    return bytes;
}

void ReportTemplate::writeBytes(const QString& fileName, const QByteArray& bytes) {
    requireFileName(fileName);
    QSaveFile file(fileName);
    // The checks stop at the first failure, and cancelWriting() keeps the partial temporary file
    // from replacing the old template.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        throw ReportError(
            QStringLiteral("Die Berichtsvorlage kann nicht gespeichert werden: %1").arg(fileName));
    }
}

void ReportTemplate::loadFromFile(ReportLayout& layout) const {
    const QByteArray bytes = readBytes(m_fileName);
    try {
        // The assignment happens only after readTemplate() returns, so on any error the caller's
        // layout is unchanged.
        layout = readTemplate(bytes);
    } catch (const TemplateError& error) {
        // Parse errors get the file name appended on a new line. Errors from readBytes already
        // carry it and pass through unchanged.
        throw TemplateError(QStringLiteral("%1\n(%2)").arg(error.message(), m_fileName));
    }
}

void ReportTemplate::saveToFile(const ReportLayout& layout) const {
    // Checked here, before writeTemplate() serialises, so a missing name is reported ahead of any
    // layout problem.
    requireFileName(m_fileName);
    writeBytes(m_fileName, writeTemplate(layout));
}

} // namespace report
