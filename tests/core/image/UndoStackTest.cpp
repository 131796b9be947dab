/*
 * Tests UndoStack against Bitmap: saved regions come back newest first, the limit drops the oldest
 * steps, restoreNewest can repeat, a whole save also restores the size, and memory follows the
 * saved regions. EditTile is the shared edit, and it saves its tile before painting it.
 */
#include "image/UndoStack.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// Paints the 2 x 2 tile `n` of a picture with colour n + 1, saving the tile first.
void EditTile(UndoStack& undo, Bitmap& picture, int n)
{
    // Tile n covers x = 2n and 2n + 1. Twelve edits reach x = 23, which fits in the 40-wide
    // pictures.
    const QRect tile(2 * n, 0, 2, 2);
    undo.saveRegion(picture, tile);
    for (int y = tile.top(); y <= tile.bottom(); ++y)
        for (int x = tile.left(); x <= tile.right(); ++x)
            picture.setPixel(x, y, Rgba(uint8_t(n + 1), 0, 0));
}

TEST(UndoStack, StepsComeBackNewestFirstUpToTheLimit)
{
    Bitmap picture(40, 2);
    // states[k] is the picture after k edits, and states[0] is the untouched one.
    std::vector<Bitmap> states{picture};
    UndoStack undo(10);
    EXPECT_FALSE(undo.canUndo());
    for (int n = 0; n < 12; ++n) {
        EditTile(undo, picture, n);
        states.push_back(picture);
    }
    EXPECT_EQ(undo.count(), 10) << "the two oldest steps were dropped";
    // The ten undos bring back states 11 down to 2. The steps that would restore states 0 and 1
    // were dropped by the limit of 10.
    for (int n = 12; n > 2; --n) {
        ASSERT_EQ(picture, states[size_t(n)]);
        ASSERT_TRUE(undo.undo(picture));
    }
    EXPECT_EQ(picture, states[2]);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.undo(picture));
    EXPECT_EQ(picture, states[2]);
}

TEST(UndoStack, RestoringTheNewestStepTwiceGivesTheSamePicture)
{
    Bitmap picture(8, 2);
    UndoStack undo(10);
    const Bitmap before = picture;
    EditTile(undo, picture, 1);
    ASSERT_TRUE(undo.restoreNewest(picture));
    EXPECT_EQ(picture, before);
    EditTile(undo, picture, 1); // a change after the restore, without a new step
    undo.undo(picture);         // the step is still there
    ASSERT_TRUE(undo.canUndo());
    ASSERT_TRUE(undo.restoreNewest(picture));
    // A second restoreNewest gives the same picture, so restoring leaves the step in place.
    ASSERT_TRUE(undo.restoreNewest(picture));
    EXPECT_EQ(picture, before);
}

TEST(UndoStack, AWholeStepBringsBackTheSizeAsWell)
{
    Bitmap picture(4, 4);
    picture.fill(Rgba(1, 2, 3));
    const Bitmap before = picture;
    UndoStack undo(10);
    undo.saveAll(picture);
    picture = Bitmap(8, 8);
    // The saved 4 x 4 picture replaces the 8 x 8 one, size included.
    EXPECT_TRUE(undo.undo(picture));
    EXPECT_EQ(picture, before);
}

TEST(UndoStack, MemoryFollowsTheChangedRegionsNotThePicture)
{
    Bitmap picture(4096, 4096);
    UndoStack undo(10);
    for (int n = 0; n < 10; ++n)
        undo.saveRegion(picture, QRect(64 * n, 64, 64, 64));
    // 10 regions x 64 x 64 pixels x 4 bytes = 163840, against 64 MiB for the whole picture.
    EXPECT_EQ(undo.memoryUsed(), size_t(10 * 64 * 64 * 4));
    EXPECT_LT(undo.memoryUsed(), picture.byteCount());
}

TEST(UndoStack, LimitChangesAndZeroKeepsNothing)
{
    Bitmap picture(40, 2);
    UndoStack undo(10);
    for (int n = 0; n < 5; ++n)
        EditTile(undo, picture, n);
    // Lowering the limit drops steps down to the new count, and at 0 a new save is not kept at
    // all.
    undo.setLimit(2);
    EXPECT_EQ(undo.count(), 2);
    undo.setLimit(0);
    EditTile(undo, picture, 7);
    EXPECT_FALSE(undo.canUndo());
}

} // namespace
} // namespace tgx
