// The designer, headless: its edit commands with undo and redo, and the window's keys, mouse,
// property panel, menus and preferences.
#include "report/DesignCanvas.h"
#include "report/LayoutEditor.h"
#include "report/PropertyPanel.h"
#include "report/ReportDesigner.h"
#include "report/ReportError.h"
#include "report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/Controls.h"
#include "widgets/SystemDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Each private slot is one test; init() runs before every test and initTestCase() once before all
// of them.
class DesignerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void editsUndoAndRedo();
    void refusedEditsChangeNothing();
    void windowCaptionSizeAndMenus();
    void firstMenuEntryCanBeHidden();
    void propertyPanelGrowsWithTheWindow();
    void arrowKeysMoveAndResize_data();
    void arrowKeysMoveAndResize();
    void mouseMovesAndResizesOnTheGrid();
    void propertyEditsReachTheLayout();
    void takenNameIsRefused();
    void bandAndReportProperties();
    void addAndDeleteItems();
    void preferencesAreKept();
    void fileMenuOpensAndSavesTemplates();
    void previewShowsTheEditedLayout();

private:
    // initTestCase points user-scope native-format QSettings at this temporary folder for the
    // whole run.
    QTemporaryDir m_settings;
};

namespace {

// A thin wrapper over findRef, which looks an item up by name.
report::ItemRef refOf(const report::ReportLayout& layout, const QString& name) {
    return layout.findRef(name);
}

// setText alone does not emit editingFinished, so the signal is emitted by hand, as if the user
// had left the field.
void commit(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

// The path must be set before any QSettings object is created for it to take effect.
void DesignerTest::initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void DesignerTest::init() {
    // Clears the designer's stored preferences before each test, so the grid and window size
    // stored by preferencesAreKept cannot change the 600 × 400 size that windowCaptionSizeAndMenus
    // expects.
    QSettings(QStringLiteral("RBuilder"), QStringLiteral("Designer")).clear();
}

// A copy of the untouched layout is kept before the editor takes a pointer to it, so the full undo
// can be compared against it.
void DesignerTest::editsUndoAndRedo() {
    report::ReportLayout layout = fixture::layout();
    const report::ReportLayout original = layout;
    report::LayoutEditor editor(&layout);
    QSignalSpy changed(&editor, &report::LayoutEditor::changed);

    const report::ItemRef title = refOf(layout, QStringLiteral("Titel"));
    editor.moveBy(title, QPointF(1.5, -0.5));
    // 57.065 − 100 would be negative, so the width is held at zero; the check at 525 expects 0.
    editor.resizeBy(title, QSizeF(-100, 2)); // the width stops at zero
    report::ReportItem bold = *layout.item(title);
    bold.font.bold = false;
    bold.text = QStringLiteral("Neu");
    editor.changeItem(title, bold);
    // The item is added with an empty name, and the editor gives it "Element1".
    const report::ItemRef added =
        editor.addItem(report::BandKind::Footer,
                       report::ReportItem::label(QString(), QStringLiteral("x"), QRectF(0, 0, 5, 5)));
    editor.removeItem(refOf(layout, QStringLiteral("FeldWind")));
    editor.setBandHeight(report::BandKind::Detail, 8);
    report::ReportSettings settings = layout.settings;
    settings.margins.setLeft(20);
    editor.setSettings(settings);
    // Seven edits, seven signals: move, resize, change, add, remove, band height and settings.
    QCOMPARE(changed.count(), 7);

    const report::ReportItem& moved = *layout.item(title);
    // Worked out: left 102.923 + 1.5 = 104.423, top 0.794 − 0.5 = 0.294, width 0, height 5.969 + 2
    // = 7.969.
    QCOMPARE(moved.geometry, QRectF(102.923 + 1.5, 0.794 - 0.5, 0, 5.969 + 2));
    QCOMPARE(moved.text, QStringLiteral("Neu"));
    QCOMPARE(layout.item(added)->name, QStringLiteral("Element1"));
    QVERIFY(!layout.findItem(QStringLiteral("FeldWind")));
    QCOMPARE(layout.band(report::BandKind::Detail).height, 8.0);
    QCOMPARE(layout.settings.margins.left(), 20.0);

    const report::ReportLayout edited = layout;
    // Undoing until nothing is left must restore the exact original, and redoing everything must
    // give back the edited state, so every command must reverse fully.
    while (editor.undoStack()->canUndo())
        editor.undoStack()->undo();
    QVERIFY(layout == original);
    while (editor.undoStack()->canRedo())
        editor.undoStack()->redo();
    QVERIFY(layout == edited);
}

// Each refused edit throws ReportError: a name already taken, a font size of zero, a move 20000 mm
// off the page, a negative band height, and an index past the band's items. Afterwards the layout
// is unchanged and the undo stack is empty, so refusal must happen before any command is pushed.
void DesignerTest::refusedEditsChangeNothing() {
    report::ReportLayout layout = fixture::layout();
    const report::ReportLayout original = layout;
    report::LayoutEditor editor(&layout);
    report::ReportItem item = *layout.findItem(QStringLiteral("Titel"));
    item.name = QStringLiteral("VonLbl");
    QVERIFY_THROWS_EXCEPTION(report::ReportError,
                             editor.changeItem(refOf(layout, QStringLiteral("Titel")), item));
    item.name = QStringLiteral("Titel");
    item.font.pointSize = 0;
    QVERIFY_THROWS_EXCEPTION(report::ReportError,
                             editor.changeItem(refOf(layout, QStringLiteral("Titel")), item));
    QVERIFY_THROWS_EXCEPTION(report::ReportError,
                             editor.moveBy(refOf(layout, QStringLiteral("Titel")), QPointF(20000, 0)));
    QVERIFY_THROWS_EXCEPTION(report::ReportError, editor.setBandHeight(report::BandKind::Header, -1));
    QVERIFY_THROWS_EXCEPTION(report::ReportError,
                             editor.removeItem(report::ItemRef{report::BandKind::Header, 999}));
    QVERIFY(layout == original);
    QCOMPARE(editor.undoStack()->count(), 0);
}

// The window must open at 600 × 400, centred within one pixel on the screen's available area, and
// run modally.
void DesignerTest::windowCaptionSizeAndMenus() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    QCOMPARE(designer.windowTitle(), QStringLiteral("ReportBuilder"));
    QCOMPARE(designer.size(), QSize(600, 400));
    const QRect screen = designer.screen()->availableGeometry();
    QVERIFY(std::abs(designer.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(designer.geometry().center().y() - screen.center().y()) <= 1);
    QStringList titles;
    for (QAction* entry : designer.mainMenu()->actions())
        titles << entry->text().remove(QLatin1Char('&'));
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"), QStringLiteral("Ansicht"),
                          QStringLiteral("Bericht"), QStringLiteral("Hilfe")}));
    bool modal = false;
    // A zero-delay timer fires once exec()'s event loop is running; it records whether the dialog
    // is modal and visible, then accept() ends exec(), which would otherwise block the test.
    QTimer::singleShot(0, &designer, [&] {
        modal = designer.isModal() && designer.isVisible();
        designer.accept();
    });
    designer.exec();
    QVERIFY(modal);
}

// Wider fields for longer values: a larger window gives the property panel a share of its room.
void DesignerTest::propertyPanelGrowsWithTheWindow() {
    // Growing the window from 600 × 400 to 900 × 600 must widen the document-name field by at
    // least 100 pixels.
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    const QWidget* name = designer.findChild<QWidget*>(QStringLiteral("documentNameEdit"));
    const int before = name->width();
    designer.resize(900, 600);
    // Lets the resize and layout events run before the new width is read.
    QCoreApplication::processEvents();
    QVERIFY2(name->width() >= before + 100,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(name->width())));
}

// Hiding the first menu entry must leave it no room in the menu bar, while the second entry still
// gets a place.
void DesignerTest::firstMenuEntryCanBeHidden() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    designer.mainMenu()->actions().first()->setVisible(false);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    const QList<QAction*> entries = designer.mainMenu()->actions();
    QVERIFY(designer.mainMenu()->actionGeometry(entries[0]).isEmpty());
    QVERIFY(!designer.mainMenu()->actionGeometry(entries[1]).isEmpty());
}

// A plain arrow moves the item by NudgeMm, Ctrl+Down moves it 2 mm, and Shift changes its size:
// Right widens it and Up makes it lower.
void DesignerTest::arrowKeysMoveAndResize_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRectF>("change"); // left, top, width, height added
    // The step is read from the canvas, so the rows follow if that constant changes.
    const double step = report::DesignCanvas::NudgeMm;
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << QRectF(step, 0, 0, 0);
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << QRectF(-step, 0, 0, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << QRectF(0, -step, 0, 0);
    QTest::newRow("down by the grid") << int(Qt::Key_Down) << int(Qt::ControlModifier) << QRectF(0, 2, 0, 0);
    QTest::newRow("wider") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QRectF(0, 0, step, 0);
    QTest::newRow("lower") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QRectF(0, 0, 0, -step);
}

// VonLbl starts at 95.250, 9.525; each edge is compared on its own so that a failure shows which
// one moved.
void DesignerTest::arrowKeysMoveAndResize() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QRectF, change);
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    const report::ItemRef ref = refOf(layout, QStringLiteral("VonLbl"));
    const QRectF before = layout.item(ref)->geometry;
    designer.canvas()->selectItem(ref);
    QTest::keyClick(designer.canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QRectF after = layout.item(ref)->geometry;
    QCOMPARE(after.left(), before.left() + change.left());
    QCOMPARE(after.top(), before.top() + change.top());
    QCOMPARE(after.width(), before.width() + change.width());
    QCOMPARE(after.height(), before.height() + change.height());
    // One key, one undo step; the panel follows.
    QCOMPARE(child<QDoubleSpinBox>(designer.propertyPanel(), "leftSpin")->value(), after.left());
    // A single undo must restore the old geometry exactly, so one key press is one undo command.
    child<QAction>(&designer, "undoAction")->trigger();
    QCOMPARE(layout.item(ref)->geometry, before);
}

// With a 2 mm grid and snapping on, dragging FeldOrt by 10 × 3 mm moves it from 34.925, 1.323 to
// 44.925, 4.323, which snaps to 44, 4.
void DesignerTest::mouseMovesAndResizesOnTheGrid() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    report::DesignCanvas* canvas = designer.canvas();
    canvas->setGridSize(2);
    canvas->setSnapToGrid(true);
    const report::ItemRef ref = refOf(layout, QStringLiteral("FeldOrt"));
    const QRectF start = layout.item(ref)->geometry; // 34.925, 1.323

    // Converts millimetres to pixels through the logical DPI at 25.4 mm per inch; pixel offsets
    // are rounded to whole pixels, which the snap absorbs.
    const double pxPerMm = canvas->logicalDpiX() / 25.4;
    const QPoint grab = canvas->itemRect(ref).center().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, grab);
    QCOMPARE(canvas->selectedItem(), ref);
    QTest::mouseMove(canvas, grab + QPoint(qRound(10 * pxPerMm), qRound(3 * pxPerMm)));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier,
                        grab + QPoint(qRound(10 * pxPerMm), qRound(3 * pxPerMm)));
    // Moved by 10 × 3 mm and snapped to the 2 mm grid.
    QCOMPARE(layout.item(ref)->geometry.topLeft(), QPointF(44, 4));
    QCOMPARE(layout.item(ref)->geometry.size(), start.size());
    // The whole press, move and release counts as one undo step.
    QCOMPARE(designer.editor()->undoStack()->count(), 1);

    // Grabbing the bottom-right corner resizes the item: the right edge 44 + 53.711 − 20 = 77.711
    // snaps to 78, and the bottom 4 + 3.81 + 4 = 11.81 snaps to 12, while the top-left corner
    // stays put.
    const QPoint corner = canvas->itemRect(ref).bottomRight().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(canvas, corner + QPoint(qRound(-20 * pxPerMm), qRound(4 * pxPerMm)));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier,
                        corner + QPoint(qRound(-20 * pxPerMm), qRound(4 * pxPerMm)));
    const QRectF resized = layout.item(ref)->geometry;
    QCOMPARE(resized.topLeft(), QPointF(44, 4));
    QCOMPARE(resized.right(), 78.0); // 44 + 53.711 - 20, snapped
    QCOMPARE(resized.bottom(), 12.0);

    // A click on an empty spot of a band selects the band.
    const QRectF header = canvas->bandRect(report::BandKind::Header);
    // Clicks 3 pixels inside the header's top-right corner, where no fixture item lies, so the
    // item selection clears and the header band is selected.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(header.right() - 3), qRound(header.top() + 3)));
    QVERIFY(!canvas->selectedItem().isValid());
    QCOMPARE(canvas->selectedBand(), std::optional(report::BandKind::Header));
}

// Eight panel edits on the title, each one undo step: text, bold, italic, size, colour, alignment,
// width and top.
void DesignerTest::propertyEditsReachTheLayout() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    report::PropertyPanel* panel = designer.propertyPanel();
    const report::ItemRef title = refOf(layout, QStringLiteral("Titel"));
    designer.canvas()->selectItem(title);

    commit(child<QLineEdit>(panel, "textEdit"), QStringLiteral("Wetterbericht"));
    child<QCheckBox>(panel, "boldCheck")->setChecked(false);
    child<QCheckBox>(panel, "italicCheck")->setChecked(true);
    child<QDoubleSpinBox>(panel, "fontSizeSpin")->setValue(18);
    commit(child<QLineEdit>(panel, "colorEdit"), QStringLiteral("#336699"));
    auto* align = child<QComboBox>(panel, "alignmentCombo");
    // setCurrentIndex does not emit activated, so the signal is sent by hand; index 2 is expected
    // to mean Right alignment.
    align->setCurrentIndex(2);
    emit align->activated(2);
    child<QDoubleSpinBox>(panel, "widthSpin")->setValue(80);
    child<QDoubleSpinBox>(panel, "topSpin")->setValue(1.5);

    const report::ReportItem& item = *layout.item(title);
    QCOMPARE(item.text, QStringLiteral("Wetterbericht"));
    QVERIFY(!item.font.bold);
    QVERIFY(item.font.italic);
    QCOMPARE(item.font.pointSize, 18.0);
    QCOMPARE(item.font.color, QColor(0x33, 0x66, 0x99));
    QCOMPARE(item.alignment, report::TextAlign::Right);
    QCOMPARE(item.geometry, QRectF(102.923, 1.5, 80, 5.969));
    QCOMPARE(designer.editor()->undoStack()->count(), 8);

    // The colour dialog starts from the shown colour; cancelling it changes nothing.
    QList<QColor> offered;
    // The hook takes the place of the colour dialog. The first click returns a valid colour, which
    // is applied; resetting picked to an invalid QColor makes the second click act as a cancel.
    // offered records the starting colour each dialog is given.
    QColor picked(0x12, 0x34, 0x56);
    widgets::SystemDialogs::hooks().colour = [&](QWidget*, const QColor& initial, const QString&) {
        offered << initial;
        return picked;
    };
    auto* pick = child<QLineEdit>(panel, "colorEdit")->parentWidget()->findChild<QToolButton*>();
    QVERIFY(pick);
    pick->click();
    QCOMPARE(item.font.color, picked);
    picked = QColor();
    pick->click();
    QCOMPARE(item.font.color, QColor(0x12, 0x34, 0x56));
    QCOMPARE(offered, (QList<QColor>{QColor(0x33, 0x66, 0x99), QColor(0x12, 0x34, 0x56)}));
    // Takes back the colour picked through the dialog, restoring #336699 so the later undo count
    // still reaches the original.
    designer.editor()->undoStack()->undo();
    // Clears the hook so that later tests do not get this fake dialog.
    widgets::SystemDialogs::hooks().colour = nullptr;

    // A bad colour is refused with a message; undo brings back the old text.
    commit(child<QLineEdit>(panel, "colorEdit"), QStringLiteral("blau"));
    QVERIFY(panel->problem().contains(QStringLiteral("#rrggbb")));
    QCOMPARE(child<QLineEdit>(panel, "colorEdit")->text(), QStringLiteral("#336699"));
    // Eight undos match the eight steps counted earlier; the picked colour was already undone, and
    // the refused colour added no step, so the title must equal the fixture's again.
    for (int i = 0; i < 8; ++i)
        designer.editor()->undoStack()->undo();
    QVERIFY(*layout.item(title) == *fixture::layout().findItem(QStringLiteral("Titel")));
    QCOMPARE(child<QLineEdit>(panel, "textEdit")->text(), QStringLiteral("Report      Wetterdaten"));

    // A data field offers the pipeline's fields and takes a format.
    const report::ItemRef time = refOf(layout, QStringLiteral("FeldUhrzeit"));
    designer.canvas()->selectItem(time);
    auto* field = child<QComboBox>(panel, "fieldCombo");
    QCOMPARE(field->count(), fixture::Fields.size());
    QVERIFY(child<QLineEdit>(panel, "formatEdit")->isVisibleTo(panel));
    QVERIFY(!child<QLineEdit>(panel, "textEdit")->isVisibleTo(panel));
    // indexOf returns a qsizetype, hence the cast; activated is again emitted by hand.
    field->setCurrentIndex(int(fixture::Fields.indexOf(QStringLiteral("Wind"))));
    emit field->activated(field->currentIndex());
    commit(child<QLineEdit>(panel, "formatEdit"), QStringLiteral("HH"));
    QCOMPARE(layout.item(time)->dataField, QStringLiteral("Wind"));
    QCOMPARE(layout.item(time)->displayFormat, QStringLiteral("HH"));
}

// Renaming BisLbl to the name VonLbl, which is already taken, must be refused with the German
// message, keep BisLbl in the layout and put the old name back in the edit.
void DesignerTest::takenNameIsRefused() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    designer.canvas()->selectItem(refOf(layout, QStringLiteral("BisLbl")));
    commit(child<QLineEdit>(designer.propertyPanel(), "nameEdit"), QStringLiteral("VonLbl"));
    QCOMPARE(designer.propertyPanel()->problem(), QStringLiteral("Der Name „VonLbl“ ist schon vergeben."));
    QVERIFY(layout.findLabel(QStringLiteral("BisLbl")));
    QCOMPARE(child<QLineEdit>(designer.propertyPanel(), "nameEdit")->text(), QStringLiteral("BisLbl"));
}

// With a band selected, the height spin box edits that band; selecting no band switches the panel
// to the report's own settings.
void DesignerTest::bandAndReportProperties() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    report::PropertyPanel* panel = designer.propertyPanel();
    designer.canvas()->selectBand(report::BandKind::Footer);
    child<QDoubleSpinBox>(panel, "bandHeightSpin")->setValue(15);
    QCOMPARE(layout.band(report::BandKind::Footer).height, 15.0);

    designer.canvas()->selectBand(std::nullopt);
    commit(child<QLineEdit>(panel, "documentNameEdit"), QStringLiteral("Wetter"));
    child<QDoubleSpinBox>(panel, "marginTopSpin")->setValue(20);
    QCOMPARE(layout.settings.documentName, QStringLiteral("Wetter"));
    QCOMPARE(layout.settings.margins.top(), 20.0);
    // Margins that leave no room are refused.
    child<QDoubleSpinBox>(panel, "marginLeftSpin")->setValue(300);
    QCOMPARE(layout.settings.margins.left(), 12.0);
    QVERIFY(panel->problem().contains(QStringLiteral("keinen Platz")));
}

// The four add actions append to the selected Footer band in order; the new data field is bound to
// the first pipeline field, "Ort".
void DesignerTest::addAndDeleteItems() {
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    const int items = layout.itemCount();
    designer.canvas()->selectBand(report::BandKind::Footer);
    child<QAction>(&designer, "addLabelAction")->trigger();
    child<QAction>(&designer, "addFieldAction")->trigger();
    child<QAction>(&designer, "addSystemValueAction")->trigger();
    child<QAction>(&designer, "addLineAction")->trigger();
    QCOMPARE(layout.itemCount(), items + 4);
    const QList<report::ReportItem>& footer = layout.band(report::BandKind::Footer).items;
    QCOMPARE(footer[footer.size() - 4].kind, report::ItemKind::Label);
    QCOMPARE(footer[footer.size() - 3].dataField, fixture::Fields.first());
    QCOMPARE(footer[footer.size() - 2].kind, report::ItemKind::SystemValue);
    QCOMPARE(footer.last().kind, report::ItemKind::Line);
    // The new item is selected, so Delete removes it.
    QCOMPARE(designer.canvas()->selectedItem(),
             (report::ItemRef{report::BandKind::Footer, int(footer.size()) - 1}));
    child<QAction>(&designer, "deleteAction")->trigger();
    QCOMPARE(layout.itemCount(), items + 3);
    QVERIFY(!designer.canvas()->selectedItem().isValid());
    // Undo of an insertion clears a selection that no longer exists.
    const report::ItemRef systemValue{report::BandKind::Footer, int(footer.size()) - 1};
    QCOMPARE(layout.item(systemValue)->kind, report::ItemKind::SystemValue);
    designer.canvas()->selectItem(systemValue);
    child<QAction>(&designer, "undoAction")->trigger(); // the deletion
    child<QAction>(&designer, "undoAction")->trigger(); // the line
    // Undoing the line's insertion leaves the system value at the same index, so its selection
    // survives.
    QCOMPARE(designer.canvas()->selectedItem(), systemValue);
    child<QAction>(&designer, "undoAction")->trigger(); // the system value
    QCOMPARE(layout.itemCount(), items + 2);
    // Undoing the system value's insertion removes the selected item, so the item selection is
    // cleared, but the Footer band stays selected.
    QVERIFY(!designer.canvas()->selectedItem().isValid());
    QCOMPARE(designer.canvas()->selectedBand(), std::optional(report::BandKind::Footer));
    child<QAction>(&designer, "redoAction")->trigger();
    QCOMPARE(layout.itemCount(), items + 3);
}

// The inner scope accepts and destroys the designer before the settings are read, so whatever it
// stores on closing is already written.
void DesignerTest::preferencesAreKept() {
    report::ReportLayout layout = fixture::layout();
    {
        report::ReportDesigner designer(&layout, fixture::Fields);
        designer.canvas()->setGridSize(5);
        child<QAction>(&designer, "showGridAction")->setChecked(false);
        designer.resize(700, 500);
        designer.accept();
    }
    QSettings settings(QStringLiteral("RBuilder"), QStringLiteral("Designer"));
    QCOMPARE(settings.value(QStringLiteral("GridSize")).toDouble(), 5.0);
    QCOMPARE(settings.value(QStringLiteral("ShowGrid")).toBool(), false);
    report::ReportDesigner again(&layout, fixture::Fields);
    QCOMPARE(again.canvas()->gridSize(), 5.0);
    QVERIFY(!again.canvas()->showGrid());
    // A new designer must bring back the grid size, the hidden grid and the 700 × 500 window size.
    QCOMPARE(again.size(), QSize(700, 500));
}

// A template with a different title is saved first; the file hooks return fixed paths in place of
// dialogs, so opening loads that template and saving writes neu.rtm.
void DesignerTest::fileMenuOpensAndSavesTemplates() {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("anders.rtm"));
    report::ReportLayout otherLayout = fixture::layout();
    otherLayout.findLabel(QStringLiteral("Titel"))->setText(QStringLiteral("Anders"));
    report::ReportTemplate(other).saveToFile(otherLayout);

    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, fixture::Fields);
    widgets::SystemDialogs::hooks().openFileName = [&](QWidget*, const QString&, const QString&) {
        return other;
    };
    widgets::SystemDialogs::hooks().saveFileName = [&](QWidget*, const QString&, const QString&,
                                                       const QString&) {
        return dir.filePath(QStringLiteral("neu.rtm"));
    };
    child<QAction>(&designer, "openTemplateAction")->trigger();
    child<QAction>(&designer, "saveTemplateAction")->trigger();
    // Removes the file hooks so that later tests get the normal dialogs.
    widgets::SystemDialogs::reset();

    QVERIFY(layout == otherLayout);
    report::ReportLayout saved;
    report::ReportTemplate(dir.filePath(QStringLiteral("neu.rtm"))).loadFromFile(saved);
    // The saved file must load back equal to the opened layout, so a save and load keeps every
    // field.
    QVERIFY(saved == otherLayout);
    // Loading is one step that undo takes back.
    designer.editor()->undoStack()->undo();
    QVERIFY(layout == fixture::layout());
}

// Thirty rows at 21 per page give 2 pages. The runModal hook takes the preview dialog instead of
// showing it, records its page count and the text of page 0's first element (the edited title),
// and returns Accepted; -1 means the dialog was not a ReportPreview.
void DesignerTest::previewShowsTheEditedLayout() {
    std::unique_ptr<QStandardItemModel> model(fixture::model(30));
    report::ReportPipeline pipeline(model.get(), fixture::pipelineFields());
    report::ReportLayout layout = fixture::layout();
    report::ReportDesigner designer(&layout, pipeline.fieldNames());
    designer.setPreviewSource(&pipeline);
    designer.canvas()->selectItem(refOf(layout, QStringLiteral("Titel")));
    commit(child<QLineEdit>(designer.propertyPanel(), "textEdit"), QStringLiteral("Geändert"));

    int pages = 0;
    QString title;
    widgets::SystemDialogs::hooks().runModal = [&](QDialog& dialog) {
        auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
        pages = preview ? preview->pageCount() : -1;
        title = preview ? preview->renderer().composePage(0).first().text : QString();
        return int(QDialog::Accepted);
    };
    child<QAction>(&designer, "previewAction")->trigger();
    widgets::SystemDialogs::reset();
    QCOMPARE(pages, 2);
    QCOMPARE(title, QStringLiteral("Geändert"));
}

QTEST_MAIN(DesignerTest)
#include "tst_designer.moc"
