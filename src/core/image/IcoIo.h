#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QString>

namespace tgx {

// Windows icon files. Writing gives one 32-bit entry: uncompressed BGRA with alpha for pictures
// under 256 pixels on a side, RGBA PNG for larger ones.
// Every failure raises Error whose text names the file.
void WriteIco(const QString& path, const Bitmap& bitmap);
QByteArray EncodeIco(const Bitmap& bitmap, const QString& nameForErrors = QString());

// Reads the largest entry of an icon file: PNG entries and 32-bit uncompressed entries.
Bitmap ReadIco(const QString& path);
Bitmap DecodeIco(const QByteArray& data, const QString& nameForErrors);

} // namespace tgx
