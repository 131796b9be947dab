// The further views of the 3D panel on a real display: an extruded item in its pixels' colours,
// an animation frame put into one tile of the texture, and the wall of blocks.
#include "image/Bitmap.h"
#include "preview3d/ModelKinds.h"
#include "preview3d/PreviewPanel.h"
#include "support/gui/ColourSearch.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace tgx::test {
namespace {

TexRect Grid(int n)
{
    const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
    return {left, top - 0.0625f, left + 0.0625f, top};
}

// The columns of the frame in which the colour shows.
std::pair<int, int> ColumnsShowing(const QImage& frame, const QColor& colour)
{
    int first = -1, last = -1;
    for (int x = 0; x < frame.width(); ++x) {
        if (ShowsColour(frame.copy(x, 0, 1, frame.height()), colour)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

class PreviewViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (PreviewPanel::OpenGLAvailability() != PreviewPanel::Availability::Available)
            FAIL() << "no OpenGL on this display: OpenGL tests run on the X11 display of Xvfb";
        panel = std::make_unique<PreviewPanel>();
        panel->resize(240, 200);
        panel->setBackground(QColor(0, 0, 64));
        panel->show();
        QApplication::processEvents();
    }

    std::unique_ptr<PreviewPanel> panel;
};

TEST_F(PreviewViewsTest, AnExtrudedItemShowsItsPixelsColoursAndItsHoles)
{
    // Left half red, right half green, a transparent column between them.
    Bitmap sprite(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x != 7 && x != 8)
                sprite.setPixel(x, y, x < 8 ? Rgba(220, 20, 20) : Rgba(20, 200, 40));
    panel->setContent(PreviewPanel::Content::Item);
    panel->scene().CamRotY = 20; // front and one edge in view
    panel->SetItem(ExtrudeSprite(sprite));
    const QImage frame = panel->grabFramebuffer();
    EXPECT_TRUE(ShowsColour(frame, QColor(220, 20, 20), 1)) << "red pixels";
    EXPECT_TRUE(ShowsColour(frame, QColor(20, 200, 40), 1)) << "green pixels";
    const auto [redFirst, redLast] = ColumnsShowing(frame, QColor(220, 20, 20));
    const auto [greenFirst, greenLast] = ColumnsShowing(frame, QColor(20, 200, 40));
    EXPECT_LT(redLast, greenFirst) << "red stands left of green";
    EXPECT_GT(greenFirst - redLast, 1) << "the hole between them lets the background through";
    EXPECT_GT(greenLast - redFirst, 40) << "the item is not a speck";

    panel->SetItem(ExtrudeSprite(Bitmap(16, 16)));
    EXPECT_FALSE(ShowsColour(panel->grabFramebuffer(), QColor(220, 20, 20), 1)) << "an empty sprite";
}

TEST_F(PreviewViewsTest, AnAnimationFrameReplacesOneTileOfTheTextureInPlace)
{
    Bitmap terrain(64, 64);
    terrain.fill(Rgba(90, 90, 200));
    panel->SetTexture(terrain);
    BuildTileModel(panel->scene(), 18, Grid); // a plain cube
    panel->grabFramebuffer();
    Bitmap frame(4, 4);
    frame.fill(Rgba(250, 200, 0));
    ASSERT_TRUE(panel->UpdateTextureArea(QRect(2 * 4, 1 * 4, 4, 4), frame)); // tile 18
    const QImage shown = panel->grabFramebuffer();
    EXPECT_TRUE(ShowsColour(shown, QColor(250, 200, 0), 1));
    EXPECT_FALSE(ShowsColour(shown, QColor(90, 90, 200), 1)) << "the block shows the new frame only";

    EXPECT_FALSE(panel->UpdateTextureArea(QRect(62, 62, 4, 4), frame)) << "outside the picture";
    panel->SetTexture(Bitmap(48, 48));
    EXPECT_FALSE(panel->UpdateTextureArea(QRect(0, 0, 4, 4), frame)) << "a texture scaled to 64 x 64";
}

TEST_F(PreviewViewsTest, TheWallShowsThreeBlocksAcrossAllInViewWithoutTheFloor)
{
    Bitmap terrain(16, 16);
    terrain.fill(Rgba(200, 120, 30));
    terrain.setPixel(0, 1, Rgba(255, 0, 255)); // the floor's tile shows magenta
    panel->SetTexture(terrain);
    BuildTileModel(panel->scene(), 1, Grid);
    EXPECT_TRUE(ShowsColour(panel->grabFramebuffer(), QColor(120, 0, 120), 2)) << "the floor, before";
    panel->setWall(true);
    const QImage wall = panel->grabFramebuffer();
    const auto [first, last] = ColumnsShowing(wall, QColor(200, 120, 30));
    // One block at the wall's distance would cover about a quarter of the width.
    EXPECT_GT(last - first, wall.width() / 2) << "three blocks side by side";
    EXPECT_GT(first, 0) << "the whole wall in view";
    EXPECT_LT(last, wall.width() - 1) << "the whole wall in view";
    EXPECT_FALSE(ShowsColour(wall, QColor(120, 0, 120), 2)) << "no floor";
}

} // namespace
} // namespace tgx::test
