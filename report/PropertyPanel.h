/*
 * Declares the property panel, which shows editors for one of three subjects chosen by showItem,
 * showBand or showReport and passes edits to the LayoutEditor it is given. Each add helper creates
 * one editor and takes a setter that writes the edited value into a ReportItem or, for
 * addSettingSpin, into ReportSettings. editItem, editSettings and run each take a change as a
 * function. Each Row records its editor, the subject it belongs to and, for item rows, a shownFor
 * test on the item.
 */
#pragma once

#include "report/ReportLayout.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace report {

class LayoutEditor;

// The properties of what the designer has selected: an item (text, data field, format, font,
// colour, alignment, position and size in mm), a band (its height) or, with nothing selected,
// the report's page settings. Each edit becomes one undoable change. A field too wide for the
// room beside its label moves below it.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(LayoutEditor* editor, QStringList fieldNames, QWidget* parent = nullptr);

    void showItem(const ItemRef& ref);
    void showBand(BandKind band);
    void showReport();
    // Fills the editors from the layout again, e.g. after undo.
    void refresh();
    QString problem() const;

private:
    // Which of the three objects the panel currently edits; each Row is tagged with one of these
    // values.
    enum class Subject { Report, Band, Item };

    void build();
    QLineEdit* addLine(const QString& name, const QString& label,
                       std::function<void(ReportItem&, const QString&)> set);
    QLineEdit* addColor(const QString& name, const QString& label,
                        std::function<void(ReportItem&, const QColor&)> set);
    QDoubleSpinBox* addSpin(const QString& name, const QString& label, double low, double high, int decimals,
                            std::function<void(ReportItem&, double)> set);
    QCheckBox* addCheck(const QString& name, const QString& label,
                        std::function<void(ReportItem&, bool)> set);
    QComboBox* addChoice(const QString& name, const QString& label, const QStringList& choices,
                         std::function<void(ReportItem&, int)> set);
    // Static, so combo boxes can be built without touching panel state; makeEditable likewise acts
    // only on the combo it is given.
    static QComboBox* newChoice(const QString& name, const QStringList& choices);
    static void makeEditable(QComboBox* combo);
    // Unlike the item helpers, this takes only an upper bound, and its setter works on
    // ReportSettings rather than on an item.
    QDoubleSpinBox* addSettingSpin(const QString& name, const QString& label, double high,
                                   std::function<void(ReportSettings&, double)> set);
    void addRow(const QString& label, QWidget* editor, std::function<bool(const ReportItem&)> shownFor);
    void editItem(const std::function<void(ReportItem&)>& change);
    void editSettings(const std::function<void(ReportSettings&)>& change);
    void run(const std::function<void()>& change);
    void fillItem(const ReportItem& item);
    void fillSettings(const ReportSettings& settings);
    void setRowsVisible();

    LayoutEditor* m_editor;
    QStringList m_fieldNames;
    // Starts on Report, matching an empty selection.
    Subject m_subject = Subject::Report;
    // An ItemRef is a band plus an index, so this names a position in a band's item list, not a
    // particular item.
    ItemRef m_item;
    BandKind m_band = BandKind::Header;
    bool m_filling = false;

    QFormLayout* m_form = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_problem = nullptr;
    struct Row {
        QWidget* editor;
        Subject subject;
        std::function<bool(const ReportItem&)> shownFor; // items only
    };
    QList<Row> m_rows;

    QLineEdit* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_field = nullptr;
    QComboBox* m_systemValue = nullptr;
    QLineEdit* m_format = nullptr;
    QComboBox* m_fontFamily = nullptr;
    QDoubleSpinBox* m_fontSize = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QLineEdit* m_color = nullptr;
    QComboBox* m_alignment = nullptr;
    QCheckBox* m_wordWrap = nullptr;
    QCheckBox* m_autoSize = nullptr;
    QCheckBox* m_transparent = nullptr;
    QLineEdit* m_background = nullptr;
    QComboBox* m_edge = nullptr;
    QDoubleSpinBox* m_lineWeight = nullptr;
    QLineEdit* m_lineColor = nullptr;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QLineEdit* m_documentName = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QComboBox* m_passes = nullptr;
    QDoubleSpinBox* m_marginLeft = nullptr;
    QDoubleSpinBox* m_marginTop = nullptr;
    QDoubleSpinBox* m_marginRight = nullptr;
    QDoubleSpinBox* m_marginBottom = nullptr;
};

} // namespace report
