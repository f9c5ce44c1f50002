/*
 * Builds in code the layout the history report prints when no template file is used: page
 * settings, a header band with title, period labels, eleven column headings and a rule, a detail
 * band with one data field per reading column, and a footer with a rule, the print date and the
 * page count. Small helpers give every text item the same font family and take size, weight,
 * colour, alignment and sizing from a TextLook. histPipeFields declares the pipeline fields that
 * the detail band's data fields refer to by name.
 */
#include "history/HistoryReportLayout.h"

namespace history {
namespace {

// Every text item uses this family; only size, weight and colour vary between items.
const QString kFont = QStringLiteral("Tahoma");
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);

// Fixed keeps an item's given width; ToText sets autoSize so the item follows its caption, as the
// title and the short captions do.
enum class Sizing { Fixed, ToText };

struct TextLook {
    double points;
    bool bold;
    QColor colour;
    report::TextAlign alignment;
    Sizing sizing;
};

// Overwrites all font and alignment settings of the item, so the look wins over whatever the
// factory function set.
void applyLook(report::ReportItem& item, const TextLook& look) {
    item.font.family = kFont;
    item.font.pointSize = look.points;
    item.font.bold = look.bold;
    item.font.color = look.colour;
    item.alignment = look.alignment;
    item.autoSize = look.sizing == Sizing::ToText;
}

report::ReportItem label(const QString& name, const QString& caption, const QRectF& geometry,
                         const TextLook& look) {
    report::ReportItem item = report::ReportItem::label(name, caption, geometry);
    applyLook(item, look);
    return item;
}

// The column headings: fixed size, grey bold text on an opaque background.
report::ReportItem heading(const QString& caption, double left, double width, double height,
                           double points = 9, bool wordWrap = false) {
    // Headings are named "Kopf" plus the caption, such as "KopfDatum", and all share the top
    // 17.992 in the header band, below the title and period lines.
    report::ReportItem item =
        label(QStringLiteral("Kopf") + caption, caption, QRectF(left, 17.992, width, height),
              {points, true, kGrey, report::TextAlign::Center, Sizing::Fixed});
    item.wordWrap = wordWrap;
    item.transparent = false;
    return item;
}

// Data items are named "Feld" plus the field name and show the pipeline field of that name; each
// sits 1.323 below the top of the 6.879-high detail band.
report::ReportItem field(const QString& name, double left, double width, double height = 3.810,
                         report::TextAlign alignment = report::TextAlign::Center, bool bold = false) {
    report::ReportItem item = report::ReportItem::dataFieldItem(QStringLiteral("Feld") + name, name,
                                                                QRectF(left, 1.323, width, height));
    applyLook(item, {9, bold, kBlack, alignment, Sizing::Fixed});
    return item;
}

report::ReportItem systemValue(const QString& name, report::SystemValueKind value, const QRectF& geometry,
                               report::TextAlign alignment) {
    report::ReportItem item = report::ReportItem::systemValueItem(name, value, geometry);
    applyLook(item, {8, true, kBlack, alignment, Sizing::ToText});
    return item;
}

// Every call returns new settings; the layout copies them.
report::ReportSettings reportSettings() {
    report::ReportSettings settings;
    settings.paper = QPageSize::A4;
    settings.orientation = QPageLayout::Landscape;
    settings.margins = QMarginsF(12, 15, 12, 5); // left, top, right, bottom
    settings.documentName = QStringLiteral("Report");
    // Must match the name HistPipe of the pipeline that HistoryReport builds over the query.
    settings.dataPipeline = QStringLiteral("HistPipe");
    // Two passes let the footer's PageOfPages value print the total page count, which is known
    // only after a pass over the whole result.
    settings.passes = 2;
    return settings;
}

report::ReportBand header() {
    report::ReportBand band;
    band.kind = report::BandKind::Header;
    band.height = 28.310;
    // The two period labels are named kFromLabel and kToLabel and show those names as their first
    // captions; setPeriod finds them by these names and replaces the captions before each print.
    band.items << label(QStringLiteral("Titel"), QStringLiteral("Report      Wetterdaten"),
                        QRectF(102.923, 0.794, 57.065, 5.969),
                        {14, true, kBlue, report::TextAlign::Center, Sizing::ToText})
               << label(QStringLiteral("VomText"), QStringLiteral("vom"), QRectF(87.048, 9.260, 6.085, 3.704),
                        {9, false, kBlack, report::TextAlign::Left, Sizing::ToText})
               << label(kFromLabel, kFromLabel, QRectF(95.250, 9.525, 24.077, 3.440),
                        {8, true, kBlack, report::TextAlign::Left, Sizing::Fixed})
               << label(QStringLiteral("BisText"), QStringLiteral("bis"),
                        QRectF(152.400, 9.260, 3.969, 3.704),
                        {9, false, kBlack, report::TextAlign::Left, Sizing::ToText})
               << label(kToLabel, kToLabel, QRectF(157.957, 9.260, 35.983, 3.704),
                        {9, true, kBlack, report::TextAlign::Left, Sizing::Fixed});
    // Only the Datum, Uhrzeit and Wind headings wrap their captions; Uhrzeit's is also smaller, at
    // 8 points and 3.440 high.
    band.items << heading(QStringLiteral("Datum"), 0.794, 10.710, 3.810, 9, true)
               << heading(QStringLiteral("Uhrzeit"), 19.844, 14.288, 3.440, 8, true)
               << heading(QStringLiteral("Ort"), 60.653, 6.350, 3.810)
               << heading(QStringLiteral("Temp."), 89.429, 15.346, 3.704)
               << heading(QStringLiteral("Beschreibung"), 111.125, 24.342, 3.704)
               << heading(QStringLiteral("Bewölkung"), 146.844, 18.785, 3.704)
               << heading(QStringLiteral("Luftdruck"), 169.334, 18.785, 3.704)
               << heading(QStringLiteral("Feuchte"), 190.765, 12.965, 3.810)
               << heading(QStringLiteral("Niederschlag"), 205.846, 21.431, 3.704)
               << heading(QStringLiteral("Wind"), 230.982, 8.255, 3.810, 9, true)
               << heading(QStringLiteral("Windrichtung"), 241.830, 21.167, 3.704);
    // One rule under the headings across the full 262.996 width, drawn along the bottom edge of
    // its box with a width of 0.75.
    band.items << report::ReportItem::line(QStringLiteral("KopfLinie"), report::LineEdge::Bottom,
                                           QRectF(0, 26.988, 262.996, 1.323), 0.75);
    return band;
}

report::ReportBand detail() {
    report::ReportBand band;
    band.kind = report::BandKind::Detail;
    band.height = 6.879;
    // Uhrzeit is built apart so that its display format can be set before it joins the band.
    report::ReportItem time = field(QStringLiteral("Uhrzeit"), 18.785, 11.642);
    time.displayFormat = QStringLiteral("HH:MM");
    // Datum has no format of its own: it prints in the program-wide short date pattern.
    band.items << field(QStringLiteral("Datum"), 0, 17.198) << time
               << field(QStringLiteral("Ort"), 34.925, 53.711, 3.810, report::TextAlign::Center, true)
               << field(QStringLiteral("Temperatur"), 91.281, 11.906)
               << field(QStringLiteral("Beschreibung"), 106.098, 37.306, 3.704)
               << field(QStringLiteral("Bewoelkung"), 145.521, 21.167)
               << field(QStringLiteral("Druck"), 168.805, 20.902)
               << field(QStringLiteral("LuftFeuchtigkeit"), 193.675, 7.938)
               << field(QStringLiteral("Niederschlag"), 209.286, 13.229, 3.810, report::TextAlign::Left)
               << field(QStringLiteral("Wind"), 224.632, 22.225)
               << field(QStringLiteral("Windrichtung"), 249.767, 7.938);
    return band;
}

report::ReportBand footer() {
    report::ReportBand band;
    band.kind = report::BandKind::Footer;
    band.height = 11.377;
    // The footer's rule has the same width as the header's but is drawn along the top edge of its
    // box; the print date follows the caption, and the page count is right-aligned at the far end.
    band.items << report::ReportItem::line(QStringLiteral("FussLinie"), report::LineEdge::Top,
                                           QRectF(0, 1.588, 262.996, 1.323), 0.75)
               << label(QStringLiteral("Aufgestellt"), QStringLiteral("aufgestellt am :"),
                        QRectF(0, 5.027, 22.490, 3.440),
                        {8, true, kBlack, report::TextAlign::Left, Sizing::ToText})
               << systemValue(QStringLiteral("Druckdatum"), report::SystemValueKind::PrintDate,
                              QRectF(30.692, 5.292, 18.785, 3.440), report::TextAlign::Left)
               << systemValue(QStringLiteral("Seitenzahl"), report::SystemValueKind::PageOfPages,
                              QRectF(233.628, 5.292, 27.252, 3.440), report::TextAlign::Right);
    return band;
}

} // namespace

// These names must match both the detail band's field names and the query's column names; only
// Datum and Uhrzeit carry a date or time type, and every measured value is declared as Text.
QList<report::PipelineField> histPipeFields() {
    return {
        {QStringLiteral("Ort"), report::FieldType::Text},
        {QStringLiteral("Datum"), report::FieldType::Date},
        {QStringLiteral("Uhrzeit"), report::FieldType::Time},
        {QStringLiteral("Temperatur"), report::FieldType::Text},
        {QStringLiteral("Beschreibung"), report::FieldType::Text},
        {QStringLiteral("Wind"), report::FieldType::Text},
        {QStringLiteral("Windrichtung"), report::FieldType::Text},
        {QStringLiteral("Niederschlag"), report::FieldType::Text},
        {QStringLiteral("Druck"), report::FieldType::Text},
        {QStringLiteral("LuftFeuchtigkeit"), report::FieldType::Text},
        {QStringLiteral("Bewoelkung"), report::FieldType::Text},
    };
}

// Each call builds a fresh layout; band() gives the slot for a kind, and each of the three bands
// replaces whatever that slot held.
report::ReportLayout builtInReportLayout() {
    report::ReportLayout layout;
    layout.settings = reportSettings();
    layout.band(report::BandKind::Header) = header();
    layout.band(report::BandKind::Detail) = detail();
    layout.band(report::BandKind::Footer) = footer();
    return layout;
}

} // namespace history
