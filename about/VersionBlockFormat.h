#pragma once

// The version block in the Windows VS_VERSIONINFO layout, and a builder for it that runs at
// compile time (for the block placed in the program file) as well as at run time (for tests).
//
// Every node is: WORD wLength, WORD wValueLength, WORD wType, a zero-terminated UTF-16 key,
// padding to 32 bits, the value, padding to 32 bits, the child nodes. wValueLength counts
// 16-bit characters for text nodes (wType 1) and bytes for binary ones (wType 0). All numbers
// are little endian; alignment is relative to the start of the block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace about {

// The ELF section of the program file that holds the block.
inline constexpr char VersionSectionName[] = ".skyloom_version";

// wLength is 16 bits wide, so no block is longer.
inline constexpr std::size_t MaxBlockSize = 0xFFFF;

inline constexpr std::uint16_t BinaryNode = 0;
inline constexpr std::uint16_t TextNode = 1;
inline constexpr std::size_t NodeHeaderSize = 6;

inline constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t FixedInfoStructVersion = 0x00010000;
inline constexpr std::size_t FixedInfoSize = 52;
inline constexpr std::uint32_t OsWindows32 = 0x00000004;         // VOS__WINDOWS32
inline constexpr std::uint32_t FileTypeApplication = 0x00000001; // VFT_APP

// The numeric part (VS_FIXEDFILEINFO without its signature and structure version).
struct FixedFileInfo {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0x3F;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = OsWindows32;
    std::uint32_t fileType = FileTypeApplication;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

struct StringEntry {
    std::u16string_view key;
    std::u16string_view value;
};

struct StringTable {
    std::u16string_view name; // language and code page as eight hex digits, e.g. u"040704E4"
    std::span<const StringEntry> entries;
};

struct Translation {
    std::uint16_t language;
    std::uint16_t codePage;
};

struct Content {
    FixedFileInfo fixed;
    std::span<const StringTable> stringTables; // no StringFileInfo node when empty
    std::span<const Translation> translations; // no VarFileInfo node when empty
};

// "1.1.2.1" -> {1, 1, 2, 1}; anything but four decimal parts of 16 bits is an error.
constexpr std::array<std::uint16_t, 4> parseVersion(std::u16string_view text) {
    std::array<std::uint16_t, 4> parts{};
    std::size_t part = 0;
    std::uint32_t number = 0;
    bool digits = false;
    for (const char16_t c : text) {
        if (c == u'.') {
            if (!digits || part == 3)
                throw std::invalid_argument("version needs four numeric parts");
            parts[part++] = static_cast<std::uint16_t>(number);
            number = 0;
            digits = false;
        } else if (c >= u'0' && c <= u'9') {
            number = number * 10 + static_cast<std::uint32_t>(c - u'0');
            if (number > 0xFFFF)
                throw std::invalid_argument("version part exceeds 16 bits");
            digits = true;
        } else {
            throw std::invalid_argument("version contains a character other than digits and dots");
        }
    }
    if (!digits || part != 3)
        throw std::invalid_argument("version needs four numeric parts");
    parts[3] = static_cast<std::uint16_t>(number);
    return parts;
}

constexpr std::uint32_t versionHigh(const std::array<std::uint16_t, 4>& v) {
    return (std::uint32_t{v[0]} << 16) | v[1];
}

constexpr std::uint32_t versionLow(const std::array<std::uint16_t, 4>& v) {
    return (std::uint32_t{v[2]} << 16) | v[3];
}

namespace detail {

class Writer {
public:
    constexpr void u16(std::uint16_t v) {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    constexpr void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    constexpr void text(std::u16string_view s) {
        for (const char16_t c : s)
            u16(static_cast<std::uint16_t>(c));
        u16(0);
    }
    constexpr void align() {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    constexpr std::size_t beginNode(std::u16string_view key, std::size_t valueLength, std::uint16_t type) {
        if (valueLength > 0xFFFF)
            throw std::length_error("version block value too long");
        align();
        const std::size_t start = m_bytes.size();
        u16(0); // wLength, patched by endNode
        u16(static_cast<std::uint16_t>(valueLength));
        u16(type);
        text(key);
        align();
        return start;
    }
    constexpr void endNode(std::size_t start) {
        const std::size_t length = m_bytes.size() - start;
        if (length > MaxBlockSize)
            throw std::length_error("version block too long");
        m_bytes[start] = static_cast<std::uint8_t>(length & 0xFF);
        m_bytes[start + 1] = static_cast<std::uint8_t>(length >> 8);
    }
    constexpr std::vector<std::uint8_t> take() {
        align();
        return std::move(m_bytes);
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace detail

constexpr std::vector<std::uint8_t> buildVersionBlock(const Content& content) {
    detail::Writer w;
    const std::size_t root = w.beginNode(u"VS_VERSION_INFO", FixedInfoSize, BinaryNode);
    const FixedFileInfo& f = content.fixed;
    for (const std::uint32_t v :
         {FixedInfoSignature, FixedInfoStructVersion, f.fileVersionMS, f.fileVersionLS, f.productVersionMS,
          f.productVersionLS, f.fileFlagsMask, f.fileFlags, f.fileOS, f.fileType, f.fileSubtype, f.fileDateMS,
          f.fileDateLS})
        w.u32(v);

    if (!content.stringTables.empty()) {
        const std::size_t info = w.beginNode(u"StringFileInfo", 0, TextNode);
        for (const StringTable& table : content.stringTables) {
            const std::size_t tableStart = w.beginNode(table.name, 0, TextNode);
            for (const StringEntry& entry : table.entries) {
                const std::size_t entryStart = w.beginNode(entry.key, entry.value.size() + 1, TextNode);
                w.text(entry.value);
                w.endNode(entryStart);
            }
            w.endNode(tableStart);
        }
        w.endNode(info);
    }

    if (!content.translations.empty()) {
        const std::size_t info = w.beginNode(u"VarFileInfo", 0, TextNode);
        const std::size_t var = w.beginNode(u"Translation", 4 * content.translations.size(), BinaryNode);
        for (const Translation& t : content.translations) {
            w.u16(t.language);
            w.u16(t.codePage);
        }
        w.endNode(var);
        w.endNode(info);
    }

    w.endNode(root);
    return w.take();
}

} // namespace about
