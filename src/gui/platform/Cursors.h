#pragma once

#include "app/CursorNumber.h"

#include <QCursor>

namespace tgx {

// The program's cursor table: the cursors of CursorNumber, looked up by number.

// Draws and registers the custom cursors; called once at start-up (idempotent).
void RegisterCursors();
// The cursor registered under `number`; the system arrow for an unknown number.
QCursor ScreenCursor(int number);
// Sets the application-wide cursor to `number` (the screen-wide cursor of the program).
void SetScreenCursor(int number);

} // namespace tgx
