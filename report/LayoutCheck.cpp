/*
 * Checks layouts against the limits declared in LayoutCheck.h and turns the first violation into
 * one German sentence. Each small helper returns either a message or an empty string. firstOf
 * keeps the first non-empty one in list order, so each group reports only its earliest failing
 * field. itemProblem, bandProblem and settingsProblem are built from these helpers. layoutProblem
 * checks the settings first, then walks each band and its items, collecting names to catch
 * duplicates.
 */
#include "report/LayoutCheck.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace report {

namespace {

// Formats with six significant digits in German notation, so 2.5 is shown as "2,5".
QString number(double value) {
    return QLocale(QLocale::German).toString(value, 'g', 6);
}

// A finite value in [low, high], or the German complaint about it.
QString rangeProblem(const QString& what, double value, double low, double high, const QString& unit) {
    // The isfinite test rejects NaN and infinities. It also decides below whether the value can be
    // printed at all.
    if (std::isfinite(value) && value >= low && value <= high)
        return {};
    // A non-finite value is described in words instead of being formatted.
    const QString shown =
        std::isfinite(value) ? number(value) + QLatin1Char(' ') + unit : QStringLiteral("keine gültige Zahl");
    return QStringLiteral("%1 (%2) liegt außerhalb des erlaubten Bereichs von %3 bis %4 %5.")
        .arg(what, shown, number(low), number(high), unit);
}

// Control characters and broken surrogates cannot be stored in a template file.
bool storable(const QString& text) {
    // Walks UTF-16 code units, not characters.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Rejects C0 control characters except tab, newline and carriage return.
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high surrogate must be followed by a low one. The pair is consumed together by
        // advancing i past the low half.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QString lengthProblem(const QString& what, const QString& text, int limit) {
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts as two. The length limit is checked before the character scan.
    if (text.size() > limit) {
        return QStringLiteral("%1 ist mit %2 Zeichen zu lang (höchstens %3).")
            .arg(what)
            .arg(text.size())
            .arg(limit);
    }
    if (!storable(text))
        return QStringLiteral("%1 enthält ein Steuerzeichen, das nicht gespeichert werden kann.").arg(what);
    return {};
}

QString colorProblem(const QString& what, const QColor& color) {
    return color.isValid() ? QString() : QStringLiteral("%1 ist keine gültige Farbe.").arg(what);
}

// Every candidate has already been computed by the caller. This helper only picks the first
// non-empty one.
QString firstOf(std::initializer_list<QString> problems) {
    for (const QString& problem : problems) {
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

QString itemTitle(const ReportItem& item) {
    if (!item.name.isEmpty())
        return QStringLiteral("„%1“").arg(item.name);
    return QStringLiteral("ohne Namen");
}

QString itemProblem(const ReportItem& item) {
    const QRectF& g = item.geometry;
    // These checks apply to every kind of item. A negative width or height fails because the range
    // starts at 0.
    QString problem = firstOf({
        lengthProblem(QStringLiteral("Der Name"), item.name, MaxNameLength),
        rangeProblem(QStringLiteral("Die linke Kante"), g.left(), -MaxCoordinateMm, MaxCoordinateMm, "mm"),
        rangeProblem(QStringLiteral("Die obere Kante"), g.top(), -MaxCoordinateMm, MaxCoordinateMm, "mm"),
        rangeProblem(QStringLiteral("Die Breite"), g.width(), 0, MaxSizeMm, "mm"),
        rangeProblem(QStringLiteral("Die Höhe"), g.height(), 0, MaxSizeMm, "mm"),
    });
    // Kind-specific checks run only when the common ones pass. Any item whose isText() is false
    // gets the line-weight and line-colour checks instead.
    if (problem.isEmpty() && item.isText()) {
        problem = firstOf({
            lengthProblem(QStringLiteral("Der Text"), item.text, MaxTextLength),
            lengthProblem(QStringLiteral("Der Feldname"), item.dataField, MaxNameLength),
            lengthProblem(QStringLiteral("Das Anzeigeformat"), item.displayFormat, MaxNameLength),
            lengthProblem(QStringLiteral("Die Schriftart"), item.font.family, MaxNameLength),
            rangeProblem(QStringLiteral("Die Schriftgröße"), item.font.pointSize, MinFontPoints,
                         MaxFontPoints, "pt"),
            colorProblem(QStringLiteral("Die Schriftfarbe"), item.font.color),
            colorProblem(QStringLiteral("Die Hintergrundfarbe"), item.background),
        });
    } else if (problem.isEmpty()) {
        problem = firstOf({
            rangeProblem(QStringLiteral("Die Linienstärke"), item.lineWeight, 0, MaxLineWeightPoints, "pt"),
            colorProblem(QStringLiteral("Die Linienfarbe"), item.lineColor),
        });
    }
    if (problem.isEmpty())
        return {};
    // For example: Element „Summe“: Die Höhe (…) liegt außerhalb …
    return QStringLiteral("Element %1: %2").arg(itemTitle(item), problem);
}

QString bandProblem(const ReportBand& band) {
    const QString problem = rangeProblem(QStringLiteral("Die Höhe"), band.height, 0, MaxSizeMm, "mm");
    if (problem.isEmpty())
        return {};
    return QStringLiteral("%1: %2").arg(bandKindTitle(band.kind), problem);
}

QString settingsProblem(const ReportSettings& settings) {
    const QMarginsF& m = settings.margins;
    QString problem = firstOf({
        rangeProblem(QStringLiteral("Der linke Rand"), m.left(), 0, MaxMarginMm, "mm"),
        rangeProblem(QStringLiteral("Der obere Rand"), m.top(), 0, MaxMarginMm, "mm"),
        rangeProblem(QStringLiteral("Der rechte Rand"), m.right(), 0, MaxMarginMm, "mm"),
        rangeProblem(QStringLiteral("Der untere Rand"), m.bottom(), 0, MaxMarginMm, "mm"),
        lengthProblem(QStringLiteral("Der Dokumentname"), settings.documentName, MaxNameLength),
        lengthProblem(QStringLiteral("Der Name der Datenquelle"), settings.dataPipeline, MaxNameLength),
    });
    // An empty paperKey for the paper value is reported as an unsupported format.
    if (problem.isEmpty() && paperKey(settings.paper).isEmpty())
        problem = QStringLiteral("Das Papierformat wird nicht unterstützt.");
    if (problem.isEmpty() && settings.passes != 1 && settings.passes != 2)
        problem =
            QStringLiteral("Die Zahl der Durchläufe muss 1 oder 2 sein, nicht %1.").arg(settings.passes);
    if (problem.isEmpty()) {
        // This runs last, once all margins are in range. If the margins add up to at least the
        // page size, the width or height comes out zero or negative.
        const QRectF content = settings.contentRect();
        if (content.width() <= 0 || content.height() <= 0)
            problem = QStringLiteral("Die Ränder lassen auf der Seite keinen Platz für den Inhalt.");
    }
    if (problem.isEmpty())
        return {};
    return QStringLiteral("Seiteneinstellungen: %1").arg(problem);
}

QString layoutProblem(const ReportLayout& layout) {
    // The item count is checked first, before any work is done per item.
    if (layout.itemCount() > MaxItems) {
        return QStringLiteral("Der Bericht hat %1 Elemente; erlaubt sind höchstens %2.")
            .arg(layout.itemCount())
            .arg(MaxItems);
    }
    QString problem = settingsProblem(layout.settings);
    if (!problem.isEmpty())
        return problem;
    // Names are collected across all bands in bandKinds order. Empty names are skipped, so any
    // number of unnamed items is allowed. The second occurrence of a name is the one reported.
    QSet<QString> names;
    for (BandKind kind : ReportLayout::bandKinds) {
        const ReportBand& band = layout.band(kind);
        problem = bandProblem(band);
        if (!problem.isEmpty())
            return problem;
        for (const ReportItem& item : band.items) {
            problem = itemProblem(item);
            if (!problem.isEmpty())
                return problem;
            if (item.name.isEmpty())
                continue;
            if (names.contains(item.name))
                return QStringLiteral("Der Name „%1“ kommt im Bericht mehrfach vor.").arg(item.name);
            names.insert(item.name);
        }
    }
    return {};
}

} // namespace report
