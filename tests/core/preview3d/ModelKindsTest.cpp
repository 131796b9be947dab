// From a terrain.png tile to its block: which model kind is built, reused or kept, and which tile
// and colour every face shows.
#include "preview3d/ModelKinds.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// Tile n of a 16 x 16 grid, as the catalogue gives it for terrain.png.
TexRect Grid(int n)
{
    // For example, n = 88 is column 8, row 5: left 0.5, top 1 - 5 / 16 = 0.6875, bottom 0.625.
    const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
    return {left, top - 0.0625f, left + 0.0625f, top};
}

TexRect RectOf(const TFace& face)
{
    // Corners 0 and 2 are opposite, so their coordinates give the left, bottom, right and top that
    // Grid returns.
    return {face.TexCoords[0].u, face.TexCoords[0].v, face.TexCoords[2].u, face.TexCoords[2].v};
}

const Rgb White{255, 255, 255};

// Each test gets a fresh scene. The accessors use at(), so a wrong box or flat index throws
// instead of reading past the end.
struct Preview : ::testing::Test
{
    PreviewScene scene;
    Preview() { scene.InitPreviewScene(); }

    // Models are built with the full 16 x 16 catalogue.
    ModelChoice pick(int tile) { return BuildTileModel(scene, tile, Grid); }
    const TBox& box(int i) const { return *scene.Model->Boxes.at(size_t(i)); }
    const TFace& face(int boxIndex, int side) const { return box(boxIndex).face(side); }
    const TFace& flat(int i) const { return *scene.Model->Flats.at(size_t(i))->Face; }
};

TEST_F(Preview, FirstTileRebuildsTheStartModelAndTheNextCubeReusesIt)
{
    // The first pick always rebuilds: it names the box, sets the turn to 90 and culls every face.
    auto choice = pick(0);
    EXPECT_EQ(choice.kind, ModelKind::SingleBox);
    EXPECT_TRUE(choice.rebuilt);
    EXPECT_EQ(box(0).Name, QStringLiteral("SingleBox"));
    EXPECT_EQ(scene.CamRotY, 90);
    for (int side = 0; side < 6; ++side) {
        EXPECT_EQ(RectOf(face(0, side)), Grid(0));
        EXPECT_TRUE(face(0, side).CullBackFace);
    }

    // Reusing the model must keep the camera turn it has reached.
    scene.CamRotY = 33; // turned by the timer meanwhile
    choice = pick(1);
    EXPECT_FALSE(choice.rebuilt);
    EXPECT_EQ(scene.CamRotY, 33);
    for (int side = 0; side < 6; ++side)
        EXPECT_EQ(RectOf(face(0, side)), Grid(1));
}

TEST_F(Preview, CubesTakeTopAndSidesFromTheirTiles)
{
    struct Case
    {
        int tile;
        int top;
        int front; // the sides but the left
        int left;
    };
    // Columns: tile picked, top tile, tile on the front, right and back, and tile on the left. A
    // row such as 26 shows a left side that differs from the other sides.
    const Case cases[] = {
        {3, 0, 3, 3},         {8, 9, 8, 8},         {21, 21, 20, 20},     {116, 21, 116, 116},
        {26, 25, 26, 27},     {35, 4, 35, 35},      {43, 43, 60, 59},     {61, 62, 45, 61},
        {44, 62, 45, 44},     {46, 62, 45, 46},     {68, 66, 68, 68},     {70, 69, 70, 70},
        {71, 71, 70, 70},     {74, 75, 74, 74},     {120, 102, 118, 120}, {119, 102, 118, 119},
        {196, 196, 196, 196}, {255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(pick(c.tile).kind, ModelKind::SingleBox);
        EXPECT_EQ(RectOf(face(0, SideTop)), Grid(c.top));
        EXPECT_EQ(RectOf(face(0, SideFront)), Grid(c.front));
        EXPECT_EQ(RectOf(face(0, SideRight)), Grid(c.front));
        EXPECT_EQ(RectOf(face(0, SideBack)), Grid(c.front));
        EXPECT_EQ(RectOf(face(0, SideLeft)), Grid(c.left));
    }
}

TEST_F(Preview, GrassTopIsTintedAndTheTintStaysForTheCornerTexelTiles)
{
    pick(3);
    // Only the grass top takes the tint; the grass sides stay white.
    EXPECT_EQ(face(0, SideTop).Color, (Rgb{60, 73, 52}));
    EXPECT_EQ(face(0, SideFront).Color, White);

    pick(88);
    EXPECT_EQ(face(0, SideTop).Color, (Rgb{60, 73, 52}));
    // For tile 88 the top shows a sliver 0.0001 wide at the tile's lower-left corner, and it keeps
    // the grass tint.
    const TexRect top = RectOf(face(0, SideTop));
    EXPECT_EQ(top.Left, Grid(88).Left);
    EXPECT_EQ(top.Bottom, Grid(88).Bottom);
    EXPECT_NEAR(top.Right - top.Left, 0.0001f, 1e-6);
    EXPECT_EQ(RectOf(face(0, SideLeft)), Grid(88));

    // Tile 5 is not a cube, so the cube that follows is rebuilt, and its top is white again.
    pick(5); // the next cube rebuilds after another kind: white again
    pick(7);
    EXPECT_EQ(face(0, SideTop).Color, White);
}

TEST_F(Preview, SlabShowsTheLowerHalfOfItsSide)
{
    const auto choice = pick(6);
    EXPECT_EQ(choice.kind, ModelKind::Slab);
    EXPECT_EQ(box(0).Name, QStringLiteral("Slab"));
    // The slab is half a block high, so its sides show only the lower half of the side tile.
    EXPECT_EQ(box(0).Height, 0.5f);
    EXPECT_EQ(RectOf(face(0, SideTop)), Grid(6));
    EXPECT_EQ(RectOf(face(0, SideFront)), LowerHalf(Grid(5)));
    // Another slab reuses the model.
    EXPECT_FALSE(pick(5).rebuilt);
}

TEST_F(Preview, DoubleChestHasTwoBoxesWithTheirOwnFronts)
{
    const auto choice = pick(41);
    EXPECT_EQ(choice.kind, ModelKind::DoubleBox);
    // The double chest faces the camera square on, with turn 0, and each of its two boxes carries
    // its own front and back tile.
    EXPECT_EQ(scene.CamRotY, 0);
    ASSERT_EQ(scene.Model->BoxCount(), 2);
    EXPECT_EQ(box(0).Name, QStringLiteral("Box1"));
    EXPECT_EQ(RectOf(face(0, SideFront)), Grid(42));
    EXPECT_EQ(RectOf(face(1, SideFront)), Grid(41));
    EXPECT_EQ(RectOf(face(0, SideBack)), Grid(57));
    EXPECT_EQ(RectOf(face(1, SideBack)), Grid(58));
    EXPECT_EQ(RectOf(face(1, SideTop)), Grid(25));
    EXPECT_EQ(RectOf(face(1, SideRight)), Grid(26));
    EXPECT_FALSE(pick(58).rebuilt);
}

TEST_F(Preview, DoorsAndBedsBuiltAfterFlatsCullEveryFace)
{
    // A cross is made of flats only, so the door picked next must be rebuilt from nothing.
    EXPECT_EQ(pick(12).kind, ModelKind::Cross);
    EXPECT_EQ(scene.Model->BoxCount(), 0);

    auto choice = pick(97);
    EXPECT_EQ(choice.kind, ModelKind::Door);
    EXPECT_TRUE(choice.rebuilt);
    // The door is raised by half a block to show both of its boxes.
    EXPECT_EQ(scene.CamY, -0.5f);
    ASSERT_EQ(scene.Model->BoxCount(), 2);
    EXPECT_EQ(box(0).Name, QStringLiteral("DoorTop"));
    EXPECT_EQ(box(1).Depth, 0.125f);
    // Faces made after flats must cull again, because flats are drawn without back-face culling.
    for (int b = 0; b < 2; ++b) {
        for (int side = 0; side < 6; ++side)
            EXPECT_TRUE(face(b, side).CullBackFace);
    }
    EXPECT_EQ(RectOf(face(0, SideFront)), Grid(81));
    EXPECT_EQ(RectOf(face(0, SideBack)), Mirrored(Grid(81)));
    // The door's edges show a strip 1/64 wide of the tile. The iron door below uses 1/128 on its
    // sides.
    EXPECT_EQ(RectOf(face(0, SideLeft)), Strip(Grid(81), 0.015625f));
    EXPECT_EQ(RectOf(face(0, SideTop)), Strip(Grid(81), 0.015625f));
    EXPECT_EQ(RectOf(face(1, SideFront)), Grid(97));
    // The iron door: narrower sides, same top strip; the wooden door's model is reused.
    EXPECT_FALSE(pick(82).rebuilt);
    EXPECT_EQ(RectOf(face(0, SideRight)), Strip(Grid(82), 0.0078125f));
    EXPECT_EQ(RectOf(face(0, SideTop)), Strip(Grid(82), 0.015625f));
    EXPECT_EQ(RectOf(face(1, SideLeft)), Strip(Grid(98), 0.0078125f));

    // Rails are flats again, so the bed must rebuild and restore culling.
    pick(112);
    choice = pick(150);
    EXPECT_EQ(choice.kind, ModelKind::Bed);
    EXPECT_TRUE(choice.rebuilt);
    EXPECT_EQ(scene.CamRotY, 90);
    EXPECT_EQ(box(0).Height, 0.5f);
    EXPECT_TRUE(face(1, SideBottom).CullBackFace);
    // Every face the bed shows, the head's (box 0) and the foot's (box 1).
    struct Face
    {
        int box;
        int side;
        TexRect rect;
    };
    // The foot's top is mirrored, the fronts are mirrored lower halves, and both bottoms show tile
    // 159.
    const Face faces[] = {
        {0, SideTop, Grid(134)},
        {0, SideRight, LowerHalf(Grid(149))},
        {0, SideBack, LowerHalf(Grid(150))},
        {0, SideFront, Mirrored(LowerHalf(Grid(150)))},
        {0, SideBottom, Grid(159)},
        {1, SideTop, Mirrored(Grid(135))},
        {1, SideLeft, LowerHalf(Grid(152))},
        {1, SideBack, LowerHalf(Grid(151))},
        {1, SideFront, Mirrored(LowerHalf(Grid(151)))},
        {1, SideBottom, Grid(159)},
    };
    for (const Face& f : faces) {
        EXPECT_EQ(RectOf(face(f.box, f.side)), f.rect) << "box " << f.box << " side " << f.side;
        EXPECT_EQ(face(f.box, f.side).Color, White) << "box " << f.box << " side " << f.side;
    }
}

TEST_F(Preview, FlatKindsRebuildEveryTime)
{
    struct Case
    {
        int tile;
        ModelKind kind;
        std::vector<int> rects;
        Rgb colour;
    };
    const Case cases[] = {
        {12, ModelKind::Cross, {12, 12}, White},
        {126, ModelKind::Cross, {126, 126}, White},
        {96, ModelKind::Corner, {96, 96}, White},
        {112, ModelKind::Rails, {112, 128, 128}, White},
        {179, ModelKind::Rails, {112, 128, 179}, White},
        {165, ModelKind::RedLine, {164, 165, 165}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        // The turn is set by hand before each pick, so the check below shows that building flats
        // does not change it.
        scene.CamRotY = 7;
        const auto choice = pick(c.tile);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_TRUE(choice.rebuilt);
        EXPECT_EQ(scene.CamRotY, 7); // flats leave the turn alone
        EXPECT_EQ(scene.Model->BoxCount(), 0);
        ASSERT_EQ(scene.Model->Flats.size(), c.rects.size());
        for (size_t k = 0; k < c.rects.size(); ++k) {
            EXPECT_EQ(RectOf(flat(int(k))), Grid(c.rects[k]));
            EXPECT_EQ(flat(int(k)).Color, c.colour);
        }
        // The last flat made is left as the current one.
        EXPECT_EQ(scene.Model->CurrentFlatIndex, int(c.rects.size()) - 1); // the last one set
    }
}

TEST_F(Preview, RailsLieFlatOnTheFloorAndTheThirdTurns)
{
    pick(112);
    const TFlat& rail3 = *scene.Model->Flats[2];
    EXPECT_EQ(rail3.RotY, 90);
    // Faces at y -0.49 + 1 around the flat's position, drawn after translating by it once more and by
    // the model: the rails lie just above the floor at -0.5.
    const float y = rail3.Face->Vertices[0].y + rail3.Position.y + scene.Model->Position.y;
    // The tolerance absorbs float rounding in the three added terms.
    EXPECT_NEAR(y, -0.48f, 1e-6);
}

TEST(ModelKindRects, TileMissingFromTheCatalogueGivesAnEmptyRectangle)
{
    PreviewScene scene;
    scene.InitPreviewScene();
    // A catalogue of terrain.png with fewer tiles than the table reads.
    const TileRectFn few = [](int n) { return n < 4 ? Grid(n) : TexRect{}; };
    // Building must not fail; faces whose tile is missing just get the empty rectangle.
    EXPECT_NO_THROW(BuildTileModel(scene, 150, few));
    EXPECT_EQ(RectOf(scene.Model->Boxes[0]->face(SideTop)), TexRect{});
}

} // namespace
} // namespace tgx
