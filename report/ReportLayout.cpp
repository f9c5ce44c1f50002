/*
 * Implements the layout's data: factories for the four item kinds, page geometry in millimetres
 * from paper, orientation and margins, and item lookup by reference or by name. It also holds the
 * keys and German titles for papers, bands and system values. An ItemRef is a band plus an index,
 * and each lookup checks that index against the band's list and returns null rather than failing.
 */
#include "report/ReportLayout.h"

namespace report {

// Each factory starts from a default ReportItem and sets only the kind, name, geometry and that
// kind's own value; all other fields keep their defaults.
ReportItem ReportItem::label(const QString& name, const QString& text, const QRectF& geometry) {
    ReportItem item;
    item.kind = ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = geometry;
    return item;
}

ReportItem ReportItem::dataFieldItem(const QString& name, const QString& field, const QRectF& geometry) {
    ReportItem item;
    item.kind = ItemKind::DataField;
    item.name = name;
    item.dataField = field;
    item.geometry = geometry;
    return item;
}

ReportItem ReportItem::systemValueItem(const QString& name, SystemValueKind value, const QRectF& geometry) {
    ReportItem item;
    item.kind = ItemKind::SystemValue;
    item.name = name;
    item.systemValue = value;
    item.geometry = geometry;
    return item;
}

ReportItem ReportItem::line(const QString& name, LineEdge edge, const QRectF& geometry, double weight) {
    ReportItem item;
    item.kind = ItemKind::Line;
    item.name = name;
    item.edge = edge;
    item.geometry = geometry;
    item.lineWeight = weight;
    return item;
}

// QPageSize gives the portrait size in mm; landscape swaps it, so A4's 210 × 297 becomes 297 ×
// 210.
QSizeF ReportSettings::pageSize() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout ReportSettings::pageLayout() const {
    // Margins are left at zero here; contentRect applies the report's margins itself.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Subtracts the margins from the page. A4 portrait with 20 mm left and right and 15 mm top and
// bottom gives origin (20, 15) and size 170 × 267. Margins larger than the page give a negative
// size.
QRectF ReportSettings::contentRect() const {
    const QSizeF size = pageSize();
    return QRectF(margins.left(), margins.top(), size.width() - margins.left() - margins.right(),
                  size.height() - margins.top() - margins.bottom());
}

ReportLayout::ReportLayout() {
    // Tags each band with its own kind, so band(k).kind equals k for each k in bandKinds.
    for (BandKind kind : bandKinds)
        band(kind).kind = kind;
}

ReportItem* ReportLayout::item(const ItemRef& ref) {
    QList<ReportItem>& items = band(ref.band).items;
    // A negative or past-the-end index yields null.
    return ref.index >= 0 && ref.index < items.size() ? &items[ref.index] : nullptr;
}

const ReportItem* ReportLayout::item(const ItemRef& ref) const {
    const QList<ReportItem>& items = band(ref.band).items;
    return ref.index >= 0 && ref.index < items.size() ? &items[ref.index] : nullptr;
}

// An empty name never matches. Bands are searched in bandKinds order and items in list order, so
// when names repeat, the first one found wins.
ItemRef ReportLayout::findRef(const QString& name) const {
    if (name.isEmpty())
        return {};
    for (BandKind kind : bandKinds) {
        const QList<ReportItem>& items = band(kind).items;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].name == name)
                return {kind, i};
        }
    }
    return {};
}

ReportItem* ReportLayout::findItem(const QString& name) {
    const ItemRef ref = findRef(name);
    return ref.isValid() ? item(ref) : nullptr;
}

const ReportItem* ReportLayout::findItem(const QString& name) const {
    const ItemRef ref = findRef(name);
    return ref.isValid() ? item(ref) : nullptr;
}

ReportItem* ReportLayout::findLabel(const QString& name) {
    ReportItem* found = findItem(name);
    return found && found->kind == ItemKind::Label ? found : nullptr;
}

int ReportLayout::itemCount() const {
    int count = 0;
    for (const ReportBand& b : m_bands)
        count += static_cast<int>(b.items.size());
    return count;
}

// Counts up from 1 and returns the first free name: with Text1 and Text2 taken, the prefix Text
// gives Text3.
QString ReportLayout::uniqueName(const QString& prefix) const {
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!findRef(candidate).isValid())
            return candidate;
    }
}

// The seven sizes offered. paperKey has a key for each of them and returns an empty string for any
// other size.
QList<QPageSize::PageSizeId> supportedPapers() {
    return {QPageSize::A3,     QPageSize::A4,    QPageSize::A5,       QPageSize::B5,
            QPageSize::Letter, QPageSize::Legal, QPageSize::Executive};
}

QString paperKey(QPageSize::PageSizeId paper) {
    switch (paper) {
    case QPageSize::A3:
        return QStringLiteral("A3");
    case QPageSize::A4:
        return QStringLiteral("A4");
    case QPageSize::A5:
        return QStringLiteral("A5");
    case QPageSize::B5:
        return QStringLiteral("B5");
    case QPageSize::Letter:
        return QStringLiteral("Letter");
    case QPageSize::Legal:
        return QStringLiteral("Legal");
    case QPageSize::Executive:
        return QStringLiteral("Executive");
    default:
        return {};
    }
}

QString bandKindKey(BandKind kind) {
    switch (kind) {
    case BandKind::Header:
        return QStringLiteral("header");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::Footer:
        return QStringLiteral("footer");
    }
    return {};
}

QString bandKindTitle(BandKind kind) {
    switch (kind) {
    case BandKind::Header:
        return QStringLiteral("Kopfbereich");
    case BandKind::Detail:
        return QStringLiteral("Detailbereich");
    case BandKind::Footer:
        return QStringLiteral("Fußbereich");
    }
    return {};
}

QString systemValueKey(SystemValueKind kind) {
    switch (kind) {
    case SystemValueKind::PrintDate:
        return QStringLiteral("print-date");
    case SystemValueKind::PrintTime:
        return QStringLiteral("print-time");
    case SystemValueKind::PageNumber:
        return QStringLiteral("page-number");
    case SystemValueKind::PageCount:
        return QStringLiteral("page-count");
    case SystemValueKind::PageOfPages:
        return QStringLiteral("page-of-pages");
    }
    return {};
}

QString systemValueTitle(SystemValueKind kind) {
    switch (kind) {
    case SystemValueKind::PrintDate:
        return QStringLiteral("Druckdatum");
    case SystemValueKind::PrintTime:
        return QStringLiteral("Druckzeit");
    case SystemValueKind::PageNumber:
        return QStringLiteral("Seitennummer");
    case SystemValueKind::PageCount:
        return QStringLiteral("Seitenanzahl");
    case SystemValueKind::PageOfPages:
        return QStringLiteral("Seite N von M");
    }
    return {};
}

} // namespace report
