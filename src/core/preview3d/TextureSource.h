#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tgx {

// Only a file whose name ends in ".png", in any letter case, becomes a texture.
bool IsTextureFileName(const QString& fileName);

// The colour type byte of a PNG's header (3 is a palette image); -1 for data that is no PNG.
int PngColorType(const QByteArray& data);
constexpr int PngPaletteColorType = 3;

// The picture as texture bytes (red, green, blue, alpha), its bottom row first, so that the
// texture's v = 1 is the picture's top edge.
std::vector<uint8_t> BottomUpRgba(const Bitmap& picture);

} // namespace tgx
