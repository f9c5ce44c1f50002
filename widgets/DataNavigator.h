#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QToolButton;

namespace widgets {

// What a data navigator moves through and edits: an ordered set of records with a
// current record. Tables and queries implement it; they signal every change of
// position, count or editing state through stateChanged().
class NavigableDataSet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A closed data set offers nothing to navigate.
    virtual bool isActive() const { return true; }
    // False for read-only data: no insert, edit or delete.
    virtual bool canModify() const { return true; }

    virtual int recordCount() const = 0;
    // False while a data set that reads its records in chunks has not read them all:
    // recordCount() counts those read so far, and more may follow the last.
    virtual bool recordCountKnown() const { return true; }
    // Position of the current record from 0; -1 when there is none.
    virtual int recordIndex() const = 0;
    virtual bool isEditing() const = 0;

    virtual void first() = 0;
    virtual void prior() = 0;
    virtual void next() = 0;
    virtual void last() = 0;
    // Moves by a number of records, backwards when negative, stopping at either end.
    virtual void moveBy(int distance);

    virtual void insert() = 0;
    virtual void remove() = 0;
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;
    virtual void refresh() = 0;

    // Something that finds the current record again. By default its position, which
    // a data set with record keys should replace by the key.
    virtual QVariant bookmark() const;
    virtual void gotoBookmark(const QVariant& bookmark);

signals:
    void stateChanged();
};

// A row of small buttons acting on a NavigableDataSet, with an optional info text. The buttons
// share the row's width but are never more than twice as wide as high, so a navigator with few
// buttons keeps them compact at its left.
class DataNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Buttons visibleButtons READ visibleButtons WRITE setVisibleButtons)
    Q_PROPERTY(QString infoMask READ infoMask WRITE setInfoMask)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize)
    Q_PROPERTY(bool confirmDelete READ confirmDelete WRITE setConfirmDelete)
public:
    enum Button {
        First = 0x0001,
        PriorPage = 0x0002,
        Prior = 0x0004,
        Next = 0x0008,
        NextPage = 0x0010,
        Last = 0x0020,
        Insert = 0x0040,
        Delete = 0x0080,
        Edit = 0x0100,
        Post = 0x0200,
        Cancel = 0x0400,
        Refresh = 0x0800,
        SaveBookmark = 0x1000,
        GotoBookmark = 0x2000,
        Filter = 0x4000,
    };
    Q_ENUM(Button)
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    static const QList<Button>& allButtons();

    explicit DataNavigator(QWidget* parent = nullptr);

    void setDataSet(NavigableDataSet* dataSet);
    NavigableDataSet* dataSet() const { return m_dataSet; }

    // By default the moving, editing and refresh buttons; no bookmarks, no filter.
    Buttons visibleButtons() const { return m_visible; }
    void setVisibleButtons(Buttons buttons);

    QString hint(Button button) const;
    void setHint(Button button, const QString& hint);
    void setGlyph(Button button, const QIcon& glyph);
    QToolButton* button(Button button) const;

    // Text with the placeholders "[RecordIndex]" and "[RecordCount]"; empty hides the info panel.
    QString infoMask() const { return m_infoMask; }
    void setInfoMask(const QString& mask);
    QString infoText() const;

    // Records that PriorPage and NextPage skip.
    int pageSize() const { return m_pageSize; }
    void setPageSize(int records);

    // Whether Delete asks before it removes the record.
    bool confirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    bool hasBookmark() const { return m_bookmark.isValid(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After the button's action has run; Filter has no action of its own.
    void buttonClicked(DataNavigator::Button button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The buttons come into being when the row first shows or is first asked about them: most
    // navigators start in hidden panels, and many never show most of their buttons.
    void ensureButtons() const;
    void showVisibleButtons();
    void act(Button button);
    void updateState();
    bool isEnabledFor(Button button) const;

    QPointer<NavigableDataSet> m_dataSet;
    mutable QHash<Button, QToolButton*> m_buttons;
    // Hints and glyphs given before the buttons exist.
    QHash<Button, QString> m_hints;
    QHash<Button, QIcon> m_glyphs;
    QLabel* m_info = nullptr;
    Buttons m_visible;
    QString m_infoMask;
    QVariant m_bookmark;
    int m_pageSize = 10;
    bool m_confirmDelete = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataNavigator::Buttons)

} // namespace widgets
