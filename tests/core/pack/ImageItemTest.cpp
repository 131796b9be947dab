/*
 * Checks how TImageItem turns grid units into pixel rectangles and texture coordinates, how
 * HitTile picks a tile under a point, and that bad indexes throw Error. Groups are parsed from
 * data lines with ParseGroups and loaded with LoadGroups, and TGroup keeps its tile numbers as
 * text.
 */
#include "pack/ImageItem.h"

#include "app/DataLines.h"
#include "pack/GroupsFile.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

struct RectCase
{
    int columns, rows, width, height; // image
    int gw, gh, gx, gy;               // tile in grid units
    int x, y, w, h;                   // expected pixels
};

TEST(ImageItem, TileRectanglesFollowTheFileSize)
{
    // Pixels are grid units times file size over grid count, truncated. For example, 3 * 100 / 16
    // = 18.75 gives x 18, and 1 * 100 / 16 = 6.25 gives width 6.
    const RectCase cases[] = {
        {16, 16, 256, 256, 1, 1, 2, 0, 32, 0, 16, 16}, // 16-pixel tiles
        {16, 16, 512, 512, 1, 1, 2, 0, 64, 0, 32, 32}, // 32-pixel tiles
        {16, 16, 512, 512, 2, 1, 15, 15, 480, 480, 64, 32},
        {4, 2, 64, 32, 2, 1, 1, 1, 16, 16, 32, 16},       // a grid of unequal sides
        {16, 16, 100, 100, 1, 1, 3, 3, 18, 18, 6, 6},     // cut toward zero, never rounded
        {3, 3, 300, 300, 1, 1, 1, 2, 100, 200, 100, 100}, // thirds come out whole
        {16, 16, 0, 0, 1, 1, 5, 5, 0, 0, 0, 0},           // missing file
        {0, 0, 256, 256, 1, 1, 1, 1, 0, 0, 0, 0},         // no grid: harmless
    };
    for (const RectCase& c : cases) {
        TImageItem image;
        image.AddTile(c.gw, c.gh, c.gx, c.gy, QStringLiteral("t"), c.columns, c.rows, c.width, c.height);
        const TTile& tile = image.GetTile(0);
        EXPECT_EQ(tile.Rect(), QRect(c.x, c.y, c.w, c.h))
            << c.columns << "x" << c.rows << " over " << c.width;
        EXPECT_EQ(tile.GridX, float(c.gx));
        EXPECT_EQ(tile.GridW, float(c.gw));
    }
}

// A 256-pixel terrain image with a row of 16-pixel tiles at x = 0, 16, 32.
TImageItem TerrainRow()
{
    TImageItem image;
    image.Columns = image.Rows = 16;
    for (int i = 0; i < 3; ++i)
        image.AddTile(1, 1, i, 0, QStringLiteral("t%1").arg(i), 16, 16, 256, 256);
    return image;
}

// Right and bottom edges count as inside. The point (16,0) lies on both tile 0 and tile 1, and
// tile 0, found first, wins.
TEST(ImageItem, HitTileTakesTheFirstTileOnASharedEdge)
{
    struct
    {
        int x, y;
        bool hit;
        int tile;
    } cases[] = {{0, 0, true, 0},   {15, 15, true, 0}, {16, 0, true, 0}, {16, 16, true, 0},
                 {17, 3, true, 1},  {32, 8, true, 1},  {33, 8, true, 2}, {48, 16, true, 2},
                 {49, 0, false, 2}, {5, 17, false, 2}};
    TImageItem image = TerrainRow();
    for (const auto& c : cases) {
        // CurrentTile is reset to 2 for each case, so a miss at (49,0) or (5,17) shows it left
        // unchanged.
        image.CurrentTile = 2;
        EXPECT_EQ(image.HitTile(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(image.CurrentTile, c.tile) << c.x << "," << c.y;
    }
}

TEST(ImageItem, TileTexCoordsRunUpwards)
{
    TImageItem image;
    image.Columns = image.Rows = 16;
    image.AddTile(1, 1, 2, 0, QStringLiteral("a"), 16, 16, 256, 256);
    image.AddTile(2, 1, 14, 15, QStringLiteral("b"), 16, 16, 256, 256);
    // Tile a spans u from 2/16 to 3/16; row 0 is the top, so v runs from 1 down to 1 - 1/16.
    const TexCoords a = image.TileTexCoords(0);
    EXPECT_FLOAT_EQ(a.uLeft, 0.125f);
    EXPECT_FLOAT_EQ(a.vTop, 1.0f);
    EXPECT_FLOAT_EQ(a.uRight, 0.1875f);
    EXPECT_FLOAT_EQ(a.vBottom, 0.9375f);
    // Tile b, two columns wide at column 14 on the last row, ends at u 1 and v 0.
    const TexCoords b = image.TileTexCoords(1);
    EXPECT_FLOAT_EQ(b.uLeft, 0.875f);
    EXPECT_FLOAT_EQ(b.uRight, 1.0f);
    EXPECT_FLOAT_EQ(b.vTop, 0.0625f);
    EXPECT_FLOAT_EQ(b.vBottom, 0.0f);
    EXPECT_THROW(image.TileTexCoords(2), Error);
}

TEST(ImageItem, IndexesOutOfRangeAreErrors)
{
    TImageItem image = TerrainRow();
    EXPECT_THROW(image.GetTile(-1), Error);
    EXPECT_THROW(image.GetTile(3), Error);
    // Setting an out-of-range current tile does not throw; only the rectangle lookup does.
    image.SetCurrentTile(7);
    EXPECT_THROW(image.CurrentTileRect(), Error);
    // No groups are loaded yet, so even group 0 is out of range.
    EXPECT_THROW(image.GetGroup(0), Error);
}

TEST(ImageItem, GroupsOfTheImage)
{
    TImageItem image = TerrainRow();
    image.RelPath = QStringLiteral("gui/items.png");
    // Three groups are loaded: a holds 1 and 2, b holds 0, and c holds x and 1.
    image.LoadGroups(ParseGroups(SplitDataLines("img,gui\\items.png\na,1|2\nb,0\nc,x|1\nimgstop\n")));
    ASSERT_EQ(image.GroupCount(), 3);
    EXPECT_TRUE(image.IsValidGroup(0));
    EXPECT_TRUE(image.IsValidGroup(2));
    EXPECT_FALSE(image.IsValidGroup(3));
    EXPECT_FALSE(image.IsValidGroup(-1));
    EXPECT_EQ(image.GetGroup(0).TileIndex(1), 2);

    image.CurrentTile = 2;
    EXPECT_EQ(image.GroupOfCurrentTile(), 0);
    image.CurrentTile = 0;
    EXPECT_EQ(image.GroupOfCurrentTile(), 1);
    // A tile in no group: the search reaches the group with a non-number and reports it.
    image.CurrentTile = 5;
    EXPECT_THROW(image.GroupOfCurrentTile(), Error);
    // Group c's first entry x is not a number, and group a has only two entries.
    EXPECT_THROW(image.GetGroup(2).TileIndex(0), Error);
    EXPECT_THROW(image.GetGroup(0).TileIndex(2), Error);
}

TEST(Group, InitSplitsAndTrims)
{
    TGroup group;
    group.Init(QStringLiteral("door"), QStringLiteral(" 97 | 113|"));
    EXPECT_EQ(group.Name, QStringLiteral("door"));
    // Splitting on | keeps the empty text after the last bar, and each part is trimmed.
    EXPECT_EQ(group.Tiles, (QStringList{"97", "113", ""}));
    EXPECT_EQ(group.TileIndex(1), 113);
    EXPECT_THROW(group.TileIndex(2), Error);
}

} // namespace
} // namespace tgx
