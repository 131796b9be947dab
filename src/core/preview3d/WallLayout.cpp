/*
 * Builds the 3 x 3 wall preview: each block copy's offset, the distance the camera needs to fit
 * the whole wall, and a picture of a tile repeated in a grid.
 */
#include "preview3d/WallLayout.h"

#include <QPoint>
#include <cmath>

namespace tgx {

WallLayout MakeWallLayout()
{
    WallLayout wall;
    for (int row = 0; row < WallSide; ++row) {
        for (int column = 0; column < WallSide; ++column)
            wall.Offsets[size_t(row * WallSide + column)] = {float(column - 1), float(1 - row), 0};
    }
    // Half the wall's height at 22.5 degrees, plus the block's front half and a margin.
    const float halfHeight = 0.5f * float(WallSide);
    // With WallSide 3, halfHeight is 1.5; 1.5 / tan 22.5° ≈ 3.62, plus 0.9 gives CamZ ≈ -4.52.
    wall.CamZ = -(halfHeight / std::tan(22.5f * 3.14159265f / 180.0f) + 0.5f + 0.4f);
    return wall;
}

Bitmap TiledPicture(const Bitmap& tile)
{
    // A null tile comes back unchanged. A 16 x 16 tile gives a 48 x 48 picture.
    if (tile.isNull())
        return tile;
    Bitmap tiled(tile.width() * WallSide, tile.height() * WallSide);
    for (int row = 0; row < WallSide; ++row) {
        for (int column = 0; column < WallSide; ++column)
            tiled.draw(tile, QPoint(column * tile.width(), row * tile.height()));
    }
    return tiled;
}

} // namespace tgx
