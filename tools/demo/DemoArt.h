#pragma once

#include "image/Bitmap.h"

#include <QRect>
#include <QString>

namespace tgx::demo {

// How the tiles of one demo pack look. Every tile is a coloured block with the first letter of
// its name; the styles differ in the pattern behind the letter.
enum class TileStyle {
    Plain,   // flat block with a dark border (the game archive's own textures)
    Bevel,   // block with light and dark edges
    Stripes, // diagonal stripes
    Dots,    // dotted block
};

// A colour picked from the name, so the same tile has the same hue in every pack.
uint32_t NameColour(const QString& name, int shift);

// Fills the picture with a dim two-tone chequer: the parts no tile covers.
void FillBackground(Bitmap& bitmap, uint32_t base);

// Draws one tile into `area` of the picture.
void DrawTile(Bitmap& bitmap, const QRect& area, const QString& name, TileStyle style, int hueShift);

// Draws a block in `colour` with the pattern of `style` and `letter` in the middle.
void DrawBlock(Bitmap& bitmap, const QRect& area, QChar letter, TileStyle style, uint32_t colour);

// Draws `text` in the built-in 5 x 7 block letters, each font pixel `scale` pixels wide.
void DrawText(Bitmap& bitmap, int x, int y, const QString& text, int scale, uint32_t colour);

// The pack's own icon: a framed square in `colour` with one large letter.
Bitmap DrawPackIcon(int side, QChar letter, uint32_t colour, TileStyle style);

} // namespace tgx::demo
