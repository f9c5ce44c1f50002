/*
 * Shows a copied forecast as two ForecastChart charts. createCharts builds the temperature chart
 * with a min and a max series and the precipitation chart with one series. FormCreate then calls
 * GetDaten, which sets the place as subtitle, labels the first DaysShown days and fills the
 * series. If every shown date is empty, GetDaten gives each chart a note instead of values.
 * Printing checks the printer with ChartPrinter, then prints each chart as a separate job under
 * the chart's title and with its own margins, emitting printJobStarting before each. The printer
 * is a member, so printer setup applies to every later print from the window.
 */
#include "graph/WetterGraph.h"

#include "graph/ChartPrinter.h"
#include "graph/ForecastChart.h"
#include "ui_WetterGraph.h"
#include "widgets/SystemDialogs.h"
#include "widgets/WindowSetup.h"

#include <QChartView>
#include <QLineSeries>
#include <QTabBar>

#include <algorithm>

// Resources in a static library are registered only when something refers to them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGraphResources() {
    Q_INIT_RESOURCE(graph);
}

namespace graph {

namespace {

// firstDays reads DaysShown entries from arrays of Size elements; this stops compilation if
// DaysShown ever exceeds the buffer.
static_assert(TGraphForm::DaysShown <= TForecastBuffer::Size);

QList<double> firstDays(const std::array<double, TForecastBuffer::Size>& values) {
    // Copies only the leading values: with DaysShown 16, entries 0 to 15, whatever else the buffer
    // holds.
    return QList<double>(values.begin(), values.begin() + TGraphForm::DaysShown);
}

// "Temperatur [ °C ]", in the form of the layout's "Niederschläge [ mm ]".
QString axisTitle(const QString& quantity, const QString& unit) {
    // With an empty unit the title is just the quantity, "Temperatur" rather than "Temperatur [
    // ]".
    return unit.isEmpty() ? quantity : quantity + QStringLiteral(" [ ") + unit + QStringLiteral(" ]");
}

} // namespace

TGraphForm::TGraphForm(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner,
                       const ForecastUnits& units)
    : QDialog(AOwner), ui(std::make_unique<Ui::TGraphForm>()), m_buffer(buffer), m_currentPlace(currentPlace),
      m_units(units), m_printer(QPrinter::HighResolution) {
    initGraphResources();
    ui->setupUi(this);

    // Fixes the frame at the size the generated form has after setupUi.
    widgets::setFixedWindowFrame(this, Qt::Dialog, size());

    QFont tabFont = font();
    tabFont.setBold(true);
    ui->cxPageControl1->tabBar()->setFont(tabFont);

    // Must come before FormCreate, since GetDaten writes into the charts and series pointers set
    // here.
    createCharts();

    connect(ui->PrintBtn, &QPushButton::clicked, this, &TGraphForm::PrintBtnClick);
    connect(ui->cxButton4, &QPushButton::clicked, this, &TGraphForm::cxButton4Click);
    connect(ui->cxButton3, &QPushButton::clicked, this, &TGraphForm::cxButton3Click);

    widgets::placeInScreenCentre(this);
    FormCreate();
}

TGraphForm::~TGraphForm() = default;

int TGraphForm::showModal(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner,
                          const ForecastUnits& units) {
    TGraphForm form(buffer, currentPlace, AOwner, units);
    return widgets::SystemDialogs::runModal(form);
}

void TGraphForm::FormCreate() {
    GetDaten();
}

void TGraphForm::GetDaten() {
    m_chart1->setSubtitle(m_currentPlace);
    m_chart2->setSubtitle(m_currentPlace);

    // The day labels are set before the check below, so they are in place even when a note
    // replaces the values.
    const QStringList days(m_buffer.ForecastDates.begin(), m_buffer.ForecastDates.begin() + DaysShown);
    m_chart1->setDays(days);
    m_chart2->setDays(days);
    // Every forecast shown dates its days; a buffer without dates holds zeros that are no forecast.
    if (std::all_of(days.begin(), days.end(), [](const QString& day) { return day.isEmpty(); })) {
        const QString note = QStringLiteral("Keine Vorhersage geladen – erst einen Ort anzeigen.");
        m_chart1->showNote(note);
        m_chart2->showNote(note);
        // Returning here leaves the series as createCharts left them, with no values.
        return;
    }
    // Each call draws the buffer afresh rather than adding to what an earlier call drew.
    m_chart1->setValues(Series1, firstDays(m_buffer.ForecastMinTemp));
    m_chart1->setValues(Series2, firstDays(m_buffer.ForecastMaxTemp));
    m_chart2->setValues(Series3, firstDays(m_buffer.ForecastPrecip));
}

void TGraphForm::PrintBtnClick() {
    if (!ChartPrinter::ready(m_printer, this))
        return;
    int job = 0;
    for (ForecastChart* chart : {m_chart1, m_chart2}) {
        // Each job is named after its chart's title, e.g. "Temperaturen min max" for job 0.
        m_printer.setDocName(chart->title());
        emit printJobStarting(m_printer, job);
        ++job;
        // Each chart uses the margins from its own ChartLook, so the two prints can be framed
        // differently.
        ChartPrinter::print(*chart->view(), m_printer, chart->printMargins());
    }
}

void TGraphForm::cxButton4Click() {
    widgets::SystemDialogs::printerSetup(m_printer, this);
}

void TGraphForm::cxButton3Click() {
    close();
}

void TGraphForm::createCharts() {
    ChartLook temperatures;
    temperatures.title = QStringLiteral("Temperaturen min max");
    temperatures.font = font();
    temperatures.titleFramed = true;
    // With a unit of "°C" this gives "Temperatur [ °C ]".
    temperatures.valueAxisTitle = axisTitle(QStringLiteral("Temperatur"), m_units.temperature);
    temperatures.decimals = 1;
    // Kept in the ChartLook, so PrintBtnClick reads them back through printMargins().
    temperatures.printMargins = {15, 28, 15, 28};
    m_chart1 = new ForecastChart(ui->Chart1, temperatures);
    // The returned series is the handle GetDaten passes to setValues; Min is drawn blue and Max
    // red.
    Series1 = m_chart1->addSeries(QStringLiteral("Series1"), QStringLiteral("Min"), QColor(0, 0, 255));
    Series2 = m_chart1->addSeries(QStringLiteral("Series2"), QStringLiteral("Max"), QColor(255, 0, 0));

    ChartLook precipitation;
    precipitation.title = QStringLiteral("Niederschläge");
    precipitation.font = font();
    precipitation.titlePointSize = 9;
    precipitation.valueAxisTitle = axisTitle(QStringLiteral("Niederschläge"), m_units.precipitation);
    precipitation.decimals = 2;
    precipitation.valuesFromZero = true;
    precipitation.printMargins = {15, 26, 15, 26};
    m_chart2 = new ForecastChart(ui->Chart2, precipitation);
    // The single precipitation series, drawn grey; GetDaten fills it from ForecastPrecip.
    Series3 =
        m_chart2->addSeries(QStringLiteral("Series3"), QStringLiteral("Niederschlag"), QColor(128, 128, 128));
}

} // namespace graph
