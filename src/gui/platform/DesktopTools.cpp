#include "platform/DesktopTools.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tgx {

BusyCursor::BusyCursor()
{
    // Set on every window of the program at once; no events run here.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void DragWindow(QWidget* window, Qt::MouseButton button)
{
    if (!window || button != Qt::LeftButton || window->isMaximized())
        return;
    if (QWidget* top = window->window(); top->windowHandle())
        top->windowHandle()->startSystemMove();
}

} // namespace tgx
