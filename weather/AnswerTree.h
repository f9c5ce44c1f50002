#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

class QDomDocument;
class QDomElement;

namespace weather {

class AnswerTree;

// An element of a service answer as the readers see it: a small handle into its tree, null
// where the answer has no such element. Navigates and reads like the DOM does (first child
// element by name, attribute by name, the text of all text below it).
class AnswerElement {
public:
    AnswerElement() = default;

    bool isNull() const { return m_tree == nullptr; }
    QString tagName() const;
    // The first child element with this tag name; with none given, the first child element.
    AnswerElement firstChildElement(QAnyStringView name) const;
    AnswerElement firstChildElement() const;
    AnswerElement nextSiblingElement() const;
    // The attribute's value; empty when the element lacks it.
    QString attribute(QAnyStringView name) const;
    // The text inside the element and all elements below it, in document order.
    QString text() const;

private:
    friend class AnswerTree;
    AnswerElement(const AnswerTree* tree, qsizetype node) : m_tree(tree), m_node(node) {}
    AnswerElement at(qsizetype node) const {
        return node < 0 ? AnswerElement() : AnswerElement(m_tree, node);
    }

    const AnswerTree* m_tree = nullptr;
    qsizetype m_node = -1;
};

// The elements of an answer, read once in a single pass of a stream reader: no DOM nodes are
// built and torn down for the few values the readers take.
class AnswerTree {
public:
    // The tree of a well-formed answer, or nothing when the body is not well-formed or holds
    // what the DOM reads its own way (a document type, entity references, CDATA sections).
    static std::optional<AnswerTree> fromXml(const QByteArray& body);
    // The same tree from a document the DOM has read.
    static AnswerTree fromDom(const QDomDocument& document);

    AnswerElement documentElement() const {
        return m_nodes.isEmpty() ? AnswerElement() : AnswerElement(this, 0);
    }

private:
    friend class AnswerElement;

    struct Node {
        QString name;
        QXmlStreamAttributes attributes;
        QString text;
        qsizetype firstChild = -1;
        qsizetype lastChild = -1;
        qsizetype nextSibling = -1;
    };

    qsizetype addNode(qsizetype parent, QString name, QXmlStreamAttributes attributes);
    void addDomElement(qsizetype parent, const QDomElement& element);

    QList<Node> m_nodes;
};

} // namespace weather
