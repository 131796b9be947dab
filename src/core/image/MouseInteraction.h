#pragma once

#include <QFlags>

namespace tgx {

// What the mouse does in an image view; several may be on at once (click zoom with drag
// scrolling, as the pixel editor starts).
enum MouseInteraction : int {
    miNone = 0,
    miSelect = 1,          // dragging selects a rectangle (Shift adds to the selection)
    miScroll = 2,          // dragging moves the picture
    miZoom = 4,            // a click zooms in (left) or out (right) by the zoom steps
    miSelectMagicWand = 8, // a click selects by colour (Shift adds to the selection)
};
Q_DECLARE_FLAGS(MouseInteractions, MouseInteraction)
Q_DECLARE_OPERATORS_FOR_FLAGS(MouseInteractions)

} // namespace tgx
