#pragma once

#include "image/Bitmap.h"
#include "image/Selection.h"

#include <QRect>

namespace tgx {

// Makes every selected pixel fully transparent (colour kept, alpha 0).
void ClearAlphaInMask(Bitmap& bitmap, const Selection& selection);
// Makes every pixel inside `area` (clipped to the picture) fully transparent.
void ClearAlphaInRect(Bitmap& bitmap, const QRect& area);

// The selection's bounding rectangle as a picture; pixels outside the mask are transparent black.
// A null bitmap when nothing is selected.
Bitmap CopySelection(const Bitmap& bitmap, const Selection& selection);

// Writes `source` into the selected pixels. Plainly, its top-left corner lies on the bounding
// rectangle's and it is clipped; stretched, it is scaled to the bounding rectangle by nearest
// neighbour. Only selected pixels change; the source's alpha is copied, not blended.
// Nothing happens when the selection or the source is empty.
void PasteIntoSelection(Bitmap& bitmap, const Selection& selection, const Bitmap& source, bool stretch);

// The picture scaled to `width` x `height` by nearest neighbour (no filtering).
Bitmap ResampleNearest(const Bitmap& bitmap, int width, int height);

} // namespace tgx
