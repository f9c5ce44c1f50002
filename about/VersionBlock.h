#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace about {

// Read-only view of a version block in the VS_VERSIONINFO layout (see VersionBlockFormat.h).
// Lookups work like VerQueryValue: a path such as "\\StringFileInfo\\040704e4\\FileVersion",
// where a run of backslashes is one separator and names match without regard to letter case.
// Every length and offset is checked against the bytes at hand; a damaged block gives no
// value rather than a read outside them.
class VersionBlock {
public:
    // Does not copy: the bytes must outlive the VersionBlock.
    explicit VersionBlock(QByteArrayView bytes);

    // True when the bytes start with a VS_VERSION_INFO node.
    bool isValid() const;

    // The value of the node at path; "\\" is the root's value, the numeric part.
    std::optional<QByteArrayView> value(QStringView path) const;

    // The zero-terminated text of the node at path.
    std::optional<QString> text(QStringView path) const;

private:
    struct Node {
        qsizetype end = 0; // clipped to the enclosing node
        QString key;
        QByteArrayView value;
        qsizetype childrenStart = 0;
    };

    std::optional<Node> root() const;
    std::optional<Node> readNode(qsizetype start, qsizetype limit) const;
    std::optional<Node> findChild(const Node& parent, QStringView key) const;
    std::optional<Node> find(QStringView path) const;

    QByteArrayView m_bytes;
};

} // namespace about
