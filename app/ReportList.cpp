/*
 * Sets up QTreeWidgets as flat multi-column report lists and sizes grid columns from character
 * counts. setUpReportList fixes the header, installs the eliding delegate and keeps the selection
 * coloured; appendReportRow copies each title's alignment onto the new row, so the titles and
 * their alignment must be set before rows are appended.
 */
#include "app/ReportList.h"

#include "widgets/ElidedTextDelegate.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace app {

void keepSelectionVisible(QAbstractItemView* view) {
    QPalette palette = view->palette();
    // Copying the active brushes into the inactive group is what keeps the selection's colours
    // when focus leaves.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    view->setPalette(palette);
}

void setUpReportList(QTreeWidget* list, const QList<int>& columnWidths) {
    QHeaderView* header = list->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    for (int column = 0; column < columnWidths.size(); ++column)
        header->resizeSection(column, columnWidths.at(column));
    list->setItemDelegate(new widgets::ElidedTextDelegate(list));
    keepSelectionVisible(list);
}

QTreeWidgetItem* appendReportRow(QTreeWidget* list, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(list, texts);
    const QTreeWidgetItem* titles = list->headerItem();
    // The title's alignment comes back as an int and is turned into flags; only columns that have
    // text get one.
    for (int column = 0; column < texts.size(); ++column)
        item->setTextAlignment(column, Qt::Alignment::fromInt(titles->textAlignment(column)));
    return item;
}

int columnWidth(const QTableView* grid, int characters, const QString& title) {
    // Example: a header margin of 3 gives 2×3+4 = 10 pixels, added to the wider of content and
    // title.
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    const int content = grid->fontMetrics().averageCharWidth() * characters;
    const int titled = grid->horizontalHeader()->fontMetrics().horizontalAdvance(title);
    return qMax(content, titled) + margin;
}

} // namespace app
