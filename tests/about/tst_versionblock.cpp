// Version blocks parsed from bytes: path lookup, choice of the string table, and blocks that
// are cut or damaged.

#include "about/VersionBlock.h"
#include "about/VersionBlockFormat.h"
#include "about/VersionTexts.h"

#include <QtTest>

#include <functional>
#include <vector>

namespace {

// The table the default translation selects. Its FileVersion differs from the English one, so each
// result shows which table was read.
const about::StringEntry GermanEntries[] = {
    {u"CompanyName", u"Wolkenweber GmbH"},
    {u"FileVersion", u"1.1.2.1"},
    {u"ProductVersion", u"1.0.0.0"},
    {u"Comments", u"Grüße aus Köln"},
};
const about::StringEntry EnglishEntries[] = {
    {u"CompanyName", u"Cloud Weavers"},
    {u"FileVersion", u"9.8.7.6"},
};
// Table names are the language and code page in hex: 0x0407 and 0x04E4 give "040704E4".
const about::StringTable Tables[] = {{u"040904B0", EnglishEntries}, {u"040704E4", GermanEntries}};
const about::Translation German[] = {{0x0407, 0x04E4}};

std::vector<std::uint8_t> buildBlock(std::span<const about::Translation> translations = German) {
    return about::buildVersionBlock({.fixed = {.fileVersionMS = 0x00010001, .fileVersionLS = 0x00020001},
                                     .stringTables = Tables,
                                     .translations = translations});
}

// Views the vector without copying, so the vector must outlive the view.
QByteArrayView view(const std::vector<std::uint8_t>& bytes) {
    return QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Offset of the first node at or after from whose key is the given text.
std::size_t nodeOffset(const std::vector<std::uint8_t>& bytes, std::u16string_view key,
                       std::size_t from = 0) {
    // The key is encoded as UTF-16 little endian, the way keys appear in the block.
    std::vector<std::uint8_t> pattern;
    for (const char16_t c : key) {
        pattern.push_back(static_cast<std::uint8_t>(c & 0xFF));
        pattern.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    // The terminator keeps "FileVersion" from matching inside a longer key such as "FileVersionX".
    pattern.push_back(0);
    pattern.push_back(0);
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                pattern.begin(), pattern.end());
    // The fixture lacking an expected key means the test itself is broken, so the run stops.
    if (at == bytes.end())
        qFatal("no node with that key in the fixture");
    // The node's fixed header comes right before its key, so the node starts NodeHeaderSize bytes
    // earlier.
    return static_cast<std::size_t>(at - bytes.begin()) - about::NodeHeaderSize;
}

// A node of the German string table, the one the translation selects.
std::size_t germanNode(const std::vector<std::uint8_t>& bytes, std::u16string_view key) {
    // Searching from the German table's node skips a key with the same name in a table written
    // before it.
    return nodeOffset(bytes, key, nodeOffset(bytes, u"040704E4"));
}

// Writes a 16-bit value in little-endian order.
void setU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

QString fileVersionOf(QByteArrayView block) {
    const auto texts = about::readVersionTexts(block);
    return texts ? texts->text(about::VersionEntry::FileVersion) : QStringLiteral("<none>");
}

using Damage = std::function<void(std::vector<std::uint8_t>&)>;

} // namespace

// Registers the type so QTest::addColumn<Damage> can use it as a column.
Q_DECLARE_METATYPE(Damage)

class TestVersionBlock : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void rootValueIsNumericPart();
    void tableFollowsFirstTranslation_data();
    void tableFollowsFirstTranslation();
    void damagedBlock_data();
    void damagedBlock();
    void cutBlockNeverInventsText();
    void overwrittenBytesStayInBounds();
};

void TestVersionBlock::lookup_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // null: nothing found

    // The path "\StringFileInfo\040704e4\FileVersion" is matched with the table name in lower
    // case, while the block stores it upper case.
    QTest::newRow("full path") << "\\StringFileInfo\\040704e4\\FileVersion"
                               << "1.1.2.1";
    QTest::newRow("upper-case table name") << "\\StringFileInfo\\040704E4\\FileVersion"
                                           << "1.1.2.1";
    QTest::newRow("names ignore case") << "\\stringfileinfo\\040704E4\\FILEVERSION"
                                       << "1.1.2.1";
    // Runs of backslashes act as one separator, and empty segments are ignored.
    QTest::newRow("runs of backslashes") << "\\\\StringFileInfo\\\\\\040704e4\\\\FileVersion"
                                         << "1.1.2.1";
    QTest::newRow("no leading backslash") << "StringFileInfo\\040704e4\\FileVersion"
                                          << "1.1.2.1";
    QTest::newRow("trailing backslash") << "\\StringFileInfo\\040704e4\\FileVersion\\"
                                        << "1.1.2.1";
    QTest::newRow("other table") << "\\StringFileInfo\\040904b0\\FileVersion"
                                 << "9.8.7.6";
    QTest::newRow("text beyond Latin-1") << "\\StringFileInfo\\040704e4\\Comments"
                                         << "Grüße aus Köln";
    QTest::newRow("entry not in table") << "\\StringFileInfo\\040704e4\\LegalCopyright" << QString();
    QTest::newRow("name is only a prefix") << "\\StringFileInfo\\040704e4\\FileVers" << QString();
    QTest::newRow("name is longer") << "\\StringFileInfo\\040704e4\\FileVersionX" << QString();
    // "0407" must not match the table "040704E4" by prefix.
    QTest::newRow("half a table name") << "\\StringFileInfo\\0407\\FileVersion" << QString();
    // Translation is a leaf, so a further path segment below it finds nothing.
    QTest::newRow("below a leaf") << "\\VarFileInfo\\Translation\\More" << QString();
}

void TestVersionBlock::lookup() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const auto bytes = buildBlock();
    const about::VersionBlock block(view(bytes));
    QVERIFY(block.isValid());
    const auto text = block.text(path);
    QCOMPARE(text.has_value(), !expected.isNull());
    if (text)
        QCOMPARE(*text, expected);
}

void TestVersionBlock::rootValueIsNumericPart() {
    const auto bytes = buildBlock();
    // The path "\" names the root node, whose value is the fixed binary part.
    const auto fixed = about::VersionBlock(view(bytes)).value(u"\\");
    QVERIFY(fixed);
    QCOMPARE(fixed->size(), qsizetype{about::FixedInfoSize});
    // The fixed part starts with the signature 0xFEEF04BD in little-endian order.
    QCOMPARE(fixed->first(4), QByteArrayView("\xBD\x04\xEF\xFE", 4));
    // Bytes 8 to 15 hold fileVersionMS and then fileVersionLS, each little endian: 0x00010001
    // becomes 01 00 01 00.
    QCOMPARE(fixed->sliced(8, 8), QByteArrayView("\x01\x00\x01\x00\x01\x00\x02\x00", 8));
}

void TestVersionBlock::tableFollowsFirstTranslation_data() {
    QTest::addColumn<QList<quint32>>("translations"); // language << 16 | code page
    QTest::addColumn<QString>("fileVersion");

    // Each entry packs two fields: 0x040704E4 is language 0x0407 with code page 0x04E4.
    QTest::newRow("German") << QList<quint32>{0x040704E4} << "1.1.2.1";
    QTest::newRow("English") << QList<quint32>{0x040904B0} << "9.8.7.6";
    // Only the first translation decides the table.
    QTest::newRow("first of two") << QList<quint32>{0x040904B0, 0x040704E4} << "9.8.7.6";
    // The named table is absent, so texts exist but FileVersion reads empty.
    QTest::newRow("table missing") << QList<quint32>{0x040C04E4} << "";
    QTest::newRow("no translation") << QList<quint32>{} << "<none>";
}

void TestVersionBlock::tableFollowsFirstTranslation() {
    QFETCH(QList<quint32>, translations);
    QFETCH(QString, fileVersion);
    std::vector<about::Translation> entries;
    for (const quint32 t : translations)
        entries.push_back({static_cast<std::uint16_t>(t >> 16), static_cast<std::uint16_t>(t & 0xFFFF)});
    const auto bytes = buildBlock(entries);
    QCOMPARE(fileVersionOf(view(bytes)), fileVersion);
}

void TestVersionBlock::damagedBlock_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("fileVersion"); // "<none>": no texts at all

    QTest::newRow("intact") << Damage([](auto&) {}) << "1.1.2.1";
    // The first row shows the untouched block reads normally; the rest break one field each.
    QTest::newRow("empty") << Damage([](auto& b) { b.clear(); }) << "<none>";
    QTest::newRow("not a version block")
        << Damage([](auto& b) { b[about::NodeHeaderSize] = 'W'; }) << "<none>";
    // A root length of 4 is smaller than the node header itself.
    QTest::newRow("root shorter than its header") << Damage([](auto& b) { setU16(b, 0, 4); }) << "<none>";
    // A root length beyond the available bytes is expected to be bounded by them, so reading still
    // succeeds.
    QTest::newRow("root longer than the bytes") << Damage([](auto& b) { setU16(b, 0, 0xFFFF); }) << "1.1.2.1";
    // Offset 2 is the root's value length, and a value longer than the root makes the whole block
    // unreadable.
    QTest::newRow("root value longer than the root")
        << Damage([](auto& b) { setU16(b, 2, 0xFFFF); }) << "<none>";
    QTest::newRow("node of length zero")
        << Damage([](auto& b) { setU16(b, nodeOffset(b, u"StringFileInfo"), 0); }) << "<none>";
    // A child claiming more than its parent is expected to be limited to the parent's bytes.
    QTest::newRow("table longer than its parent")
        << Damage([](auto& b) { setU16(b, nodeOffset(b, u"040704E4"), 0xFFFF); }) << "1.1.2.1";
    QTest::newRow("text value longer than its node")
        << Damage([](auto& b) { setU16(b, germanNode(b, u"FileVersion") + 2, 0xFFFF); }) << "1.1.2.1";
    QTest::newRow("text without terminator, value longer than its node") << Damage([](auto& b) {
        const std::size_t at = germanNode(b, u"FileVersion");
        const std::size_t end = at + (b[at] | (b[at + 1] << 8));
        setU16(b, at + 2, 0xFFFF);
        setU16(b, end - 2, u'X');
    }) << "1.1.2.1X";
    // Fills CompanyName's key and value with 'Y' bytes up to the node's end, so the key has no
    // terminator. Texts are still produced, but FileVersion reads empty.
    QTest::newRow("key without terminator") << Damage([](auto& b) {
        const std::size_t at = germanNode(b, u"CompanyName");
        const std::size_t end = at + (b[at] | (b[at + 1] << 8));
        for (std::size_t i = at + about::NodeHeaderSize; i < end; ++i)
            b[i] = 'Y';
    }) << "";
    // A value length of 2 is shorter than one four-byte language and code-page pair, so no table
    // can be chosen.
    QTest::newRow("translation too short")
        << Damage([](auto& b) { setU16(b, nodeOffset(b, u"Translation") + 2, 2); }) << "<none>";
}

void TestVersionBlock::damagedBlock() {
    QFETCH(Damage, damage);
    QFETCH(QString, fileVersion);
    auto bytes = buildBlock();
    damage(bytes);
    QCOMPARE(fileVersionOf(view(bytes)), fileVersion);
}

// Each cut copy lives in its own allocation of exactly its size, so a read past its end is
// caught by the address sanitizer.
void TestVersionBlock::cutBlockNeverInventsText() {
    // Every prefix of the block is read. A cut may shorten or drop a text, but must never yield
    // characters the complete block does not have at that position.
    const auto full = buildBlock();
    const auto complete = about::readVersionTexts(view(full));
    QVERIFY(complete);
    for (std::size_t size = 0; size < full.size(); ++size) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        const auto texts = about::readVersionTexts(view(cut));
        if (!texts)
            continue;
        for (std::size_t i = 0; i < about::VersionEntryCount; ++i) {
            const auto entry = static_cast<about::VersionEntry>(i);
            QVERIFY2(complete->text(entry).startsWith(texts->text(entry)),
                     qPrintable(QStringLiteral("cut at %1: %2").arg(size).arg(texts->text(entry))));
        }
    }
}

// Each byte in turn is set to four values. Every text must stay shorter than half the block, since
// n UTF-16 units need 2n bytes inside it.
void TestVersionBlock::overwrittenBytesStayInBounds() {
    const auto full = buildBlock();
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> bytes = full;
            bytes[at] = value;
            const auto texts = about::readVersionTexts(view(bytes));
            if (!texts)
                continue;
            for (std::size_t i = 0; i < about::VersionEntryCount; ++i)
                QVERIFY(texts->text(static_cast<about::VersionEntry>(i)).size() * 2 <
                        qsizetype(bytes.size()));
        }
    }
}

// No GUI is needed, so no widget application is created.
QTEST_GUILESS_MAIN(TestVersionBlock)
#include "tst_versionblock.moc"
