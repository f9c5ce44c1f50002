/*
 * Paints each column title of a horizontal header as a raised button face, with the text split
 * into lines at "~". Every paint asks titleAttributes for the look, which starts from the header's
 * font and colours and lets the hook change them per column. The header's height comes from the
 * configured line count rather than from the titles, and each column's width from its widest title
 * line. Font and line-count changes go through titlesChanged so the view lays itself out again;
 * colour and hook changes only repaint.
 */
#include "widgets/TitleButtonHeader.h"

#include <QPainter>

namespace widgets {

namespace {

constexpr int kPaddingX = 3;
constexpr int kPaddingY = 2;

} // namespace

TitleButtonHeader::TitleButtonHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_titleFont(font()),
      m_titleColour(palette().color(QPalette::Button)),
      m_titleTextColour(palette().color(QPalette::WindowText)) {
    // Without clickable sections the header emits no sectionClicked, so titleButtonClicked would
    // never fire.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionClicked, this, &TitleButtonHeader::titleButtonClicked);
}

QStringList TitleButtonHeader::titleLines(const QString& title) {
    return title.split(QLatin1Char('~'));
}

void TitleButtonHeader::setTitleFont(const QFont& font) {
    m_titleFont = font;
    titlesChanged();
}

void TitleButtonHeader::setTitleColour(const QColor& colour) {
    m_titleColour = colour;
    viewport()->update();
}

void TitleButtonHeader::setTitleTextColour(const QColor& colour) {
    m_titleTextColour = colour;
    viewport()->update();
}

void TitleButtonHeader::setTitleLineCount(int lines) {
    m_lineCount = qMax(1, lines);
    titlesChanged();
}

void TitleButtonHeader::setTitleAttributesHook(TitleAttributesHook hook) {
    m_hook = std::move(hook);
    viewport()->update();
}

TitleButtonHeader::TitleAttributes TitleButtonHeader::titleAttributes(int logicalIndex) const {
    TitleAttributes attributes;
    attributes.section = logicalIndex;
    attributes.font = m_titleFont;
    attributes.brush = m_titleColour;
    attributes.textColour = m_titleTextColour;
    attributes.alignment = defaultAlignment();
    if (m_hook)
        m_hook(attributes);
    return attributes;
}

int TitleButtonHeader::titleWidth(int logicalIndex) const {
    const QFontMetrics metrics(m_titleFont);
    int widest = 0;
    for (const QString& line : titleLines(title(logicalIndex)))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Adds the padding on both sides plus 2 for the border lines: a widest line of 40 pixels gives
    // 40+6+2 = 48.
    return widest + 2 * kPaddingX + 2;
}

QSize TitleButtonHeader::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    // The height depends on the line count, not the titles. With 2 lines and a line spacing of 15
    // it is 2*15+4+2 = 36; titles with more lines are cut off by the clip in paintSection.
    hint.setHeight(m_lineCount * QFontMetrics(m_titleFont).lineSpacing() + 2 * kPaddingY + 2);
    return hint;
}

void TitleButtonHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    const TitleAttributes look = titleAttributes(logicalIndex);
    // Saving and restoring keeps one section's clip, pen and font from reaching the next.
    painter->save();
    painter->fillRect(rect, look.brush);

    // A raised button face: light top and left, shadow bottom and right.
    const QRect face = rect.adjusted(0, 0, -1, -1);
    painter->setPen(look.brush.lighter(140));
    painter->drawLine(face.topLeft(), face.topRight());
    painter->drawLine(face.topLeft(), face.bottomLeft());
    painter->setPen(look.brush.darker(160));
    painter->drawLine(face.bottomLeft(), face.bottomRight());
    painter->drawLine(face.topRight(), face.bottomRight());

    painter->setFont(look.font);
    painter->setPen(look.textColour);
    const QRect text = rect.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    painter->setClipRect(text);
    painter->drawText(text, static_cast<int>(look.alignment),
                      titleLines(title(logicalIndex)).join(QLatin1Char('\n')));
    painter->restore();
}

QSize TitleButtonHeader::sectionSizeFromContents(int logicalIndex) const {
    return {titleWidth(logicalIndex), sizeHint().height()};
}

QString TitleButtonHeader::title(int logicalIndex) const {
    // Without a model every title is empty, which gives one empty line.
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

void TitleButtonHeader::titlesChanged() {
    updateGeometry();
    // The view places its viewport below the header on this signal.
    emit geometriesChanged();
    viewport()->update();
}

} // namespace widgets
