/*
 * Builds the shared report-test fixtures: a field list, the typed pipeline fields, label and
 * data-field item helpers, a complete three-band layout, a text model of weather rows, and helpers
 * that run poppler tools on a PDF. model() and pipelineFields() both follow Fields, and the
 * layout's detail items bind to those same names, so the three must stay in step. The designer
 * test's preview puts model() and pipelineFields() into a ReportPipeline and shows layout() over
 * it. pdfPageCount builds on poppler() and yields -1 when the tool is missing or gives no page
 * line.
 */
#pragma once

// A small report of weather-like rows shared by the report tests: A4 landscape, a header with
// title, period and column headings, one detail band per row, a footer with print date and page count.
#include "report/ReportLayout.h"
#include "report/ReportPipeline.h"

#include <QDate>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace fixture {

// Fixes the column order of model() and the names that the detail fields bind to; a name's
// position here is its model column.
inline const QStringList Fields{QStringLiteral("Ort"),          QStringLiteral("Datum"),
                                QStringLiteral("Uhrzeit"),      QStringLiteral("Temperatur"),
                                QStringLiteral("Beschreibung"), QStringLiteral("Wind"),
                                QStringLiteral("Windrichtung"), QStringLiteral("Niederschlag"),
                                QStringLiteral("Druck"),        QStringLiteral("LuftFeuchtigkeit"),
                                QStringLiteral("Bewoelkung")};

// Every field is typed Text except Datum (Date) and Uhrzeit (Time), even though model() stores all
// eleven values as strings.
inline QList<report::PipelineField> pipelineFields() {
    QList<report::PipelineField> fields;
    for (const QString& name : Fields) {
        report::FieldType type = report::FieldType::Text;
        if (name == QLatin1String("Datum"))
            type = report::FieldType::Date;
        else if (name == QLatin1String("Uhrzeit"))
            type = report::FieldType::Time;
        fields.append({name, type});
    }
    return fields;
}

// Makes a plain label in Tahoma with the given size and weight; alignment is Left unless a caller
// passes another.
inline report::ReportItem text(const QString& name, const QString& caption, QRectF geometry, double size,
                               bool bold, report::TextAlign align = report::TextAlign::Left) {
    report::ReportItem item = report::ReportItem::label(name, caption, geometry);
    item.font.family = QStringLiteral("Tahoma");
    item.font.pointSize = size;
    item.font.bold = bold;
    item.alignment = align;
    return item;
}

// Names each data field "Feld" plus its field name, which is how the tests find "FeldWind",
// "FeldOrt" or "FeldUhrzeit". Every field sits 1.323 below the detail band's top, is 3.81 high,
// centred and 9 pt; the display format stays empty unless given.
inline report::ReportItem field(const QString& name, double left, double width, const QString& format = {}) {
    report::ReportItem item = report::ReportItem::dataFieldItem(QStringLiteral("Feld") + name, name,
                                                                QRectF(left, 1.323, width, 3.81));
    item.font.family = QStringLiteral("Tahoma");
    item.font.pointSize = 9;
    item.alignment = report::TextAlign::Center;
    item.displayFormat = format;
    return item;
}

// 190 mm of printable height less 28.31 header and 11.377 footer leave room for 21 rows.
constexpr int RowsPerPage = 21;

// Sizes are in millimetres. On A4 landscape (297 × 210) the margins below leave 273 mm of width,
// so the 262.996 mm rule lines fit inside.
inline report::ReportLayout layout() {
    report::ReportLayout layout;
    report::ReportSettings& s = layout.settings;
    s.paper = QPageSize::A4;
    s.orientation = QPageLayout::Landscape;
    // QMarginsF takes left, top, right, bottom, so the page keeps 210 − 15 − 5 = 190 mm of height,
    // the figure behind RowsPerPage.
    s.margins = QMarginsF(12, 15, 12, 5);
    s.documentName = QStringLiteral("Report");
    s.dataPipeline = QStringLiteral("HistPipe");

    // band() returns a reference, so the items appended below land in the layout itself.
    report::ReportBand& header = layout.band(report::BandKind::Header);
    header.height = 28.310;
    report::ReportItem title =
        text(QStringLiteral("Titel"), QStringLiteral("Report      Wetterdaten"),
             QRectF(102.923, 0.794, 57.065, 5.969), 14, true, report::TextAlign::Center);
    title.font.color = QColor(0, 0, 255);
    title.autoSize = true;
    header.items << title;
    header.items << text(QStringLiteral("VomLbl"), QStringLiteral("vom"), QRectF(87.048, 9.260, 6.085, 3.704),
                         9, false);
    // last() is the item just appended, so autoSize goes to the "vom" label and not to the title.
    header.items.last().autoSize = true;
    // VonLbl and BisLbl show their own names as captions. The designer tests rely on both names
    // existing when they check that taken names are refused.
    header.items << text(QStringLiteral("VonLbl"), QStringLiteral("VonLbl"),
                         QRectF(95.250, 9.525, 24.077, 3.440), 8, true);
    header.items << text(QStringLiteral("BisText"), QStringLiteral("bis"),
                         QRectF(152.400, 9.260, 3.969, 3.704), 9, false);
    header.items.last().autoSize = true;
    header.items << text(QStringLiteral("BisLbl"), QStringLiteral("BisLbl"),
                         QRectF(157.957, 9.260, 35.983, 3.704), 9, true);
    // Each tuple holds caption, left and width. The captions ("Temp.", "Luftdruck", "Feuchte")
    // differ from the field names, and each heading is named "Kopf" plus its caption.
    const QList<std::tuple<QString, double, double>> headings{
        {QStringLiteral("Datum"), 0.794, 10.710},
        {QStringLiteral("Uhrzeit"), 19.844, 14.288},
        {QStringLiteral("Ort"), 60.653, 6.350},
        {QStringLiteral("Temp."), 89.429, 15.346},
        {QStringLiteral("Beschreibung"), 111.125, 24.342},
        {QStringLiteral("Bewölkung"), 146.844, 18.785},
        {QStringLiteral("Luftdruck"), 169.334, 18.785},
        {QStringLiteral("Feuchte"), 190.765, 12.965},
        {QStringLiteral("Niederschlag"), 205.846, 21.431},
        {QStringLiteral("Wind"), 230.982, 8.255},
        {QStringLiteral("Windrichtung"), 241.830, 21.167}};
    for (const auto& [caption, left, width] : headings) {
        report::ReportItem heading =
            text(QStringLiteral("Kopf") + caption, caption, QRectF(left, 17.992, width, 3.81), 9, true,
                 report::TextAlign::Center);
        heading.font.color = QColor(128, 128, 128);
        heading.transparent = false;
        header.items << heading;
    }
    // The rule starts at 26.988 and is 1.323 high, so it reaches the header's 28.31 bottom edge.
    header.items << report::ReportItem::line(QStringLiteral("KopfLinie"), report::LineEdge::Bottom,
                                             QRectF(0, 26.988, 262.996, 1.323));

    report::ReportBand& detail = layout.band(report::BandKind::Detail);
    // One row is 6.879 high: (190 − 28.31 − 11.377) / 6.879 = 150.313 / 6.879 ≈ 21.85, so 21 whole
    // rows fit on a page, and 30 rows take 2 pages.
    detail.height = 6.879;
    detail.items << field(QStringLiteral("Datum"), 0, 17.198)
                 << field(QStringLiteral("Uhrzeit"), 18.785, 11.642, "HH:MM")
                 << field(QStringLiteral("Ort"), 34.925, 53.711)
                 << field(QStringLiteral("Temperatur"), 91.281, 11.906)
                 << field(QStringLiteral("Beschreibung"), 106.098, 37.306)
                 << field(QStringLiteral("Bewoelkung"), 145.521, 21.167)
                 << field(QStringLiteral("Druck"), 168.805, 20.902)
                 << field(QStringLiteral("LuftFeuchtigkeit"), 193.675, 7.938)
                 << field(QStringLiteral("Niederschlag"), 209.286, 13.229)
                 << field(QStringLiteral("Wind"), 224.632, 22.225)
                 << field(QStringLiteral("Windrichtung"), 249.767, 7.938);
    // Index 2 is the Ort field by the order above; reordering the list would make a different
    // field bold.
    detail.items[2].font.bold = true;

    report::ReportBand& footer = layout.band(report::BandKind::Footer);
    footer.height = 11.377;
    footer.items << report::ReportItem::line(QStringLiteral("FussLinie"), report::LineEdge::Top,
                                             QRectF(0, 1.588, 262.996, 1.323));
    report::ReportItem made = text(QStringLiteral("Aufgestellt"), QStringLiteral("aufgestellt am :"),
                                   QRectF(0, 5.027, 22.490, 3.440), 8, true);
    made.autoSize = true;
    footer.items << made;
    report::ReportItem date =
        report::ReportItem::systemValueItem(QStringLiteral("Druckdatum"), report::SystemValueKind::PrintDate,
                                            QRectF(30.692, 5.292, 18.785, 3.440));
    // The date and the page count copy the label's font after it is built, so all three footer
    // texts share Tahoma 8 bold.
    date.font = made.font;
    date.autoSize = true;
    footer.items << date;
    report::ReportItem pages = report::ReportItem::systemValueItem(QStringLiteral("Seitenzahl"),
                                                                   report::SystemValueKind::PageOfPages,
                                                                   QRectF(233.628, 5.292, 27.252, 3.440));
    pages.font = made.font;
    pages.autoSize = true;
    pages.alignment = report::TextAlign::Right;
    footer.items << pages;
    return layout;
}

// Rows named "Ort 1", "Ort 2", … on consecutive days from 1 May 2024, dates and times stored as
// text the way an SQL store hands them out.
inline QStandardItemModel* model(int rows, QObject* parent = nullptr) {
    // The model has one column per entry in Fields, with the same names as headers, so a pipeline
    // can look columns up by field name.
    auto* model = new QStandardItemModel(rows, Fields.size(), parent);
    model->setHorizontalHeaderLabels(Fields);
    for (int row = 0; row < rows; ++row) {
        // Row 0 gives "Ort 1" and "2024-05-01"; row 29 gives "Ort 30" and "2024-05-30". Every
        // other value is the same in each row and uses a decimal comma.
        const QStringList values{QStringLiteral("Ort %1").arg(row + 1),
                                 QDate(2024, 5, 1).addDays(row).toString(Qt::ISODate),
                                 QStringLiteral("14:30:15"),
                                 QStringLiteral("12,5 °C"),
                                 QStringLiteral("leichter Regen"),
                                 QStringLiteral("3,60 m/s"),
                                 QStringLiteral("SW"),
                                 QStringLiteral("0,25 mm"),
                                 QStringLiteral("1013,0 hPa"),
                                 QStringLiteral("81 %"),
                                 QStringLiteral("75 %")};
        // values has as many entries as Fields, so every cell in the row is filled.
        for (int column = 0; column < values.size(); ++column)
            model->setData(model->index(row, column), values[column]);
    }
    return model;
}

// Output of a poppler tool, or a null text when the tool is missing.
inline QString poppler(const QString& tool, const QStringList& arguments) {
    // A missing tool returns a null string rather than an error text, so pdfPageCount finds no
    // page line and returns -1.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    process.start(tool, arguments);
    // A timeout or a non-zero exit returns "failed: " plus stderr. This result is never null, so a
    // failure can be told apart from a missing tool.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Scans pdfinfo's output for the line starting "Pages:"; mid(6) skips those six characters, so
// "Pages:   2" gives 2. Without such a line the result is -1.
inline int pdfPageCount(const QString& file) {
    const QString info = poppler(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

} // namespace fixture
