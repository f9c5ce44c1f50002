#pragma once

#include "report/ReportLayout.h"

#include <QObject>
#include <QUndoStack>

namespace report {

// Every change the designer makes to a layout, as undoable commands. Works on a layout owned by
// the caller, so the edits are in that layout at once; undo and redo restore it step by step.
class LayoutEditor : public QObject {
    Q_OBJECT
public:
    explicit LayoutEditor(ReportLayout* layout, QObject* parent = nullptr);

    ReportLayout& layout() { return *m_layout; }
    const ReportLayout& layout() const { return *m_layout; }
    QUndoStack* undoStack() { return &m_undo; }

    // Adds the item at the end of the band; an empty or taken name becomes a fresh one.
    ItemRef addItem(BandKind band, ReportItem item);
    void removeItem(const ItemRef& ref);
    // Replaces the item's values. Throws ReportError for a taken name or values beyond the limits.
    void changeItem(const ItemRef& ref, const ReportItem& value);
    void setGeometry(const ItemRef& ref, const QRectF& geometry);
    void moveBy(const ItemRef& ref, const QPointF& deltaMm);
    // Width and height never go below zero.
    void resizeBy(const ItemRef& ref, const QSizeF& deltaMm);
    void setBandHeight(BandKind band, double heightMm);
    void setSettings(const ReportSettings& settings);
    // A whole new layout, e.g. read from a template; one undo step brings the old one back.
    void replaceLayout(const ReportLayout& layout);

    // Called by the commands after they changed the layout.
    void notifyChanged() { emit changed(); }

signals:
    // After every change, undo and redo included.
    void changed();

private:
    const ReportItem& existing(const ItemRef& ref) const;

    ReportLayout* m_layout;
    QUndoStack m_undo;
};

} // namespace report
