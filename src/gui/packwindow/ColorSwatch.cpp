/*
 * A fixed-size clickable patch of colour: setColor stores the colour and repaints, and a left
 * click released over the widget emits clicked.
 */
#include "packwindow/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace tgx {

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedSize(22, 18);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the widget counts, so dragging off before letting go gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The colour is inset by one pixel, leaving a black border.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), m_color);
}

} // namespace tgx
