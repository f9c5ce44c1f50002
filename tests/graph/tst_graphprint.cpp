/*
 * Prints a TGraphForm into PDF files and reads them back with the poppler tools pdfinfo and
 * pdftoppm: one landscape job per chart, each chart inside its margins, the paper chosen in
 * printer setup, and the outcome of a missing or failing printer. printToFiles sends every job the
 * form announces through printJobStarting to its own file in a temporary directory and records the
 * path in m_jobs. System dialogs run in test mode and record their texts, which messages()
 * collects; init clears both records before each test function.
 */
#include "graph/GraphError.h"
#include "tests/graph/GraphFixture.h"
#include "widgets/SystemDialogs.h"

#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Resolution of the rendered page; expectedArea scales points by RenderDpi / 72, so at 36 dpi one
// pixel is two points.
constexpr int RenderDpi = 36;

// pages stays 0 and sizePt holds zeros when pdfinfo prints no matching line; image is null when no
// PNG was rendered.
struct PdfPage {
    int pages = 0;
    QSizeF sizePt;
    QImage image;
};

// Reads a printed file back through poppler: page count, size of page 1 and its picture.
PdfPage readPdf(const QString& file) {
    PdfPage result;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    result.pages = pages.match(text).captured(1).toInt();
    const auto sizeMatch = size.match(text);
    result.sizePt = QSizeF(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble());

    // With -singlefile pdftoppm appends only ".png" to this prefix, which is the name read back
    // below.
    const QString prefix = file + QStringLiteral(".page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(RenderDpi), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), file, prefix});
    render.waitForFinished();
    // Converting to RGB32 gives the pixels a fixed layout for the colour tests; a missing file
    // yields a null image, which the tests check.
    result.image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    return result;
}

// The box around everything that is not white.
QRect inkBox(const QImage& image) {
    // Starts as a null rectangle, and OR-ing it with a pixel's rectangle grows it to cover that
    // pixel, so an all-white page gives an empty box; any channel below 235 counts as ink, which
    // keeps very light shades out.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 235 || qGreen(p) < 235 || qBlue(p) < 235)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// True on the first strongly red pixel, as of the red maximum line on the temperature chart; the
// blue (0, 0, 255) and grey (128, 128, 128) lines fail these limits.
bool hasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                return true;
        }
    }
    return false;
}

// Where the chart must lie on a landscape page of the printer's paper, in rendered pixels.
QRectF expectedArea(const QPrinter& printer, int leftPct, int topPct, int rightPct, int bottomPct) {
    // Works on a copy turned to landscape, because the form's printer keeps its own orientation
    // while each job prints in landscape.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // Percentages cut into the paintable rectangle: with 15 left and 15 right the area is the
    // middle 70 % of the width, and with 28 top and bottom the middle 44 % of the height.
    const QRectF area(paint.left() + paint.width() * leftPct / 100.0,
                      paint.top() + paint.height() * topPct / 100.0,
                      paint.width() * (100 - leftPct - rightPct) / 100.0,
                      paint.height() * (100 - topPct - bottomPct) / 100.0);
    // Points to rendered pixels: a 500-point-wide area becomes 250 pixels at 36 dpi.
    const qreal scale = RenderDpi / 72.0;
    return QRectF(area.topLeft() * scale, area.size() * scale);
}

} // namespace

class GraphPrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Output files in the order their jobs started; each name carries the count so far and the job
    // number the form passed.
    QStringList m_jobs;

    // Prints to PDF files, one per job; every message is recorded instead of shown.
    void printToFiles(graph::TGraphForm& form) {
        // The fallback file name makes the printer a PDF target before any job starts; each job
        // then gets its own name from the slot below.
        form.printer().setOutputFormat(QPrinter::PdfFormat);
        form.printer().setOutputFileName(m_dir.filePath(QStringLiteral("unused.pdf")));
        // With no system printer reported, the tests that print rely on the output file name;
        // noPrinterInstalled clears that name and expects the no-printer message.
        widgets::SystemDialogs::hooks().printerInstalled = [] { return false; };
        connect(&form, &graph::TGraphForm::printJobStarting, this, [this](QPrinter& printer, int job) {
            const QString file = m_dir.filePath(QStringLiteral("job%1-%2.pdf").arg(m_jobs.size()).arg(job));
            printer.setOutputFileName(file);
            m_jobs << file;
        });
    }

    static QStringList messages() {
        QStringList texts;
        for (const widgets::SystemDialogs::Record& record : widgets::SystemDialogs::shown())
            texts << record.text;
        return texts;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils are needed to read the printed files");
        QVERIFY(m_dir.isValid());
        widgets::SystemDialogs::setTestMode(true);
    }

    // Runs before each test function, so messages and job files of one test never reach the next.
    void init() {
        widgets::SystemDialogs::reset();
        m_jobs.clear();
    }

    // Each chart is checked against its own vertical margin, and red ink is expected only on the
    // temperature chart.
    void printsBothCharts_data() {
        QTest::addColumn<int>("job");
        QTest::addColumn<int>("verticalMargin");
        QTest::addColumn<bool>("temperatures");
        QTest::newRow("Chart1") << 0 << 28 << true;
        QTest::newRow("Chart2, on a page never shown") << 1 << 26 << false;
    }

    // One landscape job per chart, in order, each chart filling the page inside its margins;
    // the printer keeps its orientation and the window its charts' size.
    void printsBothCharts() {
        QFETCH(int, job);
        QFETCH(int, verticalMargin);
        QFETCH(bool, temperatures);

        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        printToFiles(form);
        // Set to portrait before printing, so the test can see the jobs still come out landscape
        // and the printer is turned back afterwards.
        form.printer().setPageOrientation(QPageLayout::Portrait);
        // Taken before printing to prove that rendering onto the page does not leave the shown
        // chart resized.
        const QSizeF shownSize = chartView(form, "Chart1")->chart()->size();

        form.PrintBtnClick();

        QCOMPARE(m_jobs.size(), 2);
        QVERIFY(messages().isEmpty());
        QCOMPARE(form.printer().pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(chartView(form, "Chart1")->chart()->size(), shownSize);

        const PdfPage page = readPdf(m_jobs.at(job));
        QCOMPARE(page.pages, 1);
        QVERIFY2(page.sizePt.width() > page.sizePt.height(), "landscape page");
        QVERIFY(!page.image.isNull());

        const QRect ink = inkBox(page.image);
        QVERIFY2(!ink.isEmpty(), "the page is blank");
        const QRectF area = expectedArea(form.printer(), 15, verticalMargin, 15, verticalMargin);
        // Two pixels of slack on every side, four points at 36 dpi.
        QVERIFY2(area.adjusted(-2, -2, 2, 2).contains(ink), "drawn outside the print margins");
        // The ink must cover more than 80 % of the expected area in each direction.
        QVERIFY2(ink.width() > 0.8 * area.width() && ink.height() > 0.8 * area.height(),
                 "the chart does not fill");
        QCOMPARE(hasRed(page.image), temperatures);
    }

    // The paper chosen in the printer setup is the paper of the next print.
    void printerSetupChoiceIsUsed() {
        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        printToFiles(form);
        QWidget* setupParent = nullptr;
        // Replaces the setup dialog: records the parent it is given and picks A5, as a user would.
        widgets::SystemDialogs::hooks().printerSetup = [&setupParent](QPrinter& printer, QWidget* parent) {
            setupParent = parent;
            printer.setPageSize(QPageSize(QPageSize::A5));
        };

        // The "Drucker Setup" button.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cxButton4")), Qt::LeftButton);
        QCOMPARE(setupParent, &form);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);

        QCOMPARE(m_jobs.size(), 2);
        for (const QString& file : m_jobs) {
            const QSizeF size = readPdf(file).sizePt;
            // A5 is roughly 420 × 595 points; transposed to landscape it must match each job's
            // page within one point.
            const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point).transposed();
            QVERIFY2(qAbs(size.width() - a5.width()) < 1 && qAbs(size.height() - a5.height()) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        }
    }

    void noPrinterInstalled() {
        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        printToFiles(form);
        // An empty output file name leaves the printer without a target, which together with no
        // installed printer must give the message and no job.
        form.printer().setOutputFileName(QString());

        form.PrintBtnClick();

        QCOMPARE(messages(), QStringList{QStringLiteral("Es ist kein Drucker installiert.")});
        QVERIFY(m_jobs.isEmpty());
    }

    // A printer that cannot be opened ends the action with an error, not with silence.
    void failingPrinterIsReported() {
        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        printToFiles(form);
        form.printer().setPageOrientation(QPageLayout::Portrait);
        // Drops the printToFiles connection, so only the slot below names the file.
        form.disconnect(this);
        connect(&form, &graph::TGraphForm::printJobStarting, this, [this](QPrinter& printer, int) {
            // A folder that does not exist inside the temporary directory, so the PDF cannot be
            // opened.
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("missing/folder/job.pdf")));
            m_jobs << printer.outputFileName();
        });

        QVERIFY_THROWS_EXCEPTION(graph::GraphError, form.PrintBtnClick());
        // Printing stops at the first job that fails; the second chart is never attempted.
        QCOMPARE(m_jobs.size(), 1);
        // The printer's orientation is turned back even when the action ends with an exception.
        QCOMPARE(form.printer().pageLayout().orientation(), QPageLayout::Portrait);
    }
};

QTEST_MAIN(GraphPrintTest)
#include "tst_graphprint.moc"
