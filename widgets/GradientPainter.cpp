/*
 * Paints a stepped horizontal gradient as a child that covers its parent's whole rect. It filters
 * the parent's events to follow each resize and moves that filter when it is reparented. It stays
 * lowered so that its siblings draw on top of it. Each setter calls update(), so a change shows at
 * the next paint.
 */
#include "widgets/GradientPainter.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace widgets {

namespace {

int blend(int from, int to, int step, int steps) {
    // Integer interpolation. steps is 0 only when there is a single band, and that band takes the
    // start colour.
    return steps == 0 ? from : from + (to - from) * step / steps;
}

} // namespace

GradientPainter::GradientPainter(QWidget* parent) : QWidget(parent) {
    followParent();
}

QColor GradientPainter::startColor() const {
    return m_startColor.value_or(palette().color(QPalette::Button));
}

void GradientPainter::setStartColor(const QColor& color) {
    m_startColor = color;
    update();
}

void GradientPainter::resetStartColor() {
    m_startColor.reset();
    update();
}

void GradientPainter::setEndColor(const QColor& color) {
    m_endColor = color;
    update();
}

void GradientPainter::setBandCount(int count) {
    m_bandCount = std::max(1, count);
    update();
}

bool GradientPainter::event(QEvent* event) {
    // The filter has to leave the old parent while parentWidget() still returns it. The new parent
    // is taken up after the change.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange)
        followParent();
    return QWidget::event(event);
}

bool GradientPainter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void GradientPainter::followParent() {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    lower();
}

void GradientPainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor from = startColor().toRgb();
    const QColor to = m_endColor.toRgb();
    // The first band takes the start colour and the last band the end colour. With 100 bands and a
    // width of 250, band 1 spans pixels 2..4 and is 1/99 of the way to the end colour.
    const int steps = m_bandCount - 1;
    const int w = width();
    for (int band = 0; band < m_bandCount; ++band) {
        // Band edges rounded from the exact widths, so the bands differ by at most one pixel.
        const int left = band * w / m_bandCount;
        const int right = (band + 1) * w / m_bandCount;
        // When the widget is narrower than the band count, some bands are zero pixels wide and are
        // skipped.
        if (right <= left)
            continue;
        const QColor color(blend(from.red(), to.red(), band, steps),
                           blend(from.green(), to.green(), band, steps),
                           blend(from.blue(), to.blue(), band, steps));
        painter.fillRect(left, 0, right - left, height(), color);
    }
}

} // namespace widgets
