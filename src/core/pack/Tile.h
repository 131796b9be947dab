#pragma once

#include <QRect>
#include <QString>

namespace tgx {

// One named tile of a catalogue image: its pixel rectangle in the pack's file and its place in
// grid units as the catalogue gives it.
class TTile
{
public:
    int Height = 0;
    int Width = 0;
    int X = 0;
    int Y = 0;
    QString Name;
    float GridX = 0;
    float GridY = 0;
    float GridW = 0;
    float GridH = 0;

    // Left X, top Y, Width x Height; the right edge is X + Width, the bottom Y + Height.
    QRect Rect() const { return QRect(X, Y, Width, Height); }
};

// Texture coordinates of a tile for the 3D preview; v runs upwards (1 at the image's top).
struct TexCoords
{
    float uLeft = 0;
    float vTop = 0;
    float uRight = 0;
    float vBottom = 0;
};

} // namespace tgx
