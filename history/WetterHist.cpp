#include "WetterHist.h"

#include "ui_WetterHist.h"

#include "ArchiveDatabase.h"
#include "ArchiveQuery.h"
#include "Clock.h"
#include "ColumnListModel.h"
#include "CsvExport.h"
#include "CurrentRowLink.h"
#include "GuardedHandler.h"
#include "HistoryGrid.h"
#include "HistoryQuery.h"
#include "HistoryReport.h"
#include "QueryNavigation.h"
#include "Schema.h"
#include "ShortDate.h"
#include "SystemDialogs.h"
#include "TrendData.h"
#include "TrendWindowEntry.h"
#include "WaitCursor.h"
#include "WindowSetup.h"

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

namespace {

const QString kSearchField = QStringLiteral("Ort");
const QString kKeyField = QStringLiteral("WetterHistID");
const QKeySequence kExportKey(Qt::CTRL | Qt::Key_E);

} // namespace

TWetterHistForm::TWetterHistForm(archive::ArchiveDatabase& database, QWidget* AOwner,
                                 const archive::Clock& clock)
    : QDialog(AOwner), ui(std::make_unique<Ui::WetterHistForm>()), FDatabase(database), FClock(clock) {
    initHistoryResources();
    ui->setupUi(this);
    inheritLayoutFonts(this);

    FWetterQ = new archive::ArchiveQuery(QStringLiteral("WetterQ"), database.ConnectionName(),
                                         archive::wetterQFields(), this);
    FWetterQ->SetKeyField(kKeyField);
    FWetterQ->SetSQL(history::initialStatement());
    FReport = std::make_unique<history::HistoryReport>(*FWetterQ);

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
    return SystemDialogs::runModal(form);
}

void TWetterHistForm::setUpWindow() {
    setFixedWindowFrame(this, Qt::Dialog, size());
    placeInScreenCentre(this);

    for (DatePicker* picker : {ui->von, ui->bis}) {
        picker->setDisplayFormat(programShortDateFormat());
        picker->setTwoDigitYearEpoch(1950);
        QFont calendarFont(QStringLiteral("MS Sans Serif"), 8);
        picker->calendarWidget()->setFont(calendarFont);
    }
}

void TWetterHistForm::setUpGrids() {
    FColumns = new ColumnListModel(this);
    FColumns->setColumns(history::historyColumns());
    FColumns->setSourceModel(FWetterQ->model());
    FSelection = new QItemSelectionModel(FColumns, this);

    const auto cellColours = [this](GridCellDelegate::CellAttributes& cell) {
        wwDBGrid1CalcCellColors(cell);
    };
    const auto titleAttributes = [this](TitleButtonHeader::TitleAttributes& title) {
        wwDBGrid1CalcTitleAttributes(FColumns->fieldOfColumn(title.section), title);
    };
    for (QTableView* grid : {ui->wwDBGrid2, ui->wwDBGrid1}) {
        const history::HistoryGridParts parts = history::setUpHistoryGrid(*grid, *FColumns, *FSelection);
        parts.delegate->setCellAttributesHook(cellColours);
        parts.header->setTitleAttributesHook(titleAttributes);
        connect(parts.header, &TitleButtonHeader::titleButtonClicked, this, [this](int column) {
            const QString field = FColumns->fieldOfColumn(column);
            callGuarded([this, &field] { wwDBGrid1TitleButtonClick(field); });
        });
    }
    // The main grid shows every column at once; the panel's smaller grid scrolls.
    history::fitColumnsToView(*ui->wwDBGrid2);
    new CurrentRowLink(*FWetterQ, *FSelection, {ui->wwDBGrid1, ui->wwDBGrid2}, this);
}

void TWetterHistForm::setUpPanel() {
    FNavigation = new history::QueryNavigation(
        *FWetterQ, [this] { deleteCurrentReading(); }, this);
    DataNavigator* nav = ui->cxDBNavigator1;
    nav->setVisibleButtons(DataNavigator::First | DataNavigator::Prior | DataNavigator::Next |
                           DataNavigator::Last | DataNavigator::Delete);
    nav->setConfirmDelete(true);
    nav->setDataSet(FNavigation);

    ui->ISearch1->setView(ui->wwDBGrid1);
    followMarkedColumn();
    connect(&FDatabase.WetterHistTable(), &archive::ArchiveTable::orderChanged, this, [this] {
        followMarkedColumn();
        ui->wwDBGrid1->horizontalHeader()->viewport()->update();
        ui->wwDBGrid2->horizontalHeader()->viewport()->update();
    });
}

void TWetterHistForm::connectHandlers() {
    connectGuarded(ui->AbfrageBtn, &QPushButton::clicked, this, &TWetterHistForm::AbfrageBtnClick);
    connectGuarded(ui->AlleDatenBtn, &QPushButton::clicked, this, &TWetterHistForm::AlleDatenBtnClick);
    connectGuarded(ui->DatenPanelExitBtn, &QPushButton::clicked, this,
                   &TWetterHistForm::DatenPanelExitBtnClick);
    connectGuarded(ui->ExitBtn, &QPushButton::clicked, this, &TWetterHistForm::ExitBtnClick);
    connectGuarded(ui->PrintBtn, &QPushButton::clicked, this, &TWetterHistForm::PrintBtnClick);
    connectGuarded(ui->AbfrageStartBtn, &QPushButton::clicked, this, &TWetterHistForm::AbfrageStartBtnClick);
    // A shortcut of the button itself would click it only after its animation.
    auto* exportKey = new QShortcut(kExportKey, this);
    connect(exportKey, &QShortcut::activated, ui->ExportBtn, &QPushButton::click);
    connectGuarded(ui->ExportBtn, &QPushButton::clicked, this, &TWetterHistForm::ExportBtnClick);
    connectGuarded(ui->VerlaufBtn, &QPushButton::clicked, this, &TWetterHistForm::VerlaufBtnClick);
    // A later chunk that fails to read leaves the grids empty, as a failed search does.
    connect(FWetterQ, &archive::ArchiveQuery::readFailed, this, [this] {
        ui->ExportBtn->setEnabled(false);
        ui->VerlaufBtn->setEnabled(false);
    });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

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
    const history::Period month = history::monthOf(FClock.now().date());
    ui->von->setDate(month.from);
    ui->bis->setDate(month.to);
}

void TWetterHistForm::AbfrageBtnClick() {
    FQueryFrom = ui->von->date();
    FQueryTo = ui->bis->date();
    const bool ran = history::runSearch(*FWetterQ, FQueryFrom, FQueryTo, ui->OrtEdt->text());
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
    FReport->setTemplateFileName(history::templateFileName(FDatabase.DatabaseFolder()));
    SystemDialogs::information(this, QDir::toNativeSeparators(FReport->templateFileName()));
    FReport->loadOrCreateTemplate();
    // The period of the pickers as they are now, whatever the last search or the template says.
    FReport->setPeriod(formatShortDate(ui->von->date()), formatShortDate(ui->bis->date()));
    FReport->print(history::reportFormats(FClock.now()), this);
}

void TWetterHistForm::AbfrageStartBtnClick() {
    FReport->setTemplateFileName(history::templateFileName(FDatabase.DatabaseFolder()));
    FReport->loadTemplate();
    FReport->design(history::reportFormats(FClock.now()), this);
    if (SystemDialogs::question(this, QStringLiteral("Report speichern?")) == SystemDialogs::Answer::Yes)
        FReport->saveTemplate();
}

void TWetterHistForm::ExportBtnClick() {
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(history::exportFileName(FQueryFrom, FQueryTo));
    // The save dialog asks before it lets an existing file be chosen.
    const QString fileName = SystemDialogs::saveFileName(this, QStringLiteral("Export"), suggested,
                                                         QStringLiteral("CSV-Dateien (*.csv)"));
    if (fileName.isEmpty())
        return;
    WaitCursor busy;
    // Every row, or the reason why not, before the file is written.
    FWetterQ->FetchAll();
    const QString failure = history::CsvExport::save(fileName, *FColumns);
    busy.restore();
    if (!failure.isEmpty())
        SystemDialogs::error(this, failure);
}

void TWetterHistForm::VerlaufBtnClick() {
    WaitCursor busy;
    // Reads what has not arrived yet; a read that fails now is the user's error, not an empty chart.
    FWetterQ->FetchAll();
    const history::TrendData readings(history::TrendData::readModel(*FColumns));
    busy.restore();
    history::showTrendWindow(this, readings, history::trendWindowTitle(FQueryFrom, FQueryTo));
}

void TWetterHistForm::wwDBGrid1TitleButtonClick(const QString& AFieldName) {
    // The store refuses a field no index serves; then nothing else changes.
    FDatabase.WetterHistTable().SetIndexFieldNames(AFieldName);
    ui->ISearch1->clear();
    ui->ISearch1->setFocus();
}

void TWetterHistForm::wwDBGrid1CalcCellColors(GridCellDelegate::CellAttributes& ACell) const {
    if (ACell.highlighted) {
        ACell.textColour = Qt::white;
        ACell.font.setBold(true);
    }
}

void TWetterHistForm::wwDBGrid1CalcTitleAttributes(const QString& AFieldName,
                                                   TitleButtonHeader::TitleAttributes& ATitle) const {
    if (AFieldName == FDatabase.WetterHistTable().IndexFieldNames()) {
        ATitle.brush = Qt::black;
        ATitle.textColour = Qt::white;
    }
}

void TWetterHistForm::followMarkedColumn() {
    const int marked = FColumns->columnOfField(FDatabase.WetterHistTable().IndexFieldNames());
    ui->ISearch1->setSearchColumn(marked >= 0 ? marked : FColumns->columnOfField(kSearchField));
}

void TWetterHistForm::deleteCurrentReading() {
    history::deleteCurrentReading(*FWetterQ, FDatabase.WetterHistTable());
}
