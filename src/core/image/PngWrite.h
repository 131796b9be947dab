#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QString>

namespace tgx {

enum class PngChannels {
    Automatic, // RGB when every pixel is opaque, otherwise RGBA
    Rgba,      // always RGBA (icon entries need it)
};

// Encodes 8-bit RGB or RGBA, never a palette. Raises Error naming `nameForErrors` (or "the picture").
QByteArray EncodePngData(const Bitmap& bitmap, PngChannels channels, const QString& nameForErrors);

// True when every pixel has alpha 255.
bool IsOpaque(const Bitmap& bitmap);

} // namespace tgx
