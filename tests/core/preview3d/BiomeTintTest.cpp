// The tint table: which tiles the game colours, with which colour, multiplied per channel, and the
// faces of a block that take it.
#include "preview3d/BiomeTint.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// Tile n of the 16-column grid, with v growing upwards so row 0 ends at the top, v = 1. For
// example, n = 17 gives left 0.0625, bottom 0.875, right 0.125, top 0.9375.
TexRect Grid(int n)
{
    const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
    return {left, top - 0.0625f, left + 0.0625f, top};
}

TEST(BiomeTintTest, TheShippedTableTintsTheGreyTilesWithTheDefaultColours)
{
    // The table file comes from the test data folder, so this checks the shipped table itself.
    const BiomeTintTable table = ReadBiomeTints(QStringLiteral(TGX_TEST_DATA_DIR "biometint.dat"));
    const Rgb grass{0x91, 0xBD, 0x59}, foliage{0x77, 0xAB, 0x2F}, spruce{0x61, 0x99, 0x61},
        lily{0x20, 0x80, 0x30};
    const struct
    {
        int tile;
        Rgb colour;
    } tinted[] = {{0, grass},    {38, grass},    {39, grass},   {56, grass},
                  {52, foliage}, {143, foliage}, {132, spruce}, {76, lily}};
    for (const auto& c : tinted)
        EXPECT_EQ(table.TintOf(QStringLiteral("terrain.png"), c.tile), c.colour) << c.tile;
    // A tile with no entry gives an empty tint, which tests false.
    for (const int plain : {1, 3, 4, 55, 205})
        EXPECT_FALSE(table.TintOf(QStringLiteral("terrain.png"), plain)) << plain;
    EXPECT_FALSE(table.TintOf(QStringLiteral("gui/items.png"), 0)) << "the image counts, not only the tile";
}

TEST(BiomeTintTest, BadLinesAreRefusedWithFileAndLine)
{
    // Comment lines start with ';' and blank lines are skipped. Only the first three commas split
    // fields, so the description keeps its own comma.
    const QStringList good = {QStringLiteral("; a comment"), QString(),
                              QStringLiteral("terrain.png,7,FF8000,stone, mossy")};
    const BiomeTintTable table = ParseBiomeTints(good, QStringLiteral("biometint.dat"));
    ASSERT_EQ(table.Tints.size(), 1u);
    EXPECT_EQ(table.Tints[0].Colour, (Rgb{255, 128, 0}));
    EXPECT_EQ(table.Tints[0].What, QStringLiteral("stone, mossy"));

    // In order: too few fields, a tile that is not a number, a colour with too few hex digits, and
    // a negative tile.
    for (const char* bad :
         {"terrain.png,7", "terrain.png,x,FF8000", "terrain.png,7,FF80", "terrain.png,-1,FF8000"}) {
        try {
            ParseBiomeTints({QStringLiteral("; c"), QString::fromLatin1(bad)},
                            QStringLiteral("biometint.dat"));
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("biometint.dat, line 2: "))) << e.what();
        }
    }
}

TEST(BiomeTintTest, ColoursMultiplyChannelByChannelAndKeepAlpha)
{
    const Rgb tint{0x91, 0xBD, 0x59};
    EXPECT_EQ(TintedPixel(Rgba(255, 255, 255, 200), tint), Rgba(0x91, 0xBD, 0x59, 200));
    // Each channel is multiplied by tint / 255 and rounded: 128 * 145 / 255 = 72.8 gives 73, and
    // 64 * 89 / 255 = 22.3 gives 22.
    EXPECT_EQ(TintedPixel(Rgba(128, 0, 64, 255), tint), Rgba(73, 0, 22, 255));
    Bitmap grey(2, 1);
    grey.setPixel(0, 0, Rgba(100, 100, 100, 255));
    const Bitmap tinted = TintedPicture(grey, {255, 0, 128});
    // 100 * 128 / 255 = 50.2 gives 50, and 0 in the tint clears green.
    EXPECT_EQ(tinted.pixel(0, 0), Rgba(100, 0, 50, 255));
    EXPECT_EQ(tinted.pixel(1, 0), grey.pixel(1, 0)) << "transparent stays transparent";
}

TEST(BiomeTintTest, OnlyTheFacesShowingATintedTileTakeItsColour)
{
    BiomeTintTable table;
    table.Tints.push_back({QStringLiteral("terrain.png"), 0, {10, 20, 30}, QString()});
    PreviewScene scene;
    scene.InitPreviewScene();
    BuildTileModel(scene, 3, Grid); // grass block: top tile 0, sides tile 3
    // Faces are matched by their texture rectangle: the top shows tile 0 and takes the colour, the
    // sides show tile 3 and stay white.
    TintModelFaces(*scene.Model, table, QStringLiteral("terrain.png"), Grid);
    const TBox& box = *scene.Model->Boxes[0];
    EXPECT_EQ(box.face(SideTop).Color, (Rgb{10, 20, 30}));
    EXPECT_EQ(box.face(SideFront).Color, (Rgb{255, 255, 255}));

    BuildTileModel(scene, 0, Grid);
    // The table's only entry is for terrain.png, so tile 0 under another image name is left white.
    TintModelFaces(*scene.Model, table, QStringLiteral("gui/items.png"), Grid);
    EXPECT_EQ(scene.Model->Boxes[0]->face(SideFront).Color, (Rgb{255, 255, 255})) << "another image";
}

} // namespace
} // namespace tgx
