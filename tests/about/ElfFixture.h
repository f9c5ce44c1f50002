/*
 * Builds an in-memory ELF image for the tests. The constructor appends each part in turn and
 * records where it placed it, then fills every offset, size and name index from those positions,
 * so the image is consistent until a test damages it. set writes a little-endian integer of a
 * given width at any offset. setSection reaches a field of one of the three 64-byte section
 * headers through the table offset recorded at construction. writeTo stores the bytes in a file.
 */
#pragma once

// A minimal ELF file (64-bit, little endian): the file header, the contents of one named
// section, the section name table and three section headers (empty, the named section, the
// name table). Fields can be overwritten to damage the file.

#include <QByteArray>
#include <QFile>
#include <QString>

class ElfFixture {
public:
    // File header fields
    static constexpr qsizetype ClassAt = 4;
    static constexpr qsizetype DataAt = 5;
    // These are e_shoff (8 bytes), e_shentsize, e_shnum and e_shstrndx (2 bytes each), at their
    // ELF64 file header offsets.
    static constexpr qsizetype SectionTableAt = 40;
    static constexpr qsizetype EntrySizeAt = 58;
    static constexpr qsizetype SectionCountAt = 60;
    static constexpr qsizetype NameIndexAt = 62;
    // Section header fields, relative to the header
    static constexpr qsizetype NameAt = 0;
    static constexpr qsizetype TypeAt = 4;
    // These are sh_type, sh_offset, sh_size and sh_link at their ELF64 section header offsets.
    static constexpr qsizetype OffsetAt = 24;
    static constexpr qsizetype SizeAt = 32;
    static constexpr qsizetype LinkAt = 40;

    // Indices into the section header table; entry 0 stays all zero as the ELF null section.
    static constexpr int NamedSection = 1;
    static constexpr int NameTableSection = 2;

    explicit ElfFixture(QByteArrayView contents, QByteArrayView name = ".skyloom_version") {
        m_bytes = QByteArray(64, '\0');
        m_bytes.replace(0, 4,
                        "\x7F"
                        "ELF");
        m_bytes[ClassAt] = 2;
        m_bytes[DataAt] = 1;
        m_bytes[6] = 1; // EI_VERSION
        set(16, 2, 2);  // ET_EXEC
        set(18, 2, 62); // x86-64
        set(20, 4, 1);
        set(52, 2, 64); // e_ehsize

        const qsizetype contentsAt = m_bytes.size();
        m_bytes.append(contents.data(), contents.size());
        const qsizetype namesAt = m_bytes.size();
        // The layout is an empty name at offset 0, the section name at 1, and ".shstrtab" at
        // name.size() + 2. For ".skyloom_version" (16 characters) that puts ".shstrtab" at 18,
        // which is what the two NameAt fields below record.
        const QByteArray names = QByteArray(1, '\0') + name.toByteArray() + '\0' + ".shstrtab" + '\0';
        m_bytes.append(names);
        // Zero padding makes the section header table start on an 8-byte boundary.
        while (m_bytes.size() % 8 != 0)
            m_bytes.append('\0');

        m_tableAt = m_bytes.size();
        m_bytes.append(QByteArray(3 * 64, '\0'));
        set(SectionTableAt, 8, static_cast<quint64>(m_tableAt));
        set(EntrySizeAt, 2, 64);
        set(SectionCountAt, 2, 3);
        set(NameIndexAt, 2, NameTableSection);

        setSection(NamedSection, NameAt, 4, 1);
        setSection(NamedSection, TypeAt, 4, 1); // SHT_PROGBITS
        setSection(NamedSection, OffsetAt, 8, static_cast<quint64>(contentsAt));
        setSection(NamedSection, SizeAt, 8, static_cast<quint64>(contents.size()));
        setSection(NameTableSection, NameAt, 4, static_cast<quint64>(name.size() + 2));
        setSection(NameTableSection, TypeAt, 4, 3); // SHT_STRTAB
        setSection(NameTableSection, OffsetAt, 8, static_cast<quint64>(namesAt));
        setSection(NameTableSection, SizeAt, 8, static_cast<quint64>(names.size()));
    }

    void set(qsizetype at, int size, quint64 value) {
        // Writes the least significant byte first. at + size must stay within the current bytes.
        for (int i = 0; i < size; ++i)
            m_bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    void setSection(int index, qsizetype field, int size, quint64 value) {
        set(m_tableAt + index * 64 + field, size, value);
    }

    // m_tableAt is kept, so after truncating, setSection offsets can point past the end.
    void truncate(qsizetype size) { m_bytes.truncate(size); }
    qsizetype size() const { return m_bytes.size(); }
    qsizetype sectionTableOffset() const { return m_tableAt; }

    bool writeTo(const QString& path) const {
        QFile file(path);
        // Returns true only when the file opened and every byte was written.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_bytes) == m_bytes.size();
    }

private:
    QByteArray m_bytes;
    qsizetype m_tableAt = 0;
};
