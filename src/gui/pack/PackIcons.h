#pragma once

#include "image/Bitmap.h"

#include <QIcon>
#include <QImage>

namespace tgx {

// A copy of a bitmap as a QImage (RGBA, alpha kept).
QImage BitmapToImage(const Bitmap& bitmap);

// The icon of a pack that has no pack.png of its own, or whose pack.png cannot be read: a grey
// crate with a question mark, 64 x 64.
QIcon DefaultPackIcon();

} // namespace tgx
