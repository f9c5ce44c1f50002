/*
 * Builds the trend dialog from a query's readings and prints its two charts. The constructor
 * registers the graph resources, loads the generated form, fills both chart views through a
 * TrendCharts and shows a note below them. showModal runs the dialog on the stack. Printing first
 * asks ChartPrinter whether the printer is ready, then prints each chart as its own job, naming it
 * and emitting printJobStarting before it. The printer is a member, so printer setup carries over
 * to later prints from the same window.
 */
#include "graph/TrendWindow.h"

#include "graph/ChartPrinter.h"
#include "graph/TrendCharts.h"
#include "history/TrendData.h"
#include "ui_TrendWindow.h"
#include "widgets/SystemDialogs.h"
#include "widgets/WindowSetup.h"

#include <QChartView>
#include <QTabBar>

// Resources in a static library are registered only when something refers to them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initTrendResources() {
    Q_INIT_RESOURCE(graph);
}

namespace graph {

namespace {

// Room around a printed chart, in per cent of the page.
const PrintMargins kPrintMargins{8, 10, 8, 10};

} // namespace

TTrendForm::TTrendForm(const history::TrendData& readings, const QString& title, QWidget* AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TrendForm>()), m_printer(QPrinter::HighResolution) {
    // Before setupUi, so anything the generated form takes from the graph resources is already
    // registered.
    initTrendResources();
    ui->setupUi(this);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    QFont tabFont = font();
    tabFont.setBold(true);
    ui->Tabs->tabBar()->setFont(tabFont);

    // The window title is also the charts' heading, so a printed page names its query.
    m_charts = new TrendCharts(ui->TemperatureChart, ui->PrecipitationChart, title);
    m_charts->show(readings);
    // Empty readings get this fixed text; otherwise the data's own note is shown, and an empty
    // note hides the label.
    const QString note =
        readings.isEmpty() ? QStringLiteral("Die Abfrage enthält keine Messwerte.") : readings.note();
    ui->NoteLbl->setText(note);
    ui->NoteLbl->setVisible(!note.isEmpty());

    connect(ui->PrintBtn, &QPushButton::clicked, this, &TTrendForm::PrintBtnClick);
    connect(ui->PrinterSetupBtn, &QPushButton::clicked, this, &TTrendForm::PrinterSetupBtnClick);
    connect(ui->ExitBtn, &QPushButton::clicked, this, &TTrendForm::ExitBtnClick);

    widgets::placeInScreenCentre(this);
}

TTrendForm::~TTrendForm() = default;

int TTrendForm::showModal(QWidget* AOwner, const history::TrendData& readings, const QString& title) {
    // The form lives on the stack, so it is destroyed as soon as runModal returns.
    TTrendForm form(readings, title, AOwner);
    return widgets::SystemDialogs::runModal(form);
}

void TTrendForm::PrintBtnClick() {
    if (!ChartPrinter::ready(m_printer, this))
        return;
    int job = 0;
    for (QChartView* chart : {ui->TemperatureChart, ui->PrecipitationChart}) {
        // Job 0 is named after the window title and the text of the first tab, job 1 after the
        // second tab.
        m_printer.setDocName(windowTitle() + QStringLiteral(", ") + ui->Tabs->tabText(job));
        // Emitted after the name is set and before printing, so a receiver sees the final name;
        // job is raised before print, so the second chart reports 1.
        emit printJobStarting(m_printer, job);
        ++job;
        ChartPrinter::print(*chart, m_printer, kPrintMargins);
    }
}

void TTrendForm::PrinterSetupBtnClick() {
    widgets::SystemDialogs::printerSetup(m_printer, this);
}

void TTrendForm::ExitBtnClick() {
    close();
}

} // namespace graph
