// The further views of the picked tile in a pack window on a real display: the item of
// gui/items.png, a strip of the pack playing on its tile, the wall and the biome colours.
#include "app/Config.h"
#include "gui/packwindow/PackWindowFixture.h"
#include "image/Bitmap.h"
#include "image/ImageDocument.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PreviewViews.h"
#include "packwindow/TfTexturePack.h"
#include "preview3d/PreviewPanel.h"
#include "support/gui/ColourSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace tgx::test {
namespace {

// Adds to the pack window fixture a check for a working OpenGL display and two helpers, one to
// pick a tile and one to paint it; each test opens its window first, because every helper reads
// the fixture's window.
class PackWindowViewsTest : public PackWindowTest
{
protected:
    void SetUp() override
    {
        PackWindowTest::SetUp();
        // A display without OpenGL makes each test here fail rather than pass unnoticed, and the
        // fatal failure in SetUp keeps the test body from running.
        if (PreviewPanel::OpenGLAvailability() != PreviewPanel::Availability::Available)
            FAIL() << "no OpenGL on this display: OpenGL tests run on the X11 display of Xvfb";
    }
    PreviewPanel* panel() const { return window->previewPanel(); }
    PreviewViews* views() const { return window->previewViews(); }
    // Finds the picture by its bare file name (items.png, not gui/items.png) and selects the tile
    // in it, then lets pending events run so the views have redrawn before the test reads them.
    void pick(const QString& relPath, int tile)
    {
        window->document()->SelectImageAndTile(window->pack()->IndexOfFileName(relPath), tile);
        QApplication::processEvents();
    }
    // Replaces the tile's pixels in the picture being edited.
    void paintTile(int tile, uint32_t colour)
    {
        Bitmap picture = window->imageView()->bitmap();
        const QRect rect = window->pack()->TileRect(tile);
        Bitmap flat(rect.width(), rect.height());
        flat.fill(colour);
        picture.draw(flat, rect.topLeft());
        window->imageView()->document()->setBitmap(picture);
        QApplication::processEvents();
    }
};

TEST_F(PackWindowViewsTest, AnItemTileStandsExtrudedAndFollowsEdits)
{
    openDemo();
    // The item panel takes its content from gui/items.png, so that picture must be shown before
    // the pick.
    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("gui/items.png"), false);
    pick(QStringLiteral("items.png"), 5);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->content(), PreviewPanel::Content::Item);
    paintTile(5, Rgba(10, 220, 130));
    EXPECT_TRUE(ShowsColour(panel()->grabFramebuffer(), QColor(10, 220, 130), 1));

    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("terrain.png"), false);
    EXPECT_EQ(panel()->content(), PreviewPanel::Content::Block);
}

TEST_F(PackWindowViewsTest, AStripOfThePackPlaysOnItsTileAndIsNamedInTheTilePreview)
{
    openDemo();
    // Three 16 by 16 frames stacked from the top: red at y 0, green at y 16, blue at y 32.
    Bitmap strip(16, 48);
    const uint32_t frames[3] = {Rgba(250, 0, 0), Rgba(0, 250, 0), Rgba(0, 0, 250)};
    for (int f = 0; f < 3; ++f) {
        Bitmap frame(16, 16);
        frame.fill(frames[f]);
        strip.draw(frame, QPoint(0, 16 * f));
    }
    ASSERT_TRUE(QDir().mkpath(window->pack()->ZipDir + QStringLiteral("anim")));
    WritePng(window->pack()->ZipDir + QStringLiteral("anim/custom_terrain_1.png"), strip);
    QFile list(window->pack()->ZipDir + QStringLiteral("anim/custom_terrain_1.properties"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list starts on frame 2 (blue) for three ticks and then shows frame 1 (green), which is
    // what ShowTick(0) and ShowTick(3) check below.
    list.write("tile.0=2\nduration.0=3\ntile.1=1\n");
    list.close();
    // Forty pixels is two and a half 16-pixel frames; this strip belongs to tile 2 and its height
    // is reported when that tile is picked.
    WritePng(window->pack()->ZipDir + QStringLiteral("anim/custom_terrain_2.png"), Bitmap(16, 40));

    // The number in the strip's file name ties custom_terrain_1 to tile 1.
    pick(QStringLiteral("terrain.png"), 1);
    ASSERT_NE(views()->playingStrip(), nullptr);
    EXPECT_EQ(views()->playingStrip()->FrameCount, 3);
    views()->ShowTick(0);
    EXPECT_TRUE(ShowsColour(panel()->grabFramebuffer(), QColor(0, 0, 250), 1)) << "frame 2 first";
    EXPECT_EQ(views()->tileLook()->bitmap().pixel(3, 3), frames[2]);
    views()->ShowTick(3);
    const QImage second = panel()->grabFramebuffer();
    EXPECT_TRUE(ShowsColour(second, QColor(0, 250, 0), 1)) << "after three ticks, frame 1";
    EXPECT_FALSE(ShowsColour(second, QColor(0, 0, 250), 1));
    EXPECT_TRUE(
        views()->stripLabel()->text().startsWith(QStringLiteral("anim/custom_terrain_1.png: 3 frames")))
        << views()->stripLabel()->text().toStdString();

    // Switching animation off clears the playing strip and stores the choice; the second click
    // turns it back on for the rest of the test.
    views()->animateBox()->click(); // off: the tile's own art again
    EXPECT_EQ(views()->playingStrip(), nullptr);
    EXPECT_FALSE(ShowsColour(panel()->grabFramebuffer(), QColor(0, 250, 0), 1));
    EXPECT_FALSE(Config().OglAnimations);
    views()->animateBox()->click();

    EXPECT_TRUE(messages.errors.isEmpty());
    // Picking tile 2 twice shows that the faulty strip is reported once, not on each pick.
    pick(QStringLiteral("terrain.png"), 2);
    pick(QStringLiteral("terrain.png"), 2);
    ASSERT_EQ(messages.errors.size(), 1) << "told once";
    EXPECT_TRUE(
        messages.errors[0].contains(QStringLiteral("anim/custom_terrain_2.png: the strip's height (40)")))
        << messages.errors[0].toStdString();
}

TEST_F(PackWindowViewsTest, WallAndBiomeColoursReachTheBlockAndTheTilePreview)
{
    openDemo();
    pick(QStringLiteral("terrain.png"), 0);
    views()->wallBox()->click();
    EXPECT_TRUE(panel()->wall());
    EXPECT_TRUE(Config().OglWall);
    const Bitmap tile = window->tilePreview()->bitmap();
    EXPECT_TRUE(views()->tileLook()->isVisible());
    // With the wall on, the tile look shows the tile three times as wide and three times as high.
    EXPECT_EQ(views()->tileLook()->bitmap().size(), tile.size() * 3);
    views()->wallBox()->click();
    EXPECT_FALSE(views()->tileLook()->isVisible());

    views()->biomeBox()->click();
    EXPECT_TRUE(Config().OglBiomeColors);
    // The biome tint reaches both the top face of the first box and each pixel of the tile look;
    // switching it off turns the face white again.
    EXPECT_EQ(panel()->scene().Model->Boxes[0]->face(SideTop).Color, (Rgb{0x91, 0xBD, 0x59}));
    EXPECT_EQ(views()->tileLook()->bitmap().pixel(0, 0), TintedPixel(tile.pixel(0, 0), {0x91, 0xBD, 0x59}));
    views()->biomeBox()->click();
    EXPECT_EQ(panel()->scene().Model->Boxes[0]->face(SideTop).Color, (Rgb{255, 255, 255}));
}

} // namespace
} // namespace tgx::test
