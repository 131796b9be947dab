#pragma once

namespace tgx {

// The program's cursors by number, as the windows and the paint tools ask for them.
enum CursorNumber : int {
    crSystemArrow = 59, // no image of its own: the system arrow
    crWand = 1002,      // magic wand with a star, hot spot (5, 3)
    crArrow = 1003,     // arrow, hot spot (9, 5)
    crMagnifier = 1004, // magnifying glass, hot spot (15, 14)
    crCrossHair = 1785, // the image view's own cross-hair, not in the program's table
};

} // namespace tgx
