#pragma once

#include <QString>

namespace archive {

// True when the character has a place in the Windows-1252 code page.
bool isWindows1252(char32_t codePoint);

// The text as the archive keeps it: every character outside Windows-1252 becomes a
// similar letter (accents dropped, a few look-alikes) or "?".
QString toWindows1252(const QString& text);

// As toWindows1252, then cut to fieldSize characters; a size of 0 or less leaves the length alone.
QString toWindows1252Field(const QString& text, int fieldSize);

} // namespace archive
