#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace about {

// Reads the contents of one named section of an ELF file (64-bit, little endian) through
// its section headers, seeking to the pieces it needs instead of loading the whole file.
// At most maxBytes are returned; a section running past the end of the file is cut there.
// No result for an unreadable file, any other kind of file, a damaged header table, or a
// file without that section.
std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView sectionName,
                                         qint64 maxBytes);

} // namespace about
