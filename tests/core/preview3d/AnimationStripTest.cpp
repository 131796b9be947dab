// Animation strips: which tile a strip file plays on, its frame list with durations, and the
// frame shown at a tick of the game's clock.
#include "preview3d/AnimationStrip.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// Each case gives a strip path, the image it animates and the tile it replaces. The last case
// shows that letter case is ignored.
TEST(AnimationStripTest, StripFilesNameTheTileTheyReplace)
{
    const struct
    {
        const char* path;
        const char* image;
        int tile;
    } cases[] = {
        {"custom_water_still.png", "terrain.png", 205},
        {"anim/custom_water_flowing.png", "terrain.png", 206},
        {"anim/custom_lava_still.png", "terrain.png", 237},
        {"custom_lava_flowing.png", "terrain.png", 238},
        {"custom_portal.png", "terrain.png", 14},
        {"anim/custom_fire_e_w.png", "terrain.png", 47},
        {"anim/custom_terrain_7.png", "terrain.png", 7},
        {"anim/custom_item_12.png", "gui/items.png", 12},
        {"Anim/Custom_Water_Still.PNG", "terrain.png", 205},
    };
    for (const auto& c : cases) {
        const StripTarget target = TargetOfStrip(QString::fromLatin1(c.path));
        EXPECT_EQ(target.RelPath, QString::fromLatin1(c.image)) << c.path;
        EXPECT_EQ(target.Tile, c.tile) << c.path;
    }
    // Each of these is refused: no custom name, a folder other than anim, a numbered terrain strip
    // outside anim, tile 256, and an item number that is not a number.
    for (const char* other : {"terrain.png", "gui/custom_portal.png", "custom_terrain_7.png",
                              "anim/custom_terrain_256.png", "anim/custom_item_x.png"})
        EXPECT_FALSE(TargetOfStrip(QString::fromLatin1(other)).valid()) << other;
    // The candidates come in a fixed order: the named file in anim, the named file at the top,
    // then the numbered terrain strip.
    EXPECT_EQ(
        StripFilesOf(QStringLiteral("terrain.png"), 205),
        (QStringList{QStringLiteral("anim/custom_water_still.png"), QStringLiteral("custom_water_still.png"),
                     QStringLiteral("anim/custom_terrain_205.png")}));
    // Round trip: every candidate file maps back to the tile it was listed for.
    for (const QString& file : StripFilesOf(QStringLiteral("gui/items.png"), 12))
        EXPECT_EQ(TargetOfStrip(file).Tile, 12) << file.toStdString();
    EXPECT_EQ(PropertiesOfStrip(QStringLiteral("anim/custom_item_3.png")),
              QStringLiteral("anim/custom_item_3.properties"));
}

TEST(AnimationStripTest, FrameListsHoldEachFrameForItsDuration)
{
    // A strip 16 wide and 48 high holds three square frames of 16 pixels. With no properties each
    // frame lasts one tick, and frame 2 starts at y 32.
    const AnimationStrip plain = MakeAnimationStrip(QStringLiteral("custom_portal.png"), QSize(16, 48));
    EXPECT_EQ(plain.FrameCount, 3);
    EXPECT_EQ(plain.TotalTicks, 3);
    EXPECT_EQ(plain.FrameRect(2), QRect(0, 32, 16, 16));
    for (const int tick : {0, 1, 2, 3, 7})
        EXPECT_EQ(plain.FrameAtTick(tick), tick % 3) << tick;

    // Frame 0 shows tile 3 for 5 ticks. Frame 1 shows tile 0 for the default 4 set by duration=4.
    // Frame 2 shows tile 3 for 2 ticks. tile.4 is dropped because tile.3 is missing. Spaces around
    // '=' and the "#" comment line are accepted.
    const AnimationStrip listed = MakeAnimationStrip(
        QStringLiteral("anim/custom_terrain_7.png"), QSize(16, 64),
        {QStringLiteral("# frames"), QStringLiteral("tile.0=3"), QStringLiteral("duration.0=5"),
         QStringLiteral("tile.1 = 0"), QStringLiteral("tile.2=3"), QStringLiteral("duration.2=2"),
         QStringLiteral("tile.4=1"), QStringLiteral("duration=4")});
    ASSERT_EQ(listed.Steps.size(), 3u) << "the list ends at the first missing number";
    EXPECT_EQ(listed.TotalTicks, 5 + 4 + 2);
    // Ticks 0 to 4 show tile 3, ticks 5 to 8 show tile 0 and ticks 9 to 10 show tile 3. Tick 11
    // wraps to 11 % 11 = 0 and shows tile 3 again.
    const int expected[] = {3, 3, 3, 3, 3, 0, 0, 0, 0, 3, 3, 3};
    for (int tick = 0; tick < 12; ++tick)
        EXPECT_EQ(listed.FrameAtTick(tick), expected[tick]) << tick;
    // A tick lasts 50 ms: 1000 ms gives 20 ticks, and the count rounds down, so 49 ms is still
    // tick 0.
    EXPECT_EQ(TickAt(1000), 20);
    EXPECT_EQ(TickAt(49), 0);
    EXPECT_EQ(TickAt(50), 1);
}

TEST(AnimationStripTest, BadStripsAreRefusedNamingTheStrip)
{
    const struct
    {
        QSize size;
        QStringList properties;
        const char* says;
    } cases[] = {
        {QSize(16, 40),
         {},
         "custom_water_still.png: the strip's height (40) is not a multiple of its width (16)"},
        {QSize(16, 32),
         {QStringLiteral("tile.0=2")},
         "custom_water_still.png: tile.0=2 is not a number from 0 to 1"},
        {QSize(16, 32), {QStringLiteral("tile.0=1"), QStringLiteral("duration.0=0")}, "duration.0=0"},
        {QSize(16, 32), {QStringLiteral("duration=x")}, "duration=x"},
    };
    // Each message starts with the strip's name and quotes the offending line. A 16 x 32 strip has
    // frames 0 and 1 only, so tile.0=2 is out of range.
    for (const auto& c : cases) {
        try {
            MakeAnimationStrip(QStringLiteral("custom_water_still.png"), c.size, c.properties);
            // This line is reached only if no exception was thrown.
            ADD_FAILURE() << c.says;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.says))) << e.what();
        }
    }
}

} // namespace
} // namespace tgx
