// The gradient painter behind the About dialog: bands, colours, and keeping to its parent.

#include "widgets/GradientPainter.h"

#include <QLabel>
#include <QtTest>

namespace {

// One run of equal pixels along a row: its width in pixels and its colour.
struct Band {
    int width;
    QRgb color;
};

// Scans the middle row left to right and starts a new band at every colour change, e.g. pixels
// white, white, grey give bands {2, white} and {1, grey}.
QList<Band> bandsAlongMiddle(const QImage& image) {
    QList<Band> bands;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb color = image.pixel(x, y);
        if (bands.isEmpty() || bands.last().color != color)
            bands.append({0, color});
        ++bands.last().width;
    }
    return bands;
}

} // namespace

class TestGradientPainter : public QObject {
    Q_OBJECT

private slots:
    void drawsEqualBands_data();
    void drawsEqualBands();
    void startsWithButtonColourByDefault();
    void fillsParentBelowSiblings();
};

void TestGradientPainter::drawsEqualBands_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("divides evenly") << 400;
    QTest::newRow("remainder") << 462;
    QTest::newRow("just over one pixel per band") << 101;
}

// Expects 100 bands from the start colour to mid grey (128,128,128), with red falling strictly
// band by band and widths differing by at most one. For example 462 px must make 62 bands of 5 and
// 38 of 4, and 101 px one band of 2 and 99 of 1.
void TestGradientPainter::drawsEqualBands() {
    QFETCH(int, width);
    widgets::GradientPainter painter;
    painter.resize(width, 30);
    painter.setStartColor(Qt::white);

    const QList<Band> bands = bandsAlongMiddle(painter.grab().toImage());
    QCOMPARE(bands.size(), 100);
    QCOMPARE(QColor(bands.first().color), QColor(Qt::white));
    QCOMPARE(QColor(bands.last().color), QColor(128, 128, 128));
    int narrowest = width;
    int widest = 0;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        narrowest = std::min(narrowest, bands[i].width);
        widest = std::max(widest, bands[i].width);
        if (i > 0)
            QVERIFY(qRed(bands[i].color) < qRed(bands[i - 1].color));
    }
    QVERIFY(widest - narrowest <= 1);
}

// Without setStartColor the left edge takes the palette's Button colour; the right edge still ends
// on mid grey.
void TestGradientPainter::startsWithButtonColourByDefault() {
    widgets::GradientPainter painter;
    QPalette palette = painter.palette();
    palette.setColor(QPalette::Button, QColor(20, 200, 60));
    painter.setPalette(palette);
    painter.resize(200, 10);
    const QImage image = painter.grab().toImage();
    QCOMPARE(QColor(image.pixel(0, 5)), QColor(20, 200, 60));
    QCOMPARE(QColor(image.pixel(199, 5)), QColor(128, 128, 128));
}

// The painter, made after the label, must cover the whole parent and follow its resizes, yet stay
// beneath the label, which still takes hits at its own spot.
void TestGradientPainter::fillsParentBelowSiblings() {
    QWidget parent;
    auto* label = new QLabel(QStringLiteral("vorne"), &parent);
    label->setGeometry(10, 10, 50, 20);
    auto* painter = new widgets::GradientPainter(&parent);
    parent.resize(300, 120);
    parent.show();
    QCOMPARE(painter->geometry(), parent.rect());
    parent.resize(340, 90);
    QCOMPARE(painter->geometry(), parent.rect());
    QCOMPARE(parent.childAt(20, 20), label);
    QCOMPARE(parent.childAt(200, 60), painter);
}

QTEST_MAIN(TestGradientPainter)
#include "tst_gradientpainter.moc"
