#include "platform/DesktopTools.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tgx {

void BusyCursorOn()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
}

void BusyCursorOff()
{
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

void DragWindow(QWidget* window, Qt::MouseButton button)
{
    if (!window || button != Qt::LeftButton || window->isMaximized())
        return;
    if (QWidget* top = window->window(); top->windowHandle())
        top->windowHandle()->startSystemMove();
}

} // namespace tgx
