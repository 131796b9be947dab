/*
 * Reparents a dialog to its owner's top-level window for the length of exec, centres it on the
 * owner and clamps it to the owner's available screen area. It then hands the dialog back to its
 * earlier parent. When no owner is found, or the owner is the dialog itself, it runs a plain exec.
 */
#include "platform/OwnedDialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace tgx {

int ExecOwned(QDialog& dialog, QWidget* owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    if (owner)
        owner = owner->window();
    if (!owner || owner == &dialog)
        return dialog.exec();
    // Guarded with QPointer so that if the earlier parent is deleted during exec, data() is null
    // and the dialog is left without a parent.
    const QPointer<QWidget> previous = dialog.parentWidget();
    // The flags are saved and passed to both setParent calls, so the dialog keeps its window type
    // across the reparenting.
    const Qt::WindowFlags flags = dialog.windowFlags();
    dialog.setParent(owner, flags);
    QRect frame(QPoint(0, 0), dialog.frameGeometry().size());
    frame.moveCenter(owner->frameGeometry().center());
    QPoint topLeft = frame.topLeft();
    if (const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: on an area spanning x 0..1919, a 600-wide frame centred at x = -100 moves to 0,
        // and one at 1500 moves to 1320. max keeps the upper bound valid when the dialog is wider
        // than the area, pinning it to the left edge.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    dialog.move(topLeft);
    const int result = dialog.exec();
    dialog.setParent(previous.data(), flags);
    return result;
}

} // namespace tgx
