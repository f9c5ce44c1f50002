/*
 * Checks that the Windows font names used in templates resolve, after fonts::install, to faces
 * from the wine font folder or to Liberation look-alikes, and that those faces draw as they
 * should. The fallback test installs from a folder without usable files, before any later test
 * installs the real faces with install(). The remaining tests measure the resolved faces: the ink
 * of bold against regular text, the average character width against 'i' and 'W', and the width of
 * a report label at screen and printer resolution, using report::PagePainter.
 */
#include "fonts/WindowsFonts.h"
#include "report/PagePainter.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The test functions run in the order written: the fallbacks are checked while no wine face
// is registered in this process, since a registered face stays for the process's lifetime.
class TestWindowsFonts : public QObject {
    Q_OBJECT

    static void addFaceRows() {
        // Both width tests run over these four faces; Arial resolves to Liberation Sans.
        QTest::addColumn<QString>("family");
        for (const char* family : {"Tahoma", "MS Sans Serif", "System", "Arial"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }

    static QString resolved(const QString& family) { return QFontInfo(QFont(family, 9)).family(); }

private slots:
    void initTestCase() {
        // A failure here in initTestCase stops the whole run before any test function.
        QVERIFY2(QFile::exists(fonts::wineFolder() + QStringLiteral("/tahoma.ttf")),
                 "fonts-wine is missing: run scripts/install-deps");
    }

    void withoutTheFilesNamesFallBack_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no folder") << false;
        QTest::newRow("damaged files") << true;
    }

    void withoutTheFilesNamesFallBack() {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A path that does not exist, unless the damaged row fills the temporary folder with files
        // holding "not a font".
        QString folder = dir.filePath(QStringLiteral("missing"));
        if (damaged) {
            folder = dir.path();
            for (const char* name : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf", "system.ttf"}) {
                QFile file(dir.filePath(QString::fromLatin1(name)));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a font");
            }
        }
        // The pattern "." matches any text, so any warning at all, including one from install,
        // fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        fonts::install(folder);
        for (const char* name : {"Tahoma", "MS Sans Serif", "System"})
            QCOMPARE(resolved(QString::fromLatin1(name)), QStringLiteral("Liberation Sans"));
    }

    void namesResolveToTheirLookAlikes_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("lookAlike");
        QTest::addColumn<QString>("style");

        auto row = [](const char* tag, const char* family, bool bold, const char* lookAlike,
                      const char* style) {
            QTest::newRow(tag) << QString::fromLatin1(family) << bold << QString::fromLatin1(lookAlike)
                               << QString::fromLatin1(style);
        };
        row("Tahoma", "Tahoma", false, "Tahoma", "Regular");
        // Its own bold file: the regular face would be narrower.
        row("Tahoma bold", "Tahoma", true, "Tahoma", "Bold");
        // Empty style: the style name of these faces is not compared, as the check below skips it.
        row("MS Sans Serif", "MS Sans Serif", false, "MS Sans Serif", "");
        row("System", "System", false, "System", "");
        row("Arial", "Arial", false, "Liberation Sans", "Regular");
        row("Arial bold", "Arial", true, "Liberation Sans", "Bold");
        // The row asks for bold, so the face must come out as Liberation Sans Bold.
        row("Arial Rounded MT Bold", "Arial Rounded MT Bold", true, "Liberation Sans", "Bold");
        row("Times New Roman", "Times New Roman", false, "Liberation Serif", "Regular");
        row("Courier New", "Courier New", false, "Liberation Mono", "Regular");
        // Templates written by hand do not always keep the case.
        row("courier new", "courier new", false, "Liberation Mono", "Regular");
        row("tahoma", "tahoma", false, "Tahoma", "Regular");
        // Not the symbol-encoded face: our texts are Unicode.
        row("Symbol", "Symbol", false, "Liberation Sans", "Regular");
    }

    void namesResolveToTheirLookAlikes() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, lookAlike);
        QFETCH(QString, style);
        fonts::install();
        QFont font(family, 9);
        font.setBold(bold);
        const QFontInfo info(font);
        QCOMPARE(info.family(), lookAlike);
        if (!style.isEmpty())
            QCOMPARE(info.styleName(), style);
    }

    void boldTextLooksBold_data() {
        QTest::addColumn<QString>("family");
        for (const char* family : {"Tahoma", "Arial"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }

    // Bold advances alone only space the letters out.
    void boldTextLooksBold() {
        QFETCH(QString, family);
        // Draws "Ort speichern" at 8 pt on a white 200×30 greyscale image and adds up the darkness
        // of every pixel (255 minus its value), so more ink gives a larger sum.
        auto ink = [&](bool bold) {
            QFont font(family, 8);
            font.setBold(bold);
            QImage image(200, 30, QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(QPoint(2, 20), QStringLiteral("Ort speichern"));
            painter.end();
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                const uchar* line = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    sum += 255 - line[x];
            }
            return double(sum);
        };
        const double ratio = ink(true) / ink(false);
        // Bold must lay down over 25% more ink than regular; on failure the ratio is printed.
        QVERIFY2(ratio > 1.25, qPrintable(QString::number(ratio)));
    }

    void averageWidthLiesAmongTheLetters_data() { addFaceRows(); }

    // Grid columns made to hold so many characters take their width from it.
    void averageWidthLiesAmongTheLetters() {
        QFETCH(QString, family);
        const QFontMetrics metrics(QFont(family, 9));
        const int average = metrics.averageCharWidth();
        // The average must lie between the advance of 'i' and that of 'W'.
        QVERIFY2(average >= metrics.horizontalAdvance(QLatin1Char('i')) &&
                     average <= metrics.horizontalAdvance(QLatin1Char('W')),
                 qPrintable(QString::number(average)));
    }

    void printedTextKeepsItsSize_data() { addFaceRows(); }

    // A printer has many more dots than the screen; a face that comes in a few pixel sizes
    // only would print its text a fraction of its width.
    void printedTextKeepsItsSize() {
        QFETCH(QString, family);
        // An 8 pt label that sizes itself to its text, placed at its own geometry and with its own
        // text.
        report::ReportItem item = report::ReportItem::label(
            QStringLiteral("Titel"), QStringLiteral("Wetterdaten vom"), QRectF(10, 10, 40, 5));
        item.font.family = family;
        item.font.pointSize = 8;
        item.autoSize = true;
        const report::PlacedItem placed{&item, item.geometry, item.text};

        auto widthInMm = [&](int dpi) {
            QImage page(10, 10, QImage::Format_RGB32);
            // Dots per metre come from dots per inch: dpi / 0.0254, so 96 dpi gives 3780.
            page.setDotsPerMeterX(qRound(dpi / 0.0254));
            page.setDotsPerMeterY(qRound(dpi / 0.0254));
            QPainter painter(&page);
            // The text width in device pixels converts back to millimetres: at 96 dpi, 96 pixels
            // give 25.4 mm.
            return report::PagePainter(painter).textRect(placed).width() * 25.4 / dpi;
        };
        const double screen = widthInMm(96);
        const double printer = widthInMm(600);
        // The printed width must stay within 10% of the width on screen.
        QVERIFY2(qAbs(printer / screen - 1) < 0.1,
                 qPrintable(QStringLiteral("%1 mm on screen, %2 mm printed").arg(screen).arg(printer)));
    }
};

// QTEST_MAIN creates a GUI application object, which QFontInfo, QFontMetrics and QPainter on text
// need.
QTEST_MAIN(TestWindowsFonts)
#include "tst_windowsfonts.moc"
