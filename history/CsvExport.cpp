/*
 * Turns a model's header and rows into semicolon-separated text for a spreadsheet. cellText
 * formats each value as the grid shows it, title strips the line-break marker from column titles,
 * and field guards and quotes each text. write collects the text in a QString and hands it to the
 * device as UTF-8 in chunks. save wraps write in a QSaveFile, so the target is only replaced after
 * a complete, committed write, and reports any failure as a German message naming the file.
 */
#include "history/CsvExport.h"

#include "widgets/LongTime.h"
#include "widgets/ShortDate.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDir>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>
#include <QTime>
#include <QVariant>

namespace history {

namespace {

const QString kSeparator = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\r\n");
// Rows are collected into chunks of about this size before they go to the device.
constexpr qsizetype kChunkBytes = 64 * 1024;

// Empties pending whether or not the write succeeds, and reports failure when the device takes
// fewer bytes than it was given.
bool flush(QIODevice& device, QString& pending) {
    const QByteArray bytes = pending.toUtf8();
    pending.clear();
    return device.write(bytes) == bytes.size();
}

} // namespace

QString exportFileName(const QDate& from, const QDate& to) {
    // A locale whose dates use "/" would otherwise make folders of the name.
    const auto part = [](const QDate& day) {
        // E.g. "28/12/2000" becomes "28-12-2000".
        return widgets::formatShortDate(day).replace(QLatin1Char('/'), QLatin1Char('-'));
    };
    return QStringLiteral("Wetterhistorie_%1_%2.csv").arg(part(from), part(to));
}

QString CsvExport::field(const QString& text) {
    QString out = text;
    // Place names come from the service; a spreadsheet must not run them as formulas.
    if (!out.isEmpty() && QStringLiteral("=+-@").contains(out.front()))
        out.prepend(QLatin1Char('\''));
    // A field without these characters goes out unquoted, e.g. Berlin stays Berlin.
    const bool quote = out.contains(QLatin1Char(';')) || out.contains(QLatin1Char('"')) ||
                       out.contains(QLatin1Char('\n')) || out.contains(QLatin1Char('\r'));
    if (!quote)
        return out;
    // Inner quotes are doubled, so a"b becomes "a""b".
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString CsvExport::title(const QString& gridTitle) {
    QString out = gridTitle;
    // E.g. "Tem~peratur" becomes "Temperatur".
    return out.remove(QLatin1Char('~'));
}

QString CsvExport::cellText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return widgets::formatShortDate(value.toDate());
    case QMetaType::QTime:
        return widgets::formatLongTime(value.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        // The default locale picks the decimal separator, e.g. "3,5" under a German locale, which
        // does not clash with ";".
        return QLocale().toString(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QLocale().toString(value.toLongLong());
    default:
        return value.toString();
    }
}

bool CsvExport::write(QIODevice& device, QAbstractItemModel& model) {
    // Loads every row first; otherwise rowCount below would count only the rows fetched so far.
    while (model.canFetchMore({}))
        model.fetchMore({});

    const int columns = model.columnCount();
    QString pending;
    // The slack covers the last row appended before the size check.
    pending.reserve(kChunkBytes + 1024);
    // The byte order mark goes first; flush encodes it as UTF-8 with the rest.
    pending += QChar(0xFEFF);
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            pending += kSeparator;
        pending += field(title(model.headerData(c, Qt::Horizontal).toString()));
    }
    pending += kLineEnd;

    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                pending += kSeparator;
            pending += field(cellText(model.index(r, c).data()));
        }
        pending += kLineEnd;
        // Flushes only after a whole row, so each chunk ends at a line end; the size counts
        // characters, not bytes.
        if (pending.size() >= kChunkBytes && !flush(device, pending))
            return false;
    }
    // Writes what remains, including a header-only file when the model has no rows.
    return flush(device, pending);
}

QString CsvExport::save(const QString& fileName, QAbstractItemModel& model) {
    QSaveFile file(fileName);
    const auto failure = [&fileName](const QString& reason) {
        return QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\n%2")
            .arg(QDir::toNativeSeparators(fileName), reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (!write(file, model)) {
        // Read before cancelWriting, which could otherwise replace the error text.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

} // namespace history
