#pragma once

#include <QColor>
#include <QWidget>

namespace tgx {

// The pixel editor's colour strip: a gradient from light to dark blue. Moving over it reports the
// colour on the screen under the pointer; a press reports that the colour is taken.
class ColorStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ColorStrip(QWidget* parent = nullptr);

    // The strip's own colour at a point of it.
    QColor gradientColorAt(QPoint point) const;
    // The colour shown on the screen at the pointer: read from the screen, or the strip's own
    // where the screen cannot be read (no display, or a desktop that refuses).
    QColor ScreenColorAtPointer(QPoint local) const;

Q_SIGNALS:
    void pointerColor(const QColor& color);
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace tgx
