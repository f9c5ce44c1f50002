/*
 * Locates a named section in a 64-bit little-endian ELF file by reading only the file header, the
 * section header table and the section-name table, and then the section itself. Each offset and
 * size taken from the file is checked with fitsInFile before it is read. readAt fails unless it
 * gets exactly the bytes asked for, so a truncated file gives no result. Header fields are decoded
 * by byte position with readLE, independent of the host's byte order.
 */
#include "about/ElfSection.h"

#include <QFile>

#include <algorithm>

namespace about {

namespace {

constexpr char Magic[] = "\x7F"
                         "ELF";
// The size of the ELF64 file header; the fields used here end inside it, the last being the
// name-table index at byte 62.
constexpr qint64 FileHeaderSize = 64;
// An ELF64 section header is 64 bytes. A larger entry size in the file header is accepted, because
// only the first 64 bytes of each entry are read.
constexpr qint64 SectionHeaderSize = 64;
constexpr quint32 SectionNoBits = 8;      // SHT_NOBITS: occupies no room in the file
constexpr quint32 ExtendedIndex = 0xFFFF; // SHN_XINDEX
// Limits for a damaged or hostile header table; real programs stay far below.
constexpr qint64 MaxSectionHeaderBytes = qint64{4} << 20;
constexpr qint64 MaxNameTableBytes = qint64{1} << 20;

// Assembles size bytes starting at at, least significant first: the bytes 0x34 0x12 with size 2
// give 0x1234. The caller must keep at + size inside bytes.
quint64 readLE(const QByteArray& bytes, qsizetype at, int size) {
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

// The ELF64 section header fields in use. name is an offset into the name table, and in header 0
// size and link carry the extended section count and name-table index.
struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

SectionHeader sectionHeaderAt(const QByteArray& table, qsizetype at) {
    return {static_cast<quint32>(readLE(table, at + 0, 4)), static_cast<quint32>(readLE(table, at + 4, 4)),
            readLE(table, at + 24, 8), readLE(table, at + 32, 8),
            static_cast<quint32>(readLE(table, at + 40, 4))};
}

// Subtracting rather than adding keeps offset + size from wrapping. For example, offset 10 with a
// size of 2^64-1 against a 100-byte file fails because the size is greater than 90.
bool fitsInFile(quint64 offset, quint64 size, qint64 fileSize) {
    const auto total = static_cast<quint64>(fileSize);
    return offset <= total && size <= total - offset;
}

std::optional<QByteArray> readAt(QFile& file, quint64 offset, qint64 size) {
    if (!file.seek(static_cast<qint64>(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView sectionName,
                                         qint64 maxBytes) {
    if (fileName.isEmpty())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = file.size();

    const auto header = readAt(file, 0, FileHeaderSize);
    if (!header || !header->startsWith(Magic))
        return std::nullopt;
    // Byte 4 is the ELF class (2 means 64-bit) and byte 5 is the data encoding (1 means little
    // endian).
    const bool is64Bit = (*header)[4] == 2;
    const bool littleEndian = (*header)[5] == 1;
    if (!is64Bit || !littleEndian)
        return std::nullopt;

    // These read the section-table offset at byte 40, the entry size at 58, the entry count at 60
    // and the name-table index at 62.
    const quint64 tableOffset = readLE(*header, 40, 8);
    const quint64 entrySize = readLE(*header, 58, 2);
    quint64 count = readLE(*header, 60, 2);
    quint64 nameTableIndex = readLE(*header, 62, 2);
    if (tableOffset == 0 || entrySize < SectionHeaderSize)
        return std::nullopt;

    // With many sections the true count and name table index sit in section header 0.
    if (count == 0 || nameTableIndex == ExtendedIndex) {
        if (!fitsInFile(tableOffset, SectionHeaderSize, fileSize))
            return std::nullopt;
        const auto first = readAt(file, tableOffset, SectionHeaderSize);
        if (!first)
            return std::nullopt;
        const SectionHeader zero = sectionHeaderAt(*first, 0);
        if (count == 0)
            count = zero.size;
        if (nameTableIndex == ExtendedIndex)
            nameTableIndex = zero.link;
    }
    // Capping count at MaxSectionHeaderBytes / entrySize keeps count * entrySize within 4 MiB, so
    // the product cannot overflow. With 64-byte entries, that allows at most 65536 headers.
    if (count == 0 || nameTableIndex >= count ||
        count > static_cast<quint64>(MaxSectionHeaderBytes) / entrySize)
        return std::nullopt;
    const quint64 tableSize = count * entrySize;
    if (!fitsInFile(tableOffset, tableSize, fileSize))
        return std::nullopt;
    const auto table = readAt(file, tableOffset, static_cast<qint64>(tableSize));
    if (!table)
        return std::nullopt;

    // nameTableIndex < count was checked above, so this entry lies inside the table that was read.
    const SectionHeader names = sectionHeaderAt(*table, static_cast<qsizetype>(nameTableIndex * entrySize));
    if (names.type == SectionNoBits || names.size > static_cast<quint64>(MaxNameTableBytes) ||
        !fitsInFile(names.offset, names.size, fileSize))
        return std::nullopt;
    const auto nameTable = readAt(file, names.offset, static_cast<qint64>(names.size));
    if (!nameTable)
        return std::nullopt;

    // Sections are checked in table order, and the first one whose name matches decides the
    // result.
    for (quint64 i = 0; i < count; ++i) {
        const SectionHeader section = sectionHeaderAt(*table, static_cast<qsizetype>(i * entrySize));
        // section.name is widened from 32 to 64 bits before the addition, so the sum cannot wrap.
        const quint64 nameEnd = quint64{section.name} + static_cast<quint64>(sectionName.size());
        // The name must be followed by its terminating zero inside the table.
        if (nameEnd >= static_cast<quint64>(nameTable->size()))
            continue;
        const QByteArrayView candidate(nameTable->constData() + section.name, sectionName.size());
        if (candidate != sectionName || (*nameTable)[static_cast<qsizetype>(nameEnd)] != '\0')
            continue;

        // A matching section with no file content ends the search with no result; later sections
        // with the same name are not tried.
        if (section.type == SectionNoBits || section.offset >= static_cast<quint64>(fileSize))
            return std::nullopt;
        const quint64 available = static_cast<quint64>(fileSize) - section.offset;
        // For example, a 300-byte section that starts 100 bytes before the end of the file, with
        // maxBytes 65535, reads 100 bytes.
        const qint64 size =
            static_cast<qint64>(std::min({section.size, available, static_cast<quint64>(maxBytes)}));
        // A zero-sized section, or a maxBytes of zero, gives no result rather than an empty array.
        if (size <= 0)
            return std::nullopt;
        return readAt(file, section.offset, size);
    }
    return std::nullopt;
}

} // namespace about
