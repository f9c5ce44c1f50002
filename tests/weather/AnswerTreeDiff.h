#pragma once

// Compares the readers' tree of an answer with the DOM of the same answer, for the tests and
// the fuzz target that keep the two alike.
#include "weather/AnswerTree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QString>

// Where an element of the readers' tree first reads otherwise than the DOM's; empty when nowhere.
inline QString differenceFromDom(const weather::AnswerElement& element, const QDomElement& dom,
                                 const QString& path) {
    const QString here = path + QLatin1Char('/') + dom.tagName();
    if (element.isNull())
        return here + QStringLiteral(" missing");
    if (element.tagName() != dom.tagName())
        return here + QStringLiteral(" named ") + element.tagName();
    if (element.text() != dom.text())
        return here + QStringLiteral(" text \"") + element.text() + QStringLiteral("\" against \"") +
               dom.text() + QLatin1Char('"');
    const QDomNamedNodeMap attributes = dom.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        if (element.attribute(attribute.nodeName()) != attribute.nodeValue())
            return here + QStringLiteral(" attribute ") + attribute.nodeName();
    }
    if (!element.attribute(QStringLiteral("absent")).isEmpty())
        return here + QStringLiteral(" attribute that is not there");
    weather::AnswerElement child = element.firstChildElement();
    for (QDomElement domChild = dom.firstChildElement(); !domChild.isNull();
         domChild = domChild.nextSiblingElement(), child = child.nextSiblingElement()) {
        if (element.firstChildElement(domChild.tagName()).tagName() !=
            dom.firstChildElement(domChild.tagName()).tagName())
            return here + QStringLiteral(" first child ") + domChild.tagName();
        const QString difference = differenceFromDom(child, domChild, here);
        if (!difference.isEmpty())
            return difference;
    }
    return child.isNull() ? QString() : here + QStringLiteral(" extra child ") + child.tagName();
}
