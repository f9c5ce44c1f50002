/*
 * Builds the designer window around a LayoutEditor that wraps the caller's layout: a DesignCanvas
 * in a scroll area and a PropertyPanel in another, joined by a splitter under a menu bar and tool
 * bar. Menu and tool bar actions add or delete items through the editor and then move the canvas
 * selection. The canvas's selectionChanged signal then tells the panel to show an item, a band or
 * the report settings. Grid options and window geometry are read from DesignerPreferences in the
 * constructor and written back in done().
 */
#include "report/ReportDesigner.h"

#include "widgets/GuardedHandler.h"
#include "widgets/SystemDialogs.h"

#include "report/DesignCanvas.h"
#include "report/DesignerPreferences.h"
#include "report/LayoutEditor.h"
#include "report/PropertyPanel.h"
#include "report/ReportPreview.h"
#include "report/ReportTemplate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

// One filter string shared by the open and save dialogs; its two entries are separated by ";;",
// and the second matches any file.
const QString TemplateFilter = QStringLiteral("Berichtsvorlagen (*.rtm);;Alle Dateien (*)");

// Builds a default item of the kind at the band's origin: text-like items get a 30 × 5 box, and a
// line gets a box 1 high and as wide as the width passed in. A data field binds to the first field
// name, or to an empty one when fieldNames is empty, because QStringList::value returns a default
// string when out of range.
ReportItem newItem(ItemKind kind, const QStringList& fieldNames, double width) {
    const QRectF textBox(0, 0, 30, 5);
    switch (kind) {
    case ItemKind::Label:
        return ReportItem::label(QStringLiteral("Text"), QStringLiteral("Text"), textBox);
    case ItemKind::DataField:
        return ReportItem::dataFieldItem(QStringLiteral("Feld"), fieldNames.value(0), textBox);
    case ItemKind::SystemValue:
        return ReportItem::systemValueItem(QStringLiteral("Systemwert"), SystemValueKind::PrintDate, textBox);
    case ItemKind::Line:
        return ReportItem::line(QStringLiteral("Linie"), LineEdge::Top, QRectF(0, 0, width, 1));
    }
    return {};
}

} // namespace

ReportDesigner::ReportDesigner(ReportLayout* layout, const QStringList& fieldNames, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_fieldNames(fieldNames), m_editor(new LayoutEditor(layout, this)) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("ReportBuilder"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    const DesignerPreferences preferences = DesignerPreferences::load();
    // The canvas must exist before buildMenus, which reads its grid state for the checked marks
    // and connects actions to it.
    m_canvas = new DesignCanvas(m_editor);
    m_canvas->setShowGrid(preferences.showGrid);
    m_canvas->setSnapToGrid(preferences.snapToGrid);
    m_canvas->setGridSize(preferences.gridMm);
    m_panel = new PropertyPanel(m_editor, m_fieldNames);

    m_canvasScroll = new QScrollArea;
    m_canvasScroll->setObjectName(QStringLiteral("canvasScroll"));
    m_canvasScroll->setBackgroundRole(QPalette::Mid);
    // This scroll area is not widget-resizable, so the canvas keeps its own to-scale size and
    // scrolls. The panel's area is resizable, so the panel fills the visible width.
    m_canvasScroll->setWidget(m_canvas);
    auto* panelScroll = new QScrollArea;
    panelScroll->setObjectName(QStringLiteral("panelScroll"));
    panelScroll->setWidgetResizable(true);
    panelScroll->setWidget(m_panel);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_canvasScroll);
    splitter->addWidget(panelScroll);
    // Both sides grow with the window. At 600 pixels the panel is just wide enough for its
    // widest field, the number of passes, below its label.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // 340 + 260 matches the 600-pixel width set by resize below. Afterwards the 3:2 stretch shares
    // any growth, so 100 extra pixels give about 60 to the canvas and 40 to the panel.
    splitter->setSizes({340, 260});

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("mainMenu"));
    layoutBox->setMenuBar(m_menuBar);
    buildMenus();
    layoutBox->addWidget(buildToolBar());
    layoutBox->addWidget(splitter, 1);

    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::selectionChanged);
    // The size is set before placement, so placeWindow centres a 600 × 400 window. Saved geometry
    // replaces both; when it is missing or restoreGeometry rejects it, the window is centred.
    resize(600, 400);
    if (preferences.geometry.isEmpty() || !restoreGeometry(preferences.geometry))
        placeWindow();
    m_canvas->setFocus();
}

ReportDesigner::~ReportDesigner() = default;

// Centres the window in the screen's available area. For example, an area of 1920 × 1040 at the
// origin has its centre at (960, 520), so a 600 × 400 window moves to (660, 320). Without a screen
// the window stays put.
void ReportDesigner::placeWindow() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
}

// Only stores the pointer. The destructor is defaulted and does not delete it, so the pipeline
// must outlive any preview shown.
void ReportDesigner::setPreviewSource(ReportPipeline* pipeline, const ReportFormats& formats) {
    m_pipeline = pipeline;
    m_formats = formats;
}

void ReportDesigner::buildMenus() {
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("fileMenu"));
    file->addAction(QStringLiteral("Vorlage &öffnen …"), this,
                    [this] { widgets::callGuarded([this] { openTemplate(); }); })
        ->setObjectName(QStringLiteral("openTemplateAction"));
    file->addAction(QStringLiteral("Vorlage speichern &unter …"), this,
                    [this] { widgets::callGuarded([this] { saveTemplateAs(); }); })
        ->setObjectName(QStringLiteral("saveTemplateAction"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Schließen"), this, &QDialog::accept);

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("editMenu"));
    // Actions made by the undo stack enable themselves and retitle themselves as the stack
    // changes; the given word is their text prefix.
    QAction* undo = m_editor->undoStack()->createUndoAction(this, QStringLiteral("Rückgängig"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    edit->addAction(undo);
    QAction* redo = m_editor->undoStack()->createRedoAction(this, QStringLiteral("Wiederholen"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(redo);
    edit->addSeparator();
    const auto addKind = [this, edit](const QString& name, const QString& text, ItemKind kind) {
        QAction* action = edit->addAction(text, this, [this, kind] { addItem(kind); });
        action->setObjectName(name);
    };
    addKind(QStringLiteral("addLabelAction"), QStringLiteral("&Text einfügen"), ItemKind::Label);
    addKind(QStringLiteral("addFieldAction"), QStringLiteral("&Datenfeld einfügen"), ItemKind::DataField);
    addKind(QStringLiteral("addSystemValueAction"), QStringLiteral("&Systemwert einfügen"),
            ItemKind::SystemValue);
    addKind(QStringLiteral("addLineAction"), QStringLiteral("&Linie einfügen"), ItemKind::Line);
    edit->addSeparator();
    QAction* remove = edit->addAction(QStringLiteral("&Löschen"), this, &ReportDesigner::deleteSelection);
    remove->setObjectName(QStringLiteral("deleteAction"));
    remove->setShortcut(QKeySequence::Delete);

    QMenu* view = m_menuBar->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("viewMenu"));
    QAction* grid = view->addAction(QStringLiteral("&Raster anzeigen"));
    grid->setObjectName(QStringLiteral("showGridAction"));
    grid->setCheckable(true);
    grid->setChecked(m_canvas->showGrid());
    connect(grid, &QAction::toggled, m_canvas, &DesignCanvas::setShowGrid);
    QAction* snap = view->addAction(QStringLiteral("Am Raster &ausrichten"));
    snap->setObjectName(QStringLiteral("snapAction"));
    snap->setCheckable(true);
    snap->setChecked(m_canvas->snapToGrid());
    connect(snap, &QAction::toggled, m_canvas, &DesignCanvas::setSnapToGrid);
    QMenu* gridSize = view->addMenu(QStringLiteral("Raster&weite"));
    auto* sizes = new QActionGroup(this);
    // The German locale prints 2.5 as "2,5". The group makes the entries exclusive. An entry is
    // checked only when it fuzzy-equals the canvas grid size, so a saved size outside this list
    // leaves none checked.
    for (double mm : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        QAction* size = gridSize->addAction(QLocale(QLocale::German).toString(mm) + QStringLiteral(" mm"));
        size->setCheckable(true);
        size->setChecked(qFuzzyCompare(mm, m_canvas->gridSize()));
        sizes->addAction(size);
        connect(size, &QAction::triggered, m_canvas, [this, mm] { m_canvas->setGridSize(mm); });
    }
    view->addSeparator();
    view->addAction(QStringLiteral("Ver&größern"), QKeySequence::ZoomIn, m_canvas,
                    [this] { m_canvas->setZoom(m_canvas->zoom() + 25); });
    view->addAction(QStringLiteral("Ver&kleinern"), QKeySequence::ZoomOut, m_canvas,
                    [this] { m_canvas->setZoom(m_canvas->zoom() - 25); });
    view->addAction(QStringLiteral("&100 %"), m_canvas, [this] { m_canvas->setZoom(100); });

    QMenu* report = m_menuBar->addMenu(QStringLiteral("Be&richt"));
    report->setObjectName(QStringLiteral("reportMenu"));
    // Clears the selection. When the canvas then reports neither an item nor a band,
    // selectionChanged shows the page settings.
    report
        ->addAction(QStringLiteral("&Seiteneinstellungen"), this,
                    [this] { m_canvas->selectBand(std::nullopt); })
        ->setObjectName(QStringLiteral("pageSettingsAction"));
    report
        ->addAction(QStringLiteral("&Vorschau …"), this,
                    [this] { widgets::callGuarded([this] { showPreview(); }); })
        ->setObjectName(QStringLiteral("previewAction"));

    QMenu* help = m_menuBar->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(QStringLiteral("&Bedienung"), this, [this] {
        widgets::SystemDialogs::information(
            this, QStringLiteral(
                      "Ein Element anklicken, um es zu wählen; mit der Maus verschieben, an der Ecke unten "
                      "rechts die Größe ändern.\n"
                      "Pfeiltasten verschieben um 0,25 mm, mit Strg um die Rasterweite; mit Umschalt ändern "
                      "sie die Größe.\n"
                      "Die Höhe eines Bereichs an seiner unteren Kante ziehen.\n"
                      "Ohne Auswahl zeigt die rechte Seite die Seiteneinstellungen des Berichts."));
    });
}

QToolBar* ReportDesigner::buildToolBar() {
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("designerToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(QStringLiteral("Text"), this, [this] { addItem(ItemKind::Label); });
    bar->addAction(QStringLiteral("Datenfeld"), this, [this] { addItem(ItemKind::DataField); });
    bar->addAction(QStringLiteral("Systemwert"), this, [this] { addItem(ItemKind::SystemValue); });
    bar->addAction(QStringLiteral("Linie"), this, [this] { addItem(ItemKind::Line); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Löschen"), this, &ReportDesigner::deleteSelection);
    return bar;
}

// A new line spans the content width: A4 portrait is 210 mm, so with 20 mm left and right margins
// the line is 170 mm wide. Focusing the canvas after selecting lets the keyboard act on the new
// item at once.
ItemRef ReportDesigner::addItem(ItemKind kind) {
    const BandKind band = m_canvas->selectedBand().value_or(BandKind::Detail);
    const ItemRef ref =
        m_editor->addItem(band, newItem(kind, m_fieldNames, m_layout->settings.contentRect().width()));
    m_canvas->selectItem(ref);
    m_canvas->setFocus();
    return ref;
}

// Only items are deleted. Afterwards the band that held the item is selected, because the old
// ItemRef's index now points at another item or past the end.
void ReportDesigner::deleteSelection() {
    const ItemRef ref = m_canvas->selectedItem();
    if (!ref.isValid())
        return;
    m_editor->removeItem(ref);
    m_canvas->selectBand(ref.band);
}

// An item selection wins over a band selection; with neither, the panel shows the report settings.
void ReportDesigner::selectionChanged() {
    if (m_canvas->selectedItem().isValid()) {
        m_panel->showItem(m_canvas->selectedItem());
        // Bring a new or chosen item into view, but never scroll under a mouse that is dragging it.
        if (QApplication::mouseButtons() != Qt::NoButton)
            return;
        // Centres on the item with margins of half its size plus 20 pixels, so the whole box and a
        // 20-pixel border come into view. A 120 × 40 box gives margins of 80 and 40.
        const QRect shown = m_canvas->itemRect(m_canvas->selectedItem()).toAlignedRect();
        m_canvasScroll->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 20,
                                      shown.height() / 2 + 20);
    } else if (m_canvas->selectedBand())
        m_panel->showBand(*m_canvas->selectedBand());
    else
        m_panel->showReport();
}

void ReportDesigner::openTemplate() {
    const QString fileName =
        widgets::SystemDialogs::openFileName(this, QStringLiteral("Vorlage öffnen"), TemplateFilter);
    if (fileName.isEmpty())
        return;
    // Loads into a fresh layout. The selection is cleared before replacing, since an ItemRef is
    // only a band and an index and would otherwise point into the new layout's items.
    ReportLayout loaded;
    ReportTemplate(fileName).loadFromFile(loaded);
    m_canvas->selectBand(std::nullopt);
    m_editor->replaceLayout(loaded);
}

void ReportDesigner::saveTemplateAs() {
    const QString fileName = widgets::SystemDialogs::saveFileName(
        this, QStringLiteral("Vorlage speichern unter"), QString(), TemplateFilter);
    if (!fileName.isEmpty())
        ReportTemplate(fileName).saveToFile(*m_layout);
}

void ReportDesigner::showPreview() {
    ReportPreview preview(*m_layout, m_pipeline, m_formats, this);
    widgets::SystemDialogs::runModal(preview);
}

// Every way of closing, whether accept, reject or Escape, passes through done, so window geometry
// and grid options are saved first.
void ReportDesigner::done(int result) {
    DesignerPreferences preferences;
    preferences.geometry = saveGeometry();
    preferences.showGrid = m_canvas->showGrid();
    preferences.snapToGrid = m_canvas->snapToGrid();
    preferences.gridMm = m_canvas->gridSize();
    preferences.save();
    QDialog::done(result);
}

} // namespace report
