#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// A check-box column: the cell shows a centred box for the value in Qt::CheckStateRole, and a
// click anywhere in the cell or the space key flips it. There is no editor: a double-click is
// two clicks, as on any check box.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static bool toggle(QAbstractItemModel* model, const QModelIndex& index);
};

} // namespace widgets
