/*
 * Reads the ten string entries of a version block and splits a FileVersion text into its four
 * parts. Reading takes the language and code page from the first entry of the block's translation
 * table and looks up each key in the string table they name. VersionBlock does the lookups; this
 * code builds the paths and decodes the translation bytes.
 */
#include "about/VersionTexts.h"

#include "about/VersionBlock.h"

namespace about {

namespace {

constexpr std::array<QStringView, VersionEntryCount> EntryKeys = {
    u"CompanyName",     u"FileDescription",  u"FileVersion", u"InternalName",   u"LegalCopyright",
    u"LegalTradeMarks", u"OriginalFilename", u"ProductName", u"ProductVersion", u"Comments",
};

QString hex4(quint16 value) {
    // Four zero-padded lowercase hex digits, so language 1031 gives "0407".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// Cuts the first part off rest and returns it; without a separator the part is empty and
// rest stays whole.
QString takePart(QStringView& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        return {};
    const QString part = rest.first(at).toString();
    rest = rest.sliced(at + 1);
    return part;
}

} // namespace

QStringView versionEntryKey(VersionEntry entry) {
    return EntryKeys[static_cast<std::size_t>(entry)];
}

std::optional<VersionTexts> readVersionTexts(QByteArrayView block) {
    const VersionBlock versionBlock(block);
    const auto translation = versionBlock.value(u"\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 4)
        return std::nullopt;
    const auto byte = [&](qsizetype i) {
        return static_cast<quint16>(static_cast<quint8>((*translation)[i]));
    };
    // Each half of the translation is a little-endian 16-bit value, so the bytes 0x07, 0x04 give
    // language 0x0407.
    const quint16 language = static_cast<quint16>(byte(0) | (byte(1) << 8));
    const quint16 codePage = static_cast<quint16>(byte(2) | (byte(3) << 8));

    // Language 0x0407 with code page 0x04e4 gives the path \StringFileInfo\040704e4\.
    const QString table = QStringLiteral("\\StringFileInfo\\") + hex4(language) + hex4(codePage) + u'\\';
    VersionTexts texts;
    for (std::size_t i = 0; i < VersionEntryCount; ++i) {
        const auto entry = static_cast<VersionEntry>(i);
        texts.setText(entry,
                      versionBlock.text(table + versionEntryKey(entry).toString()).value_or(QString()));
    }
    return texts;
}

std::optional<FileVersionParts> splitFileVersion(QStringView fileVersion) {
    QChar separator;
    if (fileVersion.contains(u'.'))
        separator = u'.';
    else if (fileVersion.contains(u','))
        separator = u',';
    else
        return std::nullopt;

    // The separator is known to be present here, so major is the text before it. "1.2" gives major
    // 1, then minor and release empty because takePart finds no further separator, and build 2.
    // "1.2.3.4.5" leaves "4.5" as build.
    const qsizetype first = fileVersion.indexOf(separator);
    FileVersionParts parts;
    parts.major = fileVersion.first(first).toString();
    QStringView rest = fileVersion.sliced(first + 1);
    parts.minor = takePart(rest, separator);
    parts.release = takePart(rest, separator);
    parts.build = rest.toString();
    return parts;
}

} // namespace about
