#pragma once

#include "image/Bitmap.h"

namespace tgx {

// The old game drew the compass and the clock by program over their still icons; the newer game
// wants strips of frames instead. These build the strips from a pack's own pictures, drawn the way
// the old game drew them (at 16 x 16; a larger icon gets the same drawing scaled up).

constexpr int CompassFrames = 32;
constexpr int ClockFrames = 64;

// 32 frames, one below the other: the compass icon with its needle turned by 1/32 of a turn from
// frame to frame, frame 0 pointing straight down (the needle's red half) and frame 16 up.
Bitmap BuildCompassStrip(const Bitmap& icon);

// 64 frames: the clock icon whose dial area (pixels of equal red and blue, no green) shows `dial`
// turned by 1/64 of a turn from frame to frame, shaded by that pixel's red.
Bitmap BuildClockStrip(const Bitmap& icon, const Bitmap& dial);

} // namespace tgx
