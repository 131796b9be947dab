/*
 * Converts between the tools' packed colour values (red in the low byte) and QColor, and shows one
 * value as a clickable framed swatch. The swatch's tooltip combines its role with the colour in
 * hex, and the no-colour value is drawn crossed out.
 */
#include "editor/EditorSwatch.h"

#include "editor/PaintTools.h"

#include <QMouseEvent>
#include <QPainter>

namespace tgx {

QColor ColorOfValue(uint32_t value)
{
    if (value == clNone)
        return QColor(255, 255, 255);
    // Each byte is taken out in turn: 0x0A141E gives red 0x1E, green 0x14, blue 0x0A, which the
    // tooltip shows as #1E140A.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

uint32_t ValueOfColor(const QColor& color)
{
    // Alpha is dropped; only the three colour bytes are packed.
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

EditorSwatch::EditorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

void EditorSwatch::setColorValue(uint32_t value)
{
    m_value = value;
    updateToolTip();
    update();
}

void EditorSwatch::setRole(const QString& role)
{
    m_role = role;
    updateToolTip();
}

void EditorSwatch::updateToolTip()
{
    const QString colour =
        m_value == clNone ? QStringLiteral("-") : ColorOfValue(m_value).name(QColor::HexRgb).toUpper();
    setToolTip(m_role.isEmpty() ? colour : m_role + QStringLiteral(": ") + colour);
}

void EditorSwatch::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), ColorOfValue(m_value));
        if (m_value == clNone) {
            painter.setPen(QPen(QColor(200, 0, 0), 2));
            painter.drawLine(contentsRect().bottomLeft(), contentsRect().topRight());
        }
    }
    QFrame::paintEvent(event);
}

void EditorSwatch::mousePressEvent(QMouseEvent* event)
{
    // Only the left button emits clicked.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

} // namespace tgx
