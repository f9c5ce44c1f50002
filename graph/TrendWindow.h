#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <memory>

namespace Ui {
class TrendForm;
}

namespace history {
class TrendData;
}

class QChartView;

namespace graph {

class TrendCharts;

// The readings of a history query over time: the temperature of each place as a line over
// date and time, and on the tab "Niederschlag" the precipitation per day as bars; under both
// a note says what the charts leave out. Prints both charts as the graph window does.
class TTrendForm : public QDialog {
    Q_OBJECT

public:
    TTrendForm(const history::TrendData& readings, const QString& title, QWidget* AOwner = nullptr);
    ~TTrendForm() override;

    // Shows a trend window modally; it is freed when it closes.
    static int showModal(QWidget* AOwner, const history::TrendData& readings, const QString& title);

    QPrinter& printer() { return m_printer; }

signals:
    // Before each chart's print job, numbered from 0, once the job has its name.
    void printJobStarting(QPrinter& printer, int job);

public slots:
    void PrintBtnClick();
    void PrinterSetupBtnClick();
    void ExitBtnClick();

private:
    std::unique_ptr<Ui::TrendForm> ui;
    QPrinter m_printer;
    TrendCharts* m_charts = nullptr;
};

} // namespace graph
