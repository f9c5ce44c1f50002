#pragma once

#include "graph/ForecastUnits.h"
#include "weather/ForecastBuffer.h"

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <memory>

namespace Ui {
class TGraphForm;
}

class QLineSeries;

namespace graph {

class ForecastChart;

// The graph window: the forecast shown last as charts of the daily minimum and maximum
// temperatures and of the precipitation, with the place as subtitle, and their printing.
// Forecast and place are copied when the window is created, so every opening shows what
// the main window held at that moment. A forecast never filled draws no lines, only a note.
class TGraphForm : public QDialog {
    Q_OBJECT

public:
    // Days drawn, whatever the forecast held.
    static constexpr int DaysShown = 16;

    TGraphForm(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner = nullptr,
               const ForecastUnits& units = {});
    ~TGraphForm() override;

    // Shows a graph window modally; it is freed when it closes, and also when showing fails.
    static int showModal(const TForecastBuffer& buffer, const QString& currentPlace, QWidget* AOwner,
                         const ForecastUnits& units = {});

    // The printer of both charts; the printer setup changes it for the prints that follow.
    QPrinter& printer() { return m_printer; }

signals:
    // Before each chart's print job, numbered from 0, once the job has its name.
    void printJobStarting(QPrinter& printer, int job);

public slots:
    void FormCreate();
    void GetDaten();
    void PrintBtnClick();
    void cxButton4Click();
    void cxButton3Click();

private:
    void createCharts();

    std::unique_ptr<Ui::TGraphForm> ui;
    const TForecastBuffer m_buffer;
    const QString m_currentPlace;
    const ForecastUnits m_units;
    QPrinter m_printer;
    ForecastChart* m_chart1 = nullptr;
    ForecastChart* m_chart2 = nullptr;
    QLineSeries* Series1 = nullptr;
    QLineSeries* Series2 = nullptr;
    QLineSeries* Series3 = nullptr;
};

} // namespace graph
