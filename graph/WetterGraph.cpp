#include "WetterGraph.h"

#include "ChartPrinter.h"
#include "ForecastChart.h"
#include "SystemDialogs.h"
#include "WindowSetup.h"
#include "ui_WetterGraph.h"

#include <QChartView>
#include <QLineSeries>
#include <QTabBar>

#include <algorithm>

// Resources in a static library are registered only when something refers to them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGraphResources() {
    Q_INIT_RESOURCE(graph);
}

namespace {

static_assert(TGraphForm::DaysShown <= TForecastBuffer::Size);

QList<double> firstDays(const std::array<double, TForecastBuffer::Size>& values) {
    return QList<double>(values.begin(), values.begin() + TGraphForm::DaysShown);
}

// "Temperatur [ °C ]", in the form of the layout's "Niederschläge [ mm ]".
QString axisTitle(const QString& quantity, const QString& unit) {
    return unit.isEmpty() ? quantity : quantity + QStringLiteral(" [ ") + unit + QStringLiteral(" ]");
}

} // namespace

TGraphForm::TGraphForm(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner,
                       const ForecastUnits& units)
    : QDialog(AOwner), ui(std::make_unique<Ui::TGraphForm>()), FBuffer(buffer), FCurrentPlace(currentPlace),
      FUnits(units), FPrinter(QPrinter::HighResolution) {
    initGraphResources();
    ui->setupUi(this);

    setFixedWindowFrame(this, Qt::Dialog, size());

    QFont tabFont = font();
    tabFont.setBold(true);
    ui->cxPageControl1->tabBar()->setFont(tabFont);

    createCharts();

    connect(ui->PrintBtn, &QPushButton::clicked, this, &TGraphForm::PrintBtnClick);
    connect(ui->cxButton4, &QPushButton::clicked, this, &TGraphForm::cxButton4Click);
    connect(ui->cxButton3, &QPushButton::clicked, this, &TGraphForm::cxButton3Click);

    placeInScreenCentre(this);
    FormCreate();
}

TGraphForm::~TGraphForm() = default;

int TGraphForm::showModal(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner,
                          const ForecastUnits& units) {
    TGraphForm form(buffer, currentPlace, AOwner, units);
    return SystemDialogs::runModal(form);
}

void TGraphForm::FormCreate() {
    GetDaten();
}

void TGraphForm::GetDaten() {
    FChart1->setSubtitle(FCurrentPlace);
    FChart2->setSubtitle(FCurrentPlace);

    const QStringList days(FBuffer.ForecastDates.begin(), FBuffer.ForecastDates.begin() + DaysShown);
    FChart1->setDays(days);
    FChart2->setDays(days);
    // Every forecast shown dates its days; a buffer without dates holds zeros that are no forecast.
    if (std::all_of(days.begin(), days.end(), [](const QString& day) { return day.isEmpty(); })) {
        const QString note = QStringLiteral("Keine Vorhersage geladen – erst einen Ort anzeigen.");
        FChart1->showNote(note);
        FChart2->showNote(note);
        return;
    }
    // Each call draws the buffer afresh rather than adding to what an earlier call drew.
    FChart1->setValues(Series1, firstDays(FBuffer.ForecastMinTemp));
    FChart1->setValues(Series2, firstDays(FBuffer.ForecastMaxTemp));
    FChart2->setValues(Series3, firstDays(FBuffer.ForecastPrecip));
}

void TGraphForm::PrintBtnClick() {
    if (!ChartPrinter::ready(FPrinter, this))
        return;
    int job = 0;
    for (ForecastChart* chart : {FChart1, FChart2}) {
        FPrinter.setDocName(chart->title());
        emit printJobStarting(FPrinter, job);
        ++job;
        ChartPrinter::print(*chart->view(), FPrinter, chart->printMargins());
    }
}

void TGraphForm::cxButton4Click() {
    SystemDialogs::printerSetup(FPrinter, this);
}

void TGraphForm::cxButton3Click() {
    close();
}

void TGraphForm::createCharts() {
    ChartLook temperatures;
    temperatures.title = QStringLiteral("Temperaturen min max");
    temperatures.font = font();
    temperatures.titleFramed = true;
    temperatures.valueAxisTitle = axisTitle(QStringLiteral("Temperatur"), FUnits.temperature);
    temperatures.decimals = 1;
    temperatures.printMargins = {15, 28, 15, 28};
    FChart1 = new ForecastChart(ui->Chart1, temperatures);
    Series1 = FChart1->addSeries(QStringLiteral("Series1"), QStringLiteral("Min"), QColor(0, 0, 255));
    Series2 = FChart1->addSeries(QStringLiteral("Series2"), QStringLiteral("Max"), QColor(255, 0, 0));

    ChartLook precipitation;
    precipitation.title = QStringLiteral("Niederschläge");
    precipitation.font = font();
    precipitation.titlePointSize = 9;
    precipitation.valueAxisTitle = axisTitle(QStringLiteral("Niederschläge"), FUnits.precipitation);
    precipitation.decimals = 2;
    precipitation.valuesFromZero = true;
    precipitation.printMargins = {15, 26, 15, 26};
    FChart2 = new ForecastChart(ui->Chart2, precipitation);
    Series3 =
        FChart2->addSeries(QStringLiteral("Series3"), QStringLiteral("Niederschlag"), QColor(128, 128, 128));
}
