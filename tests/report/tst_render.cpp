// Running a report: the first pass counts the pages, every page carries header and footer, the
// rows come in the model's order, values print in their formats, and PDF and printer output
// match what the pages hold.
#include "report/PageMap.h"
#include "report/ReportError.h"
#include "report/ReportRenderer.h"
#include "report/ReportTextSearch.h"
#include "tests/report/ReportFixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

report::ReportFormats germanFormats() {
    report::ReportFormats formats;
    formats.locale = QLocale(QLocale::German, QLocale::Germany);
    formats.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    formats.printTime = QDateTime(QDate(2024, 6, 3), QTime(9, 15, 0));
    return formats;
}

QStringList textsOf(const QList<report::PlacedItem>& items, const QString& namePrefix = {}) {
    QStringList texts;
    for (const report::PlacedItem& placed : items) {
        if (placed.item->name.startsWith(namePrefix))
            texts << placed.text;
    }
    return texts;
}

QString textOf(const QList<report::PlacedItem>& items, const QString& name) {
    for (const report::PlacedItem& placed : items) {
        if (placed.item->name == name)
            return placed.text;
    }
    return QStringLiteral("<missing>");
}

// A model that hands out its rows in portions, like a database query does.
class LazyModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    int shown = 5;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return std::min(shown, QStandardItemModel::rowCount(parent));
    }
    bool canFetchMore(const QModelIndex&) const override { return shown < QStandardItemModel::rowCount(); }
    void fetchMore(const QModelIndex&) override {
        beginInsertRows(QModelIndex(), shown, std::min(shown + 5, QStandardItemModel::rowCount()) - 1);
        shown = std::min(shown + 5, QStandardItemModel::rowCount());
        endInsertRows();
    }
};

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
private slots:
    void pagination_data();
    void pagination();
    void everyPageHasHeaderAndFooter();
    void rowsComeInModelOrder();
    void fieldFormats_data();
    void fieldFormats();
    void onePassDoesNotKnowTheTotal();
    void pipelineOpensAndFetchesEverything();
    void layoutThatCannotPrint_data();
    void layoutThatCannotPrint();
    void pdfHasPagesSizeAndTexts();
    void printerGetsTheSamePages();
    void pdfIntoMissingFolderFails();
    void searchFindsTextOnPages();
    void fixedItemsCutTheirText();
};

void RenderTest::pagination_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    const int perPage = fixture::RowsPerPage;
    QTest::newRow("no rows: header and footer alone") << 0 << 1;
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("page exactly full") << perPage << 1;
    QTest::newRow("one row more") << perPage + 1 << 2;
    QTest::newRow("three pages") << 2 * perPage + 8 << 3;
    QTest::newRow("three full pages") << 3 * perPage << 3;
}

void RenderTest::pagination() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    std::unique_ptr<QStandardItemModel> model(fixture::model(rows));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline);
    QCOMPARE(renderer.pageCount(), pages);
    int detailRows = 0;
    for (int page = 0; page < renderer.pageCount(); ++page)
        detailRows += static_cast<int>(textsOf(renderer.composePage(page), QStringLiteral("FeldOrt")).size());
    QCOMPARE(detailRows, rows);
}

void RenderTest::everyPageHasHeaderAndFooter() {
    std::unique_ptr<QStandardItemModel> model(fixture::model(2 * fixture::RowsPerPage + 8));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline, germanFormats());
    QCOMPARE(renderer.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QList<report::PlacedItem> items = renderer.composePage(page);
        QCOMPARE(textOf(items, QStringLiteral("Titel")), QStringLiteral("Report      Wetterdaten"));
        QCOMPARE(textOf(items, QStringLiteral("Aufgestellt")), QStringLiteral("aufgestellt am :"));
        QCOMPARE(textOf(items, QStringLiteral("Druckdatum")), QStringLiteral("03.06.2024"));
        QCOMPARE(textOf(items, QStringLiteral("Seitenzahl")), QStringLiteral("Seite %1 von 3").arg(page + 1));
        // Header at the top margin, footer ending at the bottom margin.
        QCOMPARE(items.first().rect.top(), 15 + 0.794);
        const report::PlacedItem& footerLine = items[items.size() - 4];
        QCOMPARE(footerLine.item->name, QStringLiteral("FussLinie"));
        QCOMPARE(footerLine.rect.top(), 210 - 5 - 11.377 + 1.588);
    }
}

void RenderTest::rowsComeInModelOrder() {
    // Names out of alphabetical order: the report must not sort them.
    const QStringList names{QStringLiteral("Zell"), QStringLiteral("Aachen"), QStringLiteral("Köln"),
                            QStringLiteral("Bonn")};
    std::unique_ptr<QStandardItemModel> model(fixture::model(30));
    for (int row = 0; row < 30; ++row)
        model->setData(model->index(row, 0), names[row % 4] + QString::number(row));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline);
    QStringList printed;
    for (int page = 0; page < renderer.pageCount(); ++page)
        printed << textsOf(renderer.composePage(page), QStringLiteral("FeldOrt"));
    QStringList expected;
    for (int row = 0; row < 30; ++row)
        expected << names[row % 4] + QString::number(row);
    QCOMPARE(printed, expected);
}

void RenderTest::fieldFormats_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    QTest::newRow("date, default short format") << "Datum"
                                                << "2024-05-07"
                                                << ""
                                                << "07.05.2024";
    QTest::newRow("date, own format") << "Datum"
                                      << "2024-05-07"
                                      << "yyyy/MM/dd"
                                      << "2024/05/07";
    QTest::newRow("date that is no date") << "Datum"
                                          << "gestern"
                                          << ""
                                          << "gestern";
    QTest::newRow("time, default long format") << "Uhrzeit"
                                               << "14:30:15"
                                               << ""
                                               << "14:30:15";
    QTest::newRow("time, hours and minutes") << "Uhrzeit"
                                             << "14:30:15"
                                             << "HH:MM"
                                             << "14:30";
    QTest::newRow("time, Qt minutes") << "Uhrzeit"
                                      << "09:05:00"
                                      << "HH:mm"
                                      << "09:05";
    QTest::newRow("text as it is") << "Temperatur"
                                   << "-3,5 °C"
                                   << ""
                                   << "-3,5 °C";
    QTest::newRow("text ignores a date format") << "Ort"
                                                << "2024-05-07"
                                                << "dd.MM."
                                                << "2024-05-07";
}

void RenderTest::fieldFormats() {
    QFETCH(QString, fieldName);
    QFETCH(QString, stored);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    std::unique_ptr<QStandardItemModel> model(fixture::model(1));
    model->setData(model->index(0, static_cast<int>(fixture::Fields.indexOf(fieldName))), stored);
    report::ReportLayout layout = fixture::layout();
    layout.findItem(QStringLiteral("Feld") + fieldName)->displayFormat = format;
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(layout, &pipeline, germanFormats());
    QCOMPARE(textOf(renderer.composePage(0), QStringLiteral("Feld") + fieldName), printed);
}

void RenderTest::onePassDoesNotKnowTheTotal() {
    std::unique_ptr<QStandardItemModel> model(fixture::model(fixture::RowsPerPage + 1));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    report::ReportLayout layout = fixture::layout();
    layout.settings.passes = 1;
    const report::ReportRenderer renderer(layout, &pipeline);
    QCOMPARE(renderer.pageCount(), 2);
    QCOMPARE(textOf(renderer.composePage(1), QStringLiteral("Seitenzahl")), QStringLiteral("Seite 2"));
}

void RenderTest::pipelineOpensAndFetchesEverything() {
    std::unique_ptr<QStandardItemModel> source(fixture::model(23));
    LazyModel model(23, fixture::Fields.size());
    model.setHorizontalHeaderLabels(fixture::Fields);
    for (int row = 0; row < 23; ++row) {
        for (int column = 0; column < fixture::Fields.size(); ++column)
            model.setData(model.index(row, column), source->data(source->index(row, column)));
    }
    model.shown = 0;
    int opened = 0;
    report::ReportPipeline pipeline(&model, fixture::pipelineFields());
    pipeline.setOpenHandler([&] {
        ++opened;
        model.shown = 5; // the query runs and shows its first rows
    });
    const report::ReportRenderer renderer(fixture::layout(), &pipeline);
    QCOMPARE(opened, 1);
    QCOMPARE(renderer.pageCount(), 2);
    QCOMPARE(textsOf(renderer.composePage(1), QStringLiteral("FeldOrt")),
             (QStringList{QStringLiteral("Ort 22"), QStringLiteral("Ort 23")}));
}

void RenderTest::layoutThatCannotPrint_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("field the pipeline lacks") << "field"
                                              << "„Regenbogen“";
    QTest::newRow("column the model lacks") << "column"
                                            << "Das Feld „Bewoelkung“ ist in der Datenquelle";
    QTest::newRow("detail band too tall") << "tall"
                                          << "passt nicht auf die Seite";
    QTest::newRow("detail band without height") << "flat"
                                                << "keine Höhe";
}

void RenderTest::layoutThatCannotPrint() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    std::unique_ptr<QStandardItemModel> model(fixture::model(3));
    report::ReportLayout layout = fixture::layout();
    if (change == QLatin1String("field"))
        layout.findItem(QStringLiteral("FeldWind"))->dataField = QStringLiteral("Regenbogen");
    if (change == QLatin1String("column"))
        model->removeColumn(10);
    if (change == QLatin1String("tall"))
        layout.band(report::BandKind::Detail).height = 160;
    if (change == QLatin1String("flat"))
        layout.band(report::BandKind::Detail).height = 0;
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    try {
        report::ReportRenderer renderer(layout, &pipeline);
        QFAIL("the report was prepared");
    } catch (const report::ReportError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void RenderTest::pdfHasPagesSizeAndTexts() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils are not installed");
    std::unique_ptr<QStandardItemModel> model(fixture::model(2 * fixture::RowsPerPage + 8));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline, germanFormats());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Report.pdf"));
    renderer.writePdf(pdf);

    const QString info = fixture::poppler(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(fixture::pdfPageCount(pdf), 3);
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch match = size.match(info);
    QVERIFY2(match.hasMatch(), qPrintable(info));
    // A4 landscape: 297 × 210 mm are 841.9 × 595.3 points.
    QVERIFY(std::abs(match.captured(1).toDouble() - 841.9) < 1.0);
    QVERIFY(std::abs(match.captured(2).toDouble() - 595.3) < 1.0);
    QVERIFY(info.contains(QStringLiteral("Title:           Report")));

    for (int page = 1; page <= 3; ++page) {
        const QString text =
            fixture::poppler(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Wetterdaten")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Bewölkung")));
        QVERIFY(text.contains(QStringLiteral("aufgestellt am :")));
        QVERIFY(text.contains(QStringLiteral("03.06.2024")));
        QVERIFY2(text.contains(QStringLiteral("Seite %1 von 3").arg(page)), qPrintable(text));
    }
    const QString second = fixture::poppler(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                             QStringLiteral("2"), pdf, QStringLiteral("-")});
    QVERIFY(second.contains(QStringLiteral("Ort 22")));
    QVERIFY(!second.contains(QStringLiteral("Ort 21\n")));
}

void RenderTest::printerGetsTheSamePages() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils are not installed");
    std::unique_ptr<QStandardItemModel> model(fixture::model(2 * fixture::RowsPerPage + 8));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline, germanFormats());
    QTemporaryDir dir;

    QPrinter all(QPrinter::HighResolution);
    renderer.setUpPrinter(all);
    all.setOutputFileName(dir.filePath(QStringLiteral("alle.pdf")));
    renderer.print(all);
    QCOMPARE(fixture::pdfPageCount(all.outputFileName()), 3);

    QPrinter range(QPrinter::HighResolution);
    renderer.setUpPrinter(range);
    range.setOutputFileName(dir.filePath(QStringLiteral("teil.pdf")));
    range.setPrintRange(QPrinter::PageRange);
    range.setFromTo(2, 3);
    renderer.print(range);
    QCOMPARE(fixture::pdfPageCount(range.outputFileName()), 2);
    const QString text =
        fixture::poppler(QStringLiteral("pdftotext"), {range.outputFileName(), QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Seite 2 von 3")));
    QVERIFY(!text.contains(QStringLiteral("Seite 1 von 3")));
}

void RenderTest::pdfIntoMissingFolderFails() {
    const report::ReportRenderer renderer(fixture::layout(), nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fehlt/Report.pdf"));
    QVERIFY_THROWS_EXCEPTION(report::ReportError, renderer.writePdf(pdf));
    QVERIFY(!QFileInfo::exists(pdf));
}

void RenderTest::searchFindsTextOnPages() {
    std::unique_ptr<QStandardItemModel> model(fixture::model(2 * fixture::RowsPerPage + 8));
    model->setData(model->index(3, 0), QStringLiteral("Köln"));
    model->setData(model->index(30, 0), QStringLiteral("Bad Köln-Süd"));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    const report::ReportRenderer renderer(fixture::layout(), &pipeline);
    const report::ReportTextSearch search(renderer);

    const QList<report::TextHit> onFirst = search.hitsOnPage(0, QStringLiteral("KÖLN"));
    QCOMPARE(onFirst.size(), 1);
    QCOMPARE(renderer.composePage(0)[onFirst[0].item].text, QStringLiteral("Köln"));

    const std::optional<report::TextHit> first = search.findNext(QStringLiteral("köln"), std::nullopt);
    QVERIFY(first);
    QCOMPARE(first->page, 0);
    const std::optional<report::TextHit> second = search.findNext(QStringLiteral("köln"), first);
    QVERIFY(second);
    QCOMPARE(second->page, 1);
    QCOMPARE(second->start, 4);
    // Past the last hit the search comes round to the first again, and back.
    QCOMPARE(search.findNext(QStringLiteral("köln"), second), first);
    QCOMPARE(search.findPrevious(QStringLiteral("köln"), first), second);
    // Page texts count too: every page has its "Seite N von 3".
    QCOMPARE(search.findNext(QStringLiteral("von 3"), report::TextHit{1, 0, 0, 0})->page, 1);
    QVERIFY(!search.findNext(QStringLiteral("Hamburg"), std::nullopt));
}

void RenderTest::fixedItemsCutTheirText() {
    // A long text in a narrow fixed item stays inside it; sized to its text, it grows.
    report::ReportLayout layout;
    layout.band(report::BandKind::Detail).height = 5;
    report::ReportItem narrow =
        report::ReportItem::label(QStringLiteral("Eng"), QString(40, QLatin1Char('W')), QRectF(0, 0, 10, 5));
    narrow.font.pointSize = 12;
    layout.band(report::BandKind::Header).height = 10;
    layout.band(report::BandKind::Header).items << narrow;
    narrow.name = QStringLiteral("Breit");
    narrow.autoSize = true;
    narrow.geometry.moveTop(5);
    layout.band(report::BandKind::Header).items << narrow;
    const report::ReportRenderer renderer(layout, nullptr);
    const QImage page = renderer.pageImage(0, 96);
    const double pxPerMm = 96 / 25.4;
    const int rightOfItem = qRound((10 + 12) * pxPerMm); // left margin 10 mm plus item width 12
    const auto inkInRow = [&](double topMm) {
        const int y = qRound((10 + topMm + 2) * pxPerMm);
        for (int x = rightOfItem; x < page.width(); ++x) {
            if (page.pixelColor(x, y) != Qt::white)
                return true;
        }
        return false;
    };
    QVERIFY(!inkInRow(0));
    QVERIFY(inkInRow(5));
}

QTEST_MAIN(RenderTest)
#include "tst_render.moc"
