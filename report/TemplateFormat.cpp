/*
 * Converts a report layout to and from its XML template form. writeTemplate checks the layout,
 * then emits a versioned root, one empty settings element, and a band element per band kind whose
 * items are elements named by item kind. readTemplate hands the bytes to Reader, which walks the
 * XML once. It checks the root and its version, and accepts settings and bands in any order but
 * each only once. It turns each item's attributes into a ReportItem through Attributes, validating
 * settings, bands, items and finally the whole layout. Every problem ends parsing with a
 * TemplateError naming the line where it can.
 */
#include "report/TemplateFormat.h"

#include "report/LayoutCheck.h"
#include "report/ReportError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace report {

namespace {

// Written as, and required to be, the document's first element.
const QString RootElement = QStringLiteral("report-template");

// The shortest text that reads back to the same double, so saving and reloading keeps every
// coordinate exact. QString::number always writes '.', which the C-locale reader accepts.
QString number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Produces exactly the two spellings that Attributes::flag() accepts.
QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The reader casts the index of the key in its list left, center, right back to TextAlign, so
// these keys and that list follow the enum's order.
QString alignKey(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return QStringLiteral("left");
    case TextAlign::Center:
        return QStringLiteral("center");
    case TextAlign::Right:
        return QStringLiteral("right");
    }
    // Reached only for a value outside the listed enumerators; the reader does not accept the
    // resulting empty key.
    return {};
}

// Same order rule as alignKey: readLine() casts the index in top, bottom, left, right to LineEdge.
QString edgeKey(LineEdge edge) {
    switch (edge) {
    case LineEdge::Top:
        return QStringLiteral("top");
    case LineEdge::Bottom:
        return QStringLiteral("bottom");
    case LineEdge::Left:
        return QStringLiteral("left");
    case LineEdge::Right:
        return QStringLiteral("right");
    }
    return {};
}

// The one table of element names. The writer uses it directly and itemKindOf() matches against it,
// so a name changed here changes both.
QString itemElement(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label:
        return QStringLiteral("label");
    case ItemKind::DataField:
        return QStringLiteral("data-field");
    case ItemKind::SystemValue:
        return QStringLiteral("system-value");
    case ItemKind::Line:
        return QStringLiteral("line");
    }
    return {};
}

// Linear search over the four kinds. An unknown element name gives nullopt, which readItem()
// reports with its line.
std::optional<ItemKind> itemKindOf(QStringView element) {
    for (ItemKind kind : {ItemKind::Label, ItemKind::DataField, ItemKind::SystemValue, ItemKind::Line}) {
        if (element == itemElement(kind))
            return kind;
    }
    return std::nullopt;
}

// --- writing -------------------------------------------------------------------------------

// Element text keeps a carriage return only as a character reference; a raw one would be read
// back as a line feed.
void writeText(QXmlStreamWriter& xml, const QString& text) {
    // For example, the text a CR LF b splits into "a" and LF b, and is written as a, the reference
    // &#13;, then LF b. Empty pieces write nothing, so a lone CR becomes only the reference.
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            xml.writeCharacters(pieces[i]);
    }
}

// Writes the geometry for every kind, then either the three line attributes or the text
// attributes. The attribute set per kind mirrors what readLine() and readText() read, and only a
// label gets element text.
void writeItem(QXmlStreamWriter& xml, const ReportItem& item) {
    xml.writeStartElement(itemElement(item.kind));
    xml.writeAttribute(QStringLiteral("name"), item.name);
    xml.writeAttribute(QStringLiteral("left"), number(item.geometry.left()));
    xml.writeAttribute(QStringLiteral("top"), number(item.geometry.top()));
    xml.writeAttribute(QStringLiteral("width"), number(item.geometry.width()));
    xml.writeAttribute(QStringLiteral("height"), number(item.geometry.height()));
    if (item.kind == ItemKind::Line) {
        xml.writeAttribute(QStringLiteral("edge"), edgeKey(item.edge));
        xml.writeAttribute(QStringLiteral("weight"), number(item.lineWeight));
        xml.writeAttribute(QStringLiteral("color"), item.lineColor.name());
        xml.writeEndElement();
        // A line has no font, text colour or content, so its element ends here.
        return;
    }
    if (item.kind == ItemKind::DataField)
        xml.writeAttribute(QStringLiteral("field"), item.dataField);
    if (item.kind == ItemKind::SystemValue)
        xml.writeAttribute(QStringLiteral("value"), systemValueKey(item.systemValue));
    // Data fields and system values carry a format; a label never gets one.
    if (item.kind != ItemKind::Label)
        xml.writeAttribute(QStringLiteral("format"), item.displayFormat);
    xml.writeAttribute(QStringLiteral("font"), item.font.family);
    xml.writeAttribute(QStringLiteral("size"), number(item.font.pointSize));
    xml.writeAttribute(QStringLiteral("bold"), boolText(item.font.bold));
    xml.writeAttribute(QStringLiteral("italic"), boolText(item.font.italic));
    xml.writeAttribute(QStringLiteral("underline"), boolText(item.font.underline));
    xml.writeAttribute(QStringLiteral("color"), item.font.color.name());
    xml.writeAttribute(QStringLiteral("align"), alignKey(item.alignment));
    xml.writeAttribute(QStringLiteral("word-wrap"), boolText(item.wordWrap));
    xml.writeAttribute(QStringLiteral("auto-size"), boolText(item.autoSize));
    xml.writeAttribute(QStringLiteral("transparent"), boolText(item.transparent));
    xml.writeAttribute(QStringLiteral("background"), item.background.name());
    if (item.kind == ItemKind::Label)
        writeText(xml, item.text);
    xml.writeEndElement();
}

// --- reading -------------------------------------------------------------------------------

[[noreturn]] void fail(const QString& message) {
    // Every read error leaves through here as a TemplateError, which loadFromFile() extends with
    // the file name.
    throw TemplateError(message);
}

// The attributes of one element, read with the element's line for messages.
class Attributes {
public:
    // Copies the attributes and the line number when built at the start tag, so later messages
    // still point there after the reader has moved on.
    Attributes(const QXmlStreamReader& xml, QString element)
        : m_attributes(xml.attributes()), m_line(xml.lineNumber()), m_element(std::move(element)) {}

    // The message gives the line, the element name in angle brackets, then the specific text.
    [[noreturn]] void problem(const QString& text) const {
        fail(QStringLiteral("Die Berichtsvorlage ist fehlerhaft (Zeile %1, <%2>): %3")
                 .arg(m_line)
                 .arg(m_element, text));
    }

    bool has(const QString& name) const { return m_attributes.hasAttribute(name); }
    // An attribute that is present but empty returns the empty string, not the fallback.
    QString text(const QString& name, const QString& fallback = {}) const {
        return has(name) ? m_attributes.value(name).toString() : fallback;
    }

    // Only presence is required; an empty value passes.
    QString required(const QString& name) const {
        if (!has(name))
            problem(QStringLiteral("Die Angabe „%1“ fehlt.").arg(name));
        return text(name);
    }

    // Without a fallback the attribute is mandatory. Parsing uses the C locale after trimming, so
    // " 12.5 " gives 12.5 while "12,5" is rejected whatever the user's locale.
    double number(const QString& name, std::optional<double> fallback = std::nullopt) const {
        if (!has(name)) {
            if (fallback)
                return *fallback;
            problem(QStringLiteral("Die Angabe „%1“ fehlt.").arg(name));
        }
        bool ok = false;
        const double value = QLocale::c().toDouble(m_attributes.value(name).trimmed(), &ok);
        if (!ok)
            problem(QStringLiteral("„%1“ ist für „%2“ keine Zahl.").arg(text(name), name));
        return value; // range checks follow on the finished item
    }

    // Only the exact lowercase words count: "True" or "1" end in an error, not in the fallback.
    bool flag(const QString& name, bool fallback) const {
        if (!has(name))
            return fallback;
        const QString value = text(name);
        if (value == QLatin1String("true"))
            return true;
        if (value == QLatin1String("false"))
            return false;
        problem(QStringLiteral("„%1“ ist für „%2“ weder true noch false.").arg(value, name));
    }

    // Only the #rrggbb form that QColor::name() writes is accepted; "#fff" or "red" are rejected
    // although QColor could parse them.
    QColor color(const QString& name, const QColor& fallback) const {
        if (!has(name))
            return fallback;
        static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        const QString value = text(name);
        if (!pattern.match(value).hasMatch())
            problem(QStringLiteral("„%1“ ist für „%2“ keine Farbe der Form #rrggbb.").arg(value, name));
        return QColor(value);
    }

    // One of the given keys; the result is the index of the key.
    int choice(const QString& name, const QStringList& keys, int fallback) const {
        if (!has(name))
            return fallback;
        const qsizetype index = keys.indexOf(text(name));
        if (index < 0) {
            problem(QStringLiteral("„%1“ ist für „%2“ nicht erlaubt (erlaubt: %3).")
                        .arg(text(name), name, keys.join(QStringLiteral(", "))));
        }
        return static_cast<int>(index);
    }

private:
    QXmlStreamAttributes m_attributes;
    qint64 m_line;
    QString m_element;
};

// Holds the stream and the layout being filled; read() consumes the stream, so it is called once
// per Reader. Duplicate settings or bands, and the item total, are tracked across the whole
// document.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_xml(bytes) {}

    // Top-level children are handled as they come. readNextStartElement() returns false at the
    // root's end tag or on an XML error, and finish() tells these apart.
    ReportLayout read() {
        readRoot();
        while (m_xml.readNextStartElement()) {
            const QString element = m_xml.name().toString();
            if (element == QLatin1String("settings"))
                readSettings();
            else if (element == QLatin1String("band"))
                readBand();
            else
                unexpected(element);
        }
        finish();
        return m_layout;
    }

private:
    // Skips everything before the first element; a document type declaration met there is refused
    // outright.
    void readRoot() {
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::DTD)
                fail(QStringLiteral(
                    "Die Berichtsvorlage enthält eine Dokumenttyp-Definition; das ist nicht erlaubt."));
            if (token == QXmlStreamReader::StartElement)
                break;
        }
        // An empty stream, a parse error and a different first element all give the same message.
        if (m_xml.hasError() || m_xml.tokenType() != QXmlStreamReader::StartElement ||
            m_xml.name() != RootElement) {
            fail(QStringLiteral("Die Datei ist keine Berichtsvorlage."));
        }
        const Attributes root(m_xml, RootElement);
        bool ok = false;
        // A missing version is an empty string, which fails toInt(); "0" and "abc" are rejected
        // too. Versions from 1 up to TemplateVersion are read, and newer ones are refused with
        // their number.
        const int version = root.text(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1)
            root.problem(QStringLiteral("Die Versionsangabe fehlt oder ist ungültig."));
        if (version > TemplateVersion) {
            fail(QStringLiteral(
                     "Die Berichtsvorlage hat die Version %1; dieses Programm liest nur Vorlagen bis "
                     "Version %2.")
                     .arg(version)
                     .arg(TemplateVersion));
        }
    }

    // The layout-wide check runs last, after each settings element, band and item was checked on
    // its own while being read.
    void finish() {
        // Anything after the root element must still be well-formed.
        while (!m_xml.atEnd() && !m_xml.hasError())
            m_xml.readNext();
        checkXml();
        const QString problem = layoutProblem(m_layout);
        if (!problem.isEmpty())
            fail(QStringLiteral("Die Berichtsvorlage ist fehlerhaft: %1").arg(problem));
    }

    void checkXml() {
        if (!m_xml.hasError())
            return;
        // A truncated file gets its own message; every other XML error names its line and column.
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            fail(QStringLiteral("Die Berichtsvorlage ist unvollständig: sie endet vorzeitig in Zeile %1.")
                     .arg(m_xml.lineNumber()));
        }
        fail(QStringLiteral("Die Berichtsvorlage ist beschädigt: fehlerhaftes XML in Zeile %1, Spalte %2.")
                 .arg(m_xml.lineNumber())
                 .arg(m_xml.columnNumber()));
    }

    // A pending XML error is reported in preference to the unknown element.
    [[noreturn]] void unexpected(const QString& element) {
        checkXml();
        fail(QStringLiteral("Die Berichtsvorlage enthält in Zeile %1 das unbekannte Element „%2“.")
                 .arg(m_xml.lineNumber())
                 .arg(element));
    }

    // Attributes left out keep the values of the default-constructed layout, except data-pipeline,
    // which becomes empty.
    void readSettings() {
        if (m_seenSettings)
            fail(QStringLiteral("Die Berichtsvorlage enthält die Seiteneinstellungen mehrfach."));
        m_seenSettings = true;
        const Attributes a(m_xml, QStringLiteral("settings"));
        ReportSettings& s = m_layout.settings;
        const QList<QPageSize::PageSizeId> papers = supportedPapers();
        QStringList paperKeys;
        for (QPageSize::PageSizeId paper : papers)
            paperKeys << paperKey(paper);
        // The current paper's index is the fallback, so a missing paper attribute keeps the
        // default paper.
        s.paper =
            papers[a.choice(QStringLiteral("paper"), paperKeys, static_cast<int>(papers.indexOf(s.paper)))];
        s.orientation = a.choice(QStringLiteral("orientation"),
                                 {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0) == 1
                            ? QPageLayout::Landscape
                            : QPageLayout::Portrait;
        // Only mm is allowed; the call just validates, and its result is dropped.
        a.choice(QStringLiteral("units"), {QStringLiteral("mm")}, 0);
        s.margins = QMarginsF(a.number(QStringLiteral("margin-left"), s.margins.left()),
                              a.number(QStringLiteral("margin-top"), s.margins.top()),
                              a.number(QStringLiteral("margin-right"), s.margins.right()),
                              a.number(QStringLiteral("margin-bottom"), s.margins.bottom()));
        s.documentName = a.text(QStringLiteral("document-name"), s.documentName);
        s.dataPipeline = a.text(QStringLiteral("data-pipeline"));
        // The key's index plus one: "1" gives 1 pass, "2" gives 2, and a missing attribute falls
        // back to index 1, so 2 passes.
        s.passes = a.choice(QStringLiteral("passes"), {QStringLiteral("1"), QStringLiteral("2")}, 1) + 1;
        const QString problem = settingsProblem(s);
        if (!problem.isEmpty())
            a.problem(problem);
        // Any content inside settings is skipped unread.
        m_xml.skipCurrentElement();
    }

    // kind is mandatory through the fallback -1. The key's index selects both the m_seenBands slot
    // and ReportLayout::bandKinds[index], so the keys follow that array's order. The height is
    // checked before any item is read.
    void readBand() {
        const Attributes a(m_xml, QStringLiteral("band"));
        const QStringList keys{bandKindKey(BandKind::Header), bandKindKey(BandKind::Detail),
                               bandKindKey(BandKind::Footer)};
        const int index = a.choice(QStringLiteral("kind"), keys, -1);
        if (index < 0)
            a.problem(QStringLiteral("Die Angabe „kind“ fehlt."));
        if (m_seenBands[index])
            a.problem(QStringLiteral("Der %1 kommt mehrfach vor.")
                          .arg(bandKindTitle(ReportLayout::bandKinds[index])));
        m_seenBands[index] = true;
        ReportBand& band = m_layout.band(ReportLayout::bandKinds[index]);
        band.height = a.number(QStringLiteral("height"));
        const QString problem = bandProblem(band);
        if (!problem.isEmpty())
            a.problem(problem);
        // Every child element becomes an item until the band's end tag. An XML error also stops
        // the loop and is then raised by checkXml().
        while (m_xml.readNextStartElement())
            band.items.append(readItem());
        checkXml();
    }

    // The kind is checked before counting. The count covers all bands together, so MaxItems limits
    // the whole template.
    ReportItem readItem() {
        const QString element = m_xml.name().toString();
        const std::optional<ItemKind> kind = itemKindOf(element);
        if (!kind) {
            fail(QStringLiteral("Die Berichtsvorlage enthält in Zeile %1 die unbekannte Elementart „%2“.")
                     .arg(m_xml.lineNumber())
                     .arg(element));
        }
        if (++m_itemCount > MaxItems) {
            fail(QStringLiteral("Die Berichtsvorlage enthält mehr als %1 Elemente; das ist nicht erlaubt.")
                     .arg(MaxItems));
        }
        const Attributes a(m_xml, element);
        ReportItem item;
        item.kind = *kind;
        item.name = a.text(QStringLiteral("name"));
        // All four geometry values are mandatory.
        item.geometry = QRectF(a.number(QStringLiteral("left")), a.number(QStringLiteral("top")),
                               a.number(QStringLiteral("width")), a.number(QStringLiteral("height")));
        if (item.kind == ItemKind::Line) {
            readLine(a, item);
            // A line's element content is skipped; the text kinds consume theirs inside
            // readText().
            m_xml.skipCurrentElement();
        } else {
            readText(a, item);
        }
        const QString problem = itemProblem(item);
        if (!problem.isEmpty())
            a.problem(problem);
        return item;
    }

    // Attributes left out keep the defaults of a fresh ReportItem. The edge index is cast to
    // LineEdge, so the list follows the enum's order.
    static void readLine(const Attributes& a, ReportItem& item) {
        item.edge = static_cast<LineEdge>(a.choice(QStringLiteral("edge"),
                                                   {QStringLiteral("top"), QStringLiteral("bottom"),
                                                    QStringLiteral("left"), QStringLiteral("right")},
                                                   static_cast<int>(item.edge)));
        item.lineWeight = a.number(QStringLiteral("weight"), item.lineWeight);
        item.lineColor = a.color(QStringLiteral("color"), item.lineColor);
    }

    void readText(const Attributes& a, ReportItem& item) {
        if (item.kind == ItemKind::DataField)
            item.dataField = a.required(QStringLiteral("field"));
        if (item.kind == ItemKind::SystemValue) {
            QStringList keys;
            // The keys are in enum order, since the index is cast to SystemValueKind.
            for (SystemValueKind value :
                 {SystemValueKind::PrintDate, SystemValueKind::PrintTime, SystemValueKind::PageNumber,
                  SystemValueKind::PageCount, SystemValueKind::PageOfPages})
                keys << systemValueKey(value);
            // An unknown value fails inside choice(). A missing one returns -1 and fails on the
            // next check, so the -1 is never used.
            item.systemValue = static_cast<SystemValueKind>(a.choice(QStringLiteral("value"), keys, -1));
            if (!a.has(QStringLiteral("value")))
                a.problem(QStringLiteral("Die Angabe „value“ fehlt."));
        }
        // Only the kinds the writer gives a format: a label's would be kept in memory but never
        // saved, so the next load would differ from this one.
        if (item.kind != ItemKind::Label)
            item.displayFormat = a.text(QStringLiteral("format"));
        item.font.family = a.text(QStringLiteral("font"), item.font.family);
        item.font.pointSize = a.number(QStringLiteral("size"), item.font.pointSize);
        item.font.bold = a.flag(QStringLiteral("bold"), item.font.bold);
        item.font.italic = a.flag(QStringLiteral("italic"), item.font.italic);
        item.font.underline = a.flag(QStringLiteral("underline"), item.font.underline);
        item.font.color = a.color(QStringLiteral("color"), item.font.color);
        item.alignment = static_cast<TextAlign>(
            a.choice(QStringLiteral("align"),
                     {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")},
                     static_cast<int>(item.alignment)));
        item.wordWrap = a.flag(QStringLiteral("word-wrap"), item.wordWrap);
        item.autoSize = a.flag(QStringLiteral("auto-size"), item.autoSize);
        item.transparent = a.flag(QStringLiteral("transparent"), item.transparent);
        item.background = a.color(QStringLiteral("background"), item.background);
        if (item.kind == ItemKind::Label) {
            // Reads up to and including the end tag. A child element inside a label's text gets
            // its own message; any other XML error in the text goes to checkXml().
            item.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError() && m_xml.error() == QXmlStreamReader::CustomError)
                a.problem(QStringLiteral("Ein Text darf keine weiteren Elemente enthalten."));
            checkXml();
        } else {
            m_xml.skipCurrentElement();
        }
    }

    QXmlStreamReader m_xml;
    ReportLayout m_layout;
    bool m_seenSettings = false;
    // Indexed like the kind keys in readBand(): header, detail, footer.
    std::array<bool, 3> m_seenBands{};
    // Counts items across all bands against MaxItems.
    int m_itemCount = 0;
};

} // namespace

// An invalid layout is refused before any XML is produced, so nothing that fails layoutProblem()
// is written.
QByteArray writeTemplate(const ReportLayout& layout) {
    const QString problem = layoutProblem(layout);
    if (!problem.isEmpty())
        throw ReportError(QStringLiteral("Der Bericht kann nicht gespeichert werden: %1").arg(problem));
    const QString paper = paperKey(layout.settings.paper);

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(RootElement);
    xml.writeAttribute(QStringLiteral("version"), QString::number(TemplateVersion));

    const ReportSettings& s = layout.settings;
    // An empty element: the attributes written next belong to it until the next element starts.
    xml.writeEmptyElement(QStringLiteral("settings"));
    xml.writeAttribute(QStringLiteral("document-name"), s.documentName);
    xml.writeAttribute(QStringLiteral("data-pipeline"), s.dataPipeline);
    xml.writeAttribute(QStringLiteral("paper"), paper);
    xml.writeAttribute(QStringLiteral("orientation"), s.orientation == QPageLayout::Landscape
                                                          ? QStringLiteral("landscape")
                                                          : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("units"), QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("margin-left"), number(s.margins.left()));
    xml.writeAttribute(QStringLiteral("margin-top"), number(s.margins.top()));
    xml.writeAttribute(QStringLiteral("margin-right"), number(s.margins.right()));
    xml.writeAttribute(QStringLiteral("margin-bottom"), number(s.margins.bottom()));
    xml.writeAttribute(QStringLiteral("passes"), QString::number(s.passes));

    // Every band is written, even one without items, in bandKinds order. The reader accepts any
    // order but each band only once.
    for (BandKind kind : ReportLayout::bandKinds) {
        const ReportBand& band = layout.band(kind);
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), bandKindKey(kind));
        xml.writeAttribute(QStringLiteral("height"), number(band.height));
        for (const ReportItem& item : band.items)
            writeItem(xml, item);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer flags an error when it could not write or encode the output, and such bytes are
    // not returned.
    if (xml.hasError())
        throw ReportError(QStringLiteral(
            "Der Bericht kann nicht gespeichert werden: die Vorlage ließ sich nicht schreiben."));
    return bytes;
}

ReportLayout readTemplate(const QByteArray& bytes) {
    // The limit also holds for bytes that did not come through readBytes().
    if (bytes.size() > MaxTemplateBytes) {
        throw TemplateError(
            QStringLiteral("Die Berichtsvorlage ist mit %1 Bytes zu groß; erlaubt sind höchstens %2 Bytes.")
                .arg(bytes.size())
                .arg(MaxTemplateBytes));
    }
    // Whitespace-only input gets its own message instead of an XML parse error.
    if (bytes.trimmed().isEmpty())
        throw TemplateError(QStringLiteral("Die Berichtsvorlage ist leer."));
    return Reader(bytes).read();
}

} // namespace report
