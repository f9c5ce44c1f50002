#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QStringList>

#include <functional>

namespace widgets {

// The column header of a data grid whose titles are buttons. A title may take several lines
// (a "~" in the model's title splits it), a click on a title reports its column, and a hook
// may change the look of single titles, e.g. to mark the column a list is ordered by.
class TitleButtonHeader : public QHeaderView {
    Q_OBJECT

public:
    // How one title is drawn; the hook receives the defaults and may change them.
    struct TitleAttributes {
        int section = -1; // logical column
        QFont font;
        QColor brush;
        QColor textColour;
        Qt::Alignment alignment;
    };
    using TitleAttributesHook = std::function<void(TitleAttributes&)>;

    explicit TitleButtonHeader(QWidget* parent = nullptr);

    // The lines of a title, split at "~".
    static QStringList titleLines(const QString& title);

    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    QColor titleColour() const { return m_titleColour; }
    void setTitleColour(const QColor& colour);
    QColor titleTextColour() const { return m_titleTextColour; }
    void setTitleTextColour(const QColor& colour);
    // Lines of text the header is high.
    int titleLineCount() const { return m_lineCount; }
    void setTitleLineCount(int lines);

    void setTitleAttributesHook(TitleAttributesHook hook);
    // The look of a title after the hook.
    TitleAttributes titleAttributes(int logicalIndex) const;

    // Width a column needs to show its title lines in full.
    int titleWidth(int logicalIndex) const;

    QSize sizeHint() const override;

signals:
    void titleButtonClicked(int logicalIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString title(int logicalIndex) const;
    void titlesChanged();

    QFont m_titleFont;
    QColor m_titleColour;
    QColor m_titleTextColour;
    int m_lineCount = 2;
    TitleAttributesHook m_hook;
};

} // namespace widgets
