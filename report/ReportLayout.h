#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <array>

// The layout of a banded report, in millimetres. Plain values: copying a layout copies everything,
// so a load can build a new one and swap it in only when it is complete.

namespace report {

enum class BandKind { Header, Detail, Footer };
enum class ItemKind { Label, DataField, SystemValue, Line };
enum class SystemValueKind { PrintDate, PrintTime, PageNumber, PageCount, PageOfPages };
enum class TextAlign { Left, Center, Right };
enum class LineEdge { Top, Bottom, Left, Right };

struct ItemFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(0, 0, 0);

    bool operator==(const ItemFont&) const = default;
};

// One printed item. Which members count depends on the kind: text items (label, data field,
// system value) use the text members, lines the line members.
struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF geometry; // mm from the band's top left corner

    QString text;          // label caption
    QString dataField;     // data field: name of the pipeline field
    QString displayFormat; // data field and system value; empty means the default format
    SystemValueKind systemValue = SystemValueKind::PrintDate;

    ItemFont font;
    TextAlign alignment = TextAlign::Left;
    bool wordWrap = false;
    bool autoSize = false; // sized to its text; the aligned edge stays put
    bool transparent = true;
    QColor background = QColor(255, 255, 255);

    LineEdge edge = LineEdge::Top;
    double lineWeight = 0.75; // points
    QColor lineColor = QColor(0, 0, 0);

    bool isText() const { return kind != ItemKind::Line; }
    void setText(const QString& value) { text = value; }

    static ReportItem label(const QString& name, const QString& text, const QRectF& geometry);
    static ReportItem dataFieldItem(const QString& name, const QString& field, const QRectF& geometry);
    static ReportItem systemValueItem(const QString& name, SystemValueKind value, const QRectF& geometry);
    static ReportItem line(const QString& name, LineEdge edge, const QRectF& geometry, double weight = 0.75);

    bool operator==(const ReportItem&) const = default;
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 0.0; // mm
    QList<ReportItem> items;

    bool operator==(const ReportBand&) const = default;
};

struct ReportSettings {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    QString documentName = QStringLiteral("Report");
    QString dataPipeline; // name of the pipeline the layout was made for; informative only
    int passes = 2;       // two: the page count is known on every page

    QSizeF pageSize() const;        // mm, oriented
    QPageLayout pageLayout() const; // no margins: the renderer places everything itself
    QRectF contentRect() const;     // mm, inside the margins

    bool operator==(const ReportSettings&) const = default;
};

// Where an item sits: its band and its index in the band's list.
struct ItemRef {
    BandKind band = BandKind::Header;
    int index = -1;

    bool isValid() const { return index >= 0; }
    bool operator==(const ItemRef&) const = default;
};

class ReportLayout {
public:
    ReportLayout();

    ReportSettings settings;

    ReportBand& band(BandKind kind) { return m_bands[static_cast<size_t>(kind)]; }
    const ReportBand& band(BandKind kind) const { return m_bands[static_cast<size_t>(kind)]; }
    static constexpr std::array<BandKind, 3> bandKinds{BandKind::Header, BandKind::Detail, BandKind::Footer};

    ReportItem* item(const ItemRef& ref);
    const ReportItem* item(const ItemRef& ref) const;
    ItemRef findRef(const QString& name) const;
    ReportItem* findItem(const QString& name);
    const ReportItem* findItem(const QString& name) const;
    // A label by name, or nullptr; data fields and other kinds are not labels.
    ReportItem* findLabel(const QString& name);
    int itemCount() const;
    // prefix + the smallest number that no item carries yet, e.g. "Label3".
    QString uniqueName(const QString& prefix) const;

    bool operator==(const ReportLayout&) const = default;

private:
    std::array<ReportBand, 3> m_bands;
};

// Paper sizes a layout may use, with the names template files give them ("A4", "Letter").
QList<QPageSize::PageSizeId> supportedPapers();
QString paperKey(QPageSize::PageSizeId paper); // empty for any other size

// Names used in template files and in the designer's lists.
QString bandKindKey(BandKind kind);
QString bandKindTitle(BandKind kind); // German
QString systemValueKey(SystemValueKind kind);
QString systemValueTitle(SystemValueKind kind); // German

} // namespace report
