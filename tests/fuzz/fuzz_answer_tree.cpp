// The readers' element tree against the DOM: the tree reads nothing the DOM refuses, and what it
// reads, it reads as the DOM does. What it leaves alone goes to the DOM anyway.
#include "tests/weather/AnswerTreeDiff.h"
#include "weather/AnswerTree.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<weather::AnswerTree> tree = weather::AnswerTree::fromXml(body);
    if (!tree)
        return 0;
    QDomDocument dom;
    if (!dom.setContent(body) || dom.documentElement().isNull())
        qFatal("the tree reads an answer the DOM refuses");
    const QString difference = differenceFromDom(tree->documentElement(), dom.documentElement(), QString());
    if (!difference.isEmpty())
        qFatal("the tree reads otherwise than the DOM: %s", qPrintable(difference));
    return 0;
}
