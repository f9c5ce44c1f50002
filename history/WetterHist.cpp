/*
 * Runs the archive search for the history window and shows its rows in two grids, the panel's
 * navigator and search, a CSV export, a trend chart and a report. The constructor builds the query
 * on the database's connection, then the report over that query, then the grids, the panel and the
 * handlers, in that order. Rows pass from the query model through m_columns to both grids, which
 * share m_selection, while CurrentRowLink keeps the query's current row in step with them. The
 * order field of the database's WetterHistTable marks one title in both grids and picks the search
 * column, and it changes whenever a title is clicked. Export and trend are enabled only after a
 * search ran, and both fetch every row before they read.
 */
#include "history/WetterHist.h"

#include "ui_WetterHist.h"

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveQuery.h"
#include "archive/Clock.h"
#include "archive/Schema.h"
#include "history/CsvExport.h"
#include "history/HistoryGrid.h"
#include "history/HistoryQuery.h"
#include "history/HistoryReport.h"
#include "history/QueryNavigation.h"
#include "history/TrendData.h"
#include "history/TrendWindowEntry.h"
#include "widgets/ColumnListModel.h"
#include "widgets/CurrentRowLink.h"
#include "widgets/GuardedHandler.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"
#include "widgets/WaitCursor.h"
#include "widgets/WindowSetup.h"

#include <QCalendarWidget>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QShortcut>
#include <QStandardPaths>

// Resources in a static library are registered only when something refers to them.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initHistoryResources() {
    Q_INIT_RESOURCE(history);
}

namespace history {

namespace {

// The incremental search falls back to this column while the order field is not a column of the
// grids.
const QString kSearchField = QStringLiteral("Ort");
const QString kKeyField = QStringLiteral("WetterHistID");
// Used by the shortcut and by eventFilter alike; the two must keep the same sequence.
const QKeySequence kExportKey(Qt::CTRL | Qt::Key_E);

} // namespace

TWetterHistForm::TWetterHistForm(archive::ArchiveDatabase& database, QWidget* AOwner,
                                 const archive::Clock& clock)
    : QDialog(AOwner), ui(std::make_unique<Ui::WetterHistForm>()), m_database(database), m_clock(clock) {
    // Registered before setupUi, so anything the form takes from the history resources is already
    // there.
    initHistoryResources();
    ui->setupUi(this);
    widgets::inheritLayoutFonts(this);

    // Parented to the dialog, so Qt deletes it with the window; it shares the database's
    // connection by name.
    m_wetterQ = new archive::ArchiveQuery(QStringLiteral("WetterQ"), database.ConnectionName(),
                                          archive::wetterQFields(), this);
    m_wetterQ->SetKeyField(kKeyField);
    m_wetterQ->SetSQL(history::initialStatement());
    // The report refers to *m_wetterQ, so it is built only once the query exists.
    m_report = std::make_unique<history::HistoryReport>(*m_wetterQ);

    // The order matters: setUpGrids creates m_columns and m_selection, which setUpPanel uses;
    // connectHandlers installs the event filter only on the children that exist by then;
    // FormCreate fills the pickers only after they have been formatted.
    setUpWindow();
    setUpGrids();
    setUpPanel();
    connectHandlers();
    FormCreate();
}

TWetterHistForm::~TWetterHistForm() = default;

const archive::Clock& TWetterHistForm::defaultClock() {
    return archive::systemClock();
}

int TWetterHistForm::showModal(archive::ArchiveDatabase& database, QWidget* AOwner) {
    TWetterHistForm form(database, AOwner);
    return widgets::SystemDialogs::runModal(form);
}

void TWetterHistForm::setUpWindow() {
    widgets::setFixedWindowFrame(this, Qt::Dialog, size());
    widgets::placeInScreenCentre(this);

    for (widgets::DatePicker* picker : {ui->von, ui->bis}) {
        picker->setDisplayFormat(widgets::programShortDateFormat());
        picker->setTwoDigitYearEpoch(1950);
        QFont calendarFont(QStringLiteral("MS Sans Serif"), 8);
        picker->calendarWidget()->setFont(calendarFont);
    }
}

void TWetterHistForm::setUpGrids() {
    // Maps the query model's columns to the history columns; both grids view this one model and
    // one selection, so a row selected in one grid is selected in the other.
    m_columns = new widgets::ColumnListModel(this);
    m_columns->setColumns(history::historyColumns());
    m_columns->setSourceModel(m_wetterQ->model());
    m_selection = new QItemSelectionModel(m_columns, this);

    // Both hooks forward to the public Calc methods, so the two grids draw cells and titles the
    // same way.
    const auto cellColours = [this](widgets::GridCellDelegate::CellAttributes& cell) {
        wwDBGrid1CalcCellColors(cell);
    };
    const auto titleAttributes = [this](widgets::TitleButtonHeader::TitleAttributes& title) {
        wwDBGrid1CalcTitleAttributes(m_columns->fieldOfColumn(title.section), title);
    };
    for (QTableView* grid : {ui->wwDBGrid2, ui->wwDBGrid1}) {
        const history::HistoryGridParts parts = history::setUpHistoryGrid(*grid, *m_columns, *m_selection);
        parts.delegate->setCellAttributesHook(cellColours);
        parts.header->setTitleAttributesHook(titleAttributes);
        // The field is looked up from the column at click time, so it stays right whatever the
        // column model maps.
        connect(parts.header, &widgets::TitleButtonHeader::titleButtonClicked, this, [this](int column) {
            const QString field = m_columns->fieldOfColumn(column);
            widgets::callGuarded([this, &field] { wwDBGrid1TitleButtonClick(field); });
        });
    }
    // The main grid shows every column at once; the panel's smaller grid scrolls.
    history::fitColumnsToView(*ui->wwDBGrid2);
    // Held only by its Qt parent; the window keeps no pointer to it.
    new widgets::CurrentRowLink(*m_wetterQ, *m_selection, {ui->wwDBGrid1, ui->wwDBGrid2}, this);
}

void TWetterHistForm::setUpPanel() {
    // The navigator's Delete button ends up in deleteCurrentReading through this callback.
    m_navigation = new history::QueryNavigation(
        *m_wetterQ, [this] { deleteCurrentReading(); }, this);
    widgets::DataNavigator* nav = ui->cxDBNavigator1;
    nav->setVisibleButtons(widgets::DataNavigator::First | widgets::DataNavigator::Prior |
                           widgets::DataNavigator::Next | widgets::DataNavigator::Last |
                           widgets::DataNavigator::Delete);
    nav->setConfirmDelete(true);
    nav->setDataSet(m_navigation);

    ui->ISearch1->setView(ui->wwDBGrid1);
    followMarkedColumn();
    // The order can change from a title click here or elsewhere on the shared table; the titles
    // are repainted because their marking is computed only while they are drawn.
    connect(&m_database.WetterHistTable(), &archive::ArchiveTable::orderChanged, this, [this] {
        followMarkedColumn();
        ui->wwDBGrid1->horizontalHeader()->viewport()->update();
        ui->wwDBGrid2->horizontalHeader()->viewport()->update();
    });
}

void TWetterHistForm::connectHandlers() {
    widgets::connectGuarded(ui->AbfrageBtn, &QPushButton::clicked, this, &TWetterHistForm::AbfrageBtnClick);
    widgets::connectGuarded(ui->AlleDatenBtn, &QPushButton::clicked, this,
                            &TWetterHistForm::AlleDatenBtnClick);
    widgets::connectGuarded(ui->DatenPanelExitBtn, &QPushButton::clicked, this,
                            &TWetterHistForm::DatenPanelExitBtnClick);
    widgets::connectGuarded(ui->ExitBtn, &QPushButton::clicked, this, &TWetterHistForm::ExitBtnClick);
    widgets::connectGuarded(ui->PrintBtn, &QPushButton::clicked, this, &TWetterHistForm::PrintBtnClick);
    widgets::connectGuarded(ui->AbfrageStartBtn, &QPushButton::clicked, this,
                            &TWetterHistForm::AbfrageStartBtnClick);
    // A shortcut of the button itself would click it only after its animation.
    auto* exportKey = new QShortcut(kExportKey, this);
    connect(exportKey, &QShortcut::activated, ui->ExportBtn, &QPushButton::click);
    widgets::connectGuarded(ui->ExportBtn, &QPushButton::clicked, this, &TWetterHistForm::ExportBtnClick);
    widgets::connectGuarded(ui->VerlaufBtn, &QPushButton::clicked, this, &TWetterHistForm::VerlaufBtnClick);
    // A later chunk that fails to read leaves the grids empty, as a failed search does.
    connect(m_wetterQ, &archive::ArchiveQuery::readFailed, this, [this] {
        ui->ExportBtn->setEnabled(false);
        ui->VerlaufBtn->setEnabled(false);
    });
    // Only the children that exist now are filtered; widgets created later do not pass the export
    // key on.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Ignoring ShortcutOverride and returning true keeps the focused widget from claiming the key, so
// the window's QShortcut gets it.
bool TWetterHistForm::eventFilter(QObject* watched, QEvent* event) {
    // Line edits keep Strg+E for "end of line"; in this window it exports from every field.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == kExportKey) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TWetterHistForm::FormCreate() {
    // The clock is injectable, so a test can fix which month the pickers start with.
    const history::Period month = history::monthOf(m_clock.now().date());
    ui->von->setDate(month.from);
    ui->bis->setDate(month.to);
}

void TWetterHistForm::AbfrageBtnClick() {
    // Stored before the search runs, so they name the export file and the trend title even though
    // a failed search disables both buttons.
    m_queryFrom = ui->von->date();
    m_queryTo = ui->bis->date();
    const bool ran = history::runSearch(*m_wetterQ, m_queryFrom, m_queryTo, ui->OrtEdt->text());
    // readFailed disables both again if a later chunk fails.
    ui->ExportBtn->setEnabled(ran);
    ui->VerlaufBtn->setEnabled(ran);
}

void TWetterHistForm::AlleDatenBtnClick() {
    ui->DatenPanel->show();
    ui->DatenPanel->raise();
}

void TWetterHistForm::DatenPanelExitBtnClick() {
    ui->DatenPanel->hide();
}

void TWetterHistForm::ExitBtnClick() {
    close();
}

void TWetterHistForm::PrintBtnClick() {
    // The template path is recomputed on every print from the database folder and shown to the
    // user before it is loaded.
    m_report->setTemplateFileName(history::templateFileName(m_database.DatabaseFolder()));
    widgets::SystemDialogs::information(this, QDir::toNativeSeparators(m_report->templateFileName()));
    m_report->loadOrCreateTemplate();
    // The period of the pickers as they are now, whatever the last search or the template says.
    m_report->setPeriod(widgets::formatShortDate(ui->von->date()), widgets::formatShortDate(ui->bis->date()));
    m_report->print(history::reportFormats(m_clock.now()), this);
}

void TWetterHistForm::AbfrageStartBtnClick() {
    m_report->setTemplateFileName(history::templateFileName(m_database.DatabaseFolder()));
    m_report->loadTemplate();
    m_report->design(history::reportFormats(m_clock.now()), this);
    // Only a Yes answer writes the designed template.
    if (widgets::SystemDialogs::question(this, QStringLiteral("Report speichern?")) ==
        widgets::SystemDialogs::Answer::Yes)
        m_report->saveTemplate();
}

void TWetterHistForm::ExportBtnClick() {
    // The suggested file lies in the user's documents folder and is named after the period of the
    // last search.
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(history::exportFileName(m_queryFrom, m_queryTo));
    // The save dialog asks before it lets an existing file be chosen.
    const QString fileName = widgets::SystemDialogs::saveFileName(this, QStringLiteral("Export"), suggested,
                                                                  QStringLiteral("CSV-Dateien (*.csv)"));
    if (fileName.isEmpty())
        return;
    // The cursor is restored before any message box, so the box does not show the busy cursor.
    widgets::WaitCursor busy;
    // Every row, or the reason why not, before the file is written.
    m_wetterQ->FetchAll();
    // An empty string means the file was written; any other text is shown as the error.
    const QString failure = history::CsvExport::save(fileName, *m_columns);
    busy.restore();
    if (!failure.isEmpty())
        widgets::SystemDialogs::error(this, failure);
}

void TWetterHistForm::VerlaufBtnClick() {
    widgets::WaitCursor busy;
    // Reads what has not arrived yet; a read that fails now is the user's error, not an empty chart.
    m_wetterQ->FetchAll();
    // Read through m_columns, whose columns are named by field as readModel expects.
    const history::TrendData readings(history::TrendData::readModel(*m_columns));
    busy.restore();
    // Called after the cursor is restored; when the chart module cannot be loaded, the error
    // thrown here leaves this handler.
    history::showTrendWindow(this, readings, history::trendWindowTitle(m_queryFrom, m_queryTo));
}

void TWetterHistForm::wwDBGrid1TitleButtonClick(const QString& AFieldName) {
    // The store refuses a field no index serves; then nothing else changes.
    m_database.WetterHistTable().SetIndexFieldNames(AFieldName);
    // Search text typed for the old column would be looked for in the new one, so it is cleared.
    ui->ISearch1->clear();
    ui->ISearch1->setFocus();
}

void TWetterHistForm::wwDBGrid1CalcCellColors(widgets::GridCellDelegate::CellAttributes& ACell) const {
    // Highlighted cells get white bold text; every other cell keeps the delegate's defaults.
    if (ACell.highlighted) {
        ACell.textColour = Qt::white;
        ACell.font.setBold(true);
    }
}

void TWetterHistForm::wwDBGrid1CalcTitleAttributes(
    const QString& AFieldName, widgets::TitleButtonHeader::TitleAttributes& ATitle) const {
    // Only the title whose field equals the table's order field is drawn black with white text.
    if (AFieldName == m_database.WetterHistTable().IndexFieldNames()) {
        ATitle.brush = Qt::black;
        ATitle.textColour = Qt::white;
    }
}

void TWetterHistForm::followMarkedColumn() {
    // columnOfField returns a negative number for a field that is not a column, hence the check
    // and the fallback to Ort.
    const int marked = m_columns->columnOfField(m_database.WetterHistTable().IndexFieldNames());
    ui->ISearch1->setSearchColumn(marked >= 0 ? marked : m_columns->columnOfField(kSearchField));
}

void TWetterHistForm::deleteCurrentReading() {
    history::deleteCurrentReading(*m_wetterQ, m_database.WetterHistTable());
}

} // namespace history
