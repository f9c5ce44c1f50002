/*
 * Checks the TGraphForm window built from a TForecastBuffer and a place name: its fixed layout and
 * buttons, the three line series with their legends and value axes, the day axis, headings and
 * axis titles, the empty state of a never-filled buffer, that each window keeps the buffer it was
 * built from, point tips on hover, and closing through Exit from the modal window. initTestCase
 * sets a German default locale, which the decimal commas expected in the tips rely on. Chart views
 * and series are found by object name through the GraphFixture helpers.
 */
#include "tests/graph/GraphFixture.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

namespace {

// Renders HTML into plain text, so tags disappear and entities such as &lt; come back as the
// characters they stand for.
QString plainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// A day label as the reader sees it, with its line break taken out.
QString dayText(const QString& label) {
    // Both kinds of break are taken out so the label compares with the plain date string of the
    // buffer.
    return plainText(label).remove(QLatin1Char('\n')).remove(QChar::LineSeparator).trimmed();
}

// Empty lines are dropped, so a heading without a place yields one line only.
QStringList headingLines(const QChart* chart) {
    return plainText(chart->title()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Null when the first horizontal axis is missing or not a category axis.
QCategoryAxis* dayAxis(const QChart* chart) {
    return qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
}

} // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT

private slots:
    // German formatting of numbers and dates, which the expected tip texts use.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void layout() {
        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        QCOMPARE(form.objectName(), QStringLiteral("GraphForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Graph"));
        QCOMPARE(form.size(), QSize(718, 382));
        // Equal minimum and maximum sizes make the window fixed at 718 × 382.
        QCOMPARE(form.minimumSize(), form.maximumSize());

        // Object name, caption and tooltip of each button.
        const QList<std::array<QString, 3>> buttons = {
            {QStringLiteral("PrintBtn"), QStringLiteral("Drucken"), QStringLiteral("Graphik drucken.")},
            {QStringLiteral("cxButton4"), QStringLiteral("Drucker Setup"),
             QStringLiteral("Drucker auswählen")},
            {QStringLiteral("cxButton3"), QStringLiteral("Exit"), QStringLiteral("Schließen")},
        };
        for (const auto& [name, caption, hint] : buttons) {
            const auto* button = form.findChild<QPushButton*>(name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->toolTip(), hint);
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }

        const auto* pages = form.findChild<QTabWidget*>(QStringLiteral("cxPageControl1"));
        QVERIFY(pages);
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("Temperatur"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Regen"));
        // The temperature tab is the one shown first.
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("cxTabSheet1"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("cxTabSheet2"));
        QVERIFY(pages->widget(0)->isAncestorOf(chartView(form, "Chart1")));
        QVERIFY(pages->widget(1)->isAncestorOf(chartView(form, "Chart2")));
        QVERIFY(chartView(form, "Chart1")->renderHints().testFlag(QPainter::Antialiasing));
        QVERIFY(chartView(form, "Chart2")->renderHints().testFlag(QPainter::Antialiasing));
    }

    // valueKind picks the buffer array the series must match: 0 minimum, 1 maximum, 2
    // precipitation.
    void series_data() {
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<QString>("legend");

        QTest::newRow("minimum") << QByteArray("Chart1") << QByteArray("Series1") << QColor(0, 0, 255) << 0
                                 << QStringLiteral("Min");
        QTest::newRow("maximum") << QByteArray("Chart1") << QByteArray("Series2") << QColor(255, 0, 0) << 1
                                 << QStringLiteral("Max");
        QTest::newRow("precipitation") << QByteArray("Chart2") << QByteArray("Series3")
                                       << QColor(128, 128, 128) << 2 << QStringLiteral("Niederschlag");
    }

    // Sixteen points from slots 0 to 15, the date texts under them; slot 16 is never drawn.
    void series() {
        QFETCH(QByteArray, chart);
        QFETCH(QByteArray, name);
        QFETCH(QColor, colour);
        QFETCH(int, valueKind);
        QFETCH(QString, legend);

        const TForecastBuffer buffer = filledBuffer();
        // A reference into the local buffer, which outlives the form and is not changed.
        const auto& values = valueKind == 0   ? buffer.ForecastMinTemp
                             : valueKind == 1 ? buffer.ForecastMaxTemp
                                              : buffer.ForecastPrecip;
        graph::TGraphForm form(buffer, QStringLiteral("Koeln"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QLineSeries* line = findSeries(form, chart, name);
        QVERIFY(line);
        QCOMPARE(line->count(), 16);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(line->at(i), QPointF(i, values[i]));
        QCOMPARE(line->pen().color(), colour);
        QCOMPARE(line->pen().width(), 3);
        QVERIFY(!line->pointsVisible());

        // The legend tells the lines apart.
        const QLegend* key = chartView(form, chart)->chart()->legend();
        QVERIFY(key->isVisible());
        // Exactly one marker belongs to this line, so each series has its own legend entry.
        const QList<QLegendMarker*> markers = key->markers(line);
        QCOMPARE(markers.size(), 1);
        QVERIFY(markers[0]->isVisible());
        QCOMPARE(markers[0]->label(), legend);

        // The value axis shows every point.
        const auto* valueAxis =
            qobject_cast<QValueAxis*>(chartView(form, chart)->chart()->axes(Qt::Vertical, line).value(0));
        QVERIFY(valueAxis);
        // Since slot 16 is not drawn, its extreme values need not fit, but every drawn point must.
        for (const QPointF& p : line->points())
            QVERIFY(p.y() >= valueAxis->min() && p.y() <= valueAxis->max());
    }

    // How many leading dates keep their text; the rest are cleared, down to no date at all.
    void dayLabels_data() {
        QTest::addColumn<int>("datesKnown");
        QTest::newRow("forecast shown") << 16;
        QTest::newRow("shorter forecast") << 5;
        QTest::newRow("never filled") << 0;
    }

    // Every day keeps its own place on the axis, blank days included.
    void dayLabels() {
        QFETCH(int, datesKnown);
        TForecastBuffer buffer = filledBuffer();
        // Clears from datesKnown up to the end of the buffer, slot 16 included.
        for (int i = datesKnown; i < TForecastBuffer::Size; ++i)
            buffer.ForecastDates[i].clear();
        graph::TGraphForm form(buffer, QString());

        for (const QByteArray& chart : {QByteArray("Chart1"), QByteArray("Chart2")}) {
            QCategoryAxis* axis = dayAxis(chartView(form, chart)->chart());
            QVERIFY(axis);
            const QStringList labels = axis->categoriesLabels();
            // startValue and endValue look a category up by its label, so this test can only pass
            // if the 16 raw labels differ, blank days included.
            QCOMPARE(labels.size(), 16);
            for (int i = 0; i < 16; ++i) {
                QCOMPARE(dayText(labels[i]), buffer.ForecastDates[i]);
                // Category 0 runs from −0.5 to 0, category 3 from 2 to 3: each category ends at
                // its own point's x.
                QCOMPARE(axis->startValue(labels[i]), i == 0 ? -0.5 : i - 1.0);
                QCOMPARE(axis->endValue(labels[i]), qreal(i));
            }
            // The axis reaches beyond the first and last points, so neither sits on the chart's
            // edge.
            QVERIFY(axis->min() < 0.0 && axis->max() > 15.0);
        }
    }

    // The last row holds characters that HTML would read as a tag and an entity; they must come
    // back unchanged as the second heading line.
    void subtitles_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("place") << QStringLiteral("Koeln");
        QTest::newRow("none yet") << QString();
        QTest::newRow("markup characters") << QStringLiteral("Bad <Harzburg> & Co");
    }

    void subtitles() {
        QFETCH(QString, place);
        graph::TGraphForm form(filledBuffer(), place);

        QStringList temperatures{QStringLiteral("Temperaturen min max")};
        QStringList precipitation{QStringLiteral("Niederschläge")};
        // The place line is expected only when a place is given.
        if (!place.isEmpty()) {
            temperatures << place;
            precipitation << place;
        }
        QCOMPARE(headingLines(chartView(form, "Chart1")->chart()), temperatures);
        QCOMPARE(headingLines(chartView(form, "Chart2")->chart()), precipitation);
        // Without units passed, the temperature axis title has no unit while precipitation still
        // shows mm.
        QCOMPARE(chartView(form, "Chart1")->chart()->axes(Qt::Vertical).value(0)->titleText(),
                 QStringLiteral("Temperatur"));
        QCOMPARE(chartView(form, "Chart2")->chart()->axes(Qt::Vertical).value(0)->titleText(),
                 QStringLiteral("Niederschläge [ mm ]"));
    }

    // Only the temperature unit comes from the forecast; an empty unit leaves the bare title, and
    // precipitation stays in mm in every row.
    void axisTitlesCarryTheForecastsUnits_data() {
        QTest::addColumn<QString>("temperatureUnit");
        QTest::addColumn<QString>("temperatureTitle");
        QTest::addColumn<QString>("precipitationTitle");
        QTest::newRow("metric") << "°C"
                                << "Temperatur [ °C ]"
                                << "Niederschläge [ mm ]";
        QTest::newRow("imperial") << "F"
                                  << "Temperatur [ F ]"
                                  << "Niederschläge [ mm ]";
        QTest::newRow("not known") << ""
                                   << "Temperatur"
                                   << "Niederschläge [ mm ]";
    }

    void axisTitlesCarryTheForecastsUnits() {
        QFETCH(QString, temperatureUnit);
        QFETCH(QString, temperatureTitle);
        QFETCH(QString, precipitationTitle);
        // Only the temperature unit is set; the other members keep their defaults.
        graph::ForecastUnits units;
        units.temperature = temperatureUnit;
        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"), nullptr, units);
        QCOMPARE(chartView(form, "Chart1")->chart()->axes(Qt::Vertical).value(0)->titleText(),
                 temperatureTitle);
        QCOMPARE(chartView(form, "Chart2")->chart()->axes(Qt::Vertical).value(0)->titleText(),
                 precipitationTitle);
    }

    // Zeros that no forecast ever replaced are not drawn as if they were one.
    void neverFilledBuffer() {
        // A default-constructed buffer stands for a forecast that was never loaded.
        graph::TGraphForm form(TForecastBuffer{}, QStringLiteral("Koeln"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const auto& [chart, name] :
             {std::pair{"Chart1", "Series1"}, {"Chart1", "Series2"}, {"Chart2", "Series3"}}) {
            // No series gets a single point, not even the zeros of the empty slots.
            QCOMPARE(findSeries(form, chart, name)->count(), 0);
            QChartView* view = chartView(form, chart);
            // The chart on the hidden tab must be made current so its view is laid out before
            // anything is measured.
            form.findChild<QTabWidget*>()->setCurrentWidget(view->parentWidget());
            // Activating the chart layout computes the plot area the note is measured against.
            view->chart()->layout()->activate();
            QCOMPARE(headingLines(view->chart()).value(1), QStringLiteral("Koeln"));
            QVERIFY(!view->chart()->legend()->isVisible());
            for (const QAbstractAxis* axis : view->chart()->axes())
                QVERIFY(!axis->isVisible());
            // The note is searched among all scene items as a visible simple text item with
            // exactly this text.
            const QList<QGraphicsItem*> items = view->scene()->items();
            const auto note = std::find_if(items.begin(), items.end(), [](const QGraphicsItem* item) {
                const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
                return text && text->isVisible() &&
                       text->text() == QStringLiteral("Keine Vorhersage geladen – erst einen Ort anzeigen.");
            });
            QVERIFY(note != items.end());
            // Whole and in the middle of the chart.
            const QRectF shown = (*note)->sceneBoundingRect();
            QVERIFY(view->chart()->plotArea().contains(shown));
            // Horizontally centred within one pixel of the plot area's middle.
            QVERIFY(qAbs(shown.center().x() - view->chart()->plotArea().center().x()) < 1.0);
        }
    }

    // Each window draws the buffer as it was at its creation, and only that.
    void newForecastBetweenOpenings() {
        TForecastBuffer buffer = filledBuffer();
        graph::TGraphForm first(buffer, QStringLiteral("Koeln"));
        // Calling GetDaten again on the same window still leaves 16 points, not 32.
        first.GetDaten();
        QCOMPARE(findSeries(first, "Chart1", "Series1")->count(), 16);

        // The same variable gets new values, so a window reading the buffer after its creation
        // would show them.
        buffer = filledBuffer(20.0);
        buffer.ForecastDates[0] = QStringLiteral("01.06.2024");
        const QString place = QStringLiteral("Bonn");
        graph::TGraphForm second(buffer, place);
        const QLineSeries* minimum = findSeries(second, "Chart1", "Series1");
        QCOMPARE(minimum->count(), 16);
        // Slot 3 now holds 20 + 3.5 + 3 − 0.75 = 25.75.
        QCOMPARE(minimum->at(3).y(), buffer.ForecastMinTemp[3]);
        QCOMPARE(dayText(dayAxis(chartView(second, "Chart1")->chart())->categoriesLabels().value(0)),
                 QStringLiteral("01.06.2024"));
        QCOMPARE(headingLines(chartView(second, "Chart2")->chart()).value(1), place);
        // The first window still shows its own forecast.
        QCOMPARE(findSeries(first, "Chart1", "Series1")->at(3).y(), filledBuffer().ForecastMinTemp[3]);
    }

    // The mouse x picks the nearest slot: 1.6 gives slot 2, dated 16.05.2024, with minimum 3.5 + 2
    // − 0.5 = 5.0; 4.4 gives slot 4, with precipitation (4 % 3) × 1.75 = 1.75.
    void pointTips_data() {
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qreal>("mouseX");
        QTest::addColumn<QString>("expected");

        QTest::newRow("minimum, nearer to day 2")
            << QByteArray("Chart1") << QByteArray("Series1") << 1.6 << QStringLiteral("16.05.2024\nMin: 5,0");
        QTest::newRow("maximum, first day") << QByteArray("Chart1") << QByteArray("Series2") << 0.1
                                            << QStringLiteral("14.05.2024\nMax: 14,0");
        QTest::newRow("precipitation, two decimals") << QByteArray("Chart2") << QByteArray("Series3") << 4.4
                                                     << QStringLiteral("18.05.2024\nNiederschlag: 1,75");
    }

    void pointTips() {
        QFETCH(QByteArray, chart);
        QFETCH(QByteArray, name);
        QFETCH(qreal, mouseX);
        QFETCH(QString, expected);

        graph::TGraphForm form(filledBuffer(), QStringLiteral("Koeln"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineSeries* line = findSeries(form, chart, name);

        // Emits the series' hover signal directly with state true; only the x position chooses the
        // point.
        emit line->hovered(QPointF(mouseX, 0.0), true);
        // Reads the text of the tooltip currently shown.
        QCOMPARE(QToolTip::text(), expected);
    }

    // The window lives only as long as it is shown; Exit ends it.
    void exitClosesAndFrees() {
        // A QPointer becomes null once the form it points to is deleted.
        QPointer<graph::TGraphForm> shown;
        bool wasModal = false;
        // A zero-time single shot runs only once the event loop inside showModal is running, while
        // the window is shown.
        QTimer::singleShot(0, this, [&shown, &wasModal] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<graph::TGraphForm*>(w); form && form->isVisible()) {
                    shown = form;
                    wasModal = form->isModal();
                    form->findChild<QPushButton*>(QStringLiteral("cxButton3"))->click();
                }
            }
        });
        // Blocks until the window is closed.
        const int result = graph::TGraphForm::showModal(filledBuffer(), QStringLiteral("Koeln"), nullptr);
        QVERIFY(wasModal);
        // Exit ends the dialog as rejected.
        QCOMPARE(result, int(QDialog::Rejected));
        // After closing, the window has been deleted, not only hidden.
        QVERIFY(shown.isNull());
    }
};

QTEST_MAIN(GraphWindowTest)
#include "tst_graphwindow.moc"
