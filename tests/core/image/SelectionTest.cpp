#include "image/Selection.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tgx {
namespace {

int CountSelected(const Selection& s)
{
    int n = 0;
    for (int y = 0; y < s.imageSize().height(); ++y)
        for (int x = 0; x < s.imageSize().width(); ++x)
            n += s.contains(x, y) ? 1 : 0;
    return n;
}

TEST(Selection, RectanglesUniteAndClipToThePicture)
{
    Selection s(QSize(16, 16));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(s.boundingRect().isEmpty());

    s.selectRect(QRect(2, 3, 4, 2));
    EXPECT_EQ(s.boundingRect(), QRect(2, 3, 4, 2));
    EXPECT_TRUE(s.isRectangle());
    EXPECT_EQ(CountSelected(s), 8);

    s.addRect(QRect(10, 10, 2, 2));
    EXPECT_EQ(s.boundingRect(), QRect(2, 3, 10, 9));
    EXPECT_FALSE(s.isRectangle());
    EXPECT_EQ(CountSelected(s), 12);
    EXPECT_FALSE(s.contains(7, 7)) << "the gap between the rectangles is not selected";

    // Overlapping rectangles count once; parts outside the picture are dropped.
    s.addRect(QRect(11, 11, 10, 10));
    EXPECT_EQ(s.boundingRect(), QRect(2, 3, 14, 13));
    EXPECT_EQ(CountSelected(s), 8 + 4 + 25 - 1);

    // Selecting replaces.
    s.selectRect(QRect(-5, -5, 7, 7));
    EXPECT_EQ(s.boundingRect(), QRect(0, 0, 2, 2));
    s.selectRect(QRect(20, 20, 3, 3));
    EXPECT_TRUE(s.isEmpty());
}

TEST(Selection, MembershipIsFalseOutsideThePicture)
{
    Selection s(QSize(4, 3));
    s.selectAll();
    EXPECT_TRUE(s.isAll());
    EXPECT_EQ(s.boundingRect(), QRect(0, 0, 4, 3));
    EXPECT_TRUE(s.contains(3, 2));
    for (QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 3), QPoint(100000, 100000)})
        EXPECT_FALSE(s.contains(p)) << p.x() << "," << p.y();
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.contains(0, 0));

    Selection none;
    none.selectAll();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.contains(0, 0));
}

// The wand fixture, one letter per pixel:
//   a = (200, 0, 0), b = a + 15 in red and green (within tolerance), c = a + 16 in blue (outside),
//   . = white. The lone 'a' at (4, 3) touches the region only at the corner of (3, 2).
Bitmap WandFixture()
{
    const char* rows[] = {
        "aab.....", ".ac.....", ".aaa....", "....a...", "........",
    };
    Bitmap b(8, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            switch (rows[y][x]) {
            case 'a':
                b.setPixel(x, y, Rgba(200, 0, 0));
                break;
            case 'b':
                b.setPixel(x, y, Rgba(185, 15, 0));
                break;
            case 'c':
                b.setPixel(x, y, Rgba(200, 0, 16));
                break;
            default:
                b.setPixel(x, y, Rgba(255, 255, 255));
            }
        }
    return b;
}

TEST(Selection, WandTakesTheFourConnectedRegionWithinTolerance)
{
    const Bitmap picture = WandFixture();
    Selection s(picture.size());
    s.selectWand(picture, QPoint(0, 0));
    EXPECT_EQ(CountSelected(s), 7); // five a, one b, not c, not the diagonal a
    EXPECT_TRUE(s.contains(2, 0));
    EXPECT_FALSE(s.contains(2, 1));
    EXPECT_FALSE(s.contains(4, 3)) << "a corner does not join regions";
    EXPECT_EQ(s.boundingRect(), QRect(0, 0, 4, 3));
    // Nor from the other side: the lone pixel selects itself alone.
    s.selectWand(picture, QPoint(4, 3));
    EXPECT_EQ(CountSelected(s), 1);
    EXPECT_EQ(s.boundingRect(), QRect(4, 3, 1, 1));

    // With tolerance 0 only the exact colour is taken.
    s.selectWand(picture, QPoint(1, 1), 0);
    EXPECT_EQ(CountSelected(s), 6);
    EXPECT_FALSE(s.contains(2, 0));

    // The white background wraps around the shapes in one piece.
    s.selectWand(picture, QPoint(7, 4));
    EXPECT_EQ(CountSelected(s), 40 - 9);

    // Adding a region keeps the one before.
    s.selectWand(picture, QPoint(0, 0));
    s.addWand(picture, QPoint(4, 3));
    EXPECT_EQ(CountSelected(s), 8);
    EXPECT_EQ(s.boundingRect(), QRect(0, 0, 5, 4));

    s.selectWand(picture, QPoint(8, 0));
    EXPECT_TRUE(s.isEmpty()) << "a click outside the picture selects nothing";
}

// The wand's region by the plain definition: a breadth-first walk over the four neighbours.
std::vector<QPoint> PlainFlood(const Bitmap& picture, QPoint seed, int tolerance)
{
    const uint32_t target = picture.pixel(seed.x(), seed.y());
    const auto near = [&](uint32_t c) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((c >> shift) & 0xFF) - int((target >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    std::vector<uint8_t> seen(size_t(picture.width() * picture.height()), 0);
    std::vector<QPoint> region{seed};
    seen[size_t(seed.y() * picture.width() + seed.x())] = 1;
    for (size_t i = 0; i < region.size(); ++i) {
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint p = region[i] + step;
            if (!picture.valid(p.x(), p.y()) || seen[size_t(p.y() * picture.width() + p.x())] ||
                !near(picture.pixel(p.x(), p.y())))
                continue;
            seen[size_t(p.y() * picture.width() + p.x())] = 1;
            region.push_back(p);
        }
    }
    return region;
}

// Random pictures of three colours (two within the tolerance of each other) make mazes with
// pockets, overhangs and diagonal-only contacts that a scan-line flood must get right; widths up
// to 150 give runs across the 64-pixel words the flood works in, and both the whole and the
// partial blocks in which it compares colours.
TEST(Selection, WandAgreesWithAPlainFloodOnRandomMazes)
{
    std::mt19937 random(7);
    const uint32_t colours[] = {Rgba(90, 90, 90), Rgba(100, 80, 90), Rgba(140, 90, 90)};
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + int(random() % (round % 2 ? 24 : 150));
        const int height = 1 + int(random() % 18);
        Bitmap picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, colours[random() % 3]);
        const QPoint seed(int(random() % uint32_t(width)), int(random() % uint32_t(height)));
        const std::vector<QPoint> region = PlainFlood(picture, seed, 15);

        Selection expected(picture.size());
        for (const QPoint p : region)
            expected.addRect(QRect(p, QSize(1, 1)));
        Selection s(picture.size());
        s.selectRect(QRect(1, 1, 3, 2)); // replaced by the wand
        s.selectWand(picture, seed);
        ASSERT_EQ(s, expected) << "round " << round;
        EXPECT_EQ(s.boundingRect(), expected.boundingRect()) << "round " << round;

        // Added to a band already selected across the picture, the region is walked through the
        // band rather than cut by it.
        const QRect band(0, height / 2, width, 1);
        s.selectRect(band);
        s.addWand(picture, seed);
        expected.addRect(band);
        ASSERT_EQ(s, expected) << "round " << round;
        EXPECT_EQ(s.boundingRect(), expected.boundingRect()) << "round " << round;
    }
}

TEST(Selection, WandComparesAlphaAsWell)
{
    Bitmap picture(3, 1);
    picture.setPixel(0, 0, Rgba(0, 0, 0, 0));
    picture.setPixel(1, 0, Rgba(0, 0, 0, 0));
    picture.setPixel(2, 0, Rgba(0, 0, 0, 255));
    Selection s(picture.size());
    s.selectWand(picture, QPoint(0, 0));
    EXPECT_EQ(s.boundingRect(), QRect(0, 0, 2, 1));
}

} // namespace
} // namespace tgx
