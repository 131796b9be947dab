/*
 * Picks and builds the preview model for a tile number. A table of special tile ranges builds
 * crossed or corner flats, rails, a red line, double boxes, doors, beds or a slab and assigns
 * their texture rectangles; any other tile is a single cube whose faces may be taken from other
 * tiles. The box builders keep the model when its first box already has the expected name and
 * report whether they rebuilt it, while the flat builders always rebuild. Texture rectangles come
 * from a TileRectFn, such as the one CatalogueTileRects makes over an image.
 */
#include "preview3d/ModelKinds.h"

#include "pack/ImageItem.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace tgx {

namespace {

// In texture units these are 1/32, 1/64 and 1/128: half, a quarter and an eighth of a tile's width
// when the sheet is 16 tiles across.
constexpr float HalfTile = 0.03125f;
constexpr float QuarterTile = 0.015625f;
constexpr float EighthTile = 0.0078125f;
// A tiny extent used by CornerTexel, so that a face shows a single texel of its tile.
constexpr float Texel = 0.0001f;

const std::initializer_list<int> AllSides = {SideLeft, SideFront, SideRight, SideBack, SideTop, SideBottom};
// The four upright sides only, without top and bottom.
const std::initializer_list<int> Sides = {SideLeft, SideFront, SideRight, SideBack};

void SetRect(TFace& face, TexRect r)
{
    face.SetTexCoords(r.Left, r.Bottom, r.Right, r.Top);
}

void SetRect(TBox& box, std::initializer_list<int> sides, TexRect r)
{
    for (const int side : sides)
        SetRect(box.face(side), r);
}

void SetColor(TBox& box, std::initializer_list<int> sides, Rgb colour)
{
    for (const int side : sides)
        box.face(side).SetColor(colour.red, colour.green, colour.blue);
}

void SetCulling(TBox& box)
{
    for (const int side : AllSides)
        box.face(side).CullBackFace = true;
}

constexpr Rgb White{255, 255, 255};

// The shared start of the box builders: true when the model shown is already of the kind.
bool ShowsBoxKind(PreviewScene& scene, const QString& firstName)
{
    // Also sets CurrentBoxIndex to 0, which the callers rely on when they keep the model; an empty
    // model never counts as a match.
    TMcModel& model = *scene.Model;
    if (model.BoxCount() == 0)
        return false;
    model.CurrentBoxIndex = 0;
    return model.CurrentBox().Name == firstName;
}

// Keeps the model's rotation and clears only its parts and position.
void RestartModel(PreviewScene& scene, Vec3 position)
{
    scene.Model->Clear();
    scene.Model->Position = position;
}

void StartFlats(PreviewScene& scene)
{
    scene.CamY = 0;
    RestartModel(scene, {-0.5f, -0.5f, 0.5f});
}

void AddFlat(PreviewScene& scene, uint8_t side, float x, float y, float z, float rotY = 0)
{
    scene.Model->AddFlat(side, x, y, z, 1, 1, 1, 0, rotY, 0);
}

// AddFlat leaves the last flat current, so this moves the current index back to the first one.
void FinishFlats(PreviewScene& scene)
{
    scene.Model->CurrentFlatIndex = 0;
}

// Raises Error through CurrentBox when the index is outside the box list.
TBox& SelectBox(PreviewScene& scene, int index)
{
    scene.Model->CurrentBoxIndex = index;
    return scene.Model->CurrentBox();
}

TFace& SelectFlatFace(PreviewScene& scene, int index)
{
    scene.Model->CurrentFlatIndex = index;
    return *scene.Model->CurrentFlat().Face;
}

// Top and sides of the single box; `then left` replaces the left face's rectangle afterwards.
void TopAndSides(TBox& box, TexRect top, TexRect sides, std::initializer_list<int> white = AllSides)
{
    // The bottom keeps whatever rectangle it had before; with TopAndSidesOnly as white, the
    // bottom's colour is left alone too.
    SetRect(box, Sides, sides);
    SetRect(box, {SideTop}, top);
    SetColor(box, white, White);
}

void TopSidesLeft(TBox& box, TexRect top, TexRect sides, TexRect left)
{
    TopAndSides(box, top, sides);
    // The left face is set last, so it overrides the side rectangle just given.
    SetRect(box, {SideLeft}, left);
}

const std::initializer_list<int> TopAndSidesOnly = {SideLeft, SideFront, SideRight, SideBack, SideTop};

// The front shows the whole tile and the back the mirrored tile; left, right and the optional top
// show a narrow strip taken from the tile's left edge, and the bottom keeps its rectangle.
void DoorBox(TBox& box, const TileRectFn& rect, int tile, float sideStrip, bool top)
{
    const TexRect r = rect(tile);
    SetRect(box, {SideFront}, r);
    SetRect(box, {SideBack}, Mirrored(r));
    SetRect(box, {SideLeft, SideRight}, Strip(r, sideStrip));
    if (top)
        SetRect(box, {SideTop}, Strip(r, QuarterTile));
    SetColor(box, AllSides, White);
}

} // namespace

TexRect Mirrored(TexRect r)
{
    // Swapping left and right flips the texture horizontally on a face.
    return {r.Right, r.Bottom, r.Left, r.Top};
}

TexRect Strip(TexRect r, float width)
{
    // A strip that starts at the rectangle's left edge and is `width` wide.
    return {r.Left, r.Bottom, r.Left + width, r.Top};
}

TexRect LowerHalf(TexRect r)
{
    // Lowers the top edge by HalfTile: a tile spanning v 0.5 to 0.5625 becomes 0.5 to 0.53125, its
    // lower half.
    return {r.Left, r.Bottom, r.Right, r.Top - HalfTile};
}

TexRect CornerTexel(TexRect r)
{
    return {r.Left, r.Bottom, r.Left + Texel, r.Bottom + Texel};
}

// The lambda holds `image` by reference, so the image must outlive the returned function; tiles
// outside the image give a default-constructed TexRect.
TileRectFn CatalogueTileRects(const TImageItem& image)
{
    return [&image](int tile) {
        if (tile < 0 || tile >= image.TileCount())
            return TexRect{};
        const TexCoords c = image.TileTexCoords(tile);
        return TexRect{c.uLeft, c.vBottom, c.uRight, c.vTop};
    };
}

bool BuildSingleBox(PreviewScene& scene)
{
    if (ShowsBoxKind(scene, QStringLiteral("SingleBox")))
        return false;
    scene.CamRotY = 90;
    scene.CamY = 0;
    RestartModel(scene, {-0.5f, -0.5f, 0.5f});
    scene.Model->RotY = 0;
    // With the model at -0.5 and the part at 0, the unit box fills -0.5..0.5 on x and y.
    scene.Model->AddBox(QStringLiteral("SingleBox"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    TBox& box = SelectBox(scene, 0);
    SetColor(box, AllSides, White);
    SetCulling(box);
    return true;
}

bool BuildDoubleBox(PreviewScene& scene)
{
    if (ShowsBoxKind(scene, QStringLiteral("Box1")))
        return false;
    scene.CamRotY = 0;
    scene.CamY = 0;
    // Box1 at x 0.5 is drawn from 1 from the model's x of -1, so it covers 0..1 and Box2 covers
    // -1..0. These boxes get no back-face culling and keep their random colours until a table
    // entry sets them.
    RestartModel(scene, {-1.0f, -0.5f, 0.5f});
    scene.Model->AddBox(QStringLiteral("Box1"), 0.5f, 0, 0, 1, 1, 1, 0, 0, 0);
    scene.Model->AddBox(QStringLiteral("Box2"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    scene.Model->CurrentBoxIndex = 0;
    return true;
}

bool BuildDoor(PreviewScene& scene)
{
    if (ShowsBoxKind(scene, QStringLiteral("DoorTop")))
        return false;
    scene.CamRotY = 0;
    scene.CamY = -0.5f;
    RestartModel(scene, {-0.5f, -0.5f, 0});
    // The boxes are 0.125 deep; the top one, made at y 0.5, is drawn one unit above the bottom
    // one, and CamY is lowered by half to frame both.
    scene.Model->AddBox(QStringLiteral("DoorTop"), 0, 0.5f, 0, 1, 1, 0.125f, 0, 0, 0);
    SetCulling(*scene.Model->Boxes.back());
    scene.Model->AddBox(QStringLiteral("DoorBottom"), 0, 0, 0, 1, 1, 0.125f, 0, 0, 0);
    SetCulling(*scene.Model->Boxes.back());
    scene.Model->CurrentBoxIndex = 0;
    return true;
}

bool BuildBed(PreviewScene& scene)
{
    if (ShowsBoxKind(scene, QStringLiteral("Bed1")))
        return false;
    scene.CamRotY = 90;
    scene.CamY = 0;
    RestartModel(scene, {-1.0f, -0.5f, 0.5f});
    // Two half-height boxes side by side, both culled.
    scene.Model->AddBox(QStringLiteral("Bed1"), 0.5f, 0, 0, 1, 0.5f, 1, 0, 0, 0);
    SetCulling(*scene.Model->Boxes.back());
    scene.Model->AddBox(QStringLiteral("Bed2"), 0, 0, 0, 1, 0.5f, 1, 0, 0, 0);
    SetCulling(*scene.Model->Boxes.back());
    scene.Model->CurrentBoxIndex = 0;
    return true;
}

bool BuildSlab(PreviewScene& scene)
{
    if (ShowsBoxKind(scene, QStringLiteral("Slab")))
        return false;
    // Unlike the other box builders, this leaves CamRotY as it was, and it sets no culling or
    // colour; the slab's table entry sets the colours.
    scene.CamY = 0;
    RestartModel(scene, {-0.5f, -0.5f, 0.5f});
    scene.Model->AddBox(QStringLiteral("Slab"), 0, 0, 0, 1, 0.5f, 1, 0, 0, 0);
    return true;
}

void BuildRails(PreviewScene& scene)
{
    StartFlats(scene);
    // The flats lie at y -0.49, just above the floor at -0.5; the third is turned 90 degrees.
    AddFlat(scene, SideTop, 0, -0.49f, 0);
    AddFlat(scene, SideTop, 0, -0.49f, 0.5f);
    AddFlat(scene, SideTop, 0, -0.49f, 1.0f, 90);
    FinishFlats(scene);
}

void BuildCross(PreviewScene& scene)
{
    StartFlats(scene);
    AddFlat(scene, SideLeft, 0, 0, 0);
    AddFlat(scene, SideFront, -0.25f, 0, -0.25f);
    FinishFlats(scene);
}

void BuildCorner(PreviewScene& scene)
{
    StartFlats(scene);
    AddFlat(scene, SideLeft, 0, 0, 0);
    AddFlat(scene, SideFront, 0, 0, 0);
    FinishFlats(scene);
}

void BuildRedLine(PreviewScene& scene)
{
    StartFlats(scene);
    AddFlat(scene, SideTop, 0, -0.49f, 0);
    AddFlat(scene, SideTop, 0.5f, -0.49f, 0);
    AddFlat(scene, SideTop, -0.5f, -0.49f, 0);
    FinishFlats(scene);
}

namespace {

// The tiles of a table entry: single tiles and ranges of tiles, both ends included.
using TileRanges = std::vector<std::pair<int, int>>;

bool InRanges(int n, const TileRanges& ranges)
{
    // Both ends of a range are included, so {5, 6} matches 5 and 6.
    for (const auto& [first, last] : ranges) {
        if (n >= first && n <= last)
            return true;
    }
    return false;
}

// The blocks that are no plain cube, each with the model it builds and the tiles its faces take.
using ModelBuilder = ModelChoice (*)(PreviewScene& scene, int n, const TileRectFn& rect);
struct ModelEntry
{
    TileRanges tiles;
    ModelBuilder build;
};

ModelChoice Crossed(PreviewScene& scene, int n, const TileRectFn& rect, bool cross)
{
    if (cross)
        BuildCross(scene);
    else
        BuildCorner(scene);
    // Both flats show the picked tile.
    SetRect(SelectFlatFace(scene, 0), rect(n));
    SetRect(SelectFlatFace(scene, 1), rect(n));
    return {cross ? ModelKind::Cross : ModelKind::Corner, true};
}

// Searched in order before Cubes, and the first entry whose ranges hold the tile builds the model.
const ModelEntry Models[] = {
    {{{3, 3}},
     [](PreviewScene& scene, int, const TileRectFn& rect) -> ModelChoice {
         const bool rebuilt = BuildSingleBox(scene);
         TBox& box = scene.Model->CurrentBox();
         // Whether or not the model was rebuilt, ShowsBoxKind or BuildSingleBox left box 0
         // current, so CurrentBox is valid here. The top shows tile 0 in a fixed colour, the sides
         // tile 3, and the bottom keeps its previous rectangle and colour.
         SetRect(box, {SideTop}, rect(0));
         SetRect(box, Sides, rect(3));
         SetColor(box, {SideTop}, {60, 73, 52});
         SetColor(box, Sides, White);
         return {ModelKind::SingleBox, rebuilt};
     }},
    {{{5, 6}},
     [](PreviewScene& scene, int, const TileRectFn& rect) -> ModelChoice {
         const bool rebuilt = BuildSlab(scene);
         TBox& box = SelectBox(scene, 0);
         SetRect(box, {SideTop}, rect(6));
         // The sides show only the lower half of tile 5, to fit the half-height box.
         SetRect(box, Sides, LowerHalf(rect(5)));
         SetColor(box, AllSides, White);
         return {ModelKind::Slab, rebuilt};
     }},
    {{{12, 13}, {15, 15}, {28, 29}, {39, 39}, {56, 56}, {63, 63}, {79, 79}, {126, 126}},
     [](PreviewScene& scene, int n, const TileRectFn& rect) { return Crossed(scene, n, rect, true); }},
    {{{80, 80}, {96, 96}, {99, 99}, {115, 115}},
     [](PreviewScene& scene, int n, const TileRectFn& rect) { return Crossed(scene, n, rect, false); }},
    {{{112, 112}, {128, 128}, {163, 163}, {179, 179}, {195, 195}},
     [](PreviewScene& scene, int n, const TileRectFn& rect) -> ModelChoice {
         BuildRails(scene);
         SetRect(SelectFlatFace(scene, 0), rect(112));
         SetRect(SelectFlatFace(scene, 1), rect(128));
         // The first two flats always show tiles 112 and 128 and the third shows the picked tile,
         // with 112 showing 128: n = 163 gives 112, 128, 163.
         SetRect(SelectFlatFace(scene, 2), rect(n == 112 ? 128 : n));
         return {ModelKind::Rails, true};
     }},
    {{{164, 165}},
     [](PreviewScene& scene, int, const TileRectFn& rect) -> ModelChoice {
         BuildRedLine(scene);
         // The first flat shows tile 164 and the other two tile 165, all drawn red.
         const TexRect rects[3] = {rect(164), rect(165), rect(165)};
         for (int k = 0; k < 3; ++k) {
             TFace& face = SelectFlatFace(scene, k);
             SetRect(face, rects[k]);
             face.SetColor(255, 0, 0);
         }
         return {ModelKind::RedLine, true};
     }},
    {{{41, 42}, {57, 58}},
     [](PreviewScene& scene, int, const TileRectFn& rect) -> ModelChoice {
         const bool rebuilt = BuildDoubleBox(scene);
         // Box 0 shows fronts and backs 42 and 57 and box 1 shows 41 and 58, so any of the four
         // tiles builds the same pair.
         const int fronts[2] = {42, 41};
         const int backs[2] = {57, 58};
         for (int k = 0; k < 2; ++k) {
             TBox& box = SelectBox(scene, k);
             SetRect(box, {SideFront}, rect(fronts[k]));
             SetRect(box, {SideLeft, SideRight}, rect(26));
             SetRect(box, {SideTop}, rect(25));
             SetRect(box, {SideBack}, rect(backs[k]));
             SetColor(box, AllSides, White);
         }
         SelectBox(scene, 0);
         return {ModelKind::DoubleBox, rebuilt};
     }},
    {{{81, 82}, {97, 98}},
     [](PreviewScene& scene, int n, const TileRectFn& rect) -> ModelChoice {
         const bool rebuilt = BuildDoor(scene);
         // 81 and 97 take top tile 81 with a quarter-tile side strip, while 82 and 98 take 82 with
         // an eighth-tile strip; the lower box shows the tile 16 further on, so n = 98 gives 82
         // over 98.
         const bool wooden = n == 81 || n == 97;
         const int top = wooden ? 81 : 82;
         const float sideStrip = wooden ? QuarterTile : EighthTile;
         DoorBox(SelectBox(scene, 0), rect, top, sideStrip, true);
         DoorBox(SelectBox(scene, 1), rect, top + 16, sideStrip, false);
         return {ModelKind::Door, rebuilt};
     }},
    {{{134, 135}, {149, 152}},
     [](PreviewScene& scene, int, const TileRectFn& rect) -> ModelChoice {
         const bool rebuilt = BuildBed(scene);
         TBox& head = SelectBox(scene, 0);
         SetRect(head, {SideTop}, rect(134));
         // The head's left face and the foot's right face are not set; they keep their previous
         // rectangles.
         SetRect(head, {SideRight}, LowerHalf(rect(149)));
         SetRect(head, {SideBack}, LowerHalf(rect(150)));
         SetRect(head, {SideFront}, Mirrored(LowerHalf(rect(150))));
         SetRect(head, {SideBottom}, rect(159));
         SetColor(head, AllSides, White);
         TBox& foot = SelectBox(scene, 1);
         SetRect(foot, {SideTop}, Mirrored(rect(135)));
         SetRect(foot, {SideLeft}, LowerHalf(rect(152)));
         SetRect(foot, {SideBack}, LowerHalf(rect(151)));
         SetRect(foot, {SideFront}, Mirrored(LowerHalf(rect(151))));
         SetRect(foot, {SideBottom}, rect(159));
         SetColor(foot, AllSides, White);
         SelectBox(scene, 0);
         return {ModelKind::Bed, rebuilt};
     }},
};

// The cubes whose faces come from other tiles than their own.
using CubeFaces = void (*)(TBox& box, int n, const TileRectFn& rect);
struct CubeEntry
{
    TileRanges tiles;
    CubeFaces faces;
};

// Cube tiles whose faces come from other tiles; for 20, 21, 116 and 117 the sides show the picked
// tile except 21, which shows 20, so 116 gives top 21 and sides 116.
const CubeEntry Cubes[] = {
    {{{8, 10}}, [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(9), rect(8)); }},
    {{{20, 21}, {116, 117}},
     [](TBox& box, int n, const TileRectFn& rect) { TopAndSides(box, rect(21), rect(n == 21 ? 20 : n)); }},
    {{{25, 27}},
     [](TBox& box, int, const TileRectFn& rect) { TopSidesLeft(box, rect(25), rect(26), rect(27)); }},
    {{{35, 35}}, [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(4), rect(35)); }},
    {{{43, 43}, {59, 60}},
     [](TBox& box, int, const TileRectFn& rect) {
         SetRect(box, {SideLeft}, rect(59));
         SetRect(box, {SideFront, SideRight, SideBack}, rect(60));
         SetRect(box, {SideTop}, rect(43));
         SetColor(box, AllSides, White);
     }},
    {{{44, 45}, {61, 62}},
     [](TBox& box, int n, const TileRectFn& rect) {
         // Only 61 shows itself on the left; 44, 45 and 62 show 44 there.
         TopSidesLeft(box, rect(62), rect(45), rect(n == 61 ? 61 : 44));
     }},
    {{{46, 46}},
     [](TBox& box, int, const TileRectFn& rect) { TopSidesLeft(box, rect(62), rect(45), rect(46)); }},
    {{{66, 66}, {68, 68}},
     [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(66), rect(68), TopAndSidesOnly); }},
    {{{69, 70}},
     [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(69), rect(70), TopAndSidesOnly); }},
    {{{71, 71}},
     [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(71), rect(70), TopAndSidesOnly); }},
    {{{74, 75}},
     [](TBox& box, int, const TileRectFn& rect) { TopAndSides(box, rect(75), rect(74), TopAndSidesOnly); }},
    {{{88, 95}},
     [](TBox& box, int n, const TileRectFn& rect) {
         // No colours are set, so the box keeps the colours it already had; the top is a single
         // texel of the picked tile.
         SetRect(box, Sides, rect(n));
         SetRect(box, {SideTop}, CornerTexel(rect(n)));
     }},
    {{{102, 102}, {118, 120}},
     [](TBox& box, int n, const TileRectFn& rect) {
         // 120 shows itself on the left; 102, 118 and 119 show 119 there.
         TopSidesLeft(box, rect(102), rect(118), rect(n == 120 ? 120 : 119));
     }},
};

} // namespace

ModelChoice BuildTileModel(PreviewScene& scene, int n, const TileRectFn& rect)
{
    // When the scene has no model yet, one is created before any builder reads scene.Model.
    if (!scene.Model)
        scene.CreateStartModel();
    for (const ModelEntry& entry : Models) {
        if (InRanges(n, entry.tiles))
            return entry.build(scene, n, rect);
    }
    // Every other tile is a cube; some take their top and sides from other tiles.
    const bool rebuilt = BuildSingleBox(scene);
    TBox& box = scene.Model->CurrentBox();
    for (const CubeEntry& entry : Cubes) {
        if (InRanges(n, entry.tiles)) {
            entry.faces(box, n, rect);
            return {ModelKind::SingleBox, rebuilt};
        }
    }
    // A plain cube shows the picked tile on all six faces, in white.
    SetRect(box, AllSides, rect(n));
    SetColor(box, AllSides, White);
    return {ModelKind::SingleBox, rebuilt};
}

} // namespace tgx
