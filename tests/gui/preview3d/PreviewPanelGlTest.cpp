// The 3D panel drawn by OpenGL on a real display: what the block and floor look like, the texture
// file rules and the context registry.
#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "platform/Error.h"
#include "preview3d/ModelKinds.h"
#include "preview3d/PreviewPanel.h"
#include "preview3d/RenderContext.h"
#include "support/RecordingMessages.h"
#include "support/gui/ColourSearch.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tgx::test {
namespace {

// Every tile of a 16 x 16 grid in a flat colour of its own.
uint32_t TileColour(int n)
{
    // Red climbs 13 per column and green 13 per row, while blue falls by 20 for each step of n %
    // 7. So nearby tiles differ: tile 3 is (79, 30, 140) and tile 16 is (40, 43, 160).
    return Rgba(uint8_t(40 + (n % 16) * 13), uint8_t(30 + (n / 16) * 13), uint8_t(200 - n % 7 * 20), 255);
}

// Tile n of the 16 x 16 grid, counted row by row, is filled with TileColour(n); tileSize sets each
// tile's side in pixels.
Bitmap FlatTerrain(int tileSize)
{
    Bitmap picture(16 * tileSize, 16 * tileSize);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, TileColour((y / tileSize) * 16 + x / tileSize));
    return picture;
}

TexRect Grid(int n)
{
    // Texture rows count down from 1.0 at the top. Tile 17 has left 0.0625 and top 0.9375, so the
    // result is 0.0625, 0.875, 0.125, 0.9375.
    const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
    return {left, top - 0.0625f, left + 0.0625f, top};
}

// The colour multiplied by a vertex colour, as the texture environment does.
QColor Modulated(uint32_t texel, int red, int green, int blue)
{
    // Integer division rounds down. TileColour(0) = (40, 30, 200) under the tint (60, 73, 52)
    // gives (9, 8, 40).
    return QColor(RedOf(texel) * red / 255, GreenOf(texel) * green / 255, BlueOf(texel) * blue / 255);
}

class PreviewPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A display without OpenGL fails the test instead of skipping it.
        if (PreviewPanel::OpenGLAvailability() != PreviewPanel::Availability::Available)
            FAIL() << "no OpenGL on this display: OpenGL tests run on the X11 display of Xvfb";
        panel = std::make_unique<PreviewPanel>();
        panel->resize(240, 200);
        // The panel is shown and given one round of events, so its native surface exists and is
        // exposed before a test draws on it or sends it mouse events.
        panel->show();
        QApplication::processEvents();
    }

    std::unique_ptr<PreviewPanel> panel;
};

TEST_F(PreviewPanelTest, GrassBlockShowsItsSideTheTintedTopAndTheDarkenedFloor)
{
    panel->setBackground(QColor(0, 0, 64));
    panel->SetTexture(FlatTerrain(16));
    // By the checks below, tile 3 is drawn unchanged, tile 0 is scaled by (60, 73, 52), and tile
    // 16 is scaled by 120 in each channel.
    BuildTileModel(panel->scene(), 3, Grid);
    const QImage frame = panel->grabFramebuffer();
    ASSERT_TRUE(panel->PreviewReady());
    EXPECT_TRUE(ShowsColour(frame, Modulated(TileColour(3), 255, 255, 255))) << "side";
    EXPECT_TRUE(ShowsColour(frame, Modulated(TileColour(0), 60, 73, 52))) << "tinted top";
    EXPECT_TRUE(ShowsColour(frame, Modulated(TileColour(16), 120, 120, 120))) << "floor";
    EXPECT_TRUE(ShowsColour(frame, QColor(0, 0, 64), 1)) << "background";
    // Tile 5 is in the texture but not on the block, so a colour search that matched anything
    // would fail here.
    EXPECT_FALSE(ShowsColour(frame, Modulated(TileColour(5), 255, 255, 255)))
        << "a tile the block does not use";
}

TEST_F(PreviewPanelTest, TransparentTexelsLeaveTheBlockOpen)
{
    Bitmap terrain = FlatTerrain(4);
    // The 4 x 4 Bitmap drawn at x 28 covers exactly tile 7 of the 4-pixel grid.
    terrain.draw(Bitmap(4, 4), QPoint(4 * 7, 0)); // tile 7 wholly transparent
    panel->SetTexture(terrain);
    BuildTileModel(panel->scene(), 7, Grid);
    const QImage frame = panel->grabFramebuffer();
    EXPECT_FALSE(ShowsColour(frame, Modulated(TileColour(7), 255, 255, 255)));
    EXPECT_TRUE(ShowsColour(frame, Modulated(TileColour(16), 120, 120, 120))) << "the floor shows through";
}

TEST_F(PreviewPanelTest, OnePixelTilesAndOddSizesMakeATexture)
{
    // Each picture is one flat red, so tile 255's coordinates show red whatever texels they land
    // on, down to the single pixel of a 1 x 1 texture.
    for (const QSize size : {QSize(16, 16), QSize(48, 32), QSize(1, 1), QSize(4096, 4096)}) {
        Bitmap picture(size.width(), size.height());
        picture.fill(Rgba(250, 10, 10, 255));
        panel->SetTexture(picture);
        BuildTileModel(panel->scene(), 255, Grid);
        EXPECT_TRUE(ShowsColour(panel->grabFramebuffer(), QColor(250, 10, 10)))
            << size.width() << "x" << size.height();
    }
}

TEST_F(PreviewPanelTest, APanelOfNoHeightDrawsWithoutHarm)
{
    panel->resize(240, 0);
    QApplication::processEvents();
    // At zero height the grab only has to not crash, and its result is ignored. After the resize,
    // a real frame comes back.
    panel->grabFramebuffer();
    panel->resize(240, 100);
    EXPECT_FALSE(panel->grabFramebuffer().isNull());
}

// The drawing lives in a native window of its own: the mouse reaches that window, not the widget.
TEST_F(PreviewPanelTest, TheMouseSpinsTheBlockThroughItsWindow)
{
    PreviewSurface* surface = panel->surface();
    ASSERT_TRUE(surface->isExposed());
    EXPECT_EQ(surface->size(), panel->size());
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QGuiApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton);
    // A 12-pixel move to the right with the button held sets SpinSpeed to 24.
    send(QEvent::MouseMove, QPointF(62, 40), Qt::LeftButton);
    EXPECT_FLOAT_EQ(panel->scene().SpinSpeed, 24.0f) << "twice the way across";
    send(QEvent::MouseButtonRelease, QPointF(62, 40), Qt::NoButton);
    // After the release, a 28-pixel move leaves the speed at 24.
    send(QEvent::MouseMove, QPointF(90, 40), Qt::NoButton);
    EXPECT_FLOAT_EQ(panel->scene().SpinSpeed, 24.0f) << "no spin without a button held";
}

TEST_F(PreviewPanelTest, TextureFilesArePngsOfEveryColourTypeButPalette)
{
    RecordingMessages messages;
    QTemporaryDir dir;
    const QString rgba = dir.filePath(QStringLiteral("opengl.PNG"));
    WritePng(rgba, FlatTerrain(1));
    // An upper-case .PNG extension is accepted. The .bmp path, which is never written, gives
    // false.
    EXPECT_TRUE(panel->LoadTexture(rgba));
    EXPECT_FALSE(panel->LoadTexture(dir.filePath(QStringLiteral("opengl.bmp"))));

    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 0, 0)});
    indexed.fill(1);
    const QString palette = dir.filePath(QStringLiteral("palette.png"));
    ASSERT_TRUE(indexed.save(palette, "PNG"));
    // A palette PNG is refused with exactly one information message, the German text checked
    // below.
    EXPECT_FALSE(panel->LoadTexture(palette));
    ASSERT_EQ(messages.captions, QStringList{QStringLiteral("Information:3")});
    EXPECT_EQ(messages.informations.value(0), QStringLiteral("Dieser PNG-Typ in der Datei:\r\n\"") + palette +
                                                  QStringLiteral("\"\r\nwird nicht unterstützt."));

    // A file that is no PNG makes no texture and no message.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(panel->LoadTexture(junk.fileName()));
    // The junk file adds no message, so the count stays at the single message from the palette
    // file.
    EXPECT_EQ(messages.informations.size(), 1);
}

TEST(RenderContextTest, IndexesAreNeverHandedOutTwice)
{
    TRenderContext registry;
    PreviewPanel a, b, c;
    // Indexes only grow: after entry 0 is destroyed, the next index is 2. Count still includes the
    // emptied slot, which makes it 3.
    EXPECT_EQ(registry.CreateContext(&a), 0);
    EXPECT_EQ(registry.CreateContext(&b), 1);
    registry.DestroyContext(0);
    EXPECT_EQ(registry.CreateContext(&c), 2);
    EXPECT_EQ(registry.Item(0).Wnd, nullptr);
    EXPECT_EQ(registry.Item(2).Wnd, &c);
    registry.DestroyContext(7); // no such entry: nothing happens
    EXPECT_EQ(registry.Count(), 3);
    // Item throws Error for an index past the last entry.
    EXPECT_THROW(registry.Item(3), Error);
    registry.MakeCurrent(0); // a destroyed entry does nothing
    registry.Release(0);
}

} // namespace
} // namespace tgx::test
