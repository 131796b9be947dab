#include "packwindow/PackWindow.h"

#include <QEvent>

namespace tgx {

// No parent widget: the window gets a taskbar entry of its own. Its window manager owns it.
PackWindow::PackWindow() : QWidget(nullptr, Qt::Window)
{
}

bool PackWindow::event(QEvent* event)
{
    // The close event has been through the window's own close query when QWidget::event returns.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        Q_EMIT closed();
    return handled;
}

} // namespace tgx
