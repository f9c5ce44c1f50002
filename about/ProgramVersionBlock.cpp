// The program file's own version block, built at compile time and placed in its own ELF
// section, where TCEVersionInfo finds it by reading the file.

#include "about/Maker.h"
#include "about/VersionBlockFormat.h"

#include <algorithm>

#ifndef SKYLOOM_FILE_VERSION
#error "SKYLOOM_FILE_VERSION must be defined by the build"
#endif
#ifndef SKYLOOM_PRODUCT_VERSION
#error "SKYLOOM_PRODUCT_VERSION must be defined by the build"
#endif

namespace about {

namespace {

constexpr std::u16string_view FileVersion = u"" SKYLOOM_FILE_VERSION;
constexpr std::u16string_view ProductVersion = u"" SKYLOOM_PRODUCT_VERSION;

constexpr StringEntry GermanStrings[] = {
    {u"CompanyName", Maker::CompanyName},
    {u"FileVersion", FileVersion},
    {u"ProductVersion", ProductVersion},
};

constexpr StringTable StringTables[] = {{u"040704E4", GermanStrings}};
constexpr Translation Translations[] = {{0x0407, 0x04E4}};

constexpr Content ProgramContent{
    .fixed =
        {
            .fileVersionMS = versionHigh(parseVersion(FileVersion)),
            .fileVersionLS = versionLow(parseVersion(FileVersion)),
            .productVersionMS = versionHigh(parseVersion(ProductVersion)),
            .productVersionLS = versionLow(parseVersion(ProductVersion)),
        },
    .stringTables = StringTables,
    .translations = Translations,
};

constexpr std::size_t BlockSize = buildVersionBlock(ProgramContent).size();

constexpr std::array<std::uint8_t, BlockSize> blockBytes() {
    std::array<std::uint8_t, BlockSize> bytes{};
    const std::vector<std::uint8_t> built = buildVersionBlock(ProgramContent);
    std::copy(built.begin(), built.end(), bytes.begin());
    return bytes;
}

// "used" and "retain" keep the section even when nothing refers to it and the linker
// collects unused sections.
[[gnu::used, gnu::retain, gnu::section(".skyloom_version")]] constexpr std::array<std::uint8_t, BlockSize>
    ProgramVersionBlock = blockBytes();

static_assert(std::string_view(VersionSectionName) == ".skyloom_version",
              "the section attribute above must name the section the reader looks for");

} // namespace

} // namespace about
