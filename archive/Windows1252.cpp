#include "archive/Windows1252.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>
#include <utility>

namespace archive {

namespace {

// The code page's bytes 0x80 to 0x9F that carry characters (five bytes there are unused).
constexpr std::array<char32_t, 27> kUpperControlRange = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

// Letters and signs without a decomposition that still have an obvious stand-in.
constexpr std::array<std::pair<char32_t, char32_t>, 20> kLookAlikes = {{
    {0x0110, U'D'},   {0x0111, U'd'}, // Đ đ
    {0x0126, U'H'},   {0x0127, U'h'}, // Ħ ħ
    {0x0131, U'i'},                   // dotless i
    {0x0141, U'L'},   {0x0142, U'l'}, // Ł ł
    {0x0166, U'T'},   {0x0167, U't'}, // Ŧ ŧ
    {0x0180, U'b'},   {0x0197, U'I'}, {0x01B6, U'z'}, {0x2010, U'-'},
    {0x2011, U'-'},   {0x2012, U'-'}, {0x2212, U'-'}, // hyphens and minus
    {0x2015, 0x2014},                                 // horizontal bar
    {0x2032, U'\''},  {0x2033, U'"'},                 // prime, double prime
    {0x2044, U'/'},                                   // fraction slash
}};

char32_t lookAlike(char32_t codePoint) {
    const auto* hit = std::find_if(kLookAlikes.begin(), kLookAlikes.end(),
                                   [codePoint](const auto& entry) { return entry.first == codePoint; });
    return hit == kLookAlikes.end() ? 0 : hit->second;
}

bool isMark(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// The similar text for one character that the code page lacks, or an empty text when there is none.
QString similarText(char32_t codePoint) {
    if (const char32_t single = lookAlike(codePoint)) {
        return QString::fromUcs4(&single, 1);
    }
    const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
    QString result;
    for (const char32_t part : decomposed.toUcs4()) {
        if (isMark(part)) {
            continue;
        }
        if (part != codePoint && isWindows1252(part)) {
            result += QString::fromUcs4(&part, 1);
        } else if (const char32_t stand = lookAlike(part)) {
            result += QString::fromUcs4(&stand, 1);
        } else {
            return {};
        }
    }
    return result;
}

} // namespace

bool isWindows1252(char32_t codePoint) {
    // NUL would end the text for every C reader of the file.
    if (codePoint == 0) {
        return false;
    }
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return true;
    }
    return std::find(kUpperControlRange.begin(), kUpperControlRange.end(), codePoint) !=
           kUpperControlRange.end();
}

QString toWindows1252(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        if (isWindows1252(codePoint)) {
            result += QString::fromUcs4(&codePoint, 1);
            continue;
        }
        const QString similar = similarText(codePoint);
        result += similar.isEmpty() ? QStringLiteral("?") : similar;
    }
    return result;
}

QString toWindows1252Field(const QString& text, int fieldSize) {
    QString result = toWindows1252(text);
    if (fieldSize > 0 && result.size() > fieldSize) {
        result.truncate(fieldSize);
    }
    return result;
}

} // namespace archive
