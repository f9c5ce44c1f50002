#pragma once

#include <QString>

namespace weather {

// The longest search text the place box hands on.
inline constexpr qsizetype MaximumSearchTextLength = 255;

// Replaces German umlauts and "ß" by their two-letter forms (Ö becomes "OE").
QString TransliterateSearchText(const QString& text);

// What a typed text becomes before it is searched: cut to its first 255 characters, then transliterated.
QString SearchTextFromInput(const QString& typed);

// The German word for the service's wind name, or the name in capitals when there is none.
QString TranslateWindText(const QString& windText);

} // namespace weather
