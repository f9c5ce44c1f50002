#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// Draws cells as QStyledItemDelegate does, where text too wide for its cell ends in "…", and
// shows the whole text of such a cell as its tooltip. A cell that fits shows the model's own
// tooltip, if any. Subclasses that draw their cells themselves report the room their text needs
// through sizeHint().
class ElidedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace widgets
