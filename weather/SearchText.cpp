/*
 * Prepares typed place names for the search and turns the service's wind names into German. Input
 * is cut to MaximumSearchTextLength first and transliterated afterwards, so the result can exceed
 * the limit: 255 typed "ü" become 510 characters.
 */
#include "weather/SearchText.h"

#include <array>

namespace weather {

QString TransliterateSearchText(const QString& text) {
    struct Replacement {
        char16_t character;
        const char* replacement;
    };
    // Each row is applied to the whole text in turn; no replacement holds a character from another
    // row, so the order has no effect. "Größe" becomes "Groesse".
    static constexpr std::array<Replacement, 7> table = {{
        {u'ö', "oe"},
        {u'Ö', "OE"},
        {u'ü', "ue"},
        {u'Ü', "UE"},
        {u'ä', "ae"},
        {u'Ä', "AE"},
        {u'ß', "ss"},
    }};
    QString result = text;
    for (const Replacement& row : table) {
        result.replace(QChar(row.character), QLatin1String(row.replacement));
    }
    return result;
}

QString SearchTextFromInput(const QString& typed) {
    return TransliterateSearchText(typed.left(MaximumSearchTextLength));
}

QString TranslateWindText(const QString& windText) {
    // Only a to z change case, as the service's names are plain English.
    QString upper = windText;
    // Characters outside a to z keep their form, so only plain ASCII names can match the table.
    for (QChar& character : upper) {
        if (character >= QLatin1Char('a') && character <= QLatin1Char('z')) {
            character = QChar(character.unicode() - ('a' - 'A'));
        }
    }
    struct Translation {
        const char* name;
        const char* german;
    };
    // The service's thirteen Beaufort names and their German counterparts.
    static constexpr std::array<Translation, 13> table = {{
        {"CALM", "Windstille"},
        {"LIGHT AIR", "leiser Zug"},
        {"LIGHT BREEZE", "leichte Brise"},
        {"GENTLE BREEZE", "schwache Brise"},
        {"MODERATE BREEZE", "mäßige Brise"},
        {"FRESH BREEZE", "frische Brise"},
        {"STRONG BREEZE", "starker Wind"},
        {"HIGH WIND, NEAR GALE", "steifer Wind"},
        {"GALE", "stürmischer Wind"},
        {"SEVERE GALE", "Sturm"},
        {"STORM", "schwerer Sturm"},
        {"VIOLENT STORM", "orkanartiger Sturm"},
        {"HURRICANE", "Orkan"},
    }};
    // Only an exact match of the whole capitalised text counts: "light breeze" gives "leichte
    // Brise". "Breezy" or "light breeze " with a trailing blank comes back as "BREEZY" or "LIGHT
    // BREEZE ".
    for (const Translation& row : table) {
        if (upper == QLatin1String(row.name)) {
            return QString::fromUtf8(row.german);
        }
    }
    return upper;
}

} // namespace weather
