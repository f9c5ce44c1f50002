/*
 * Builds a flat list of element nodes in document order, with the root at index 0. Each node links
 * to its first and last child and its next sibling by index. fromXml fills the list in one stream
 * pass and gives up on anything the DOM reads differently; fromDom copies a DOM that is already
 * parsed. An AnswerElement is just the tree's address plus an index, so it stays valid only while
 * that tree object lives and is not moved.
 */
#include "weather/AnswerTree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamReader>

namespace weather {

QString AnswerElement::tagName() const {
    return isNull() ? QString() : m_tree->m_nodes.at(m_node).name;
}

AnswerElement AnswerElement::firstChildElement(QAnyStringView name) const {
    if (isNull()) {
        return {};
    }
    const auto& nodes = m_tree->m_nodes;
    // A linear walk of the sibling chain comparing qualified names, so a prefixed tag matches only
    // with its prefix.
    for (qsizetype child = nodes.at(m_node).firstChild; child >= 0; child = nodes.at(child).nextSibling) {
        if (QAnyStringView(nodes.at(child).name) == name) {
            return at(child);
        }
    }
    return {};
}

AnswerElement AnswerElement::firstChildElement() const {
    // at() turns the index -1 of a missing child or sibling into a null handle.
    return isNull() ? AnswerElement() : at(m_tree->m_nodes.at(m_node).firstChild);
}

AnswerElement AnswerElement::nextSiblingElement() const {
    return isNull() ? AnswerElement() : at(m_tree->m_nodes.at(m_node).nextSibling);
}

QString AnswerElement::attribute(QAnyStringView name) const {
    if (isNull()) {
        return {};
    }
    for (const QXmlStreamAttribute& attribute : m_tree->m_nodes.at(m_node).attributes) {
        if (QAnyStringView(attribute.qualifiedName()) == name) {
            return attribute.value().toString();
        }
    }
    return {};
}

QString AnswerElement::text() const {
    return isNull() ? QString() : m_tree->m_nodes.at(m_node).text;
}

qsizetype AnswerTree::addNode(qsizetype parent, QString name, QXmlStreamAttributes attributes) {
    // Nodes are only appended, so the new index is the old size and a parent always precedes its
    // children.
    const qsizetype index = m_nodes.size();
    Node node;
    node.name = std::move(name);
    node.attributes = std::move(attributes);
    m_nodes.append(std::move(node));
    if (parent >= 0) {
        Node& up = m_nodes[parent];
        // lastChild lets each append link in constant time while keeping children in document
        // order.
        if (up.lastChild < 0) {
            up.firstChild = index;
        } else {
            m_nodes[up.lastChild].nextSibling = index;
        }
        up.lastChild = index;
    }
    return index;
}

std::optional<AnswerTree> AnswerTree::fromXml(const QByteArray& body) {
    AnswerTree tree;
    QXmlStreamReader reader(body);
    // As the DOM reads answers: names as written, prefixes included.
    reader.setNamespaceProcessing(false);
    QList<qsizetype> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // open is the stack of indices of elements not yet closed; its top is the parent of
            // the new element, and it is empty for the root.
            open.append(tree.addNode(open.isEmpty() ? -1 : open.constLast(),
                                     reader.qualifiedName().toString(), reader.attributes()));
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            if (reader.isCDATA()) {
                return std::nullopt;
            }
            if (reader.isWhitespace() || open.isEmpty()) {
                break; // the DOM keeps no text of blanks only
            }
            const QStringView text = reader.text();
            // Other blanks than XML's: whether the DOM keeps them is its own affair.
            if (text.trimmed().isEmpty()) {
                return std::nullopt;
            }
            // Text is added to every open element, so each node holds all text below it like
            // QDomElement::text(): for <a>x<b>y</b></a>, a gets "xy" and b gets "y".
            for (const qsizetype element : std::as_const(open)) {
                tree.m_nodes[element].text += text;
            }
            break;
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        default:
            break;
        }
    }
    // An empty or element-less body leaves no nodes and yields nothing, as does any parse error.
    if (reader.hasError() || tree.m_nodes.isEmpty()) {
        return std::nullopt;
    }
    return tree;
}

AnswerTree AnswerTree::fromDom(const QDomDocument& document) {
    AnswerTree tree;
    const QDomElement root = document.documentElement();
    if (!root.isNull()) {
        tree.addDomElement(-1, root);
    }
    return tree;
}

void AnswerTree::addDomElement(qsizetype parent, const QDomElement& element) {
    QXmlStreamAttributes attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomNode attribute = map.item(i);
        attributes.append(attribute.nodeName(), attribute.nodeValue());
    }
    const qsizetype index = addNode(parent, element.tagName(), attributes);
    // element.text() already includes all descendant text, so the text of the children is not
    // added to it again.
    m_nodes[index].text = element.text();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        addDomElement(index, child);
    }
}

} // namespace weather
