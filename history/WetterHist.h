#pragma once

#include "widgets/GridDelegates.h"
#include "widgets/TitleButtonHeader.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class WetterHistForm;
}

namespace archive {
class ArchiveDatabase;
class ArchiveQuery;
class Clock;
} // namespace archive

class QItemSelectionModel;

namespace widgets {
class ColumnListModel;
}

namespace history {

class HistoryReport;
class QueryNavigation;

// The history window: readings of the archive for a period and a fragment of a place name,
// in a grid ordered by date and again in a pop-up panel with a navigator and an incremental
// search; both grids share one current row. It runs its own query on the main window's
// connection; a click on a title sets the order of the main window's WetterHistTable, whose
// order field is the marked column in both grids and therefore outlives the window.
class TWetterHistForm : public QDialog {
    Q_OBJECT

public:
    // The clock gives "today" for the default period.
    TWetterHistForm(archive::ArchiveDatabase& database, QWidget* AOwner = nullptr,
                    const archive::Clock& clock = defaultClock());
    ~TWetterHistForm() override;

    // Shows a history window modally; it is freed when it closes.
    static int showModal(archive::ArchiveDatabase& database, QWidget* AOwner);

    archive::ArchiveQuery& WetterQ() { return *m_wetterQ; }
    // The report with its pipeline HistPipe over WetterQ, its template and its designer.
    history::HistoryReport& Report() { return *m_report; }

public slots:
    void FormCreate();
    void AbfrageBtnClick();
    void AlleDatenBtnClick();
    void DatenPanelExitBtnClick();
    void ExitBtnClick();
    // The report and its designer are built on these.
    void PrintBtnClick();
    void AbfrageStartBtnClick();
    // Saves the rows of the last query as a CSV file; Strg+E does the same.
    void ExportBtnClick();
    // Shows the rows of the last query as charts over time.
    void VerlaufBtnClick();
    void wwDBGrid1TitleButtonClick(const QString& AFieldName);

public:
    // Cell and title looks, asked by both grids for every cell and title they draw.
    void wwDBGrid1CalcCellColors(widgets::GridCellDelegate::CellAttributes& ACell) const;
    void wwDBGrid1CalcTitleAttributes(const QString& AFieldName,
                                      widgets::TitleButtonHeader::TitleAttributes& ATitle) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static const archive::Clock& defaultClock();

    void setUpWindow();
    void setUpGrids();
    void setUpPanel();
    void connectHandlers();
    // The incremental search looks in the marked column, or in Ort while none is marked.
    void followMarkedColumn();
    void deleteCurrentReading();

    std::unique_ptr<Ui::WetterHistForm> ui;
    archive::ArchiveDatabase& m_database;
    const archive::Clock& m_clock;
    archive::ArchiveQuery* m_wetterQ = nullptr;
    widgets::ColumnListModel* m_columns = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    history::QueryNavigation* m_navigation = nullptr;
    std::unique_ptr<history::HistoryReport> m_report;
    // The period of the last query that ran; it names the exported file.
    QDate m_queryFrom;
    QDate m_queryTo;
};

} // namespace history
