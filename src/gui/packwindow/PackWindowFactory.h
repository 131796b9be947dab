#pragma once

#include "app/PackWindowRegistry.h"

class QWidget;

namespace tgx {

// Creates the window of one texture pack (hidden, not yet opened). `owner` is the main window:
// the pack window stays a top-level window with its own taskbar entry and is deleted with it.
PackWindowHandle* CreatePackWindow(QWidget* owner);

} // namespace tgx
