/*
 * Paints a fixed blue gradient and, while the pointer moves over it, emits the colour read from
 * the screen under the pointer. When the screen cannot be read, it emits the gradient's own colour
 * at that point; a press emits pressed.
 */
#include "editor/ColorStrip.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace tgx {

namespace {

// Shared by paintEvent and gradientColorAt, so the fallback colour matches what is drawn.
const QColor StripTop(141, 172, 222);
const QColor StripBottom(31, 58, 107);

} // namespace

ColorStrip::ColorStrip(QWidget* parent) : QWidget(parent)
{
    // Tracking reports moves with no button held, so the colour updates while hovering.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void ColorStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, StripTop);
    gradient.setColorAt(1, StripBottom);
    painter.fillRect(rect(), gradient);
}

QColor ColorStrip::gradientColorAt(QPoint point) const
{
    // The fraction runs from 0 at the top row to 1 at the bottom row. With a height of 101 and y
    // of 50 it is 0.5, and red mixes to int(141 - 55 + 0.5) = 86. A height of 1 or less gives the
    // top colour.
    const double f = height() > 1 ? std::clamp(double(point.y()) / (height() - 1), 0.0, 1.0) : 0.0;
    auto mix = [f](int a, int b) { return int(a + (b - a) * f + 0.5); };
    return QColor(mix(StripTop.red(), StripBottom.red()), mix(StripTop.green(), StripBottom.green()),
                  mix(StripTop.blue(), StripBottom.blue()));
}

QColor ColorStrip::ScreenColorAtPointer(QPoint local) const
{
    const QPoint global = mapToGlobal(local);
    if (QScreen* screen = QGuiApplication::screenAt(global)) {
        // The 1×1 grab takes coordinates relative to the screen, so the global point is shifted by
        // the screen's top-left.
        const QPoint onScreen = global - screen->geometry().topLeft();
        const QImage pixel = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
        if (!pixel.isNull() && pixel.width() >= 1 && pixel.height() >= 1)
            return QColor(pixel.pixel(0, 0));
    }
    return gradientColorAt(local);
}

void ColorStrip::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerColor(ScreenColorAtPointer(event->position().toPoint()));
}

void ColorStrip::mousePressEvent(QMouseEvent*)
{
    Q_EMIT pressed();
}

} // namespace tgx
