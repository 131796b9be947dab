// The preview's turning: the automatic turn, the mouse spin and its decay.
#include "preview3d/PreviewScene.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// A freshly initialised scene has one box named Head. Each of its six faces is white and has
// corner 0 at u 0 and v 0.9375 (15/16), one sixteenth of the v range below 1.
TEST(PreviewScene, StartsWithTheHeadShowingTheTopLeftTile)
{
    PreviewScene scene;
    scene.InitPreviewScene();
    EXPECT_EQ(scene.CamRotX, 25);
    EXPECT_EQ(scene.CamZ, -3);
    ASSERT_EQ(scene.Model->BoxCount(), 1);
    const TBox& head = *scene.Model->Boxes[0];
    EXPECT_EQ(head.Name, QStringLiteral("Head"));
    for (int side = 0; side < 6; ++side) {
        EXPECT_EQ(head.face(side).TexCoordAtCorner(0).u, 0);
        EXPECT_EQ(head.face(side).TexCoordAtCorner(0).v, 0.9375f);
        EXPECT_EQ(head.face(side).Color, (Rgb{255, 255, 255}));
    }
    // The start spin of 0.2 turns once by 0.17 and then stops.
    scene.Tick(false);
    // One tick takes 0.03 off a speed of 0.2 or more and adds the result to CamRotY, so 0.2
    // becomes 0.17. On the next tick 0.17 is below 0.2, so the speed snaps to 0 and the camera
    // stays where it is.
    EXPECT_FLOAT_EQ(scene.CamRotY, 0.17f);
    scene.Tick(false);
    EXPECT_FLOAT_EQ(scene.CamRotY, 0.17f);
}

TEST(PreviewScene, TurnsOneDegreePerTickWhileRotating)
{
    PreviewScene scene;
    scene.InitPreviewScene();
    scene.SpinSpeed = 0;
    for (int i = 0; i < 3; ++i)
        scene.Tick(true);
    // With the spin at zero, each Tick(true) turns by one degree in the negative direction, so
    // three ticks give -3.
    EXPECT_FLOAT_EQ(scene.CamRotY, -3);
}

TEST(PreviewScene, SpinDecaysTowardsZero)
{
    struct Case
    {
        float speed;
        float next;
    };
    // Each pair is the speed before one tick and after it. Magnitudes of 0.2 or more lose 0.03
    // towards zero, and smaller magnitudes become 0, whatever their sign.
    const Case cases[] = {{10, 9.97f}, {-0.19f, 0}, {0.19f, 0}, {-0.2f, -0.17f}, {0.2f, 0.17f}};
    for (const Case& c : cases) {
        PreviewScene scene;
        scene.SpinSpeed = c.speed;
        // This scene is not initialised, so CamRotY starts at 0. After one tick it therefore
        // equals the decayed speed, which shows the new speed is the one that gets added.
        scene.Tick(false);
        EXPECT_FLOAT_EQ(scene.SpinSpeed, c.next) << c.speed;
        EXPECT_FLOAT_EQ(scene.CamRotY, c.next) << c.speed;
    }
}

TEST(PreviewScene, DragSetsTheSpinThatDecaysAfterRelease)
{
    PreviewScene scene;
    scene.InitPreviewScene();
    // Without MouseDown a move changes nothing, and the spin keeps the 0.2 that InitPreviewScene
    // sets.
    scene.MouseMove(50, 0); // no button held: nothing
    EXPECT_FLOAT_EQ(scene.SpinSpeed, 0.2f);
    scene.MouseDown(100, 40);
    EXPECT_EQ(scene.SpinSpeed, 0);
    scene.MouseMove(105, 90); // vertical movement counts for nothing
    // The spin is twice the horizontal distance from the press: 105 - 100 = 5 gives 10. The 50
    // pixels of vertical movement are ignored.
    EXPECT_FLOAT_EQ(scene.SpinSpeed, 10);
    scene.Tick(false); // held: the speed stays
    EXPECT_FLOAT_EQ(scene.SpinSpeed, 10);
    scene.MouseUp();
    scene.Tick(false);
    EXPECT_FLOAT_EQ(scene.SpinSpeed, 9.97f);
    scene.Tick(false);
    EXPECT_FLOAT_EQ(scene.SpinSpeed, 9.94f);
    // Starting from 9.94 at 0.03 a tick, the speed falls below 0.2 after about 325 more ticks and
    // snaps to 0 on the next. The limit of 400 only keeps the loop finite if the speed never
    // stops.
    for (int i = 0; i < 400 && scene.SpinSpeed != 0; ++i)
        scene.Tick(false);
    EXPECT_EQ(scene.SpinSpeed, 0);
}

TEST(PreviewScene, FloorCoversElevenByElevenCellsOfTheSecondTile)
{
    const auto first = FloorQuad(FloorFirstCell, FloorFirstCell);
    const auto last = FloorQuad(FloorFirstCell + FloorCells - 1, FloorFirstCell + FloorCells - 1);
    // The corners span x -5 to 6 and z -6 to 5, eleven units each way.
    EXPECT_EQ(first[0].position.x, -5);
    EXPECT_EQ(first[2].position.z, -6);
    EXPECT_EQ(last[2].position.x, 6);
    EXPECT_EQ(last[0].position.z, 5);
    for (const FloorVertex& v : first) {
        EXPECT_EQ(v.position.y, -0.5f);
        // Every texture coordinate of the first cell lies within u ≤ 1/16 and v ≥ 7/8, a one-tile
        // patch.
        EXPECT_GE(v.texCoord.v, 0.875f);
        EXPECT_LE(v.texCoord.u, 0.0625f);
    }
}

} // namespace
} // namespace tgx
