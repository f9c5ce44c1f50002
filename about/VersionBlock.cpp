/*
 * Walks a VS_VERSIONINFO byte block node by node to answer path lookups. find starts from root,
 * which must be keyed VS_VERSION_INFO. For each name in the path it calls findChild, which reads
 * siblings with readNode from the parent's childrenStart until one of them matches. readNode clips
 * each node's end, value and child start to the enclosing limit, so every step stays inside the
 * bytes it was given. Nothing is cached, and each lookup reads again from the start of the block.
 */
#include "about/VersionBlock.h"

#include "about/VersionBlockFormat.h"

#include <algorithm>

namespace about {

namespace {

// Rounds up to a multiple of 4: 5, 6, 7 and 8 all give 8.
qsizetype alignUp(qsizetype offset) {
    return (offset + 3) & ~qsizetype{3};
}

// Bytes are read one by one: node offsets in a damaged block need not be aligned.
quint16 readU16(QByteArrayView bytes, qsizetype at) {
    return static_cast<quint16>(static_cast<quint8>(bytes[at]) | (static_cast<quint8>(bytes[at + 1]) << 8));
}

// UTF-16 little endian up to the first zero character or the end of the bytes.
QString readText(QByteArrayView bytes) {
    QString text;
    // An odd trailing byte is ignored.
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
        const quint16 c = readU16(bytes, at);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

} // namespace

VersionBlock::VersionBlock(QByteArrayView bytes) : m_bytes(bytes) {}

bool VersionBlock::isValid() const {
    return root().has_value();
}

std::optional<QByteArrayView> VersionBlock::value(QStringView path) const {
    const auto node = find(path);
    if (!node)
        return std::nullopt;
    return node->value;
}

std::optional<QString> VersionBlock::text(QStringView path) const {
    const auto bytes = value(path);
    if (!bytes)
        return std::nullopt;
    return readText(*bytes);
}

std::optional<VersionBlock::Node> VersionBlock::readNode(qsizetype start, qsizetype limit) const {
    // At least the 6-byte node header must fit between start and limit.
    if (start < 0 || limit > m_bytes.size() || start + qsizetype{NodeHeaderSize} > limit)
        return std::nullopt;
    const qsizetype length = readU16(m_bytes, start);
    const qsizetype valueLength = readU16(m_bytes, start + 2);
    const quint16 type = readU16(m_bytes, start + 4);
    // A node shorter than its header would never let a walk over its siblings advance.
    if (length < qsizetype{NodeHeaderSize})
        return std::nullopt;

    Node node;
    // A wLength that runs past limit is cut back to limit, so the node cannot reach a sibling or
    // bytes outside its parent.
    node.end = std::min(start + length, limit);

    qsizetype at = start + qsizetype{NodeHeaderSize};
    bool terminated = false;
    for (; at + 1 < node.end; at += 2) {
        const quint16 c = readU16(m_bytes, at);
        if (c == 0) {
            terminated = true;
            at += 2;
            break;
        }
        node.key.append(QChar(c));
    }
    // A key with no zero character before the node's end makes the whole node unreadable.
    if (!terminated)
        return std::nullopt;

    const qsizetype valueStart = std::min(alignUp(at), node.end);
    // For example, a text value of 6 characters including its zero spans 12 bytes, while a binary
    // value of length 52 spans 52 bytes.
    const qsizetype valueBytes = type == TextNode ? valueLength * 2 : valueLength;
    const qsizetype valueEnd = std::min(valueStart + valueBytes, node.end);
    node.value = m_bytes.sliced(valueStart, valueEnd - valueStart);
    // Children start after the value's full declared size plus padding, even when the value itself
    // was clipped.
    node.childrenStart = std::min(alignUp(valueStart + valueBytes), node.end);
    return node;
}

std::optional<VersionBlock::Node> VersionBlock::findChild(const Node& parent, QStringView key) const {
    qsizetype at = parent.childrenStart;
    while (at < parent.end) {
        const auto child = readNode(at, parent.end);
        if (!child)
            return std::nullopt;
        // Keys compare without regard to letter case, the same way path names do.
        if (QStringView(child->key).compare(key, Qt::CaseInsensitive) == 0)
            return child;
        // Siblings are 32-bit aligned, so the next one starts at this node's padded end.
        at = alignUp(child->end);
    }
    return std::nullopt;
}

std::optional<VersionBlock::Node> VersionBlock::root() const {
    auto node = readNode(0, m_bytes.size());
    if (!node || node->key != u"VS_VERSION_INFO")
        return std::nullopt;
    return node;
}

std::optional<VersionBlock::Node> VersionBlock::find(QStringView path) const {
    auto node = root();
    if (!node)
        return std::nullopt;
    // Empty names are skipped, so a path made only of backslashes, or an empty path, yields the
    // root.
    for (const QStringView name : path.tokenize(u'\\', Qt::SkipEmptyParts)) {
        node = findChild(*node, name);
        if (!node)
            return std::nullopt;
    }
    return node;
}

} // namespace about
