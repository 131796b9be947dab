#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace tgx {

// The largest side a picture may have; a file claiming more is refused before anything is allocated.
constexpr int MaxImageSide = 16384;

// PNG reading and writing through libpng. Every colour type and bit depth is read into 8-bit RGBA
// (gamma is ignored). Writing gives 8-bit RGBA, or RGB when every pixel is opaque, never a palette.
// Every failure raises Error whose text names the file.

Bitmap ReadPng(const QString& path);
Bitmap DecodePng(const QByteArray& data, const QString& nameForErrors);
// The picture size from the header alone; no pixel is decoded.
QSize ReadPngSize(const QString& path);
QSize DecodePngSize(const QByteArray& data, const QString& nameForErrors);

// Writes atomically: a temporary file beside `path` is renamed over it when complete.
void WritePng(const QString& path, const Bitmap& bitmap);
QByteArray EncodePng(const Bitmap& bitmap);

// True when `data` starts with the PNG signature.
bool IsPngData(const QByteArray& data);

} // namespace tgx
