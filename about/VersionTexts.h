#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace about {

// The ten standard string entries of a version block, in the order they are read.
enum class VersionEntry {
    CompanyName,
    FileDescription,
    FileVersion,
    InternalName,
    LegalCopyright,
    LegalTradeMarks,
    OriginalFilename,
    ProductName,
    ProductVersion,
    Comments,
};

inline constexpr std::size_t VersionEntryCount = 10;

// The entry's key in the string table, e.g. "InternalName".
QStringView versionEntryKey(VersionEntry entry);

class VersionTexts {
public:
    QString text(VersionEntry entry) const { return m_texts[static_cast<std::size_t>(entry)]; }
    void setText(VersionEntry entry, const QString& text) { m_texts[static_cast<std::size_t>(entry)] = text; }

private:
    std::array<QString, VersionEntryCount> m_texts;
};

// Reads the ten entries from the string table named by the first entry of the block's
// translation table. No result when the bytes hold no version block or the block has no
// translation; an entry missing from the table reads as empty text.
std::optional<VersionTexts> readVersionTexts(QByteArrayView block);

// FileVersion in its four parts, split at "." or else at ",".
struct FileVersionParts {
    QString major;
    QString minor;
    QString release;
    QString build;
};

// No result when the text is empty or holds neither separator.
std::optional<FileVersionParts> splitFileVersion(QStringView fileVersion);

} // namespace about
