/*
 * Implements a navigator bar: a row of tool buttons that move through, edit and bookmark a
 * NavigableDataSet, followed by an info label. ensureButtons creates the buttons lazily on the
 * first show, size query or button() call. Glyphs are painted on a 16-unit grid once per process,
 * and tooltips come from setHint or the defaults. A click goes to act, which calls the data set.
 * updateState then enables each button by isEnabledFor and refreshes the info text. The data set's
 * stateChanged and destroyed signals also run updateState.
 */
#include "widgets/DataNavigator.h"

#include "widgets/SystemDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

#include <cstdlib>

namespace widgets {

// ---------------------------------------------------------------------------
// NavigableDataSet

void NavigableDataSet::moveBy(int distance) {
    // Steps one record at a time, |distance| times, and stops early when a step leaves recordIndex
    // unchanged. Example: at index 2, moveBy(-10) goes to 1 and then 0, and the third prior stays
    // at 0 and ends the loop.
    for (int step = 0; step < std::abs(distance); ++step) {
        const int before = recordIndex();
        if (distance > 0)
            next();
        else
            prior();
        if (recordIndex() == before)
            break;
    }
}

// A bookmark is just the record index. With no current record it is an invalid QVariant, which
// GotoBookmark's enable check treats as no bookmark.
QVariant NavigableDataSet::bookmark() const {
    const int index = recordIndex();
    return index < 0 ? QVariant() : QVariant(index);
}

// Steps relative to the current index, so it reaches the saved index, not necessarily the same
// record. A non-number or negative bookmark does nothing.
void NavigableDataSet::gotoBookmark(const QVariant& bookmark) {
    bool ok = false;
    const int target = bookmark.toInt(&ok);
    if (ok && target >= 0 && recordIndex() >= 0)
        moveBy(target - recordIndex());
}

// ---------------------------------------------------------------------------
// Glyphs, drawn on a 16 x 16 grid.

namespace {

const QColor kInk(0x2b, 0x4a, 0x72);
const QColor kGo(0x2e, 0x7d, 0x32);
const QColor kStop(0xb2, 0x3a, 0x3a);

QPolygonF polygon(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

void fill(QPainter& p, const QPolygonF& shape, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(shape);
}

void stroke(QPainter& p, const QPolygonF& line, const QColor& colour, qreal width = 2.2) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

// The backward glyphs; the forward ones are their mirror images.
void paintBackward(QPainter& p, DataNavigator::Button button) {
    // First draws a bar plus a triangle and PriorPage two triangles. Every other value, that is
    // Prior, draws one left-pointing triangle.
    switch (button) {
    case DataNavigator::First:
        p.fillRect(QRectF(3, 3, 2, 10), kInk);
        fill(p, polygon({{12, 3}, {12, 13}, {6, 8}}), kInk);
        break;
    case DataNavigator::PriorPage:
        fill(p, polygon({{8, 3}, {8, 13}, {2, 8}}), kInk);
        fill(p, polygon({{14, 3}, {14, 13}, {8, 8}}), kInk);
        break;
    default:
        fill(p, polygon({{11, 3}, {11, 13}, {5, 8}}), kInk);
        break;
    }
}

void paintGlyph(QPainter& p, DataNavigator::Button button) {
    using B = DataNavigator;
    switch (button) {
    case B::First:
    case B::PriorPage:
    case B::Prior:
        paintBackward(p, button);
        break;
    case B::Next:
    case B::NextPage:
    case B::Last:
        // Translating by 16 and then scaling x by -1 maps x to 16 - x, so a backward shape at x =
        // 3 lands at x = 13. Each forward button draws its backward partner.
        p.translate(16, 0);
        p.scale(-1, 1);
        paintBackward(p, button == B::Next ? B::Prior : button == B::NextPage ? B::PriorPage : B::First);
        break;
    case B::Insert:
        p.fillRect(QRectF(7, 3, 2, 10), kInk);
        p.fillRect(QRectF(3, 7, 10, 2), kInk);
        break;
    case B::Delete:
        p.fillRect(QRectF(3, 7, 10, 2), kStop);
        break;
    case B::Edit:
        fill(p, polygon({{3, 13}, {4, 10}, {11, 3}, {13, 5}, {6, 12}}), kInk);
        break;
    case B::Post:
        stroke(p, polygon({{3, 8.5}, {6.5, 12}, {13, 4}}), kGo);
        break;
    case B::Cancel:
        stroke(p, polygon({{4, 4}, {12, 12}}), kStop);
        stroke(p, polygon({{12, 4}, {4, 12}}), kStop);
        break;
    // The arc starts at the top (90 degrees) and sweeps 270 degrees counter-clockwise. This leaves
    // the top-right quarter open for the arrowhead.
    case B::Refresh: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(3, 3, 10, 10), 90);
        arc.arcTo(QRectF(3, 3, 10, 10), 90, 270);
        p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        fill(p, polygon({{8, 0.5}, {12, 3}, {8, 5.5}}), kInk);
        break;
    }
    case B::SaveBookmark:
        fill(p, polygon({{4, 2}, {12, 2}, {12, 14}, {8, 10}, {4, 14}}), kInk);
        break;
    case B::GotoBookmark:
        fill(p, polygon({{8, 2}, {14, 2}, {14, 14}, {11, 11}, {8, 14}}), kInk);
        fill(p, polygon({{2, 5}, {6, 8}, {2, 11}}), kInk);
        break;
    case B::Filter:
        fill(p, polygon({{2, 3}, {14, 3}, {9, 9}, {9, 14}, {7, 13}, {7, 9}}), kInk);
        break;
    }
}

// The same 16-unit drawing is scaled to 16 and 32 pixels, so the icon holds two sizes to choose
// from.
QIcon drawGlyph(DataNavigator::Button button) {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        paintGlyph(p, button);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Every navigator shows the same glyphs: each is drawn once per process.
QIcon glyphFor(DataNavigator::Button button) {
    // Kept to the end of the process, never destroyed after the application object.
    static auto* const drawn = new QHash<int, QIcon>;
    // The first request for a button draws and stores its icon, and later requests reuse it.
    auto found = drawn->find(button);
    if (found == drawn->end())
        found = drawn->insert(button, drawGlyph(button));
    return *found;
}

// This is the tooltip used when setHint has given none.
QString defaultHint(DataNavigator::Button button) {
    switch (button) {
    case DataNavigator::First:
        return QStringLiteral("Erster Datensatz");
    case DataNavigator::PriorPage:
        return QStringLiteral("Vorherige Seite");
    case DataNavigator::Prior:
        return QStringLiteral("Vorheriger Datensatz");
    case DataNavigator::Next:
        return QStringLiteral("Nächster Datensatz");
    case DataNavigator::NextPage:
        return QStringLiteral("Nächste Seite");
    case DataNavigator::Last:
        return QStringLiteral("Letzter Datensatz");
    case DataNavigator::Insert:
        return QStringLiteral("Datensatz einfügen");
    case DataNavigator::Delete:
        return QStringLiteral("Datensatz löschen");
    case DataNavigator::Edit:
        return QStringLiteral("Datensatz bearbeiten");
    case DataNavigator::Post:
        return QStringLiteral("Änderungen speichern");
    case DataNavigator::Cancel:
        return QStringLiteral("Änderungen verwerfen");
    case DataNavigator::Refresh:
        return QStringLiteral("Daten aktualisieren");
    case DataNavigator::SaveBookmark:
        return QStringLiteral("Lesezeichen setzen");
    case DataNavigator::GotoBookmark:
        return QStringLiteral("Zum Lesezeichen gehen");
    case DataNavigator::Filter:
        return QStringLiteral("Filter");
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// DataNavigator

const QList<DataNavigator::Button>& DataNavigator::allButtons() {
    // This order is the left-to-right order of the buttons in the row and the scan order for the
    // leading button.
    static const QList<Button> buttons{First,  PriorPage, Prior,        Next,         NextPage,
                                       Last,   Insert,    Delete,       Edit,         Post,
                                       Cancel, Refresh,   SaveBookmark, GotoBookmark, Filter};
    return buttons;
}

// Builds only the layout and the info label, because the buttons come later from ensureButtons.
DataNavigator::DataNavigator(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Buttons that reach their widest leave the rest of the row empty at the right.
    row->setAlignment(Qt::AlignLeft);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("InfoPanel"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setFrameShape(QFrame::StyledPanel);
    m_info->setFrameShadow(QFrame::Sunken);
    row->addWidget(m_info);

    // No buttons exist yet, so this only stores the set. SaveBookmark, GotoBookmark and Filter
    // start hidden.
    setVisibleButtons(Buttons(First | PriorPage | Prior | Next | NextPage | Last | Insert | Delete | Edit |
                              Post | Cancel | Refresh));
    setInfoMask({});
}

// It is called from const size hints, hence the const_cast, and it runs only while m_buttons is
// empty. Buttons go in at positions 0..14, before the info label, so the label stays at the right
// end. Glyphs and hints set earlier win over the defaults.
void DataNavigator::ensureButtons() const {
    if (!m_buttons.isEmpty())
        return;
    auto* self = const_cast<DataNavigator*>(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    const QMetaEnum names = QMetaEnum::fromType<Button>();
    int position = 0;
    for (const Button b : allButtons()) {
        auto* button = new QToolButton(self);
        button->setObjectName(QString::fromLatin1(names.valueToKey(b)));
        button->setIcon(m_glyphs.contains(b) ? m_glyphs.value(b) : glyphFor(b));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(m_hints.contains(b) ? m_hints.value(b) : defaultHint(b));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumSize(16, 16);
        // Caps each button at twice the bar's height so a wide bar does not stretch it.
        // resizeEvent keeps this cap in step.
        button->setMaximumWidth(2 * height());
        connect(button, &QToolButton::clicked, self, [self, b] { self->act(b); });
        row->insertWidget(position++, button);
        m_buttons.insert(b, button);
    }
    self->showVisibleButtons();
    self->updateState();
}

void DataNavigator::showEvent(QShowEvent* event) {
    if (m_buttons.isEmpty()) {
        ensureButtons();
        // Placed before the row is first drawn.
        layout()->activate();
    }
    QWidget::showEvent(event);
}

QSize DataNavigator::sizeHint() const {
    ensureButtons();
    return QWidget::sizeHint();
}

QSize DataNavigator::minimumSizeHint() const {
    ensureButtons();
    return QWidget::minimumSizeHint();
}

void DataNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QToolButton* button : std::as_const(m_buttons))
        button->setMaximumWidth(2 * height());
}

// Switching data sets drops the old set's connections and clears the bookmark, because it indexed
// the old set.
void DataNavigator::setDataSet(NavigableDataSet* dataSet) {
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_bookmark = {};
    if (m_dataSet) {
        connect(m_dataSet, &NavigableDataSet::stateChanged, this, &DataNavigator::updateState);
        // The pointer is already cleared when destroyed() arrives.
        connect(m_dataSet, &QObject::destroyed, this, &DataNavigator::updateState);
    }
    updateState();
}

void DataNavigator::setVisibleButtons(Buttons buttons) {
    m_visible = buttons;
    showVisibleButtons();
}

// Only the first shown button in allButtons order gets leading = true. Example: with First hidden
// and PriorPage shown, PriorPage leads. Unpolish and polish make the style read the property
// again.
void DataNavigator::showVisibleButtons() {
    bool leading = true;
    for (const Button b : allButtons()) {
        QToolButton* button = m_buttons.value(b);
        if (!button)
            continue;
        const bool shown = m_visible.testFlag(b);
        button->setVisible(shown);
        // The skin draws the row's left edge on its first shown button, whichever that is.
        button->setProperty("leading", shown && leading);
        // A button not yet polished takes the property when it first shows.
        if (button->testAttribute(Qt::WA_WState_Polished)) {
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
        leading = leading && !shown;
    }
}

// Before the buttons exist, this gives the stored hint or the default, so the answer matches what
// ensureButtons will set.
QString DataNavigator::hint(Button button) const {
    if (const QToolButton* shown = m_buttons.value(button))
        return shown->toolTip();
    return m_hints.contains(button) ? m_hints.value(button) : defaultHint(button);
}

void DataNavigator::setHint(Button button, const QString& hint) {
    m_hints.insert(button, hint);
    if (QToolButton* shown = m_buttons.value(button))
        shown->setToolTip(hint);
}

void DataNavigator::setGlyph(Button button, const QIcon& glyph) {
    m_glyphs.insert(button, glyph);
    if (QToolButton* shown = m_buttons.value(button))
        shown->setIcon(glyph);
}

// This forces the buttons to be created, so a caller can reach one before the bar is shown.
QToolButton* DataNavigator::button(Button button) const {
    ensureButtons();
    return m_buttons.value(button);
}

// Each placeholder is measured as 999 plus a 12-pixel margin. Example: "[RecordIndex] /
// [RecordCount]" is sized as "999 / 999". An empty mask hides the label.
void DataNavigator::setInfoMask(const QString& mask) {
    m_infoMask = mask;
    m_info->setVisible(!mask.isEmpty());
    QString widest = mask;
    widest.replace(QLatin1String("[RecordIndex]"), QLatin1String("999"));
    widest.replace(QLatin1String("[RecordCount]"), QLatin1String("999"));
    m_info->setMinimumWidth(mask.isEmpty() ? 0 : m_info->fontMetrics().horizontalAdvance(widest) + 12);
    updateState();
}

// The shown index is one-based. It is 0 without an active data set or without records. Example:
// index 4 of 10 records reads 5 and 10.
QString DataNavigator::infoText() const {
    const bool active = m_dataSet && m_dataSet->isActive();
    const int count = active ? m_dataSet->recordCount() : 0;
    const int index = active && count > 0 ? m_dataSet->recordIndex() + 1 : 0;
    QString text = m_infoMask;
    text.replace(QLatin1String("[RecordIndex]"), QString::number(index));
    // A count still growing is no count: it shows once every record is read.
    const bool known = !active || m_dataSet->recordCountKnown();
    text.replace(QLatin1String("[RecordCount]"), known ? QString::number(count) : QStringLiteral("…"));
    return text;
}

// Values below 1 become 1, so PriorPage and NextPage always try at least one step.
void DataNavigator::setPageSize(int records) {
    m_pageSize = qMax(1, records);
}

// Rechecks isEnabledFor, so a click against a stale button state does nothing. Delete returns
// early unless the question is answered Yes. Filter only emits buttonClicked.
void DataNavigator::act(Button button) {
    if (!m_dataSet || !isEnabledFor(button))
        return;
    NavigableDataSet& ds = *m_dataSet;
    switch (button) {
    case First:
        ds.first();
        break;
    case PriorPage:
        ds.moveBy(-m_pageSize);
        break;
    case Prior:
        ds.prior();
        break;
    case Next:
        ds.next();
        break;
    case NextPage:
        ds.moveBy(m_pageSize);
        break;
    case Last:
        ds.last();
        break;
    case Insert:
        ds.insert();
        break;
    case Delete:
        if (m_confirmDelete &&
            SystemDialogs::question(this, QStringLiteral("Datensatz löschen?")) != SystemDialogs::Answer::Yes)
            return;
        // The question runs an event loop: the data set may be gone by now.
        if (!m_dataSet)
            return;
        ds.remove();
        break;
    case Edit:
        ds.edit();
        break;
    case Post:
        ds.post();
        break;
    case Cancel:
        ds.cancel();
        break;
    case Refresh:
        ds.refresh();
        break;
    case SaveBookmark:
        m_bookmark = ds.bookmark();
        break;
    case GotoBookmark:
        ds.gotoBookmark(m_bookmark);
        break;
    case Filter:
        break;
    }
    updateState();
    emit buttonClicked(button);
}

// No active data set disables everything, and editing leaves only Post and Cancel. Forward buttons
// need a following record or a count not yet known. Example: index 9 of 10 known records disables
// Next, NextPage and Last.
bool DataNavigator::isEnabledFor(Button button) const {
    if (!m_dataSet || !m_dataSet->isActive())
        return false;
    const NavigableDataSet& ds = *m_dataSet;
    const bool editing = ds.isEditing();
    const int count = ds.recordCount();
    const int index = ds.recordIndex();
    const bool onRecord = count > 0 && index >= 0 && index < count;
    const bool modifiable = ds.canModify();

    // While a record is being edited it has to be posted or cancelled first.
    if (editing)
        return button == Post || button == Cancel;

    switch (button) {
    case First:
    case PriorPage:
    case Prior:
        return onRecord && index > 0;
    case Next:
    case NextPage:
    case Last:
        return onRecord && (index < count - 1 || !ds.recordCountKnown());
    case Insert:
        return modifiable;
    case Delete:
    case Edit:
        return modifiable && onRecord;
    case Post:
    case Cancel:
        return false;
    case Refresh:
    case Filter:
        return true;
    case SaveBookmark:
        return onRecord;
    case GotoBookmark:
        return onRecord && m_bookmark.isValid();
    }
    return false;
}

// Only buttons that already exist are updated. ensureButtons calls this again after it creates
// them.
void DataNavigator::updateState() {
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setEnabled(isEnabledFor(it.key()));
    m_info->setText(infoText());
}

} // namespace widgets
