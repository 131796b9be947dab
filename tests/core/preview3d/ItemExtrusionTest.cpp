// A sprite extruded as the game draws a held item: which faces, in which colour, where.
#include "preview3d/ItemExtrusion.h"

#include <gtest/gtest.h>
#include <map>

namespace tgx {
namespace {

// Counts the quads on each side, to compare against the faces a sprite should have.
std::map<FaceSide, int> CountBySide(const ExtrudedItem& item)
{
    std::map<FaceSide, int> count;
    for (const ItemQuad& q : item.Quads)
        ++count[q.Side];
    return count;
}

TEST(ItemExtrusionTest, ASpriteWithAHoleGetsEdgesAroundItsOutlineAndTheHole)
{
    // A 3 x 3 ring: eight opaque pixels around a transparent centre.
    Bitmap ring(3, 3);
    ring.fill(Rgba(200, 10, 10, 255));
    // The centre is made fully transparent, leaving a ring of eight opaque pixels.
    ring.setPixel(1, 1, Rgba(255, 255, 255, 0));
    const std::map<FaceSide, int> count = CountBySide(ExtrudeSprite(ring));
    // Front and back get one quad per opaque pixel.
    EXPECT_EQ(count.at(SideFront), 8);
    EXPECT_EQ(count.at(SideBack), 8);
    // Each side: three outer edges and one facing the hole.
    for (const FaceSide side : {SideLeft, SideRight, SideTop, SideBottom})
        EXPECT_EQ(count.at(side), 4) << int(side);

    Bitmap faint(1, 1);
    // An alpha exactly at ItemAlphaLimit counts as transparent, so only higher values make faces.
    faint.fill(Rgba(1, 2, 3, ItemAlphaLimit));
    EXPECT_TRUE(ExtrudeSprite(faint).Quads.empty()) << "a pixel at the alpha limit is a hole";
    // A new bitmap has no opaque pixel, and a bitmap with no size has no pixel at all.
    EXPECT_TRUE(ExtrudeSprite(Bitmap(16, 16)).Quads.empty()) << "an empty sprite";
    EXPECT_TRUE(ExtrudeSprite(Bitmap()).Quads.empty());
}

TEST(ItemExtrusionTest, EdgeFacesTakeTheColourOfTheirPixelTintedWhenAsked)
{
    Bitmap pair(2, 1);
    pair.setPixel(0, 0, Rgba(255, 0, 0, 255));
    pair.setPixel(1, 0, Rgba(0, 0, 255, 255));
    const ExtrudedItem item = ExtrudeSprite(pair);
    // Each of the two pixels gets a front, a back and three outer edges. The edge they share gets
    // nothing.
    ASSERT_EQ(item.Quads.size(), 2u * 5u);
    for (const ItemQuad& q : item.Quads) {
        // The sprite is centred on x = 0, so the corners of the left pixel add up to a negative x.
        const bool leftPixel = q.Corners[0].x + q.Corners[1].x + q.Corners[2].x + q.Corners[3].x < 0;
        EXPECT_EQ(q.Colour, leftPixel ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 255})) << int(q.Side);
        EXPECT_NE(q.Side, leftPixel ? SideRight : SideLeft) << "no face between two opaque pixels";
    }
    const ExtrudedItem tinted = ExtrudeSprite(pair, Rgb{128, 255, 255});
    // The tint multiplies the pixel's colour: 255 * 128 / 255 = 128 for red, and the zero channels
    // stay zero.
    EXPECT_EQ(tinted.Quads.front().Colour, (Rgb{128, 0, 0}));
}

TEST(ItemExtrusionTest, TheSpriteStandsOnTheFloorOneBlockWideAndOnePixelDeep)
{
    Bitmap full(4, 4);
    full.fill(Rgba(9, 9, 9, 255));
    // The starting bounds lie outside every corner, so the first corner replaces them.
    float minX = 9, maxX = -9, minY = 9, maxY = -9, minZ = 9, maxZ = -9;
    for (const ItemQuad& q : ExtrudeSprite(full).Quads)
        for (const Vec3& p : q.Corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    EXPECT_FLOAT_EQ(minX, -0.5f);
    EXPECT_FLOAT_EQ(maxX, 0.5f);
    EXPECT_FLOAT_EQ(minY, -0.5f);
    EXPECT_FLOAT_EQ(maxY, 0.5f);
    // Four pixels span one block, so one pixel is 0.25 deep, and the depth is centred on z = 0.
    EXPECT_FLOAT_EQ(maxZ - minZ, 0.25f);
    EXPECT_FLOAT_EQ(maxZ, -minZ);
}

} // namespace
} // namespace tgx
