/*
 * Walks every visible control inside a shown window and, for each kind of control, works out the
 * size its text needs from the style's sub-rectangles and the font metrics, then compares that
 * with the room the control really has on screen. Finder holds the window and the growing list of
 * findings. look() sends each widget to a handler by type; the handlers measure, and all of them
 * report through check(). Room is usually the control's rectangle clipped by its ancestors
 * (shownSize), while tabs, header sections and cells use their own rectangles. Cells that overflow
 * are also tested for a tooltip with the full text.
 */
#include "tests/app/TextRoom.h"

#include "widgets/TitleButtonHeader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

namespace {

// Qt's line edit keeps this much space on either side of its text.
constexpr int kLineEditMargin = 2;

class Finder {
public:
    explicit Finder(QWidget& window) : m_window(window) {}

    QStringList look() {
        // Texts set last may still wait for their layouts.
        QCoreApplication::processEvents();
        // findChildren is recursive, so inner widgets of composite controls are visited too, such
        // as the line edit inside a spin box or an editable combo box.
        for (QWidget* w : m_window.findChildren<QWidget*>()) {
            // Popups and dialogs owned by the window are skipped, and so is anything hidden,
            // because isVisible is false when any ancestor is hidden.
            if (w->isWindow() || !w->isVisible())
                continue;
            // The first matching cast wins, so check boxes, radio buttons and tool buttons are all
            // measured as buttons by their size hint.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                button(*b);
            else if (auto* l = qobject_cast<QLabel*>(w))
                label(*l);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                groupBox(*g);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                lineEdit(*e);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                comboBox(*c);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                tabBar(*t);
            else if (auto* v = qobject_cast<QAbstractItemView*>(w))
                itemView(*v);
        }
        return m_found;
    }

private:
    // What the ancestors leave of a control on screen. Inside a scroll area the content scrolls
    // up and down, so from its viewport on only cuts across count.
    QSize shownSize(const QWidget& w) const {
        // The control starts in its own coordinates; offset collects the positions of the widgets
        // passed on the way up, so each ancestor's rectangle can be moved into those coordinates.
        // Example: a label 200 wide at x=150 in a parent 300 wide gives the clip x -150..149,
        // leaving a width of 150.
        QRect shown = w.rect();
        QPoint offset;
        bool scrolls = false;
        const QWidget* child = &w;
        // Stops at the inspected window, or at a widget that has no parent.
        while (child != &m_window && child->parentWidget()) {
            const QWidget* parent = child->parentWidget();
            offset += child->pos();
            const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            // Once a scroll viewport has been passed, it stays passed for every ancestor above it.
            scrolls = scrolls || (area && area->viewport() == parent);
            QRect clip = parent->rect().translated(-offset);
            if (scrolls) {
                // Copying the control's own top and bottom makes the clip cut only across.
                clip.setTop(shown.top());
                clip.setBottom(shown.bottom());
            }
            shown &= clip;
            child = parent;
        }
        // A control clipped away completely has an invalid intersection and is given no room at
        // all.
        return shown.isValid() ? shown.size() : QSize(0, 0);
    }

    void check(const QWidget& w, const QString& text, QSize need, QSize room, const QString& note = {}) {
        // Both dimensions must fit; a shortfall in either one produces a line.
        if (need.width() <= room.width() && need.height() <= room.height())
            return;
        m_found << QStringLiteral("%1 (%2) \"%3\": needs %4×%5, has %6×%7%8")
                       .arg(w.objectName(), QString::fromLatin1(w.metaObject()->className()), text)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(room.width())
                       .arg(room.height())
                       .arg(note);
    }
    void check(const QWidget& w, const QString& text, QSize need) { check(w, text, need, shownSize(w)); }

    void button(const QAbstractButton& b) {
        if (!b.text().isEmpty())
            check(b, b.text(), b.sizeHint());
    }

    void label(const QLabel& l) {
        // Labels that show a pixmap are not measured as text.
        if (l.text().isEmpty() || !l.pixmap().isNull())
            return;
        const QSize room = shownSize(l);
        // A word-wrapped label can wrap to whatever width it has, so only the height it needs at
        // its shown width is compared; its needed width of 0 always fits.
        check(l, l.text(), l.wordWrap() ? QSize(0, l.heightForWidth(room.width())) : l.sizeHint(), room);
    }

    void groupBox(const QGroupBox& g) {
        if (g.title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&g);
        option.text = g.title();
        option.textAlignment = g.alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The style places the title; its left edge counts as well, because the text starts there.
        const QRect label =
            g.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &g);
        const int textWidth = g.fontMetrics().horizontalAdvance(g.title());
        // The label rectangle can be narrower than the text, so the wider of the two is used.
        check(g, g.title(), {label.left() + qMax(label.width(), textWidth), label.height()});
    }

    void lineEdit(const QLineEdit& e) {
        // displayText is the text as shown, so a password edit counts its mask characters. An
        // empty edit is measured by its placeholder instead.
        const QString text = e.displayText().isEmpty() ? e.placeholderText() : e.displayText();
        if (text.isEmpty())
            return;
        QStyleOptionFrame option;
        option.initFrom(&e);
        option.lineWidth =
            e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e) : 0;
        const QRect contents = e.style()->subElementRect(QStyle::SE_LineEditContents, &option, &e);
        const QMargins margins = e.textMargins();
        // The widget width minus the style's contents width is the frame and padding. Example:
        // text 80, no text margins, width 100, contents 96 gives 80+4+0+4 = 88, which fits.
        int need = e.fontMetrics().horizontalAdvance(text) + 2 * kLineEditMargin + margins.left() +
                   margins.right() + (e.width() - contents.width());
        // Buttons inside the edit, such as its clear button, take from the text's room.
        for (const QWidget* inside : e.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are counted, and only those currently shown.
            if (inside->isVisible())
                need += inside->width();
        }
        check(e, text, {need, e.fontMetrics().height() + margins.top() + margins.bottom()});
    }

    // A fixed list shows each of its items in turn; an editable one is its line edit.
    void comboBox(const QComboBox& c) {
        // An editable list is skipped here because its inner line edit is visited on its own.
        if (c.isEditable())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&c);
        const QRect field =
            c.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c);
        // around is everything except the edit field, such as the arrow and the frame, and it is
        // added to every item's width.
        const int around = c.width() - field.width();
        for (int i = 0; i < c.count(); ++i) {
            const QString text = c.itemText(i);
            // Every item is checked, not only the current one, because any of them can be
            // selected.
            check(c, text, {c.fontMetrics().horizontalAdvance(text) + around, c.fontMetrics().height()});
        }
    }

    void tabBar(const QTabBar& t) {
        // PM_TabBarTabHSpace is the style's horizontal padding per tab.
        const int space = t.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &t);
        for (int i = 0; i < t.count(); ++i) {
            // TextShowMnemonic keeps an ampersand out of the measured width.
            const QSize text = t.fontMetrics().size(Qt::TextShowMnemonic, t.tabText(i));
            const int icon = t.tabIcon(i).isNull() ? 0 : t.iconSize().width() + 4;
            // The room is the tab's own rectangle, because tabs share the bar.
            check(t, t.tabText(i), {text.width() + space + icon, text.height()}, t.tabRect(i).size());
        }
    }

    void itemView(QAbstractItemView& v) {
        const QHeaderView* header = nullptr;
        if (const auto* tree = qobject_cast<const QTreeView*>(&v))
            header = tree->header();
        else if (const auto* table = qobject_cast<const QTableView*>(&v))
            header = table->horizontalHeader();
        // A hidden header has no titles to read.
        if (header && header->isVisible())
            headerTitles(*header);
        // Starts at the root; expanded tree branches are reached recursively in cells().
        if (v.model())
            cells(v, QModelIndex());
    }

    // A title button header knows the width of its titles; a plain header draws its title in
    // the style's label rectangle.
    void headerTitles(const QHeaderView& h) {
        const auto* titles = qobject_cast<const widgets::TitleButtonHeader*>(&h);
        for (int i = 0; i < h.count(); ++i) {
            const int at = h.sectionViewportPosition(i);
            // Hidden sections and sections scrolled fully out of the header viewport, to the left
            // or to the right, are not measured.
            if (h.isSectionHidden(i) || at + h.sectionSize(i) <= 0 || at >= h.viewport()->width())
                continue;
            const QString title = h.model()->headerData(i, h.orientation()).toString();
            const QSize room(h.sectionSize(i), h.height());
            if (titles) {
                check(h, title, {titles->titleWidth(i), titles->sizeHint().height()}, room);
                continue;
            }
            QStyleOptionHeader option;
            option.initFrom(&h);
            option.section = i;
            option.text = title;
            option.rect = QRect(QPoint(0, 0), room);
            const QRect label = h.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &h);
            const QSize text = h.fontMetrics().size(0, title);
            // The difference between the section and the style's label rectangle is the padding,
            // and it is added to the text. Example: room 100×24, label 88×20, text 95×16 gives a
            // need of 107×20, which is reported.
            check(h, title, text + room - label.size(), room);
        }
    }

    void cells(QAbstractItemView& v, const QModelIndex& parent) {
        const QAbstractItemModel& model = *v.model();
        const auto* tree = qobject_cast<const QTreeView*>(&v);
        // Only cells that touch the viewport are checked, because the others are off screen.
        for (int row = 0; row < model.rowCount(parent); ++row) {
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex index = model.index(row, column, parent);
                const QRect rect = v.visualRect(index);
                if (rect.intersects(v.viewport()->rect()))
                    cell(v, index, rect);
            }
            const QModelIndex first = model.index(row, 0, parent);
            // Children hang under column 0, so only expanded rows are descended into.
            if (tree && tree->isExpanded(first))
                cells(v, first);
        }
    }

    // A cell too narrow for its text must show the whole text as its tooltip.
    void cell(QAbstractItemView& v, const QModelIndex& index, const QRect& rect) {
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(v.itemDelegateForIndex(index));
        // The styled delegate's displayText gives the text as drawn, for example numbers formatted
        // for the view's locale.
        const QString text =
            delegate ? delegate->displayText(index.data(), v.locale()) : index.data().toString();
        if (text.isEmpty())
            return;
        QStyleOptionViewItem option;
        option.initFrom(&v);
        option.font = v.font();
        option.rect = rect;
        // A view without an icon size is given a 16×16 decoration size so that the size hint still
        // leaves room for an icon.
        option.decorationSize = v.iconSize().isValid() ? v.iconSize() : QSize(16, 16);
        // The selected state can change the style's padding, so it is passed into the size hint.
        if (v.selectionModel() && v.selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        const QSize need = v.itemDelegateForIndex(index)->sizeHint(option, index);
        QString note;
        if (need.width() > rect.width()) {
            // A real tooltip request at the cell's centre asks the view whether it would show one;
            // only a tooltip with exactly the cell's text counts.
            QHelpEvent help(QEvent::ToolTip, rect.center(), v.viewport()->mapToGlobal(rect.center()));
            QCoreApplication::sendEvent(v.viewport(), &help);
            const bool tipped = QToolTip::isVisible() && QToolTip::text() == text;
            // The tooltip is hidden at once so that it cannot match a later cell.
            QToolTip::hideText();
            // A tooltip only makes up for a lack of width. A cell that is too low is reported
            // anyway, without a note.
            if (tipped && need.height() <= rect.height())
                return;
            if (!tipped)
                note = QStringLiteral(" without a tooltip");
        }
        check(v, text, need, rect.size(), note);
    }

    QWidget& m_window;
    QStringList m_found;
};

} // namespace

// A new Finder on each call, so findings never carry over between calls.
QStringList crampedTexts(QWidget& window) {
    return Finder(window).look();
}
