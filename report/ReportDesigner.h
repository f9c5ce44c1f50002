#pragma once

#include "report/ReportLayout.h"
#include "report/ValueFormat.h"

#include <QDialog>

class QMenuBar;
class QScrollArea;
class QToolBar;

namespace report {

class DesignCanvas;
class LayoutEditor;
class PropertyPanel;
class ReportPipeline;

// The end-user designer: a modal window "ReportBuilder" that edits a layout in place. Main menu
// Datei, Bearbeiten, Ansicht, Bericht, Hilfe; the bands drawn to scale; a property panel; adding and
// deleting items; undo and redo. It never edits the data source. Window geometry and grid are
// kept as its own preferences ("RBuilder").
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // fieldNames: what the data field editor offers, usually the pipeline's fields.
    ReportDesigner(ReportLayout* layout, const QStringList& fieldNames, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The main menu; its first entry is the file menu, which a program may hide.
    QMenuBar* mainMenu() const { return m_menuBar; }
    LayoutEditor* editor() const { return m_editor; }
    DesignCanvas* canvas() const { return m_canvas; }
    PropertyPanel* propertyPanel() const { return m_panel; }

    // Lets "Bericht → Vorschau" show the report with real rows; without it the preview has none.
    void setPreviewSource(ReportPipeline* pipeline, const ReportFormats& formats = {});

public slots:
    // Adds an item of the kind to the selected band (the detail band when none is selected)
    // and selects it.
    ItemRef addItem(ItemKind kind);
    void deleteSelection();
    void openTemplate();
    void saveTemplateAs();
    void showPreview();

protected:
    void done(int result) override;

private:
    void buildMenus();
    QToolBar* buildToolBar();
    void selectionChanged();
    void placeWindow();

    ReportLayout* m_layout;
    QStringList m_fieldNames;
    LayoutEditor* m_editor;
    DesignCanvas* m_canvas = nullptr;
    QScrollArea* m_canvasScroll = nullptr;
    PropertyPanel* m_panel = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ReportPipeline* m_pipeline = nullptr;
    ReportFormats m_formats;
};

} // namespace report
