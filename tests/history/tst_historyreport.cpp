// The history report: the built-in layout, the template file beside the archive (created at the
// first print, loaded later, saved from the designer on request), what the preview and the PDF
// show, and templates that cannot be used.
#include "archive/ArchiveQuery.h"
#include "history/HistoryReport.h"
#include "history/HistoryReportLayout.h"
#include "report/LayoutCheck.h"
#include "report/LayoutEditor.h"
#include "report/PageMap.h"
#include "report/ReportDesigner.h"
#include "report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/TemplateFormat.h"
#include "tests/history/HistoryFixture.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/Controls.h"
#include "widgets/DatePicker.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// The day openWindow makes the window take as today; the report prints it as its print date.
const QDate kToday(2024, 5, 10);
const QDate kMay1(2024, 5, 1);
const QDate kMay31(2024, 5, 31);

void search(QWidget& form, const QDate& from, const QDate& to) {
    child<widgets::DatePicker>(form, "von")->setDate(from);
    child<widgets::DatePicker>(form, "bis")->setDate(to);
    child<QLineEdit>(form, "OrtEdt")->clear();
    click(form, "AbfrageBtn");
}

// The name is appended without a separator, so AppPath has to end in one for this to name a file
// inside it.
QString templatePath(HistoryFixture& fixture) {
    return fixture.database().AppPath() + QStringLiteral("Daten/WetterHistPipe.rtm");
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // qFatal stops the whole run, because a half-written template would make the test check
    // something else.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

report::ReportLayout loadFile(const QString& path) {
    report::ReportLayout layout;
    // Used only on files written by the program or by saveToFile in these tests.
    report::ReportTemplate(path).loadFromFile(layout);
    return layout;
}

QList<widgets::SystemDialogs::Record> shownOfKind(widgets::SystemDialogs::Kind kind) {
    QList<widgets::SystemDialogs::Record> records;
    for (const widgets::SystemDialogs::Record& record : widgets::SystemDialogs::shown()) {
        if (record.kind == kind)
            records << record;
    }
    return records;
}

// Forgets the boxes shown so far; the stand-ins for the dialogs stay.
void forgetShownBoxes() {
    // reset clears the hooks together with the records, so the hooks are copied first and put
    // back; a set ModalWindows keeps answering dialogs.
    const widgets::SystemDialogs::Hooks hooks = widgets::SystemDialogs::hooks();
    widgets::SystemDialogs::reset();
    widgets::SystemDialogs::hooks() = hooks;
}

QStringList errorsShown() {
    QStringList texts;
    for (const widgets::SystemDialogs::Record& record : shownOfKind(widgets::SystemDialogs::Kind::Error))
        texts << record.text;
    return texts;
}

// One page of a preview as it was shown: the texts of its items by name, in placing order.
struct ShownPage {
    QList<QPair<QString, QString>> items;

    // All texts of items with that name on the page, in placing order; text takes the first or a
    // null text, and has tells whether there is any.
    QStringList texts(const QString& name) const {
        QStringList found;
        for (const auto& [itemName, text] : items) {
            if (itemName == name)
                found << text;
        }
        return found;
    }
    QString text(const QString& name) const { return texts(name).value(0); }
    bool has(const QString& name) const { return !texts(name).isEmpty(); }
};

struct ShownPreview {
    QList<ShownPage> pages;
    int messagesBefore = 0; // message boxes shown before the preview opened
};

// Stands in for the modal preview and designer: records what each preview shows and lets a
// test act in the designer, so no real window waits for a user.
class ModalWindows {
public:
    // The hook captures this, so the object has to outlive every modal call; the destructor also
    // clears saveFileName, so a hook capturing a test's locals is gone before they are.
    ModalWindows() {
        widgets::SystemDialogs::hooks().runModal = [this](QDialog& dialog) { return shown(dialog); };
    }
    ~ModalWindows() {
        widgets::SystemDialogs::hooks().runModal = {};
        widgets::SystemDialogs::hooks().saveFileName = {};
    }
    ModalWindows(const ModalWindows&) = delete;
    ModalWindows& operator=(const ModalWindows&) = delete;

    std::function<void(report::ReportPreview&)> inPreview;
    std::function<void(report::ReportDesigner&)> inDesigner;
    QList<ShownPreview> previews;
    int designers = 0;

private:
    // Each dialog is reported as accepted; previews are recorded before the test's callback runs,
    // designers are only counted, and neither is shown on screen.
    int shown(QDialog& dialog) {
        if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
            ShownPreview record;
            // The number of boxes shown so far tells a test whether a message came before the
            // preview.
            record.messagesBefore = static_cast<int>(widgets::SystemDialogs::shown().size());
            for (int page = 0; page < preview->pageCount(); ++page) {
                ShownPage shownPage;
                // Each page is composed again from the preview's renderer, keeping item name and
                // text.
                for (const report::PlacedItem& placed : preview->renderer().composePage(page))
                    shownPage.items.append({placed.item->name, placed.text});
                record.pages << shownPage;
            }
            previews << record;
            if (inPreview)
                inPreview(*preview);
        } else if (auto* designer = qobject_cast<report::ReportDesigner*>(&dialog)) {
            ++designers;
            if (inDesigner)
                inDesigner(*designer);
        }
        return QDialog::Accepted;
    }
};

// The caption of a label of a layout, or a null text when there is none.
QString caption(const report::ReportLayout& layout, const QString& name) {
    // findItem gives null for an unknown name, so a missing label reads as a null text, not an
    // empty caption.
    const report::ReportItem* item = layout.findItem(name);
    return item ? item->text : QString();
}

// The layout is taken by value, so the caller's stays unchanged; the name has to exist because
// findItem's result is dereferenced.
report::ReportLayout withCaption(report::ReportLayout layout, const QString& name, const QString& text) {
    layout.findItem(name)->setText(text);
    return layout;
}

// Readings in May in addition to the fixture's, several on a day and not stored in date order.
void addMayReadings(HistoryFixture& fixture, int count) {
    // (i * 7) % 28 only takes 0, 7, 14 and 21, so dates are 2, 9, 16 and 23 May; i % 3 * 5 gives
    // 07:00, 12:00 or 17:00. Example: i = 0 is 2 May 07:00 and i = 4 is 2 May 12:00.
    for (int i = 0; i < count; ++i) {
        const bool stored = fixture.database().WetterHistTable().Append({
            {QStringLiteral("Ort"), QStringLiteral("Ort %1").arg(i + 1)},
            {QStringLiteral("Datum"), QDate(2024, 5, 2 + (i * 7) % 28)},
            {QStringLiteral("Uhrzeit"), QTime(7 + i % 3 * 5, 0)},
            {QStringLiteral("Temperatur"), QStringLiteral("%1,0 °C").arg(i)},
        });
        if (!stored)
            qFatal("reading not stored");
    }
}

// Date, time and place of every row of the query, in its order, as the report prints them.
QStringList queryRows(archive::ArchiveQuery& query) {
    QStringList rows;
    // Starts at the first row and leaves the query at its end; date and time use the report's
    // formats so the lists compare line for line.
    for (query.First(); !query.Eof(); query.Next()) {
        rows << widgets::formatShortDate(query.Value(QStringLiteral("Datum")).toDate()) + QLatin1Char(' ') +
                    query.Value(QStringLiteral("Uhrzeit")).toTime().toString(QStringLiteral("HH:mm")) +
                    QLatin1Char(' ') + query.AsString(QStringLiteral("Ort"));
    }
    return rows;
}

// Joins the i-th date, time and place of each page; value gives an empty text where a page has
// fewer times or places than dates.
QStringList printedRows(const ShownPreview& preview) {
    QStringList rows;
    for (const ShownPage& page : preview.pages) {
        const QStringList dates = page.texts(QStringLiteral("FeldDatum"));
        const QStringList times = page.texts(QStringLiteral("FeldUhrzeit"));
        const QStringList places = page.texts(QStringLiteral("FeldOrt"));
        for (qsizetype i = 0; i < dates.size(); ++i)
            rows << dates[i] + QLatin1Char(' ') + times.value(i) + QLatin1Char(' ') + places.value(i);
    }
    return rows;
}

// What stands at the template path: a file with given bytes, a directory, a named pipe, or a
// symbolic link to a file that does not exist.
enum class BadKind { File, Folder, Fifo, DanglingLink };

} // namespace

// Needed so these types can serve as QTest data columns.
Q_DECLARE_METATYPE(BadKind)
Q_DECLARE_METATYPE(widgets::SystemDialogs::Answer)

class TestHistoryReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtInLayoutIsComplete();
    void firstReportCreatesTheTemplateLaterOnesLoadIt();
    void reportBeforeAnySearchListsNothing();
    void headerShowsThePickersPeriod_data();
    void headerShowsThePickersPeriod();
    void rowsFillThreePagesInTheQueryOrder();
    void rowsNotReadYetArePrintedToo();
    void pdfOfASmallReport();
    void designerEditsAreSavedOnYesOnly_data();
    void designerEditsAreSavedOnYesOnly();
    void designerWithoutTemplateFails();
    void badTemplateIsRefusedAndLeftAlone_data();
    void badTemplateIsRefusedAndLeftAlone();
    void templateNamingAnUnknownFieldFailsAtPrint();

private:
    // The folder that QSettings is pointed to in initTestCase; it lives for the whole test case.
    QTemporaryDir m_settings;
    std::unique_ptr<HistoryFixture> m_fixture;
};

void TestHistoryReport::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::setProgramShortDateFormat();
    // The designer keeps its preferences; never in the real user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void TestHistoryReport::init() {
    widgets::SystemDialogs::reset();
    m_fixture = std::make_unique<HistoryFixture>();
}

void TestHistoryReport::cleanup() {
    m_fixture.reset();
    widgets::SystemDialogs::reset();
}

void TestHistoryReport::builtInLayoutIsComplete() {
    const report::ReportLayout layout = history::builtInReportLayout();
    // An empty text means no problem found; writing and reading back has to give an equal layout,
    // so the template format loses nothing of it.
    QCOMPARE(report::layoutProblem(layout), QString());
    QCOMPARE(report::readTemplate(report::writeTemplate(layout)), layout);

    // 190 mm between the margins less header and footer leave room for 21 rows of 6.879 mm.
    QCOMPARE(report::PageMap::count(layout, 100).rowsPerPage(), 21);
    // Millimetres, width first: A4 in landscape.
    QCOMPARE(layout.settings.pageSize(), QSizeF(297, 210));

    // Every field of HistPipe printed once, every text in Tahoma.
    QStringList printed;
    // Sorted lists of detail fields and declared fields are compared, so a field missing or
    // printed twice makes them differ.
    for (const report::ReportItem& item : layout.band(report::BandKind::Detail).items)
        printed << item.dataField;
    QStringList declared;
    for (const report::PipelineField& field : history::histPipeFields())
        declared << field.name;
    printed.sort();
    declared.sort();
    QCOMPARE(printed, declared);
    for (report::BandKind band : report::ReportLayout::bandKinds) {
        for (const report::ReportItem& item : layout.band(band).items) {
            if (item.isText())
                QCOMPARE(item.font.family, QStringLiteral("Tahoma"));
        }
    }
    report::ReportLayout copy = layout;
    // Both period labels that the print fills from the pickers are in the header.
    QVERIFY(copy.findLabel(QStringLiteral("VonLbl")));
    QVERIFY(copy.findLabel(QStringLiteral("BisLbl")));
}

void TestHistoryReport::firstReportCreatesTheTemplateLaterOnesLoadIt() {
    const auto form = m_fixture->openWindow(kToday);
    const QString path = templatePath(*m_fixture);
    // Precondition: no template yet, so the first press has to create it.
    QVERIFY(!QFile::exists(path));
    ModalWindows windows;

    // The first press writes the built-in layout to the path, shows the path in an information box
    // and then opens the preview.
    click(*form, "PrintBtn");
    QCOMPARE(errorsShown(), QStringList());
    QVERIFY(QFile::exists(path));
    QCOMPARE(loadFile(path), history::builtInReportLayout());
    QCOMPARE(windows.previews.size(), 1);
    // The path first, then the preview.
    QCOMPARE(windows.previews[0].messagesBefore, 1);
    QCOMPARE(widgets::SystemDialogs::shown()[0].kind, widgets::SystemDialogs::Kind::Information);
    // The box shows the path with the platform's separators.
    QCOMPARE(widgets::SystemDialogs::shown()[0].text, QDir::toNativeSeparators(path));

    // A template changed on disk is what the next press prints.
    report::ReportTemplate(path).saveToFile(
        withCaption(history::builtInReportLayout(), QStringLiteral("Titel"), QStringLiteral("Mein Wetter")));
    click(*form, "PrintBtn");
    QCOMPARE(errorsShown(), QStringList());
    QCOMPARE(windows.previews.size(), 2);
    // Boxes are not forgotten between presses; a count of 2 means the second press also showed one
    // box before its preview.
    QCOMPARE(windows.previews[1].messagesBefore, 2);
    QCOMPARE(windows.previews[1].pages[0].text(QStringLiteral("Titel")), QStringLiteral("Mein Wetter"));
    QCOMPARE(caption(loadFile(path), QStringLiteral("Titel")), QStringLiteral("Mein Wetter"));
}

void TestHistoryReport::reportBeforeAnySearchListsNothing() {
    const auto form = m_fixture->openWindow(kToday);
    // No search yet, so the query is still closed.
    QVERIFY(!form->WetterQ().IsOpen());
    ModalWindows windows;

    click(*form, "PrintBtn");
    QCOMPARE(errorsShown(), QStringList());
    QCOMPARE(windows.previews.size(), 1);
    const ShownPreview& shown = windows.previews[0];
    QCOMPARE(shown.pages.size(), 1);
    QVERIFY(!shown.pages[0].has(QStringLiteral("FeldDatum")));
    // The title as the built-in layout has it, with its run of spaces.
    QCOMPARE(shown.pages[0].text(QStringLiteral("Titel")), QStringLiteral("Report      Wetterdaten"));
    QCOMPARE(shown.pages[0].text(QStringLiteral("Seitenzahl")), QStringLiteral("Seite 1 von 1"));
    // The pipeline opened the query with its first statement, and it stays open.
    QVERIFY(form->WetterQ().IsOpen());
    QCOMPARE(form->WetterQ().RecordCount(), 0);
}

void TestHistoryReport::headerShowsThePickersPeriod_data() {
    QTest::addColumn<bool>("labelsInTemplate");
    QTest::newRow("template with other captions") << true;
    QTest::newRow("template without period labels") << false;
}

void TestHistoryReport::headerShowsThePickersPeriod() {
    QFETCH(bool, labelsInTemplate);
    // The template has either wrong captions on the period labels or no period labels at all; the
    // print follows a search and a later move of the pickers.
    report::ReportLayout stored = history::builtInReportLayout();
    QList<report::ReportItem>& header = stored.band(report::BandKind::Header).items;
    if (labelsInTemplate) {
        stored.findItem(QStringLiteral("VonLbl"))->setText(QStringLiteral("01.01.1999"));
        stored.findItem(QStringLiteral("BisLbl"))->setText(QStringLiteral("31.12.1999"));
    } else {
        // header refers into stored, so this removes the labels from the layout saved below.
        header.removeIf([](const report::ReportItem& item) {
            return item.name == QLatin1String("VonLbl") || item.name == QLatin1String("BisLbl");
        });
    }
    report::ReportTemplate(templatePath(*m_fixture)).saveToFile(stored);

    const auto form = m_fixture->openWindow(kToday);
    search(*form, kMay1, kMay31);
    // Changed after the search: the header follows the pickers, the rows the search.
    child<widgets::DatePicker>(*form, "von")->setDate(QDate(2024, 5, 2));
    child<widgets::DatePicker>(*form, "bis")->setDate(QDate(2024, 5, 20));
    ModalWindows windows;
    click(*form, "PrintBtn");

    QCOMPARE(errorsShown(), QStringList());
    QCOMPARE(windows.previews.size(), 1);
    const ShownPage& page = windows.previews[0].pages[0];
    if (labelsInTemplate) {
        // The template's captions are replaced by the pickers' current dates, not the searched
        // ones.
        QCOMPARE(page.text(QStringLiteral("VonLbl")), QStringLiteral("02.05.2024"));
        QCOMPARE(page.text(QStringLiteral("BisLbl")), QStringLiteral("20.05.2024"));
    } else {
        QVERIFY(!page.has(QStringLiteral("VonLbl")));
    }
    QCOMPARE(page.texts(QStringLiteral("FeldDatum")).size(), form->WetterQ().RecordCount());
    // Rows still start on 1 May although "von" now shows 2 May.
    QCOMPARE(page.texts(QStringLiteral("FeldDatum")).constFirst(), QStringLiteral("01.05.2024"));
}

void TestHistoryReport::rowsFillThreePagesInTheQueryOrder() {
    // Six readings of the fixture fall into May; 37 more make 21 + 21 + 1 rows.
    addMayReadings(*m_fixture, 37);
    const auto form = m_fixture->openWindow(kToday);
    search(*form, kMay1, kMay31);
    // QTRY_VERIFY processes events and retries until the query has read all rows or a timeout
    // passes.
    QTRY_VERIFY(form->WetterQ().AllRowsRead());
    QCOMPARE(form->WetterQ().RecordCount(), 43);
    ModalWindows windows;
    click(*form, "PrintBtn");

    QCOMPARE(errorsShown(), QStringList());
    const ShownPreview& shown = windows.previews.value(0);
    QCOMPARE(shown.pages.size(), 3);
    const QList<int> rowsOnPage{21, 21, 1};
    for (int p = 0; p < 3; ++p) {
        const ShownPage& page = shown.pages[p];
        QCOMPARE(page.texts(QStringLiteral("FeldOrt")).size(), rowsOnPage[p]);
        QCOMPARE(page.text(QStringLiteral("Titel")), QStringLiteral("Report      Wetterdaten"));
        QCOMPARE(page.text(QStringLiteral("VonLbl")), QStringLiteral("01.05.2024"));
        QCOMPARE(page.text(QStringLiteral("KopfBeschreibung")), QStringLiteral("Beschreibung"));
        QCOMPARE(page.text(QStringLiteral("Aufgestellt")), QStringLiteral("aufgestellt am :"));
        // The print date comes from the window's clock, set to kToday, not from the real day.
        QCOMPARE(page.text(QStringLiteral("Druckdatum")), QStringLiteral("10.05.2024"));
        QCOMPARE(page.text(QStringLiteral("Seitenzahl")), QStringLiteral("Seite %1 von 3").arg(p + 1));
    }
    QCOMPARE(shown.pages[1].text(QStringLiteral("Seitenzahl")), QStringLiteral("Seite 2 von 3"));
    // Rows over all pages follow the query's order, which differs from storage order because
    // addMayReadings stores dates out of order.
    QCOMPARE(printedRows(shown), queryRows(form->WetterQ()));
}

void TestHistoryReport::rowsNotReadYetArePrintedToo() {
    // 200 stored readings and the six of the fixture in May make 206 rows, most of them not yet
    // read when printing starts.
    m_fixture->storeManyReadings(200);
    const auto form = m_fixture->openWindow(kToday);
    search(*form, kMay1, kMay31);
    QVERIFY(!form->WetterQ().AllRowsRead());
    ModalWindows windows;
    click(*form, "PrintBtn");

    QCOMPARE(errorsShown(), QStringList());
    const QStringList printed = printedRows(windows.previews.value(0));
    QCOMPARE(printed.size(), 206);
    QCOMPARE(printed, queryRows(form->WetterQ()));
}

void TestHistoryReport::pdfOfASmallReport() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils are not installed");
    const auto form = m_fixture->openWindow(kToday);
    search(*form, kMay1, kMay31);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Bericht.pdf"));
    QString suggested;
    // windows is declared after these locals, so its destructor clears this hook before they go
    // out of scope.
    widgets::SystemDialogs::hooks().saveFileName = [&](QWidget*, const QString&, const QString& proposal,
                                                       const QString&) {
        suggested = proposal;
        return pdf;
    };
    ModalWindows windows;
    // The preview's PDF save asks for the file name through the saveFileName hook above.
    windows.inPreview = [](report::ReportPreview& preview) { preview.saveAsPdf(); };
    click(*form, "PrintBtn");

    QCOMPARE(errorsShown(), QStringList());
    QVERIFY2(suggested.endsWith(QLatin1String("/Report.pdf")), qPrintable(suggested));
    QCOMPARE(fixture::pdfPageCount(pdf), 1);
    const QString info = fixture::poppler(QStringLiteral("pdfinfo"), {pdf});
    // A4 landscape: wider than high; the writer rounds to whole points.
    static const QRegularExpression landscapeA4(
        QStringLiteral("Page size:\\s+(841\\.89|842) x (595\\.2\\d*|595) pts \\(A4\\)"));
    QVERIFY2(info.contains(landscapeA4), qPrintable(info));
    const QString text =
        fixture::poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Title, period, a column title, a place, the print date and the page count have to appear in
    // the PDF's text.
    for (const char* expected : {"Wetterdaten", "vom", "01.05.2024", "bis", "31.05.2024", "Luftdruck",
                                 "Köln, DE", "aufgestellt am :", "10.05.2024", "Seite 1 von 1"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
}

void TestHistoryReport::designerEditsAreSavedOnYesOnly_data() {
    QTest::addColumn<widgets::SystemDialogs::Answer>("answer");
    QTest::newRow("Ja") << widgets::SystemDialogs::Answer::Yes;
    QTest::newRow("Nein") << widgets::SystemDialogs::Answer::No;
}

void TestHistoryReport::designerEditsAreSavedOnYesOnly() {
    QFETCH(widgets::SystemDialogs::Answer, answer);
    const bool saved = answer == widgets::SystemDialogs::Answer::Yes;
    const auto form = m_fixture->openWindow(kToday);
    const QString path = templatePath(*m_fixture);
    ModalWindows windows;
    click(*form, "PrintBtn");
    QVERIFY(QFile::exists(path));

    QStringList menu;
    // Records the visible top-level menu entries, then changes the caption of Titel through the
    // editor as a user would.
    windows.inDesigner = [&menu](report::ReportDesigner& designer) {
        for (const QAction* entry : designer.mainMenu()->actions()) {
            if (entry->isVisible())
                menu << entry->text();
        }
        const report::ItemRef title = designer.editor()->layout().findRef(QStringLiteral("Titel"));
        report::ReportItem edited = *designer.editor()->layout().item(title);
        edited.text = QStringLiteral("Geändert");
        designer.editor()->changeItem(title, edited);
    };
    forgetShownBoxes();
    // The answer goes to the save question asked when the designer closes.
    widgets::SystemDialogs::setNextAnswer(answer);
    // The designer opens the template file that the print above created.
    click(*form, "AbfrageStartBtn");

    QCOMPARE(windows.designers, 1);
    QCOMPARE(menu, (QStringList{"&Bearbeiten", "&Ansicht", "Be&richt", "&Hilfe"}));
    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(widgets::SystemDialogs::shown()[0].kind, widgets::SystemDialogs::Kind::Question);
    QCOMPARE(widgets::SystemDialogs::shown()[0].text, QStringLiteral("Report speichern?"));
    QCOMPARE(caption(loadFile(path), QStringLiteral("Titel")),
             saved ? QStringLiteral("Geändert") : QStringLiteral("Report      Wetterdaten"));
    // Unsaved edits live in memory until the next print loads the file again.
    QCOMPARE(caption(form->Report().layout(), QStringLiteral("Titel")), QStringLiteral("Geändert"));

    // The print loads the file again, so an edit that was not saved disappears here.
    click(*form, "PrintBtn");
    QCOMPARE(windows.previews.size(), 2);
    QCOMPARE(windows.previews[1].pages[0].text(QStringLiteral("Titel")),
             saved ? QStringLiteral("Geändert") : QStringLiteral("Report      Wetterdaten"));
}

void TestHistoryReport::designerWithoutTemplateFails() {
    const auto form = m_fixture->openWindow(kToday);
    const QString path = templatePath(*m_fixture);
    ModalWindows windows;

    // Without a template file the designer button shows an error naming the path and, unlike
    // printing, creates no file.
    click(*form, "AbfrageStartBtn");
    QCOMPARE(windows.designers, 0);
    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(widgets::SystemDialogs::shown()[0].kind, widgets::SystemDialogs::Kind::Error);
    QCOMPARE(widgets::SystemDialogs::shown()[0].text, QStringLiteral("Datei nicht gefunden: ") + path);
    QVERIFY(!QFile::exists(path));
}

void TestHistoryReport::badTemplateIsRefusedAndLeftAlone_data() {
    QTest::addColumn<BadKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Variants of a valid template: version raised to 2, the title replaced by 5 MiB of text, and
    // a width of 1e308.
    const QByteArray valid = report::writeTemplate(history::builtInReportLayout());
    QByteArray newer = valid;
    newer.replace("version=\"1\"", "version=\"2\"");
    QByteArray huge = valid;
    huge.replace("Report      Wetterdaten", QByteArray(5 * 1024 * 1024, 'x'));
    QByteArray absurd = valid;
    absurd.replace("width=\"57.065\"", "width=\"1e308\"");
    // Nested entity definitions whose expansion multiplies text; the expected message shows the
    // template is refused for having a document type definition at all.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
        "<report-template version=\"1\"><band kind=\"header\" height=\"5\">"
        "<label name=\"L\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">&c;</label>"
        "</band></report-template>\n";
    // An entity that names a file elsewhere on the system; it is refused for its document type
    // definition as well.
    const QByteArray external = "<?xml version=\"1.0\"?>\n"
                                "<!DOCTYPE t [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                                "<report-template version=\"1\">&x;</report-template>\n";

    // message is a part the error text has to contain, besides the path itself.
    QTest::newRow("truncated") << BadKind::File << valid.left(valid.size() / 2)
                               << QStringLiteral("unvollständig");
    QTest::newRow("empty") << BadKind::File << QByteArray() << QStringLiteral("leer");
    QTest::newRow("other XML") << BadKind::File << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                               << QStringLiteral("keine Berichtsvorlage");
    QTest::newRow("binary") << BadKind::File << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                            << QStringLiteral("keine Berichtsvorlage");
    QTest::newRow("newer version") << BadKind::File << newer << QStringLiteral("Version 2");
    QTest::newRow("entity expansion") << BadKind::File << laughs << QStringLiteral("Dokumenttyp-Definition");
    QTest::newRow("external entity") << BadKind::File << external << QStringLiteral("Dokumenttyp-Definition");
    QTest::newRow("oversized") << BadKind::File << huge << QStringLiteral("zu groß");
    QTest::newRow("absurd size") << BadKind::File << absurd << QStringLiteral("fehlerhaft");
    QTest::newRow("folder") << BadKind::Folder << QByteArray() << QStringLiteral("keine Datei");
    QTest::newRow("pipe") << BadKind::Fifo << QByteArray() << QStringLiteral("keine Datei");
    // Creating the template must not create a file wherever a planted link points.
    QTest::newRow("dangling link") << BadKind::DanglingLink << QByteArray()
                                   << QStringLiteral("Datei nicht gefunden");
}

void TestHistoryReport::badTemplateIsRefusedAndLeftAlone() {
    QFETCH(BadKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = templatePath(*m_fixture);
    const QString linkTarget = m_fixture->database().AppPath() + QStringLiteral("Ziel.rtm");
    switch (kind) {
    case BadKind::File:
        writeFile(path, bytes);
        break;
    case BadKind::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case BadKind::Fifo:
        // Reading would wait for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case BadKind::DanglingLink:
        // A symbolic link at the template path pointing to linkTarget, which does not exist.
        QVERIFY(QFile::link(linkTarget, path));
        break;
    }
    const auto form = m_fixture->openWindow(kToday);
    search(*form, kMay1, kMay31);
    ModalWindows windows;

    // Both buttons have to refuse the file with exactly one error naming it and ask no question,
    // so no save can write over it.
    for (const char* button : {"PrintBtn", "AbfrageStartBtn"}) {
        forgetShownBoxes();
        click(*form, button);
        const QStringList errors = errorsShown();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(message), qPrintable(errors[0]));
        QVERIFY2(errors[0].contains(path), qPrintable(errors[0]));
        QVERIFY(shownOfKind(widgets::SystemDialogs::Kind::Question).isEmpty());
    }
    QCOMPARE(windows.previews.size(), 0);
    QCOMPARE(windows.designers, 0);
    // The refused file keeps its bytes after both presses.
    if (kind == BadKind::File)
        QCOMPARE(fileBytes(path), bytes);
    // Neither press created a file where the link points.
    QVERIFY(!QFile::exists(linkTarget));
    // The window's layout in memory is still the built-in one.
    QCOMPARE(form->Report().layout(), history::builtInReportLayout());

    // Once the file is out of the way the window prints from the built-in layout again.
    if (kind == BadKind::Folder)
        QVERIFY(QDir().rmdir(path));
    else
        QVERIFY(QFile::remove(path));
    forgetShownBoxes();
    click(*form, "PrintBtn");
    QCOMPARE(errorsShown(), QStringList());
    QCOMPARE(windows.previews.size(), 1);
    // The preview lists one place per row of the search again.
    QCOMPARE(windows.previews[0].pages[0].texts(QStringLiteral("FeldOrt")).size(),
             form->WetterQ().RecordCount());
}

void TestHistoryReport::templateNamingAnUnknownFieldFailsAtPrint() {
    report::ReportLayout stored = history::builtInReportLayout();
    // The template stays well formed and names a field the pipeline does not declare, so the error
    // only shows when printing.
    stored.findItem(QStringLiteral("FeldOrt"))->dataField = QStringLiteral("Passwort");
    const QString path = templatePath(*m_fixture);
    report::ReportTemplate(path).saveToFile(stored);
    const QByteArray before = fileBytes(path);
    const auto form = m_fixture->openWindow(kToday);
    ModalWindows windows;

    click(*form, "PrintBtn");
    const QStringList errors = errorsShown();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QLatin1String("Passwort")), qPrintable(errors[0]));
    QCOMPARE(windows.previews.size(), 0);
    // The failing print leaves the template file as it was.
    QCOMPARE(fileBytes(path), before);
}

SKYLOOM_APP_TEST_MAIN(TestHistoryReport)
#include "tst_historyreport.moc"
