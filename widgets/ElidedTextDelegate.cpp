#include "widgets/ElidedTextDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace widgets {

bool ElidedTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid()) {
        // The view leaves the selection out, but a selected cell may be drawn in a wider font.
        QStyleOptionViewItem cell = option;
        if (view->selectionModel() && view->selectionModel()->isSelected(index))
            cell.state |= QStyle::State_Selected;
        const QString text = displayText(index.data(), cell.locale);
        if (!text.isEmpty() && sizeHint(cell, index).width() > cell.rect.width()) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), cell.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace widgets
