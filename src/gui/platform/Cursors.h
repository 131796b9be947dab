#pragma once

#include <QCursor>

namespace tgx {

// The program's cursor table: cursors by number, as the windows ask for them.
enum CursorNumber {
    crWand = 1002,      // magic wand with a star, hot spot (5, 3)
    crArrow = 1003,     // arrow, hot spot (9, 5)
    crMagnifier = 1004, // magnifying glass, hot spot (15, 14)
    crSystemArrow = 59, // no image of its own: the system arrow
};

// Draws and registers the custom cursors; called once at start-up (idempotent).
void RegisterCursors();
// The cursor registered under `number`; the system arrow for an unknown number.
QCursor ScreenCursor(int number);
// Sets the application-wide cursor to `number` (the screen-wide cursor of the program).
void SetScreenCursor(int number);

} // namespace tgx
