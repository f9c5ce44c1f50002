/*
 * Property form for the layout editor, showing one of three subjects: an item, a band, or the
 * report's settings. build creates every editor row once and records which subject each row
 * belongs to; item rows also get a predicate on the item's kind. refresh fills the rows from the
 * editor's layout while m_filling is set, then setRowsVisible shows only the matching rows. A user
 * edit copies the current item or settings, applies one change and hands the copy to LayoutEditor
 * through run. run turns a ReportError into a message and reloads the values.
 */
#include "report/PropertyPanel.h"

#include "report/LayoutCheck.h"
#include "report/LayoutEditor.h"
#include "report/ReportError.h"
#include "widgets/SystemDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// A free function so it can be stored directly as a row's shownFor predicate.
bool isText(const ReportItem& item) {
    return item.isText();
}

// Returns a predicate that is true for items whose kind is listed, e.g. kindIs({DataField,
// SystemValue}) for the Format row.
std::function<bool(const ReportItem&)> kindIs(std::initializer_list<ItemKind> kinds) {
    const QList<ItemKind> list(kinds);
    return [list](const ReportItem& item) { return list.contains(item.kind); };
}

// Captions for the title line. A kind not listed gives an empty string.
QString itemKindTitle(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label:
        return QStringLiteral("Text");
    case ItemKind::DataField:
        return QStringLiteral("Datenfeld");
    case ItemKind::SystemValue:
        return QStringLiteral("Systemwert");
    case ItemKind::Line:
        return QStringLiteral("Linie");
    }
    return {};
}

// The system value combo follows this order. A combo index is a position in this list, both when
// writing through value(index) and when filling through indexOf.
const QList<SystemValueKind> SystemValues{SystemValueKind::PrintDate, SystemValueKind::PrintTime,
                                          SystemValueKind::PageNumber, SystemValueKind::PageCount,
                                          SystemValueKind::PageOfPages};

} // namespace

PropertyPanel::PropertyPanel(LayoutEditor* editor, QStringList fieldNames, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_fieldNames(std::move(fieldNames)) {
    setObjectName(QStringLiteral("propertyPanel"));
    build();
    // Refreshes on every changed signal, so the form follows layout changes from any source,
    // including its own accepted edits.
    connect(m_editor, &LayoutEditor::changed, this, &PropertyPanel::refresh);
    showReport();
}

// Empty after a successful edit or a new selection, because run and the show methods clear the
// label first.
QString PropertyPanel::problem() const {
    return m_problem->text();
}

void PropertyPanel::build() {
    m_form = new QFormLayout(this);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // A field too wide to stand beside its label goes below it rather than being cut.
    m_form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("propertyTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    // The title and problem rows span the form and are not in m_rows, so they stay visible for
    // every subject.
    m_form->addRow(m_title);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("problemLabel"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_form->addRow(m_problem);

    const auto all = [](const ReportItem&) { return true; };
    m_name = addLine(QStringLiteral("nameEdit"), QStringLiteral("Name"),
                     [](ReportItem& item, const QString& value) { item.name = value.trimmed(); });
    // Each add helper appends its row with a null predicate, and shownFor is set right after on
    // the last row. An item row left without a predicate is always hidden by setRowsVisible.
    m_rows.last().shownFor = all;
    m_text = addLine(QStringLiteral("textEdit"), QStringLiteral("Text"),
                     [](ReportItem& item, const QString& value) { item.text = value; });
    m_rows.last().shownFor = kindIs({ItemKind::Label});

    // No setter is given. The editable combo is handled by the two connections below, because
    // typed text has no list index.
    m_field = addChoice(QStringLiteral("fieldCombo"), QStringLiteral("Datenfeld"), m_fieldNames, nullptr);
    makeEditable(m_field);
    // Typed names commit on editingFinished and list choices commit on activated. Both store the
    // trimmed text, so a field name not in the list can be entered.
    connect(m_field->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        editItem([this](ReportItem& item) { item.dataField = m_field->currentText().trimmed(); });
    });
    connect(m_field, &QComboBox::activated, this, [this] {
        editItem([this](ReportItem& item) { item.dataField = m_field->currentText().trimmed(); });
    });
    m_rows.last().shownFor = kindIs({ItemKind::DataField});

    QStringList systemTitles;
    for (SystemValueKind value : SystemValues)
        systemTitles << systemValueTitle(value);
    m_systemValue =
        addChoice(QStringLiteral("systemValueCombo"), QStringLiteral("Systemwert"), systemTitles,
                  [](ReportItem& item, int index) { item.systemValue = SystemValues.value(index); });
    m_rows.last().shownFor = kindIs({ItemKind::SystemValue});
    m_format = addLine(QStringLiteral("formatEdit"), QStringLiteral("Format"),
                       [](ReportItem& item, const QString& value) { item.displayFormat = value; });
    m_format->setPlaceholderText(QStringLiteral("Standard"));
    m_format->setToolTip(QStringLiteral("z. B. dd.MM.yyyy oder HH:mm; leer für das Standardformat"));
    m_rows.last().shownFor = kindIs({ItemKind::DataField, ItemKind::SystemValue});

    // Lists the installed families. The combo is made editable, so a family that is not listed can
    // still be typed.
    m_fontFamily = addChoice(QStringLiteral("fontCombo"), QStringLiteral("Schriftart"),
                             QFontDatabase::families(), nullptr);
    makeEditable(m_fontFamily);
    connect(m_fontFamily->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        editItem([this](ReportItem& item) { item.font.family = m_fontFamily->currentText().trimmed(); });
    });
    connect(m_fontFamily, &QComboBox::activated, this, [this] {
        editItem([this](ReportItem& item) { item.font.family = m_fontFamily->currentText().trimmed(); });
    });
    m_rows.last().shownFor = isText;
    m_fontSize =
        addSpin(QStringLiteral("fontSizeSpin"), QStringLiteral("Schriftgröße (pt)"), MinFontPoints,
                MaxFontPoints, 1, [](ReportItem& item, double value) { item.font.pointSize = value; });
    m_rows.last().shownFor = isText;

    auto* styles = new QWidget;
    auto* styleRow = new QVBoxLayout(styles);
    styleRow->setContentsMargins(0, 0, 0, 0);
    // Builds one check box inside the shared style row. The three boxes sit in a single form row,
    // so one isText predicate governs their visibility through addRow.
    const auto styleCheck = [this, styleRow](const QString& name, const QString& text,
                                             std::function<void(ReportItem&, bool)> set) {
        auto* check = new QCheckBox(text);
        check->setObjectName(name);
        styleRow->addWidget(check);
        // The inner lambda captures set and on by reference. This works because editItem calls it
        // before returning.
        connect(check, &QCheckBox::toggled, this,
                [this, set](bool on) { editItem([&](ReportItem& item) { set(item, on); }); });
        return check;
    };
    m_bold = styleCheck(QStringLiteral("boldCheck"), QStringLiteral("Fett"),
                        [](ReportItem& item, bool on) { item.font.bold = on; });
    m_italic = styleCheck(QStringLiteral("italicCheck"), QStringLiteral("Kursiv"),
                          [](ReportItem& item, bool on) { item.font.italic = on; });
    m_underline = styleCheck(QStringLiteral("underlineCheck"), QStringLiteral("Unterstrichen"),
                             [](ReportItem& item, bool on) { item.font.underline = on; });
    addRow(QStringLiteral("Schriftstil"), styles, isText);

    m_color = addColor(QStringLiteral("colorEdit"), QStringLiteral("Schriftfarbe"),
                       [](ReportItem& item, const QColor& color) { item.font.color = color; });
    m_rows.last().shownFor = isText;
    // The index is cast straight to TextAlign, so the order Links, Zentriert, Rechts must match
    // the enumerators. fillItem relies on the same order when it casts back.
    m_alignment =
        addChoice(QStringLiteral("alignmentCombo"), QStringLiteral("Ausrichtung"),
                  {QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts")},
                  [](ReportItem& item, int index) { item.alignment = static_cast<TextAlign>(index); });
    m_rows.last().shownFor = isText;
    m_wordWrap = addCheck(QStringLiteral("wordWrapCheck"), QStringLiteral("Zeilenumbruch"),
                          [](ReportItem& item, bool on) { item.wordWrap = on; });
    m_rows.last().shownFor = isText;
    m_autoSize = addCheck(QStringLiteral("autoSizeCheck"), QStringLiteral("Größe nach Text"),
                          [](ReportItem& item, bool on) { item.autoSize = on; });
    m_rows.last().shownFor = isText;
    m_transparent = addCheck(QStringLiteral("transparentCheck"), QStringLiteral("Transparent"),
                             [](ReportItem& item, bool on) { item.transparent = on; });
    m_rows.last().shownFor = isText;
    m_background = addColor(QStringLiteral("backgroundEdit"), QStringLiteral("Hintergrund"),
                            [](ReportItem& item, const QColor& color) { item.background = color; });
    m_rows.last().shownFor = isText;

    // As with alignment, the order Oben, Unten, Links, Rechts must match LineEdge in both
    // directions.
    m_edge = addChoice(
        QStringLiteral("edgeCombo"), QStringLiteral("Linie an Kante"),
        {QStringLiteral("Oben"), QStringLiteral("Unten"), QStringLiteral("Links"), QStringLiteral("Rechts")},
        [](ReportItem& item, int index) { item.edge = static_cast<LineEdge>(index); });
    m_rows.last().shownFor = kindIs({ItemKind::Line});
    m_lineWeight =
        addSpin(QStringLiteral("lineWeightSpin"), QStringLiteral("Linienstärke (pt)"), 0, MaxLineWeightPoints,
                2, [](ReportItem& item, double value) { item.lineWeight = value; });
    m_rows.last().shownFor = kindIs({ItemKind::Line});
    m_lineColor = addColor(QStringLiteral("lineColorEdit"), QStringLiteral("Linienfarbe"),
                           [](ReportItem& item, const QColor& color) { item.lineColor = color; });
    m_rows.last().shownFor = kindIs({ItemKind::Line});

    const double far = MaxCoordinateMm;
    // Positions may be negative, down to -MaxCoordinateMm, while sizes start at 0. moveLeft and
    // moveTop keep the size; setWidth and setHeight keep the top-left corner.
    m_left = addSpin(QStringLiteral("leftSpin"), QStringLiteral("Links (mm)"), -far, far, 3,
                     [](ReportItem& item, double value) { item.geometry.moveLeft(value); });
    m_rows.last().shownFor = all;
    m_top = addSpin(QStringLiteral("topSpin"), QStringLiteral("Oben (mm)"), -far, far, 3,
                    [](ReportItem& item, double value) { item.geometry.moveTop(value); });
    m_rows.last().shownFor = all;
    m_width = addSpin(QStringLiteral("widthSpin"), QStringLiteral("Breite (mm)"), 0, MaxSizeMm, 3,
                      [](ReportItem& item, double value) { item.geometry.setWidth(value); });
    m_rows.last().shownFor = all;
    m_height = addSpin(QStringLiteral("heightSpin"), QStringLiteral("Höhe (mm)"), 0, MaxSizeMm, 3,
                       [](ReportItem& item, double value) { item.geometry.setHeight(value); });
    m_rows.last().shownFor = all;

    // Band height is not an item property, so it is built by hand and sent to setBandHeight for
    // m_band. editItem's guard does not apply here, so the handler checks m_filling itself.
    m_bandHeight = new QDoubleSpinBox;
    m_bandHeight->setObjectName(QStringLiteral("bandHeightSpin"));
    m_bandHeight->setRange(0, MaxSizeMm);
    m_bandHeight->setDecimals(3);
    // With keyboard tracking off, valueChanged fires on Enter, focus loss or arrow steps, not on
    // each typed digit. A half-typed value therefore never reaches the editor.
    m_bandHeight->setKeyboardTracking(false);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!m_filling)
            run([&] { m_editor->setBandHeight(m_band, value); });
    });
    m_form->addRow(QStringLiteral("Höhe (mm)"), m_bandHeight);
    // Rows for the band and report subjects carry no predicate. setRowsVisible reads predicates
    // only for item rows.
    m_rows.append({m_bandHeight, Subject::Band, nullptr});

    m_documentName = new QLineEdit;
    m_documentName->setObjectName(QStringLiteral("documentNameEdit"));
    connect(m_documentName, &QLineEdit::editingFinished, this,
            [this] { editSettings([this](ReportSettings& s) { s.documentName = m_documentName->text(); }); });
    m_form->addRow(QStringLiteral("Dokumentname"), m_documentName);
    m_rows.append({m_documentName, Subject::Report, nullptr});

    // Each entry stores its QPageSize id as item data, so fillSettings can find it with findData.
    // A paper that is not among supportedPapers gives index -1, an empty selection.
    m_paper = newChoice(QStringLiteral("paperCombo"), {});
    for (QPageSize::PageSizeId paper : supportedPapers())
        m_paper->addItem(paperKey(paper), static_cast<int>(paper));
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        editSettings([&](ReportSettings& s) {
            s.paper = static_cast<QPageSize::PageSizeId>(m_paper->itemData(index).toInt());
        });
    });
    m_form->addRow(QStringLiteral("Papier"), m_paper);
    m_rows.append({m_paper, Subject::Report, nullptr});

    m_orientation = newChoice(QStringLiteral("orientationCombo"),
                              {QStringLiteral("Hochformat"), QStringLiteral("Querformat")});
    connect(m_orientation, &QComboBox::activated, this, [this](int index) {
        editSettings([&](ReportSettings& s) {
            // Index 1 means landscape and any other index portrait, the same mapping fillSettings
            // uses in reverse.
            s.orientation = index == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        });
    });
    m_form->addRow(QStringLiteral("Ausrichtung"), m_orientation);
    m_rows.append({m_orientation, Subject::Report, nullptr});

    m_marginLeft = addSettingSpin(QStringLiteral("marginLeftSpin"), QStringLiteral("Rand links (mm)"),
                                  MaxMarginMm, [](ReportSettings& s, double v) { s.margins.setLeft(v); });
    m_marginTop = addSettingSpin(QStringLiteral("marginTopSpin"), QStringLiteral("Rand oben (mm)"),
                                 MaxMarginMm, [](ReportSettings& s, double v) { s.margins.setTop(v); });
    m_marginRight = addSettingSpin(QStringLiteral("marginRightSpin"), QStringLiteral("Rand rechts (mm)"),
                                   MaxMarginMm, [](ReportSettings& s, double v) { s.margins.setRight(v); });
    m_marginBottom = addSettingSpin(QStringLiteral("marginBottomSpin"), QStringLiteral("Rand unten (mm)"),
                                    MaxMarginMm, [](ReportSettings& s, double v) { s.margins.setBottom(v); });

    m_passes =
        newChoice(QStringLiteral("passesCombo"),
                  {QStringLiteral("Ein Durchlauf"), QStringLiteral("Zwei Durchläufe (Seitenzahl bekannt)")});
    // Passes are stored as index + 1: the first entry is 1 pass, the second 2. fillSettings
    // subtracts 1.
    connect(m_passes, &QComboBox::activated, this,
            [this](int index) { editSettings([&](ReportSettings& s) { s.passes = index + 1; }); });
    m_form->addRow(QStringLiteral("Durchläufe"), m_passes);
    m_rows.append({m_passes, Subject::Report, nullptr});
}

// Used for item rows. The predicate, set here or afterwards, decides visibility by the item's
// kind.
void PropertyPanel::addRow(const QString& label, QWidget* editor,
                           std::function<bool(const ReportItem&)> shownFor) {
    m_form->addRow(label, editor);
    m_rows.append({editor, Subject::Item, std::move(shownFor)});
}

QLineEdit* PropertyPanel::addLine(const QString& name, const QString& label,
                                  std::function<void(ReportItem&, const QString&)> set) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // Commits on editingFinished, so the item changes once per finished entry, not on each
    // keystroke.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, set] { editItem([&](ReportItem& item) { set(item, edit->text()); }); });
    addRow(label, edit, nullptr);
    return edit;
}

QLineEdit* PropertyPanel::addColor(const QString& name, const QString& label,
                                   std::function<void(ReportItem&, const QColor&)> set) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("#rrggbb"));
    auto* pick = new QToolButton;
    pick->setText(QStringLiteral("…"));
    pick->setToolTip(QStringLiteral("Farbe wählen"));
    layout->addWidget(edit, 1);
    layout->addWidget(pick);
    // After trimming, accepts only "#" followed by six hex digits: "#FF8000" passes, while "red"
    // or "#f80" is refused. On refusal the fields are reloaded first and the message is set
    // afterwards, so the reload cannot hide it.
    const auto apply = [this, set](const QString& text) {
        static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!pattern.match(text.trimmed()).hasMatch()) {
            refresh();
            m_problem->setText(QStringLiteral("„%1“ ist keine Farbe der Form #rrggbb.").arg(text));
            return;
        }
        editItem([&](ReportItem& item) { set(item, QColor(text.trimmed())); });
    };
    connect(edit, &QLineEdit::editingFinished, this, [edit, apply] { apply(edit->text()); });
    // The picker starts from the colour in the field. An invalid result leaves the item unchanged.
    connect(pick, &QToolButton::clicked, this, [this, edit, apply] {
        const QColor color =
            widgets::SystemDialogs::colour(this, QColor(edit->text()), QStringLiteral("Farbe wählen"));
        if (color.isValid())
            apply(color.name());
    });
    addRow(label, row, nullptr);
    return edit;
}

QDoubleSpinBox* PropertyPanel::addSpin(const QString& name, const QString& label, double low, double high,
                                       int decimals, std::function<void(ReportItem&, double)> set) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(name);
    spin->setRange(low, high);
    spin->setDecimals(decimals);
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [this, set](double value) { editItem([&](ReportItem& item) { set(item, value); }); });
    addRow(label, spin, nullptr);
    return spin;
}

QCheckBox* PropertyPanel::addCheck(const QString& name, const QString& label,
                                   std::function<void(ReportItem&, bool)> set) {
    auto* check = new QCheckBox;
    check->setObjectName(name);
    connect(check, &QCheckBox::toggled, this,
            [this, set](bool on) { editItem([&](ReportItem& item) { set(item, on); }); });
    addRow(label, check, nullptr);
    return check;
}

QComboBox* PropertyPanel::addChoice(const QString& name, const QString& label, const QStringList& choices,
                                    std::function<void(ReportItem&, int)> set) {
    auto* combo = newChoice(name, choices);
    // Without a setter the caller connects its own handlers, as the field and font combos do.
    if (set) {
        connect(combo, &QComboBox::activated, this,
                [this, set](int index) { editItem([&](ReportItem& item) { set(item, index); }); });
    }
    addRow(label, combo, nullptr);
    return combo;
}

QComboBox* PropertyPanel::newChoice(const QString& name, const QStringList& choices) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(choices);
    // A fixed list is as wide as its longest choice. An editable one, such as the font names,
    // scrolls its text instead of widening the panel.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

void PropertyPanel::makeEditable(QComboBox* combo) {
    combo->setEditable(true);
    // NoInsert keeps typed text out of the list. With 8 characters as the minimum contents length,
    // a long entry scrolls inside the combo.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
}

QDoubleSpinBox* PropertyPanel::addSettingSpin(const QString& name, const QString& label, double high,
                                              std::function<void(ReportSettings&, double)> set) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(name);
    // Settings values start at 0 and go up to the given maximum, with three decimals.
    spin->setRange(0, high);
    spin->setDecimals(3);
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [this, set](double value) { editSettings([&](ReportSettings& s) { set(s, value); }); });
    m_form->addRow(label, spin);
    m_rows.append({spin, Subject::Report, nullptr});
    return spin;
}

void PropertyPanel::run(const std::function<void()>& change) {
    // Cleared before the attempt, so a successful edit removes an earlier message.
    m_problem->clear();
    try {
        change();
    } catch (const ReportError& error) {
        // The edit is refused; the editors show the layout's values again.
        const QString message = error.message();
        // The layout is unchanged after a refusal, so refresh puts its values back into the
        // editors. refresh runs under m_filling, so that reload is not sent back as another edit.
        refresh();
        m_problem->setText(message);
    }
}

void PropertyPanel::editItem(const std::function<void(ReportItem&)>& change) {
    // m_filling blocks the signals that setText, setValue and setChecked raise while refresh fills
    // the editors. Without it, filling would write every value back as an edit. The subject check
    // ignores item editors while another subject is shown.
    if (m_filling || m_subject != Subject::Item)
        return;
    // The item may have been removed by then, and nothing happens.
    const ReportItem* current = m_editor->layout().item(m_item);
    if (!current)
        return;
    // Edits a copy, so the layout changes only if changeItem accepts the whole new item. If
    // changeItem throws, run reports the error and the layout stays as it was.
    ReportItem value = *current;
    change(value);
    run([&] { m_editor->changeItem(m_item, value); });
}

void PropertyPanel::editSettings(const std::function<void(ReportSettings&)>& change) {
    if (m_filling || m_subject != Subject::Report)
        return;
    // Same copy-then-submit pattern as editItem, for the report settings.
    ReportSettings value = m_editor->layout().settings;
    change(value);
    run([&] { m_editor->setSettings(value); });
}

void PropertyPanel::showItem(const ItemRef& ref) {
    m_subject = Subject::Item;
    m_item = ref;
    // The band is recorded as well, so refresh can fall back to that band if the item disappears.
    m_band = ref.band;
    m_problem->clear();
    refresh();
}

void PropertyPanel::showBand(BandKind band) {
    m_subject = Subject::Band;
    m_band = band;
    m_problem->clear();
    refresh();
}

void PropertyPanel::showReport() {
    m_subject = Subject::Report;
    m_problem->clear();
    refresh();
}

void PropertyPanel::refresh() {
    m_filling = true;
    const ReportLayout& layout = m_editor->layout();
    // A removed item turns the subject into its band, which showItem stored in m_band.
    if (m_subject == Subject::Item && !layout.item(m_item))
        m_subject = Subject::Band;
    switch (m_subject) {
    case Subject::Item: {
        const ReportItem& item = *layout.item(m_item);
        m_title->setText(QStringLiteral("%1 %2 im %3")
                             .arg(itemKindTitle(item.kind), itemTitle(item), bandKindTitle(m_item.band)));
        fillItem(item);
        break;
    }
    case Subject::Band:
        m_title->setText(bandKindTitle(m_band));
        m_bandHeight->setValue(layout.band(m_band).height);
        break;
    case Subject::Report:
        m_title->setText(QStringLiteral("Bericht"));
        fillSettings(layout.settings);
        break;
    }
    // Visibility is set after filling, while m_filling is still on.
    setRowsVisible();
    m_filling = false;
}

void PropertyPanel::fillItem(const ReportItem& item) {
    m_name->setText(item.name);
    m_text->setText(item.text);
    m_field->setCurrentText(item.dataField);
    // indexOf gives -1 for a value not in SystemValues, which leaves the combo with no selection.
    m_systemValue->setCurrentIndex(static_cast<int>(SystemValues.indexOf(item.systemValue)));
    m_format->setText(item.displayFormat);
    m_fontFamily->setCurrentText(item.font.family);
    m_fontSize->setValue(item.font.pointSize);
    m_bold->setChecked(item.font.bold);
    m_italic->setChecked(item.font.italic);
    m_underline->setChecked(item.font.underline);
    m_color->setText(item.font.color.name());
    m_alignment->setCurrentIndex(static_cast<int>(item.alignment));
    m_wordWrap->setChecked(item.wordWrap);
    m_autoSize->setChecked(item.autoSize);
    m_transparent->setChecked(item.transparent);
    m_background->setText(item.background.name());
    m_edge->setCurrentIndex(static_cast<int>(item.edge));
    m_lineWeight->setValue(item.lineWeight);
    m_lineColor->setText(item.lineColor.name());
    m_left->setValue(item.geometry.left());
    m_top->setValue(item.geometry.top());
    m_width->setValue(item.geometry.width());
    m_height->setValue(item.geometry.height());
}

void PropertyPanel::fillSettings(const ReportSettings& settings) {
    m_documentName->setText(settings.documentName);
    m_paper->setCurrentIndex(m_paper->findData(static_cast<int>(settings.paper)));
    m_orientation->setCurrentIndex(settings.orientation == QPageLayout::Landscape ? 1 : 0);
    m_marginLeft->setValue(settings.margins.left());
    m_marginTop->setValue(settings.margins.top());
    m_marginRight->setValue(settings.margins.right());
    m_marginBottom->setValue(settings.margins.bottom());
    m_passes->setCurrentIndex(settings.passes - 1);
}

void PropertyPanel::setRowsVisible() {
    // item is null unless an item is shown. An item row is then visible only if it has a predicate
    // that accepts the item.
    const ReportItem* item = m_subject == Subject::Item ? m_editor->layout().item(m_item) : nullptr;
    for (const Row& row : m_rows) {
        bool visible = row.subject == m_subject;
        if (visible && row.subject == Subject::Item)
            visible = item && row.shownFor && row.shownFor(*item);
        m_form->setRowVisible(row.editor, visible);
    }
}

} // namespace report
