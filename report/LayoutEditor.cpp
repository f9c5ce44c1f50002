/*
 * Implements the undoable edits. Each public method validates its input against the LayoutCheck
 * limits and throws ReportError, leaving the layout untouched, before pushing a command.
 * QUndoStack::push calls redo at once, so the layout changes and changed() is emitted during the
 * push. Commands store whole before and after values (items, heights, settings or entire layouts)
 * rather than differences. Items are found by band and index, which stay correct only because undo
 * and redo replay in stack order.
 */
#include "report/LayoutEditor.h"

#include "report/LayoutCheck.h"
#include "report/ReportError.h"

#include <QRegularExpression>
#include <QUndoCommand>

namespace report {

namespace {

// Undo and redo swap a stored state with the layout's.
class LayoutCommand : public QUndoCommand {
public:
    LayoutCommand(LayoutEditor* editor, const QString& text) : QUndoCommand(text), m_editor(editor) {}

    // Every undo and redo is followed by a change notification, so views redraw after each step.
    void undo() override {
        revert(m_editor->layout());
        m_editor->notifyChanged();
    }
    void redo() override {
        apply(m_editor->layout());
        m_editor->notifyChanged();
    }

protected:
    virtual void apply(ReportLayout& layout) = 0;
    virtual void revert(ReportLayout& layout) = 0;

private:
    LayoutEditor* m_editor;
};

class AddItemCommand : public LayoutCommand {
public:
    AddItemCommand(LayoutEditor* editor, const ItemRef& ref, ReportItem item)
        : LayoutCommand(editor, QStringLiteral("Element einfügen")), m_ref(ref), m_item(std::move(item)) {}

protected:
    // Inserts at the stored index. Revert removes that same index, which holds the inserted item
    // whenever the stack is replayed in order.
    void apply(ReportLayout& layout) override { layout.band(m_ref.band).items.insert(m_ref.index, m_item); }
    void revert(ReportLayout& layout) override { layout.band(m_ref.band).items.removeAt(m_ref.index); }

private:
    ItemRef m_ref;
    ReportItem m_item;
};

class RemoveItemCommand : public LayoutCommand {
public:
    RemoveItemCommand(LayoutEditor* editor, const ItemRef& ref, ReportItem item)
        : LayoutCommand(editor, QStringLiteral("Element löschen")), m_ref(ref), m_item(std::move(item)) {}

protected:
    // Revert puts the stored copy back at its old index, so later items regain their previous
    // indices.
    void apply(ReportLayout& layout) override { layout.band(m_ref.band).items.removeAt(m_ref.index); }
    void revert(ReportLayout& layout) override { layout.band(m_ref.band).items.insert(m_ref.index, m_item); }

private:
    ItemRef m_ref;
    ReportItem m_item;
};

class ChangeItemCommand : public LayoutCommand {
public:
    ChangeItemCommand(LayoutEditor* editor, const ItemRef& ref, ReportItem before, ReportItem after,
                      const QString& text)
        : LayoutCommand(editor, text), m_ref(ref), m_before(std::move(before)), m_after(std::move(after)) {}

protected:
    // The item is replaced wholesale with the stored value. existing() found it when the command
    // was created.
    void apply(ReportLayout& layout) override { *layout.item(m_ref) = m_after; }
    void revert(ReportLayout& layout) override { *layout.item(m_ref) = m_before; }

private:
    ItemRef m_ref;
    ReportItem m_before;
    ReportItem m_after;
};

class BandHeightCommand : public LayoutCommand {
public:
    BandHeightCommand(LayoutEditor* editor, BandKind band, double before, double after)
        : LayoutCommand(editor, QStringLiteral("Höhe von %1").arg(bandKindTitle(band))), m_band(band),
          m_before(before), m_after(after) {}

protected:
    void apply(ReportLayout& layout) override { layout.band(m_band).height = m_after; }
    void revert(ReportLayout& layout) override { layout.band(m_band).height = m_before; }

private:
    BandKind m_band;
    double m_before;
    double m_after;
};

class SettingsCommand : public LayoutCommand {
public:
    SettingsCommand(LayoutEditor* editor, ReportSettings before, ReportSettings after)
        : LayoutCommand(editor, QStringLiteral("Seiteneinstellungen")), m_before(std::move(before)),
          m_after(std::move(after)) {}

protected:
    void apply(ReportLayout& layout) override { layout.settings = m_after; }
    void revert(ReportLayout& layout) override { layout.settings = m_before; }

private:
    ReportSettings m_before;
    ReportSettings m_after;
};

class ReplaceLayoutCommand : public LayoutCommand {
public:
    ReplaceLayoutCommand(LayoutEditor* editor, ReportLayout before, ReportLayout after)
        : LayoutCommand(editor, QStringLiteral("Vorlage laden")), m_before(std::move(before)),
          m_after(std::move(after)) {}

protected:
    // Both layouts are held as full values, so one step restores every band and all settings.
    void apply(ReportLayout& layout) override { layout = m_after; }
    void revert(ReportLayout& layout) override { layout = m_before; }

private:
    ReportLayout m_before;
    ReportLayout m_after;
};

void require(const QString& problem) {
    if (!problem.isEmpty())
        throw ReportError(problem);
}

} // namespace

LayoutEditor::LayoutEditor(ReportLayout* layout, QObject* parent) : QObject(parent), m_layout(layout) {
    // At most 500 steps are kept; QUndoStack drops the oldest beyond that.
    m_undo.setUndoLimit(500);
}

const ReportItem& LayoutEditor::existing(const ItemRef& ref) const {
    const ReportItem* item = m_layout->item(ref);
    // A reference left over from an earlier selection may point past the end of its band after
    // removals or undo.
    if (!item)
        throw ReportError(QStringLiteral("Das gewählte Element gibt es im Bericht nicht mehr."));
    return *item;
}

ItemRef LayoutEditor::addItem(BandKind band, ReportItem item) {
    // Checked before renaming, so a full layout fails without consuming a name.
    if (m_layout->itemCount() >= MaxItems)
        throw ReportError(
            QStringLiteral("Der Bericht hat schon %1 Elemente; mehr sind nicht erlaubt.").arg(MaxItems));
    // A name that is empty or already taken is rebuilt: trailing digits are stripped ("Linie3"
    // becomes "Linie"), and if nothing remains a prefix is chosen by kind, which uniqueName then
    // makes unique.
    if (item.name.isEmpty() || m_layout->findRef(item.name).isValid()) {
        static const QRegularExpression trailingDigits(QStringLiteral("\\d+$"));
        QString prefix = item.name;
        prefix.remove(trailingDigits);
        if (prefix.isEmpty())
            prefix = item.kind == ItemKind::Line ? QStringLiteral("Linie") : QStringLiteral("Element");
        item.name = m_layout->uniqueName(prefix);
    }
    require(itemProblem(item));
    // The index equals the band's current size, so the item is appended, and the returned
    // reference points at it once the push has run redo.
    const ItemRef ref{band, static_cast<int>(m_layout->band(band).items.size())};
    m_undo.push(new AddItemCommand(this, ref, std::move(item)));
    return ref;
}

void LayoutEditor::removeItem(const ItemRef& ref) {
    m_undo.push(new RemoveItemCommand(this, ref, existing(ref)));
}

void LayoutEditor::changeItem(const ItemRef& ref, const ReportItem& value) {
    const ReportItem& before = existing(ref);
    // Identical values create no command, so no empty undo step appears.
    if (before == value)
        return;
    // Keeping the item's own name, or leaving it empty, never counts as a clash.
    if (!value.name.isEmpty() && value.name != before.name && m_layout->findRef(value.name).isValid())
        throw ReportError(QStringLiteral("Der Name „%1“ ist schon vergeben.").arg(value.name));
    require(itemProblem(value));
    // The undo text depends on whether the geometry changed at all.
    const QString text = before.geometry == value.geometry ? QStringLiteral("Eigenschaft ändern")
                                                           : QStringLiteral("Position und Größe");
    m_undo.push(new ChangeItemCommand(this, ref, before, value, text));
}

void LayoutEditor::setGeometry(const ItemRef& ref, const QRectF& geometry) {
    ReportItem value = existing(ref);
    value.geometry = geometry;
    changeItem(ref, value);
}

void LayoutEditor::moveBy(const ItemRef& ref, const QPointF& deltaMm) {
    setGeometry(ref, existing(ref).geometry.translated(deltaMm));
}

void LayoutEditor::resizeBy(const ItemRef& ref, const QSizeF& deltaMm) {
    QRectF geometry = existing(ref).geometry;
    // Shrinking below zero stops at zero. A width of 5 with a delta of −8 becomes 0.
    geometry.setWidth(std::max(0.0, geometry.width() + deltaMm.width()));
    geometry.setHeight(std::max(0.0, geometry.height() + deltaMm.height()));
    setGeometry(ref, geometry);
}

void LayoutEditor::setBandHeight(BandKind band, double heightMm) {
    const double before = m_layout->band(band).height;
    // An unchanged height pushes nothing. The check runs on a copy so a rejected height never
    // reaches the layout.
    if (before == heightMm)
        return;
    ReportBand changed = m_layout->band(band);
    changed.height = heightMm;
    require(bandProblem(changed));
    m_undo.push(new BandHeightCommand(this, band, before, heightMm));
}

void LayoutEditor::setSettings(const ReportSettings& settings) {
    if (settings == m_layout->settings)
        return;
    require(settingsProblem(settings));
    // The current settings become the state restored by undo.
    m_undo.push(new SettingsCommand(this, m_layout->settings, settings));
}

void LayoutEditor::replaceLayout(const ReportLayout& layout) {
    // Validates the whole layout, including duplicate names. A copy of the current layout is kept
    // for undo.
    require(layoutProblem(layout));
    m_undo.push(new ReplaceLayoutCommand(this, *m_layout, layout));
}

} // namespace report
