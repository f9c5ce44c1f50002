/*
 * A table-cell delegate that shows a check state as a centred check box with no text and no
 * editor. paint lets the style draw the cell's background, selection and focus after removing the
 * check indicator, text and icon, then draws the indicator itself in a rectangle centred on the
 * cell. editorEvent flips the state through toggle on a left-button release inside the cell or a
 * Space or Select key. It does so only for items that are both user-checkable and enabled.
 */
#include "widgets/CheckBoxDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace widgets {

namespace {

const QStyle* styleOf(const QStyleOptionViewItem& option) {
    // Without a widget in the option, the application's style is used.
    return option.widget ? option.widget->style() : QApplication::style();
}

QRect indicatorRect(const QStyleOptionViewItem& option) {
    const QStyle* style = styleOf(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // The indicator's size is centred both ways in the cell, mirrored as option.direction
    // requires.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

} // namespace

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The cell's background, selection and focus as any other cell draws them, without the
    // style's own left-aligned box.
    const Qt::CheckState state = cell.checkState;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    cell.icon = QIcon();
    const QStyle* style = styleOf(option);
    // Styles highlight a selected cell through its text; this one has none.
    if (cell.state & QStyle::State_Selected) {
        // Disabled beats active and inactive: a selected cell in an unfocused window gets the
        // Inactive highlight.
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    }
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionViewItem box(cell);
    box.rect = indicatorRect(option);
    // All three check bits are cleared first so that only one is set below; focus is left to the
    // cell drawn above.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
    box.state |= state == Qt::Checked     ? QStyle::State_On
                 : state == Qt::Unchecked ? QStyle::State_Off
                                          : QStyle::State_NoChange;
    // The item's own flags decide, so a disabled item shows a disabled box even when the view is
    // enabled.
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        box.state &= ~QStyle::State_Enabled;
    }
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

QSize CheckBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QStyle* style = styleOf(option);
    const QSize box(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                    style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // The hint is at least the indicator's size and grows to whatever the base delegate asks for.
    return box.expandedTo(QStyledItemDelegate::sizeHint(option, index));
}

// With no editor, edit triggers open nothing; the state changes only through editorEvent.
QWidget* CheckBoxDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    return nullptr;
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The hit test uses the whole cell, not just the indicator, so a click anywhere in the
        // cell toggles it.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) {
            return false;
        }
        return toggle(model, index);
    }
    case QEvent::MouseButtonDblClick:
        // Its own release flips the box once more; the view must not open an editor for it.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) {
            return false;
        }
        return toggle(model, index);
    }
    default:
        return false;
    }
}

bool CheckBoxDelegate::toggle(QAbstractItemModel* model, const QModelIndex& index) {
    // Any state other than Checked, partially checked included, becomes Checked, and Checked
    // becomes Unchecked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    // The event counts as handled whatever setData returns.
    return true;
}

} // namespace widgets
