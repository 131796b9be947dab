#pragma once

#include <QString>

class QWidget;

namespace tgx {

// The program's busy cursor: an hourglass over all its windows for the life of the object, also
// when an error ends the work early. No events run while it is set, so a click cannot start
// another command halfway through this one.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Lets the user drag `window` by any point of it: call from a mouse-press handler with the
// pressed button. Only the left button on a window that is not maximised moves it.
void DragWindow(QWidget* window, Qt::MouseButton button);

// True when a top-level window with that title exists on the X display (letter case ignored);
// false when there is no X display.
bool IsAppRunning(const QString& windowTitle);

} // namespace tgx
