// Template files: a saved layout loads back equal, and every bad file is refused with a German
// message while the layout in memory and the file on disk stay as they were.
#include "report/ReportError.h"
#include "report/ReportTemplate.h"
#include "report/TemplateFormat.h"
#include "tests/report/ReportFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs these private slots in the order declared, and each slot ending in _data supplies
// the table rows for the test slot of the same name, which then runs once per row.
class TemplateTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryValue();
    void roundTripThroughFile();
    void textsKeepBlanksAndMarkup_data();
    void textsKeepBlanksAndMarkup();
    void badTemplate_data();
    void badTemplate();
    void failedLoadKeepsLayoutAndFile();
    void missingFileNamesThePath();
    void folderIsNotATemplate();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
    void saveIntoMissingFolderFails();
    void labelsAreFoundByName();
};

namespace {

// Rows that patch this text with replace rely on the writer spelling attributes exactly as
// version="1", units="mm", passes="2", paper="A4", margin-left="12", and band kind="header" and
// kind="footer"; if a spelling changes, replace leaves the bytes valid and the row fails with "the
// template was accepted".
QByteArray validTemplate() {
    return report::writeTemplate(fixture::layout());
}

// A minimal template around one band's content.
QByteArray withBand(const QByteArray& bandContent,
                    const QByteArray& bandAttributes = "kind=\"detail\" height=\"5\"") {
    // With the defaults and label("…") as content, this yields one band <band kind="detail"
    // height="5"><label name="L" …>x</label></band> under a root carrying version="1", so the
    // row's error comes from the band content and not from the version check.
    return "<?xml version=\"1.0\"?>\n<report-template version=\"1\">\n<band " + bandAttributes + ">" +
           bandContent + "</band>\n</report-template>\n";
}

// Every label gets the name L, so two calls in one band produce the duplicate that the "names
// twice" row expects.
QByteArray label(const QByteArray& attributes) {
    return "<label name=\"L\" " + attributes + ">x</label>";
}

} // namespace

// Settings, band heights, item counts and single items are compared before the whole layout, so a
// failure prints the name of the first item that differs.
void TemplateTest::roundTripKeepsEveryValue() {
    report::ReportLayout original = fixture::layout();
    // Values beside the defaults, so a reader that ignores them shows.
    report::ReportItem& odd = original.band(report::BandKind::Detail).items[3];
    odd.font.italic = true;
    odd.font.underline = true;
    odd.wordWrap = true;
    odd.transparent = false;
    odd.background = QColor(250, 240, 10);
    odd.alignment = report::TextAlign::Right;
    // A negative edge, a thousandth of a unit and eight significant digits fail here if the writer
    // rounds or clamps coordinates.
    odd.geometry = QRectF(-3.25, 0.1, 1e-3, 1234.5678);
    original.band(report::BandKind::Footer).items[0].lineWeight = 2.5;
    original.band(report::BandKind::Footer).items[0].edge = report::LineEdge::Right;
    original.band(report::BandKind::Footer).items[0].lineColor = QColor(10, 20, 30);
    original.band(report::BandKind::Footer).items[2].displayFormat = QStringLiteral("dd.MM.yy");
    // The fixture's template carries passes="2" and paper="A4", so these three lines move the
    // settings away from what the fixture writes.
    original.settings.passes = 1;
    original.settings.paper = QPageSize::Letter;
    original.settings.orientation = QPageLayout::Portrait;

    // The round trip runs entirely in memory, so it tests the format without file handling.
    const report::ReportLayout loaded = report::readTemplate(report::writeTemplate(original));
    QCOMPARE(loaded.settings, original.settings);
    for (report::BandKind kind : report::ReportLayout::bandKinds) {
        QCOMPARE(loaded.band(kind).height, original.band(kind).height);
        QCOMPARE(loaded.band(kind).items.size(), original.band(kind).items.size());
        for (int i = 0; i < original.band(kind).items.size(); ++i)
            QVERIFY2(loaded.band(kind).items[i] == original.band(kind).items[i],
                     qPrintable(original.band(kind).items[i].name));
    }
    // The whole-layout comparison also covers anything the loops above leave out.
    QVERIFY(loaded == original);
}

// QTemporaryDir removes the folder and the saved file when the test returns.
void TemplateTest::roundTripThroughFile() {
    QTemporaryDir dir;
    const report::ReportTemplate file(dir.filePath(QStringLiteral("WetterHistPipe.rtm")));
    file.saveToFile(fixture::layout());
    report::ReportLayout loaded;
    file.loadFromFile(loaded);
    QVERIFY(loaded == fixture::layout());
    // Readable by people: plain XML with the captions as text.
    QFile raw(file.fileName());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.startsWith("<?xml"));
    // The caption keeps its six inner blanks verbatim, so a writer that collapses or escapes
    // whitespace fails this check.
    QVERIFY(bytes.contains("Report      Wetterdaten"));
    QVERIFY(bytes.contains("version=\"1\""));
}

// Each caption becomes VonLbl's text, and with one blank appended it also becomes Titel's name, so
// both element text and attribute values are exercised.
void TemplateTest::textsKeepBlanksAndMarkup_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("inner blanks") << QStringLiteral("Report      Wetterdaten");
    QTest::newRow("outer blanks") << QStringLiteral("  vom  ");
    QTest::newRow("markup characters") << QStringLiteral("<b>&amp; \"x\" 'y' </b>");
    QTest::newRow("umlauts") << QStringLiteral("Bewölkung Größe ß");
    QTest::newRow("two lines") << QStringLiteral("erste\nzweite");
    QTest::newRow("carriage return and tab") << QStringLiteral("a\r\nb\rc\td");
    QTest::newRow("empty") << QString();
}

void TemplateTest::textsKeepBlanksAndMarkup() {
    QFETCH(QString, caption);
    report::ReportLayout layout = fixture::layout();
    layout.findLabel(QStringLiteral("VonLbl"))->setText(caption);
    // For the empty row the name stays empty instead of becoming a single blank; "  vom  " becomes
    // "  vom   ", which checks that trailing blanks in attributes survive.
    layout.findLabel(QStringLiteral("Titel"))->name =
        caption.isEmpty() ? QString() : caption + QStringLiteral(" ");
    const report::ReportLayout loaded = report::readTemplate(report::writeTemplate(layout));
    // The pointer is dereferenced without a check, so the loaded layout must still contain VonLbl.
    QCOMPARE(loaded.findItem(QStringLiteral("VonLbl"))->text, caption);
    QVERIFY(loaded == layout);
}

// Each row pairs input bytes with a substring that the error message must contain; the test uses
// contains, not equality.
void TemplateTest::badTemplate_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray valid = validTemplate();
    QTest::newRow("empty file") << QByteArray() << "ist leer";
    // For a 3000-byte template this keeps the first 1500 bytes.
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << "unvollständig";
    // This keeps everything before the closing root tag, so only that tag and the final newline
    // are missing.
    QTest::newRow("cut before the end tag")
        << valid.left(valid.lastIndexOf("</report-template>")) << "unvollständig";
    // The length 16 is given because the literal contains NUL bytes, and the pointer-only
    // constructor would stop at the first one.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "keine Berichtsvorlage";
    QTest::newRow("json") << QByteArray("{\"bands\": []}") << "keine Berichtsvorlage";
    QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                               << "keine Berichtsvorlage";
    // The copy is needed because replace changes its object in place; patching valid directly
    // would alter every later row built from it.
    QTest::newRow("newer version") << QByteArray(valid).replace("version=\"1\"", "version=\"7\"")
                                   << "Version 7; dieses Programm liest nur Vorlagen bis Version 1";
    QTest::newRow("no version") << QByteArray(valid).replace("version=\"1\"", "") << "Versionsangabe";
    QTest::newRow("garbage after the end") << valid + "<extra/>"
                                           << "beschädigt";
    // Entity b expands to ten copies of a, each ten characters long, giving 100 characters; the
    // expected message names the document type definition itself rather than the size of the
    // expansion.
    QTest::newRow("entity bomb") << QByteArray(
                                        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                                        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                        "<report-template version=\"1\">&b;</report-template>")
                                 << "Dokumenttyp-Definition";
    QTest::newRow("undeclared entity")
        << withBand("<label name=\"L\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">&x;</label>")
        << "beschädigt";
    // &#1; refers to code point 1, which XML 1.0 does not allow as a character.
    QTest::newRow("control character") << withBand("<label name=\"L\" left=\"0\" top=\"0\" width=\"1\" "
                                                   "height=\"1\">a&#1;b</label>")
                                       << "beschädigt";
    // This is 4194305 blanks, one byte over four mebibytes; the expected message requires the size
    // check to run before the blanks reach the parser.
    QTest::newRow("over four megabytes") << QByteArray(4 * 1024 * 1024 + 1, ' ') << "zu groß";

    QByteArray many;
    // 2001 lines in one band is one more than the 2000 named in the message.
    for (int i = 0; i < 2001; ++i)
        many += "<line left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>";
    QTest::newRow("2001 items") << withBand(many) << "mehr als 2000 Elemente";

    QTest::newRow("unknown item kind") << withBand("<chart left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>")
                                       << "unbekannte Elementart „chart“";
    // This inserts <script/> directly under the root, just before the header band.
    QTest::newRow("unknown element at top")
        << QByteArray(valid).replace("<band kind=\"header\"", "<script/><band kind=\"header\"")
        << "unbekannte Element „script“";
    QTest::newRow("unknown band kind")
        << withBand("", "kind=\"summary\" height=\"5\"") << "„summary“ ist für „kind“";
    // Renaming the footer band to header leaves two header bands.
    QTest::newRow("band twice") << QByteArray(valid).replace("<band kind=\"footer\"", "<band kind=\"header\"")
                                << "mehrfach";
    QTest::newRow("negative width") << withBand(label("left=\"0\" top=\"0\" width=\"-3\" height=\"1\""))
                                    << "Die Breite (-3 mm) liegt außerhalb";
    QTest::newRow("absurd position") << withBand(label("left=\"1e7\" top=\"0\" width=\"3\" height=\"1\""))
                                     << "Die linke Kante";
    QTest::newRow("huge height") << withBand(label("left=\"0\" top=\"0\" width=\"3\" height=\"99999\""))
                                 << "Die Höhe";
    QTest::newRow("not a number") << withBand(label("left=\"0\" top=\"zwei\" width=\"3\" height=\"1\""))
                                  << "„zwei“ ist für „top“ keine Zahl";
    // nan is rejected as an invalid number, while inf below passes as a number and fails the range
    // check for the top edge.
    QTest::newRow("nan") << withBand(label("left=\"nan\" top=\"0\" width=\"3\" height=\"1\""))
                         << "keine gültige Zahl";
    QTest::newRow("infinity") << withBand(label("left=\"0\" top=\"inf\" width=\"3\" height=\"1\""))
                              << "Die obere Kante";
    QTest::newRow("missing size") << withBand(label("left=\"0\" top=\"0\" width=\"3\"")) << "„height“ fehlt";
    // Sizes 0 and 1000 lie below and above the accepted font sizes.
    QTest::newRow("font size zero") << withBand(
                                           label("left=\"0\" top=\"0\" width=\"3\" height=\"1\" size=\"0\""))
                                    << "Die Schriftgröße";
    QTest::newRow("font size 1000") << withBand(label(
                                           "left=\"0\" top=\"0\" width=\"3\" height=\"1\" size=\"1000\""))
                                    << "Die Schriftgröße";
    QTest::newRow("bad colour") << withBand(
                                       label("left=\"0\" top=\"0\" width=\"3\" height=\"1\" color=\"red\""))
                                << "#rrggbb";
    QTest::newRow("bad flag") << withBand(label("left=\"0\" top=\"0\" width=\"3\" height=\"1\" bold=\"ja\""))
                              << "weder true noch false";
    QTest::newRow("element inside a caption")
        << withBand("<label name=\"L\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">a<b/>c</label>")
        << "Zeile";
    QTest::newRow("names twice") << withBand(label("left=\"0\" top=\"0\" width=\"3\" height=\"1\"") +
                                             label("left=\"0\" top=\"5\" width=\"3\" height=\"1\""))
                                 << "„L“ kommt im Bericht mehrfach vor";
    QTest::newRow("negative band height") << withBand("", "kind=\"detail\" height=\"-1\"") << "Detailbereich";
    QTest::newRow("inches") << QByteArray(valid).replace("units=\"mm\"", "units=\"inch\"")
                            << "„inch“ ist für „units“";
    QTest::newRow("three passes") << QByteArray(valid).replace("passes=\"2\"", "passes=\"3\"") << "„passes“";
    QTest::newRow("unknown paper") << QByteArray(valid).replace("paper=\"A4\"", "paper=\"A0\"") << "„paper“";
    // A4 is 210 by 297 mm, so a 290 mm left margin leaves no width in portrait and at most 7 mm
    // across the long side.
    QTest::newRow("margins fill the page")
        << QByteArray(valid).replace("margin-left=\"12\"", "margin-left=\"290\"") << "keinen Platz";
    QTest::newRow("system value unknown")
        << withBand("<system-value name=\"S\" value=\"weather\" left=\"0\" top=\"0\" "
                    "width=\"3\" height=\"1\"/>")
        << "„weather“ ist für „value“";
    QTest::newRow("data field without field")
        << withBand("<data-field name=\"D\" left=\"0\" top=\"0\" width=\"3\" "
                    "height=\"1\"/>")
        << "„field“ fehlt";
}

// If readTemplate returns without throwing, the row fails; on a mismatch the actual message is
// printed.
void TemplateTest::badTemplate() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        report::readTemplate(bytes);
        QFAIL("the template was accepted");
    } catch (const report::TemplateError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TemplateTest::failedLoadKeepsLayoutAndFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.rtm"));
    // This assumes the fixture's template is longer than 500 bytes, so the file is cut off
    // mid-document.
    const QByteArray broken = validTemplate().left(500);
    report::ReportTemplate::writeBytes(path, broken);

    report::ReportLayout layout = fixture::layout();
    // The text is changed first so the layout differs from the fixture; a load that partly
    // overwrote it would then show up.
    layout.findLabel(QStringLiteral("VonLbl"))->setText(QStringLiteral("01.05.2024"));
    const report::ReportLayout before = layout;
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::ReportTemplate(path).loadFromFile(layout));
    QVERIFY(layout == before);
    // The broken file must be left unchanged, not rewritten or removed by the failed load.
    QCOMPARE(report::ReportTemplate::readBytes(path), broken);
}

void TemplateTest::missingFileNamesThePath() {
    QTemporaryDir dir;
    // The Daten subfolder does not exist, and the message must equal the prefix followed by the
    // exact path.
    const QString path = dir.filePath(QStringLiteral("Daten/WetterHistPipe.rtm"));
    report::ReportLayout layout;
    try {
        report::ReportTemplate(path).loadFromFile(layout);
        QFAIL("a missing file loaded");
    } catch (const report::TemplateError& error) {
        QCOMPARE(error.message(), QStringLiteral("Datei nicht gefunden: ") + path);
    }
}

void TemplateTest::folderIsNotATemplate() {
    QTemporaryDir dir;
    report::ReportLayout layout;
    // The path exists but names a folder, which must be refused like a bad file.
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::ReportTemplate(dir.path()).loadFromFile(layout));
}

void TemplateTest::failedSaveKeepsPreviousFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("width that is no number") << "nan";
    QTest::newRow("control character in a caption") << "control";
    QTest::newRow("too many items") << "items";
}

// Each fault makes the layout impossible to write; the earlier file must keep its bytes, and the
// folder must hold only that one file, with no temporary or partial file beside it.
void TemplateTest::failedSaveKeepsPreviousFile() {
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const report::ReportTemplate file(dir.filePath(QStringLiteral("WetterHistPipe.rtm")));
    file.saveToFile(fixture::layout());
    const QByteArray previous = report::ReportTemplate::readBytes(file.fileName());

    report::ReportLayout broken = fixture::layout();
    if (fault == QLatin1String("nan"))
        broken.band(report::BandKind::Detail)
            .items[0]
            .geometry.setWidth(std::numeric_limits<double>::quiet_NaN());
    if (fault == QLatin1String("control"))
        broken.findLabel(QStringLiteral("VonLbl"))->setText(QStringLiteral("01.05.\x01"));
    if (fault == QLatin1String("items")) {
        // The fixture's footer already has at least three items (items[0] and items[2] are used
        // above), so adding 2000 lines brings it to at least 2003.
        for (int i = 0; i < 2000; ++i)
            broken.band(report::BandKind::Footer).items
                << report::ReportItem::line(QString(), report::LineEdge::Top, QRectF(0, 0, 1, 1));
    }
    QVERIFY_THROWS_EXCEPTION(report::ReportError, file.saveToFile(broken));
    QCOMPARE(report::ReportTemplate::readBytes(file.fileName()), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("WetterHistPipe.rtm")});
}

// The path is in a subfolder that does not exist; the error must name the path, and no file may
// appear there.
void TemplateTest::saveIntoMissingFolderFails() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/WetterHistPipe.rtm"));
    try {
        report::ReportTemplate(path).saveToFile(fixture::layout());
        QFAIL("saved into a missing folder");
    } catch (const report::ReportError& error) {
        QVERIFY(error.message().contains(path));
    }
    QVERIFY(!QFileInfo::exists(path));
}

// findLabel returns a pointer into the layout, so setText through it is visible to findItem; it
// returns null for items that are not labels and for unknown names.
void TemplateTest::labelsAreFoundByName() {
    report::ReportLayout layout = fixture::layout();
    report::ReportItem* from = layout.findLabel(QStringLiteral("VonLbl"));
    QVERIFY(from);
    from->setText(QStringLiteral("01.05.2024"));
    QCOMPARE(layout.findItem(QStringLiteral("VonLbl"))->text, QStringLiteral("01.05.2024"));
    // A data field is an item but no label.
    QVERIFY(layout.findItem(QStringLiteral("FeldOrt")));
    QVERIFY(!layout.findLabel(QStringLiteral("FeldOrt")));
    QVERIFY(!layout.findLabel(QStringLiteral("Gibtsnicht")));
}

// QTEST_GUILESS_MAIN starts only a QCoreApplication, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TemplateTest)
#include "tst_template.moc"
