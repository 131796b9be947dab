#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QString>

namespace tgx {

// A Windows icon file with one 32-bit entry holding the picture as PNG (sides up to 256).
// Raises Error naming the file when it cannot be written or the picture is too large.
void WriteIco(const QString& path, const Bitmap& bitmap);
QByteArray EncodeIco(const Bitmap& bitmap);

} // namespace tgx
