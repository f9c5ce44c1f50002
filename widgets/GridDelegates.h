#pragma once

#include "widgets/ElidedTextDelegate.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QModelIndex>

#include <functional>

namespace widgets {

// Draws the cells of a data grid: the rows alternate between two colours, highlighted (selected)
// cells take the highlight colours, and a hook may change font and colours cell by cell. A cell
// is one line: text too wide for it ends in "…" and shows whole as the cell's tooltip.
// Dates show in the program's short date format, times of day in the long time format.
class GridCellDelegate : public ElidedTextDelegate {
    Q_OBJECT

public:
    // How one cell is drawn; the hook receives the defaults and may change them.
    struct CellAttributes {
        QModelIndex index;
        bool highlighted = false;
        QFont font;
        QColor textColour;
        QColor brush;
    };
    using CellAttributesHook = std::function<void(CellAttributes&)>;

    explicit GridCellDelegate(QObject* parent = nullptr);

    void setRowColours(const QColor& base, const QColor& alternate);
    QColor baseColour() const { return m_base; }
    QColor alternateColour() const { return m_alternate; }
    void setHighlightColours(const QColor& brush, const QColor& text);
    QColor highlightColour() const { return m_highlight; }
    void setTextColour(const QColor& text) { m_text = text; }
    void setCellAttributesHook(CellAttributesHook hook) { m_hook = std::move(hook); }

    // The look of a cell after the hook.
    CellAttributes cellAttributes(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The room the cell's text needs on one line, in the cell's font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QColor m_base;
    QColor m_alternate;
    QColor m_highlight;
    QColor m_highlightText;
    QColor m_text;
    CellAttributesHook m_hook;
};

// The row indicator column of a data grid: a narrow vertical header that marks the current
// row with a triangle and shows no row numbers.
class RowIndicatorHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit RowIndicatorHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace widgets
