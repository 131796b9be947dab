#pragma once

#include "image/Bitmap.h"

#include <QRect>

namespace tgx {

// The picture of a tile's icon: the `area` of `picture` on a transparent ground of the area's
// size (parts outside the picture stay clear), scaled without filtering so that its longer side
// is at most 32 pixels. A null Bitmap for an empty area.
Bitmap TileIconPicture(const Bitmap& picture, const QRect& area);

} // namespace tgx
