/*
 * Checks the pixel operations behind selections: clearing alpha inside a mask or a rectangle,
 * copying a selection out, pasting into a selection stretched or at natural size, and
 * nearest-pixel resampling. Numbered gives each pixel its own colour from its coordinates, so a
 * test can tell exactly which source pixel landed where. Selections are built from several
 * rectangles with selectRect and addRect, so the mask can differ from its bounding rectangle.
 */
#include "image/ImageOps.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// Every pixel a different opaque colour, so a misplaced pixel shows.
Bitmap Numbered(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x + y), 255));
    return b;
}

TEST(ImageOps, ClearAlphaKeepsColoursAndTouchesOnlyTheArea)
{
    Bitmap b = Numbered(8, 8);
    Selection s(b.size());
    // Two 2 x 2 squares at opposite corners: the bounding rectangle runs from (0, 0) to (6, 6), so
    // (3, 3) is inside it but outside the mask.
    s.selectRect(QRect(0, 0, 2, 2));
    s.addRect(QRect(5, 5, 2, 2));

    Bitmap masked = b;
    ClearAlphaInMask(masked, s);
    // Colour (1, 1, 2) is kept, and only the alpha becomes zero.
    EXPECT_EQ(masked.pixel(1, 1), Rgba(1, 1, 2, 0));
    EXPECT_EQ(masked.pixel(6, 6), Rgba(6, 6, 12, 0));
    EXPECT_EQ(masked.pixel(3, 3), b.pixel(3, 3)) << "inside the bounding rectangle, outside the mask";

    Bitmap boxed = b;
    ClearAlphaInRect(boxed, s.boundingRect());
    EXPECT_EQ(AlphaOf(boxed.pixel(3, 3)), 0);
    EXPECT_EQ(boxed.pixel(7, 7), b.pixel(7, 7));
    // A rectangle far larger than the picture is clipped to it, so (7, 7) loses its alpha as well.
    ClearAlphaInRect(boxed, QRect(-10, -10, 100, 100));
    EXPECT_EQ(boxed.pixel(7, 7), Rgba(7, 7, 14, 0));
}

TEST(ImageOps, CopySelectionIsTheBoundingRectangleWithTransparencyOutsideTheMask)
{
    const Bitmap b = Numbered(8, 8);
    Selection s(b.size());
    // An empty selection gives a null bitmap.
    EXPECT_TRUE(CopySelection(b, s).isNull());
    s.selectRect(QRect(1, 1, 2, 1));
    s.addRect(QRect(4, 2, 1, 2));
    const Bitmap copy = CopySelection(b, s);
    // The rectangles span x 1 to 4 and y 1 to 3, which gives a 4 x 3 copy.
    ASSERT_EQ(copy.size(), QSize(4, 3));
    // Copy coordinates are offset by the bounding corner (1, 1).
    EXPECT_EQ(copy.pixel(0, 0), b.pixel(1, 1));
    EXPECT_EQ(copy.pixel(3, 2), b.pixel(4, 3));
    // Copy (0, 2) is picture (1, 3), which is outside both rectangles, so it comes out as 0,
    // transparent black.
    EXPECT_EQ(copy.pixel(0, 2), 0u);
}

struct StretchCase
{
    QSize source;
    QRect target;
};

class PasteStretched : public ::testing::TestWithParam<StretchCase>
{
};

// The source fills the target rectangle; each target pixel takes its nearest source pixel.
TEST_P(PasteStretched, FillsTheBoundingRectangle)
{
    const StretchCase c = GetParam();
    const Bitmap source = Numbered(c.source.width(), c.source.height());
    Bitmap picture(128, 128);
    picture.fill(Rgba(9, 9, 9, 9));
    Selection s(picture.size());
    s.selectRect(c.target);
    PasteIntoSelection(picture, s, source, true);

    // Each target pixel centre is scaled and truncated: for 3 to 7 wide, fx = 3/7, and target x 3
    // reads int(3.5 * 3/7) = int(1.5) = 1.
    const double fx = double(c.source.width()) / c.target.width();
    const double fy = double(c.source.height()) / c.target.height();
    for (int y = 0; y < c.target.height(); ++y)
        for (int x = 0; x < c.target.width(); ++x)
            ASSERT_EQ(picture.pixel(c.target.x() + x, c.target.y() + y),
                      source.pixel(int((x + 0.5) * fx), int((y + 0.5) * fy)))
                << x << "," << y;
    // The pixels just left of the target and just past its right edge keep the fill colour.
    EXPECT_EQ(picture.pixel(c.target.x() - 1, c.target.y()), Rgba(9, 9, 9, 9));
    EXPECT_EQ(picture.pixel(c.target.right() + 1, c.target.bottom()), Rgba(9, 9, 9, 9));
}

// Enlarge by 4, shrink by 4, the same size at an offset, and an uneven 3 x 5 to 7 x 4.
INSTANTIATE_TEST_SUITE_P(Sizes, PasteStretched,
                         ::testing::Values(StretchCase{QSize(16, 16), QRect(32, 16, 64, 64)},
                                           StretchCase{QSize(64, 64), QRect(16, 32, 16, 16)},
                                           StretchCase{QSize(16, 16), QRect(1, 1, 16, 16)},
                                           StretchCase{QSize(3, 5), QRect(1, 2, 7, 4)}));

TEST(ImageOps, PasteWritesOnlyInsideTheMaskAndKeepsTheSourceAlpha)
{
    Bitmap picture(8, 4);
    picture.fill(Rgba(255, 255, 255, 255));
    Selection s(picture.size());
    s.selectRect(QRect(0, 0, 2, 2));
    s.addRect(QRect(6, 2, 2, 2));
    Bitmap source(4, 2);
    source.fill(Rgba(10, 20, 30, 40));

    Bitmap stretched = picture;
    // The 4 x 2 source is one colour, so however it stretches over the bounding rectangle every
    // masked pixel gets that colour.
    PasteIntoSelection(stretched, s, source, true);
    EXPECT_EQ(stretched.pixel(0, 0), Rgba(10, 20, 30, 40)) << "alpha copied, not blended";
    EXPECT_EQ(stretched.pixel(7, 3), Rgba(10, 20, 30, 40));
    EXPECT_EQ(stretched.pixel(3, 1), Rgba(255, 255, 255, 255)) << "outside the mask";

    // Plain: the source sits at the bounding rectangle's corner at its own size.
    Bitmap plain = picture;
    PasteIntoSelection(plain, s, source, false);
    EXPECT_EQ(plain.pixel(1, 1), Rgba(10, 20, 30, 40));
    EXPECT_EQ(plain.pixel(2, 0), Rgba(255, 255, 255, 255));
    // (6, 2) is inside the mask, but the 4-wide source placed at x 0 ends at x 3, so nothing is
    // written there.
    EXPECT_EQ(plain.pixel(6, 2), Rgba(255, 255, 255, 255)) << "beyond the source's size";

    Bitmap untouched = picture;
    // An empty selection leaves the picture unchanged.
    PasteIntoSelection(untouched, Selection(picture.size()), source, true);
    EXPECT_EQ(untouched, picture);
}

TEST(ImageOps, ResampleNearestRepeatsOrPicksPixels)
{
    const Bitmap b = Numbered(4, 4);
    // 4 x 4 to 16 x 8: each source pixel repeats 4 times across and 2 times down, so target (x, y)
    // reads source (x / 4, y / 2).
    const Bitmap up = ResampleNearest(b, 16, 8);
    ASSERT_EQ(up.size(), QSize(16, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(up.pixel(x, y), b.pixel(x / 4, y / 2));
    // Scaling back down picks one pixel from each block and gives the original.
    EXPECT_EQ(ResampleNearest(up, 4, 4), b);

    const Bitmap down = ResampleNearest(Numbered(64, 64), 16, 16);
    // Target centre 0.5 times the factor 4 gives 2, so target (0, 0) reads source (2, 2).
    EXPECT_EQ(down.pixel(0, 0), Numbered(64, 64).pixel(2, 2)) << "the pixel nearest each target centre";
    // A zero width gives a null bitmap.
    EXPECT_TRUE(ResampleNearest(b, 0, 4).isNull());
}

} // namespace
} // namespace tgx
