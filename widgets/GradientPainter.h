#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace widgets {

// A background that fills its parent with a horizontal gradient drawn as vertical bands of
// equal width, from the start colour at the left edge to the end colour at the right edge.
// Created as a child, it keeps to its parent's size and stays below its siblings.
class GradientPainter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor RESET resetStartColor)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor)
    Q_PROPERTY(int bandCount READ bandCount WRITE setBandCount)

public:
    explicit GradientPainter(QWidget* parent = nullptr);

    // Until set, the palette's button colour.
    QColor startColor() const;
    void setStartColor(const QColor& color);
    void resetStartColor();

    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor& color);

    int bandCount() const { return m_bandCount; }
    void setBandCount(int count);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followParent();

    std::optional<QColor> m_startColor;
    QColor m_endColor{128, 128, 128};
    int m_bandCount = 100;
};

} // namespace widgets
