#pragma once

#include "preview3d/PreviewScene.h"

#include <functional>

namespace tgx {

class TImageItem;

// A rectangle of the texture as the faces take it: v = 1 is the top edge of the image.
struct TexRect
{
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;
};

inline bool operator==(const TexRect& a, const TexRect& b)
{
    return a.Left == b.Left && a.Bottom == b.Bottom && a.Right == b.Right && a.Top == b.Top;
}

// Variants of a tile's rectangle used by the multi-texture blocks. The amounts are fixed
// fractions of a 16 x 16 image's tile, whatever the size of the tiles.
TexRect Mirrored(TexRect r);
TexRect Strip(TexRect r, float width);
TexRect LowerHalf(TexRect r);
TexRect CornerTexel(TexRect r);

// The rectangle of tile n of terrain.png.
using TileRectFn = std::function<TexRect(int)>;
// The catalogue's rectangles of `image`; a tile the catalogue lacks gives an empty rectangle.
TileRectFn CatalogueTileRects(const TImageItem& image);

enum class ModelKind { SingleBox, DoubleBox, Door, Bed, Slab, Rails, Cross, Corner, RedLine };

// What a tile selection did to the model.
struct ModelChoice
{
    ModelKind kind = ModelKind::SingleBox;
    // False when the model of that kind was already shown and only its faces changed.
    bool rebuilt = false;
};

// Builders of the model kinds. A box kind keeps the model (and the camera's turn) when its
// first box already has the kind's first name; a flat kind always builds anew.
bool BuildSingleBox(PreviewScene& scene);
bool BuildDoubleBox(PreviewScene& scene);
bool BuildDoor(PreviewScene& scene);
bool BuildBed(PreviewScene& scene);
bool BuildSlab(PreviewScene& scene);
void BuildRails(PreviewScene& scene);
void BuildCross(PreviewScene& scene);
void BuildCorner(PreviewScene& scene);
void BuildRedLine(PreviewScene& scene);

// Builds the block of terrain.png's tile `tile` and maps the tiles' rectangles and colours onto
// its faces. Faces the tile's kind does not mention keep what they had.
ModelChoice BuildTileModel(PreviewScene& scene, int tile, const TileRectFn& rect);

} // namespace tgx
