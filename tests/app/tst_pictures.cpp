/*
 * Checks the picture loader compiled into the program, first against the SVG drawings the pictures
 * come from and then against damaged files. The file helper builds the format readyPixels reads:
 * the tag SKYP, width and height as little-endian 32-bit values, then the pixel bytes, all set to
 * one value. A compiled picture must equal its drawing rendered at the same size, pixel for pixel,
 * after both are converted to premultiplied ARGB32.
 */
#include "app/Pictures.h"

#include <QImageReader>
#include <QTest>
#include <QtEndian>

// The pictures compiled into the program as ready pixels.
class TestPictures : public QObject {
    Q_OBJECT

    static QByteArray file(quint32 width, quint32 height, qsizetype pixelBytes) {
        // The header is 12 bytes: tag at 0, width at 4, height at 8.
        QByteArray bytes("SKYP", 4);
        bytes.resize(12);
        qToLittleEndian<quint32>(width, bytes.data() + 4);
        qToLittleEndian<quint32>(height, bytes.data() + 8);
        // pixelBytes is a byte count, not a pixel count: a 2x2 picture of 4-byte pixels needs 16,
        // so 15 and 17 make the short and long cases.
        bytes.append(pixelBytes, '\x7f');
        return bytes;
    }

private slots:
    void showsWhatItsDrawingShows_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QSize>("size");
        const QString sources = QStringLiteral(SKYLOOM_SOURCE_DIR);
        QTest::newRow("logo") << ":/owm-logo.argb" << sources + "/resources/owm-logo.svg" << QSize(199, 50);
        QTest::newRow("glyph") << ":/glyphs/open.argb" << sources + "/resources/glyphs/open.svg"
                               << QSize(16, 16);
        QTest::newRow("glyph, double density")
            << ":/glyphs/open@2x.argb" << sources + "/resources/glyphs/open.svg" << QSize(32, 32);
        QTest::newRow("window icon") << ":/skyloom@2x.argb"
                                     << sources + "/desktop/io.github.skyloom.Skyloom.svg" << QSize(64, 64);
    }
    void showsWhatItsDrawingShows() {
        QFETCH(QString, resource);
        QFETCH(QString, drawing);
        QFETCH(QSize, size);
        QImageReader reader(drawing, "svg");
        reader.setScaledSize(size);
        // Both sides use the same format, so == compares pixels and not storage formats.
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
        const QImage shown =
            app::compiledPicture(resource).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), size);
        QVERIFY(shown == expected);
    }

    void glyphHasBothDensities() {
        const QIcon icon = app::compiledGlyph(QStringLiteral("start"));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    }

    void damagedFileGivesNoPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // left(10) cuts off inside the height field.
        QTest::newRow("header cut short") << file(2, 2, 16).left(10);
        // Same header from byte 4 on, with only the tag replaced.
        QTest::newRow("other format") << QByteArray("\x89PNG").append(file(2, 2, 16).mid(4));
        QTest::newRow("no width") << file(0, 2, 0);
        QTest::newRow("no height") << file(2, 0, 0);
        QTest::newRow("pixels missing") << file(2, 2, 15);
        QTest::newRow("pixels left over") << file(2, 2, 17);
        // Width and height far beyond any screen, with only 16 pixel bytes following.
        QTest::newRow("size beyond any screen") << file(100000, 100000, 16);
    }
    void damagedFileGivesNoPicture() {
        QFETCH(QByteArray, bytes);
        QVERIFY(app::readyPixels(bytes).isNull());
    }

    void readsItsRowsInOrder() {
        QByteArray bytes = file(2, 2, 0);
        // Four pixels in file order; read row by row, the second lands at (1,0) and the third at
        // (0,1).
        for (const quint32 pixel : {0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u}) {
            char word[4];
            qToLittleEndian<quint32>(pixel, word);
            bytes.append(word, 4);
        }
        const QImage pixels = app::readyPixels(bytes);
        QCOMPARE(pixels.size(), QSize(2, 2));
        QCOMPARE(pixels.pixel(1, 0), 0xff000002u);
        QCOMPARE(pixels.pixel(0, 1), 0xff000003u);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
