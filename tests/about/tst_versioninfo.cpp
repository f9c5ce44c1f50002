// TCEVersionInfo reading version blocks from files: the program's own file, small ELF files
// with a chosen block, and files without one.

#include "about/CEVersionInfo.h"
#include "about/ElfSection.h"
#include "about/Maker.h"
#include "about/VersionBlockFormat.h"
#include "tests/about/ElfFixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// Property names in the order of the expected values in entriesFillTheirProperties. The last four
// come from splitting FileVersion.
const char* const PropertyNames[] = {
    "CompanyName",     "FileDescription",  "FileVersion", "Internalname",   "LegalCopyright",
    "LegalTradeMarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments",
    "MajorVersion",    "MinorVersion",     "Release",     "Build",
};

QByteArray blockWith(std::span<const about::StringEntry> entries, bool withTranslation = true) {
    // The block has a single German table; without a translation, nothing selects it.
    const about::StringTable tables[] = {{u"040704E4", entries}};
    const about::Translation translations[] = {{0x0407, 0x04E4}};
    const auto bytes = about::buildVersionBlock(
        {.fixed = {},
         .stringTables = tables,
         .translations = withTranslation ? std::span<const about::Translation>(translations)
                                         : std::span<const about::Translation>()});
    // The bytes are copied, so the returned array does not depend on the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray blockWithFileVersion(const QString& fileVersion) {
    // The string is kept in a local so it outlives the entries array that refers to it.
    const std::u16string version = fileVersion.toStdU16String();
    const about::StringEntry entries[] = {{u"CompanyName", u"Wolkenweber GmbH"}, {u"FileVersion", version}};
    return blockWith(entries);
}

// Both overloads write fixed names in the shared directory, so each call replaces the previous
// file of that name.
QString writeFile(const QTemporaryDir& dir, const ElfFixture& elf) {
    const QString path = dir.filePath(QStringLiteral("program"));
    if (!elf.writeTo(path))
        qFatal("cannot write the test file");
    return path;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("file"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

using MakeFile = std::function<QString(const QTemporaryDir&)>;

// Starts from an ELF file that would give FileVersion 1.1.2.1. Only the applied damage can then
// explain a missing result.
MakeFile damagedElf(const std::function<void(ElfFixture&)>& damage) {
    return [damage](const QTemporaryDir& dir) {
        ElfFixture elf(blockWithFileVersion(QStringLiteral("1.1.2.1")));
        damage(elf);
        return writeFile(dir, elf);
    };
}

// Every property must read notAvailableText, including the four split parts.
void verifyAllNotAvailable(const about::TCEVersionInfo& info) {
    for (const char* name : PropertyNames)
        QCOMPARE(info.property(name).toString(), about::TCEVersionInfo::notAvailableText());
}

} // namespace

// Registers the type so QTest::addColumn<MakeFile> can use it as a column.
Q_DECLARE_METATYPE(MakeFile)

class TestVersionInfo : public QObject {
    Q_OBJECT

private slots:
    void readsProgramFile();
    void entriesFillTheirProperties();
    void splitsFileVersion_data();
    void splitsFileVersion();
    void noVersionInformation_data();
    void noVersionInformation();
    void getInfoOverwritesEveryProperty();
    void sectionContents_data();
    void sectionContents();

private:
    QTemporaryDir m_dir;
};

void TestVersionInfo::readsProgramFile() {
    QObject owner;
    // Constructed without a path, the object reads the running test executable, whose block must
    // carry the maker's name and version 1.1.2.1.
    auto* info = new about::TCEVersionInfo(&owner);
    QCOMPARE(info->parent(), &owner);
    QCOMPARE(info->CompanyName(), QString::fromUtf16(about::Maker::CompanyName));
    QCOMPARE(info->FileVersion(), QStringLiteral("1.1.2.1"));
    QCOMPARE(info->ProductVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(info->MajorVersion(), QStringLiteral("1"));
    QCOMPARE(info->MinorVersion(), QStringLiteral("1"));
    QCOMPARE(info->Release(), QStringLiteral("2"));
    QCOMPARE(info->Build(), QStringLiteral("1"));
    // Entries the block does not hold read as empty text.
    QCOMPARE(info->FileDescription(), QString());
    QCOMPARE(info->Comments(), QString());
}

void TestVersionInfo::entriesFillTheirProperties() {
    const about::StringEntry entries[] = {
        {u"Comments", u"Kommentar"},           {u"CompanyName", u"Firma"},
        {u"FileDescription", u"Beschreibung"}, {u"FileVersion", u"4.3.2.1"},
        {u"InternalName", u"intern"},          {u"LegalCopyright", u"Rechte"},
        {u"LegalTradeMarks", u"Marken"},       {u"OriginalFilename", u"Original.exe"},
        {u"ProductName", u"Produkt"},          {u"ProductVersion", u"9.0"},
    };
    about::TCEVersionInfo info;
    // The block lists its entries in a different order from the properties; each property is
    // matched by name.
    info.GetInfo(writeFile(m_dir, ElfFixture(blockWith(entries))));
    const QStringList expected = {
        "Firma",   "Beschreibung", "4.3.2.1",   "intern", "Rechte", "Marken", "Original.exe",
        "Produkt", "9.0",          "Kommentar", "4",      "3",      "2",      "1"};
    for (std::size_t i = 0; i < std::size(PropertyNames); ++i)
        QCOMPARE(info.property(PropertyNames[i]).toString(), expected[static_cast<qsizetype>(i)]);
}

void TestVersionInfo::splitsFileVersion_data() {
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QStringList>("parts");
    const QString na = about::TCEVersionInfo::notAvailableText();

    QTest::newRow("four parts") << "1.1.2.1" << QStringList{"1", "1", "2", "1"};
    QTest::newRow("commas") << "1,2,3,4" << QStringList{"1", "2", "3", "4"};
    // Blanks after a comma are kept in the parts.
    QTest::newRow("commas with blanks") << "1, 2, 3, 4" << QStringList{"1", " 2", " 3", " 4"};
    // With two parts, the first is the major version and the last is the build, leaving minor
    // version and release empty. Three parts fill the major version, minor version and build.
    QTest::newRow("two parts") << "1.2" << QStringList{"1", "", "", "2"};
    QTest::newRow("three parts") << "1.2.3" << QStringList{"1", "2", "", "3"};
    // Only three separators split; the last part keeps the rest, here "4.5".
    QTest::newRow("five parts") << "1.2.3.4.5" << QStringList{"1", "2", "3", "4.5"};
    // Once a full stop is present, commas do not split: "1.2,3" gives 1 and "2,3".
    QTest::newRow("full stops before commas") << "1.2,3" << QStringList{"1", "", "", "2,3"};
    QTest::newRow("separator only") << "." << QStringList{"", "", "", ""};
    // Without any separator, none of the four parts is available.
    QTest::newRow("no separator") << "7" << QStringList{na, na, na, na};
    QTest::newRow("empty") << "" << QStringList{na, na, na, na};
}

void TestVersionInfo::splitsFileVersion() {
    QFETCH(QString, fileVersion);
    QFETCH(QStringList, parts);
    about::TCEVersionInfo info;
    info.GetInfo(writeFile(m_dir, ElfFixture(blockWithFileVersion(fileVersion))));
    QCOMPARE(info.FileVersion(), fileVersion);
    QCOMPARE(info.CompanyName(), QStringLiteral("Wolkenweber GmbH"));
    QCOMPARE((QStringList{info.MajorVersion(), info.MinorVersion(), info.Release(), info.Build()}), parts);
}

void TestVersionInfo::noVersionInformation_data() {
    QTest::addColumn<MakeFile>("makeFile");

    QTest::newRow("system program") << MakeFile(
        [](const QTemporaryDir&) { return QStandardPaths::findExecutable(QStringLiteral("sh")); });
    QTest::newRow("missing file") << MakeFile([](const QTemporaryDir& dir) { return dir.filePath("fehlt"); });
    QTest::newRow("folder") << MakeFile([](const QTemporaryDir& dir) { return dir.path(); });
    QTest::newRow("empty name") << MakeFile([](const QTemporaryDir&) { return QString(); });
    QTest::newRow("empty file") << MakeFile(
        [](const QTemporaryDir& dir) { return writeFile(dir, QByteArray()); });
    QTest::newRow("text file") << MakeFile([](const QTemporaryDir& dir) {
        return writeFile(dir, QByteArray("Kein Programm, nur Text.\n").repeated(20));
    });
    QTest::newRow("other section") << MakeFile([](const QTemporaryDir& dir) {
        // A section whose name only starts with the expected name must not be read.
        return writeFile(dir, ElfFixture(blockWithFileVersion("1.1.2.1"), ".skyloom_version_old"));
    });
    QTest::newRow("section holds no block") << MakeFile([](const QTemporaryDir& dir) {
        return writeFile(dir, ElfFixture(QByteArray("VS_VERSION_INFO, aber nicht im Format")));
    });
    QTest::newRow("block without translation") << MakeFile([](const QTemporaryDir& dir) {
        const about::StringEntry entries[] = {{u"FileVersion", u"1.1.2.1"}};
        return writeFile(dir, ElfFixture(blockWith(entries, false)));
    });
    // Class value 1 marks a 32-bit file.
    QTest::newRow("32-bit file") << damagedElf([](ElfFixture& e) { e.set(ElfFixture::ClassAt, 1, 1); });
    // Data value 2 marks big endian.
    QTest::newRow("big endian") << damagedElf([](ElfFixture& e) { e.set(ElfFixture::DataAt, 1, 2); });
    // The header is cut before byte 40, so the section table offset is missing.
    QTest::newRow("cut file header") << damagedElf([](ElfFixture& e) { e.truncate(40); });
    // The last 10 bytes of the section header table are cut off.
    QTest::newRow("section table cut") << damagedElf([](ElfFixture& e) { e.truncate(e.size() - 10); });
    QTest::newRow("section table past the end")
        << damagedElf([](ElfFixture& e) { e.set(ElfFixture::SectionTableAt, 8, 0x7FFFFFFFFFFFFFF0); });
    // 32 is smaller than the 64 bytes a section header takes here.
    QTest::newRow("section header too small")
        << damagedElf([](ElfFixture& e) { e.set(ElfFixture::EntrySizeAt, 2, 32); });
    QTest::newRow("too many sections")
        << damagedElf([](ElfFixture& e) { e.set(ElfFixture::SectionCountAt, 2, 0xFF00); });
    // Index 3 equals the section count, one past the last section.
    QTest::newRow("name table index out of range")
        << damagedElf([](ElfFixture& e) { e.set(ElfFixture::NameIndexAt, 2, 3); });
    // The name offset lies far beyond the name table.
    QTest::newRow("name past the name table") << damagedElf(
        [](ElfFixture& e) { e.setSection(ElfFixture::NamedSection, ElfFixture::NameAt, 4, 0xFFFFFFF0); });
    QTest::newRow("name table past the end") << damagedElf([](ElfFixture& e) {
        e.setSection(ElfFixture::NameTableSection, ElfFixture::SizeAt, 8, 0xFFFFFFFFFFFFFF00);
    });
    QTest::newRow("section past the end") << damagedElf([](ElfFixture& e) {
        // The section starts exactly at the end of the file, so none of its bytes are present.
        e.setSection(ElfFixture::NamedSection, ElfFixture::OffsetAt, 8, static_cast<quint64>(e.size()));
    });
    QTest::newRow("section offset wraps around") << damagedElf([](ElfFixture& e) {
        // Offset plus size wraps past the top of the 64-bit range.
        e.setSection(ElfFixture::NamedSection, ElfFixture::OffsetAt, 8, 0xFFFFFFFFFFFFFFF0);
    });
    QTest::newRow("section without room in the file") << damagedElf([](ElfFixture& e) {
        // SHT_NOBITS marks a section that occupies no bytes in the file.
        e.setSection(ElfFixture::NamedSection, ElfFixture::TypeAt, 4, 8); // SHT_NOBITS
    });
    QTest::newRow("empty section") << damagedElf(
        [](ElfFixture& e) { e.setSection(ElfFixture::NamedSection, ElfFixture::SizeAt, 8, 0); });
}

void TestVersionInfo::noVersionInformation() {
    QFETCH(MakeFile, makeFile);
    about::TCEVersionInfo info;
    // Each row's file is created in the directory shared by the whole test case.
    info.GetInfo(makeFile(m_dir));
    verifyAllNotAvailable(info);
}

void TestVersionInfo::getInfoOverwritesEveryProperty() {
    about::TCEVersionInfo info;
    // Before any GetInfo call, the object holds the test executable's own block.
    QCOMPARE(info.FileVersion(), QStringLiteral("1.1.2.1"));

    const about::StringEntry entries[] = {{u"FileVersion", u"2.0.0.7"}};
    info.GetInfo(writeFile(m_dir, ElfFixture(blockWith(entries))));
    // Entries missing from the new block become empty rather than keeping the earlier values.
    QCOMPARE(info.CompanyName(), QString());
    QCOMPARE(info.ProductVersion(), QString());
    QCOMPARE(info.Build(), QStringLiteral("7"));

    // A failed read sets every property to notAvailableText.
    info.GetInfo(m_dir.filePath(QStringLiteral("fehlt")));
    verifyAllNotAvailable(info);

    // Reading the executable again restores its values, so nothing from earlier calls remains.
    info.GetInfo(QCoreApplication::applicationFilePath());
    QCOMPARE(info.FileVersion(), QStringLiteral("1.1.2.1"));
    QCOMPARE(info.CompanyName(), QString::fromUtf16(about::Maker::CompanyName));
}

void TestVersionInfo::sectionContents_data() {
    const QByteArray contents = "0123456789abcdef";
    QTest::addColumn<MakeFile>("makeFile");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QByteArray>("expected");

    // Builds an ELF whose named section holds the 16 bytes of contents, then applies the row's
    // change.
    const auto plain = [contents](const std::function<void(ElfFixture&)>& change) {
        return MakeFile([contents, change](const QTemporaryDir& dir) {
            ElfFixture elf(contents);
            change(elf);
            return writeFile(dir, elf);
        });
    };
    QTest::newRow("whole section") << plain([](ElfFixture&) {}) << qint64{1000} << contents;
    // maxBytes caps the read: 10 of the 16 bytes.
    QTest::newRow("at most maxBytes") << plain([](ElfFixture&) {}) << qint64{10} << contents.first(10);
    QTest::newRow("cut by the end of the file") << plain([](ElfFixture& e) {
        // The section now starts 4 bytes before the end of the file. Only those 4 bytes are read,
        // and they are the zero tail of the last section header.
        e.setSection(ElfFixture::NamedSection, ElfFixture::OffsetAt, 8, static_cast<quint64>(e.size() - 4));
    }) << qint64{1000} << QByteArray(4, '\0');
    // Files with very many sections keep the count and the name table index in section 0.
    QTest::newRow("extended numbering") << plain([](ElfFixture& e) {
        // A count of 0 and an index of 0xFFFF point the reader to section 0. There, the size field
        // gives 3 sections and the link field gives name table index 2.
        e.set(ElfFixture::SectionCountAt, 2, 0);
        e.set(ElfFixture::NameIndexAt, 2, 0xFFFF);
        e.setSection(0, ElfFixture::SizeAt, 8, 3);
        e.setSection(0, ElfFixture::LinkAt, 4, ElfFixture::NameTableSection);
    }) << qint64{1000} << contents;
}

void TestVersionInfo::sectionContents() {
    QFETCH(MakeFile, makeFile);
    QFETCH(qint64, maxBytes);
    QFETCH(QByteArray, expected);
    // Reads the section named ".skyloom_version" from the row's file, at most maxBytes of it.
    const auto section = about::readElfSection(makeFile(m_dir), ".skyloom_version", maxBytes);
    QVERIFY(section);
    QCOMPARE(*section, expected);
}

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
