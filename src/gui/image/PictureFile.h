#pragma once

#include "image/Bitmap.h"

#include <QString>

namespace tgx {

// A picture file of any format the program opens: PNG and ICO through the program's own readers,
// other formats (BMP, GIF, JPEG...) through Qt's. Raises Error naming the file.
Bitmap ReadPictureFile(const QString& path);
// Writes ICO when the name ends in ".ico", another format Qt knows for its ending (".bmp"...),
// otherwise PNG; always atomically. Raises Error naming the file.
void WritePictureFile(const QString& path, const Bitmap& picture);

} // namespace tgx
