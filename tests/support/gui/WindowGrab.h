#pragma once

#include "preview3d/PreviewPanel.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace tgx::test {

// A picture of `window` as the screen shows it. A widget grab leaves the 3D panels empty (they
// draw in native OpenGL windows of their own), so each shown panel's frame is put in its place.
inline QPixmap GrabWithPreview(QWidget* window)
{
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    for (PreviewPanel* panel : window->findChildren<PreviewPanel*>()) {
        if (!panel->isVisible())
            continue;
        const QImage frame = panel->grabFramebuffer();
        if (!frame.isNull())
            painter.drawImage(QRect(panel->mapTo(window, QPoint(0, 0)), panel->size()), frame);
    }
    return shot;
}

} // namespace tgx::test
