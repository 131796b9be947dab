#pragma once

#include "image/Bitmap.h"
#include "preview3d/McModel.h"

#include <array>

namespace tgx {

// The wall of the 3D panel: copies of the block side by side, seen straight from the front, so
// the seams between copies of a tile show.
constexpr int WallSide = 3;

struct WallLayout
{
    // Where each copy of the block stands, row by row from the top left; one block unit apart.
    std::array<Vec3, WallSide * WallSide> Offsets;
    // The camera: straight at the wall's front, far enough back for the whole wall in the
    // panel's 45 degree view.
    float CamRotX = 0;
    float CamRotY = 0;
    float CamZ = 0;
};

WallLayout MakeWallLayout();

// The tile repeated WallSide x WallSide times, for the tile preview.
Bitmap TiledPicture(const Bitmap& tile);

} // namespace tgx
