#pragma once

#include <QLineEdit>
#include <QPointer>

class QAbstractItemView;

namespace widgets {

// A search box over a view: typing makes current the first row (in the model's order) whose
// text in the searched column begins with the typed text, ignoring case. Deleting characters
// widens the search again. Text that no row begins with leaves the current row where it is.
// The text compared is the text the view shows. Rows a model has not fetched yet are fetched
// as the search reaches them.
class IncrementalSearch : public QLineEdit {
    Q_OBJECT

public:
    explicit IncrementalSearch(QWidget* parent = nullptr);

    void setView(QAbstractItemView* view);
    QAbstractItemView* view() const { return m_view; }
    int searchColumn() const { return m_column; }
    void setSearchColumn(int column) { m_column = column; }

    // The first row whose searched text begins with text; -1 when none does or text is empty.
    int findRow(const QString& text) const;

private:
    void search(const QString& text);
    QString shownText(int row) const;

    QPointer<QAbstractItemView> m_view;
    int m_column = 0;
};

} // namespace widgets
