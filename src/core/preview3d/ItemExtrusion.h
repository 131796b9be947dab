#pragma once

#include "image/Bitmap.h"
#include "preview3d/McModel.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace tgx {

// One side of one extruded pixel, in the pixel's colour.
struct ItemQuad
{
    std::array<Vec3, 4> Corners;
    Rgb Colour;
    FaceSide Side = SideFront;
};

// A sprite as the game draws an item held: every opaque pixel a box one pixel deep, its front and
// back faces always, an edge face wherever the neighbour on that side is transparent or outside.
// The sprite's longer side spans one block unit; it stands on the floor (y = -0.5), centred on x
// and z, its front towards +z.
struct ExtrudedItem
{
    std::vector<ItemQuad> Quads;
    int Width = 0;
    int Height = 0;
};

// The images whose tiles the game draws as items: their picked tile shows extruded.
bool IsItemSheet(const QString& relPath);

// A pixel counts as opaque when its alpha is above this (the drawing's alpha test at 0.1).
constexpr uint8_t ItemAlphaLimit = 25;

// The pixel colours are multiplied by `tint` when one is given.
ExtrudedItem ExtrudeSprite(const Bitmap& sprite, std::optional<Rgb> tint = std::nullopt);

} // namespace tgx
