#include "ReportList.h"

#include "ElidedTextDelegate.h"

#include <QHeaderView>
#include <QTreeWidget>

void keepSelectionVisible(QAbstractItemView* view) {
    QPalette palette = view->palette();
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
    list->setItemDelegate(new ElidedTextDelegate(list));
    keepSelectionVisible(list);
}

QTreeWidgetItem* appendReportRow(QTreeWidget* list, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(list, texts);
    const QTreeWidgetItem* titles = list->headerItem();
    for (int column = 0; column < texts.size(); ++column)
        item->setTextAlignment(column, Qt::Alignment::fromInt(titles->textAlignment(column)));
    return item;
}
