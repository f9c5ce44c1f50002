#include "widgets/IncrementalSearch.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace widgets {

IncrementalSearch::IncrementalSearch(QWidget* parent) : QLineEdit(parent) {
    // Only the user's typing searches; a program that sets or clears the text does not.
    connect(this, &QLineEdit::textEdited, this, &IncrementalSearch::search);
}

void IncrementalSearch::setView(QAbstractItemView* view) {
    m_view = view;
}

int IncrementalSearch::findRow(const QString& text) const {
    if (!m_view || !m_view->model() || text.isEmpty())
        return -1;
    QAbstractItemModel& model = *m_view->model();
    // A model that reads its rows in chunks is asked for more until one matches or none are left.
    for (int row = 0;; ++row) {
        while (row >= model.rowCount() && model.canFetchMore({}))
            model.fetchMore({});
        if (row >= model.rowCount())
            return -1;
        if (shownText(row).startsWith(text, Qt::CaseInsensitive))
            return row;
    }
}

void IncrementalSearch::search(const QString& text) {
    const int row = findRow(text);
    if (row < 0)
        return;
    const QModelIndex current = m_view->currentIndex();
    m_view->setCurrentIndex(m_view->model()->index(row, current.isValid() ? current.column() : m_column));
}

QString IncrementalSearch::shownText(int row) const {
    const QModelIndex index = m_view->model()->index(row, m_column);
    const QVariant value = index.data(Qt::DisplayRole);
    if (const auto* delegate = qobject_cast<const QStyledItemDelegate*>(m_view->itemDelegateForIndex(index)))
        return delegate->displayText(value, locale());
    return value.toString();
}

} // namespace widgets
