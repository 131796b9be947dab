#include "convert/DialStrips.h"

#include <gtest/gtest.h>

namespace tgx {

namespace {

// The mean row of the red (needle tip) pixels of frame `frame` of a strip of `side` pixels.
double RedRow(const Bitmap& strip, int side, int frame)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (strip.pixel(x, frame * side + y) == Rgba(255, 20, 20)) {
                sum += y;
                ++count;
            }
    return count ? sum / count : -1;
}

} // namespace

TEST(DialStripsTest, CompassNeedleTurnsOverTheIcon)
{
    for (const int side : {16, 32}) {
        Bitmap icon(side, side);
        icon.fill(Rgba(0, 80, 0));
        const Bitmap strip = BuildCompassStrip(icon);
        ASSERT_EQ(strip.width(), side);
        ASSERT_EQ(strip.height(), side * CompassFrames);
        // Frame 0 points down from the pivot, frame 16 (half a turn) up; the icon shows around
        // the needle.
        const double pivot = 7.5 * side / 16;
        EXPECT_GT(RedRow(strip, side, 0), pivot);
        EXPECT_LT(RedRow(strip, side, 16), pivot - 1);
        EXPECT_GE(RedRow(strip, side, 16), 0);
        EXPECT_EQ(strip.pixel(0, 5 * side), Rgba(0, 80, 0));
    }
}

TEST(DialStripsTest, ClockTurnsTheDialBehindTheIcon)
{
    const int side = 16;
    Bitmap icon(side, side);
    icon.fill(Rgba(255, 0, 255));          // all dial area, full brightness
    icon.setPixel(0, 0, Rgba(10, 20, 30)); // the frame of the clock stays
    Bitmap dial(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dial.setPixel(x, y, y < 8 ? Rgba(200, 0, 0) : Rgba(0, 0, 200));
    const Bitmap strip = BuildClockStrip(icon, dial);
    ASSERT_EQ(strip.height(), side * ClockFrames);
    // Frame 0 shows the dial upright, frame 32 turned half a turn.
    EXPECT_EQ(strip.pixel(8, 1), Rgba(200, 0, 0));
    EXPECT_EQ(strip.pixel(8, 14), Rgba(0, 0, 200));
    EXPECT_EQ(strip.pixel(8, 32 * side + 1), Rgba(0, 0, 200));
    EXPECT_EQ(strip.pixel(8, 32 * side + 14), Rgba(200, 0, 0));
    EXPECT_EQ(strip.pixel(0, 0), Rgba(10, 20, 30));
    EXPECT_EQ(strip.pixel(0, 40 * side), Rgba(10, 20, 30));
}

} // namespace tgx
