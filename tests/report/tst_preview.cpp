// The preview window, headless: it opens maximised at 100 % on the first page, navigates,
// zooms, finds and marks text, and prints and saves PDF through its dialog hooks.
#include "report/PageView.h"
#include "report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "report/ThumbnailModel.h"
#include "tests/report/ReportFixture.h"
#include "widgets/SystemDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensMaximisedAtFirstPage();
    void navigatesThroughPages();
    void outlineAndSpinChoosePages();
    void zoomChangesThePicture();
    void searchFindsAndMarksHits();
    void searchReportsMissingText();
    void savesPdfUnderTheChosenName();
    void cancelledSaveWritesNothing();
    void printsThroughThePrintDialog_data();
    void printsThroughThePrintDialog();
    void thumbnailsRenderOnlyWhatShows();

private:
    std::unique_ptr<report::ReportPreview> open(int rows);
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<report::ReportPipeline> m_pipeline;
};

std::unique_ptr<report::ReportPreview> PreviewTest::open(int rows) {
    m_model.reset(fixture::model(rows));
    m_model->setData(m_model->index(3, 0), QStringLiteral("Köln"));
    m_model->setData(m_model->index(25, 0), QStringLiteral("Bad Kölnisch"));
    m_pipeline = std::make_unique<report::ReportPipeline>(m_model.get(), fixture::pipelineFields());
    report::ReportFormats formats;
    formats.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    return std::make_unique<report::ReportPreview>(fixture::layout(), m_pipeline.get(), formats);
}

void PreviewTest::init() {
    // No test may open a real dialog.
    widgets::SystemDialogs::hooks().saveFileName = [](QWidget*, const QString&, const QString&,
                                                      const QString&) {
        qFatal("unexpected file dialog");
        return QString();
    };
    widgets::SystemDialogs::hooks().askPrinter = [](QPrinter&, QWidget*) {
        qFatal("unexpected print dialog");
        return false;
    };
}

void PreviewTest::cleanup() {
    widgets::SystemDialogs::reset();
}

void PreviewTest::opensMaximisedAtFirstPage() {
    const auto preview = open(50);
    bool modal = false;
    bool maximised = false;
    QTimer::singleShot(0, preview.get(), [&] {
        modal = preview->isModal() && preview->isVisible();
        maximised = preview->windowState().testFlag(Qt::WindowMaximized);
        preview->accept();
    });
    preview->exec();
    QVERIFY(modal);
    QVERIFY(maximised);
    QCOMPARE(preview->zoom(), 100);
    QCOMPARE(preview->currentPage(), 0);
    QCOMPARE(preview->pageCount(), 3);
    QCOMPARE(preview->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->text(),
             QStringLiteral("<Suchtext>"));
    QCOMPARE(preview->pdfFileName(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                         QStringLiteral("/Report.pdf"));
    // 100 %: the page is as wide on screen as on paper.
    const QImage page = preview->pageView()->image();
    QCOMPARE(page.width(), qRound(297 / 25.4 * preview->logicalDpiX()));

    auto* outline = preview->findChild<QTreeWidget*>(QStringLiteral("outlineTree"));
    QCOMPARE(outline->topLevelItemCount(), 3);
    QCOMPARE(outline->topLevelItem(0)->text(0), QStringLiteral("Seite 1"));
    QCOMPARE(outline->topLevelItem(2)->text(0), QStringLiteral("Seite 3"));
    QCOMPARE(preview->findChild<QListView*>(QStringLiteral("thumbnailList"))->model()->rowCount(), 3);
}

void PreviewTest::navigatesThroughPages() {
    const auto preview = open(50);
    const auto trigger = [&](const char* name) {
        preview->findChild<QAction*>(QLatin1String(name))->trigger();
    };
    trigger("nextPageAction");
    QCOMPARE(preview->currentPage(), 1);
    trigger("lastPageAction");
    QCOMPARE(preview->currentPage(), 2);
    trigger("nextPageAction");
    QCOMPARE(preview->currentPage(), 2);
    trigger("previousPageAction");
    QCOMPARE(preview->currentPage(), 1);
    trigger("firstPageAction");
    QCOMPARE(preview->currentPage(), 0);
    trigger("previousPageAction");
    QCOMPARE(preview->currentPage(), 0);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
             QStringLiteral("Seite 1 von 3"));
}

void PreviewTest::outlineAndSpinChoosePages() {
    const auto preview = open(50);
    auto* outline = preview->findChild<QTreeWidget*>(QStringLiteral("outlineTree"));
    auto* spin = preview->findChild<QSpinBox*>(QStringLiteral("pageSpin"));
    outline->setCurrentItem(outline->topLevelItem(2));
    QCOMPARE(preview->currentPage(), 2);
    QCOMPARE(spin->value(), 3);
    spin->setValue(2);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(outline->currentItem(), outline->topLevelItem(1));
    auto* thumbnails = preview->findChild<QListView*>(QStringLiteral("thumbnailList"));
    thumbnails->setCurrentIndex(thumbnails->model()->index(0, 0));
    QCOMPARE(preview->currentPage(), 0);
}

void PreviewTest::zoomChangesThePicture() {
    const auto preview = open(5);
    const int width = preview->pageView()->image().width();
    preview->zoomIn();
    QCOMPARE(preview->zoom(), 125);
    QVERIFY(std::abs(preview->pageView()->image().width() - width * 1.25) <= 2);
    preview->zoomOut();
    preview->zoomOut();
    QCOMPARE(preview->zoom(), 75);
    preview->setZoom(1000);
    QCOMPARE(preview->zoom(), 400);
    preview->findChild<QAction*>(QStringLiteral("zoom100Action"))->trigger();
    QCOMPARE(preview->pageView()->image().width(), width);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("zoomLabel"))->text(), QStringLiteral("100 %"));
}

void PreviewTest::searchFindsAndMarksHits() {
    const auto preview = open(50);
    auto* edit = preview->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    edit->setText(QStringLiteral("köln")); // keyClicks types ASCII only
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(preview->currentHit());
    QCOMPARE(preview->currentHit()->page, 0);
    QCOMPARE(preview->pageHits().size(), 1);
    // The mark lies on the row of "Köln", the fourth row of the first page.
    const QList<QRectF> marks = preview->pageView()->hits();
    QCOMPARE(marks.size(), 1);
    const double pxPerMm = preview->logicalDpiX() / 25.4;
    const double rowTop = (15 + 28.31 + 3 * 6.879 + 1.323) * pxPerMm;
    QVERIFY2(std::abs(marks[0].top() - rowTop) < 2, qPrintable(QString::number(marks[0].top())));
    QVERIFY(marks[0].width() > 5 && marks[0].height() > 5);

    preview->findChild<QAction*>(QStringLiteral("findNextAction"))->trigger();
    QCOMPARE(preview->currentHit()->page, 1);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
             QStringLiteral("„köln“ gefunden auf Seite 2."));
    preview->findNext(); // round to the first hit again
    QCOMPARE(preview->currentPage(), 0);
    preview->findPrevious();
    QCOMPARE(preview->currentPage(), 1);
}

void PreviewTest::searchReportsMissingText() {
    const auto preview = open(50);
    preview->setSearchText(QStringLiteral("Hamburg"));
    QVERIFY(!preview->findNext());
    QVERIFY(preview->pageHits().isEmpty());
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
             QStringLiteral("„Hamburg“ wurde nicht gefunden."));
}

void PreviewTest::savesPdfUnderTheChosenName() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Bericht.pdf"));
    QString suggested;
    widgets::SystemDialogs::hooks().saveFileName = [&](QWidget*, const QString&, const QString& proposal,
                                                       const QString& filter) {
        suggested = proposal;
        Q_UNUSED(filter);
        return target;
    };
    const auto preview = open(50);
    preview->findChild<QAction*>(QStringLiteral("pdfAction"))->trigger();
    QCOMPARE(suggested, report::ReportPreview::defaultPdfFileName());
    QVERIFY(QFileInfo::exists(target));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils are not installed");
    QCOMPARE(fixture::pdfPageCount(target), 3);
}

void PreviewTest::cancelledSaveWritesNothing() {
    QTemporaryDir dir;
    widgets::SystemDialogs::hooks().saveFileName = [](QWidget*, const QString&, const QString&,
                                                      const QString&) { return QString(); };
    const auto preview = open(5);
    QCOMPARE(preview->saveAsPdf(), QString());
    QCOMPARE(preview->pdfFileName(), report::ReportPreview::defaultPdfFileName());
}

void PreviewTest::printsThroughThePrintDialog_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("pages");
    QTest::newRow("all pages") << int(QPrinter::AllPages) << 3;
    QTest::newRow("current page") << int(QPrinter::CurrentPage) << 1;
}

void PreviewTest::printsThroughThePrintDialog() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils are not installed");
    QFETCH(int, range);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("druck.pdf"));
    QPageLayout offered;
    widgets::SystemDialogs::hooks().askPrinter = [&](QPrinter& printer, QWidget*) {
        offered = printer.pageLayout();
        printer.setOutputFileName(output);
        printer.setPrintRange(QPrinter::PrintRange(range));
        return true;
    };
    const auto preview = open(50);
    preview->setCurrentPage(1);
    QVERIFY(preview->printReport());
    // The dialog is offered the report's paper.
    QCOMPARE(offered.orientation(), QPageLayout::Landscape);
    QCOMPARE(offered.pageSize().id(), QPageSize::A4);
    QCOMPARE(fixture::pdfPageCount(output), pages);
    if (pages == 1) {
        const QString text = fixture::poppler(QStringLiteral("pdftotext"), {output, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Seite 2 von 3")));
    }
}

void PreviewTest::thumbnailsRenderOnlyWhatShows() {
    const auto preview = open(40 * fixture::RowsPerPage);
    QCOMPARE(preview->pageCount(), 40);
    preview->setWindowState(Qt::WindowNoState);
    preview->resize(1000, 700);
    auto* list = preview->findChild<QListView*>(QStringLiteral("thumbnailList"));
    preview->findChild<QTabWidget*>(QStringLiteral("sideTabs"))->setCurrentWidget(list);
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    list->repaint();
    const auto* thumbnails = qobject_cast<const report::ThumbnailModel*>(list->model());
    QVERIFY(thumbnails);
    // A page picture is made only for a thumbnail in view.
    int visible = 0;
    for (int row = 0; row < thumbnails->rowCount(); ++row) {
        if (list->viewport()->rect().intersects(list->visualRect(thumbnails->index(row, 0))))
            ++visible;
    }
    QVERIFY(visible > 0);
    QVERIFY(thumbnails->renderedCount() > 0);
    QVERIFY2(thumbnails->renderedCount() <= visible + 1,
             qPrintable(QString::number(thumbnails->renderedCount())));
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
