/*
 * The shared look of the dark windows: a painted background and a button style sheet that the main
 * window and the About box both apply.
 */
#include "app/Gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRect>

namespace tgx {

void PaintDarkGradient(QPainter& painter, const QRect& area)
{
    // The gradient runs from the area's top edge to its bottom edge, so it is vertical whatever
    // the width, with a middle stop at 0.45, slightly above centre.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, QColor(0x4a, 0x50, 0x5a));
    gradient.setColorAt(0.45, QColor(0x26, 0x2a, 0x31));
    gradient.setColorAt(1.0, QColor(0x0e, 0x10, 0x13));
    painter.fillRect(area, gradient);
    painter.setPen(QColor(0x6e, 0x76, 0x82));
    painter.drawLine(area.topLeft(), area.topRight());
}

const char* GlowButtonStyle()
{
    // Hover gives a blue border and a lighter gradient, pressed a dark-to-light one; the menu
    // arrow of the menu buttons sits 4 pixels from the right edge, centred vertically.
    return "QToolButton, QPushButton {"
           "  color: #f2f4f7; font-weight: bold; padding: 2px 10px;"
           "  border: 1px solid #11151a; border-radius: 4px;"
           "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6a7482, stop:0.5 #3c434d,"
           "    stop:0.51 #2c3139, stop:1 #3a414b); }"
           "QToolButton:hover, QPushButton:hover {"
           "  border: 1px solid #7fb2ff;"
           "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7f8a99, stop:0.5 #4a5360,"
           "    stop:0.51 #384150, stop:1 #4a5566); }"
           "QToolButton:pressed, QPushButton:pressed {"
           "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #23272d, stop:1 #4a525d); }"
           "QToolButton::menu-indicator { subcontrol-position: right center; right: 4px; }";
}

} // namespace tgx
