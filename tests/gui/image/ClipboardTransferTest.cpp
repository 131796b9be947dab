/*
 * Tests the bridge between Bitmap and the system clipboard. Conversion to and from QImage must
 * keep straight, non-premultiplied alpha. A selection copied from one view and pasted into another
 * must carry its pixels unchanged, either stretched to fill the target selection or cut to it.
 * With nothing selected, copy takes the whole picture and paste replaces the target together with
 * its size, while a clipboard holding only text makes paste return false and leave the picture
 * untouched.
 */
#include "image/ClipboardTransfer.h"

#include "ImageViewTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace tgx {
namespace {

// Every pixel a different colour and alpha, so a lost or premultiplied channel shows.
Bitmap Translucent(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y,
                       Rgba(uint8_t(x * 15), uint8_t(y * 15), 200, uint8_t((x + y * w) * 255 / (w * h))));
    return b;
}

TEST(ClipboardTransfer, QImageConversionKeepsStraightAlpha)
{
    const Bitmap b = Translucent(16, 16);
    const QImage image = ToQImage(b);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    // Pixel (3, 2) has red 3 * 15 = 45 and green 2 * 15 = 30; the expected alpha is read from the
    // top byte of the Bitmap's own pixel, so it matches whatever the alpha formula yields.
    EXPECT_EQ(image.pixel(3, 2), qRgba(45, 30, 200, b.pixel(3, 2) >> 24));
    EXPECT_EQ(FromQImage(image), b);
    // The same pixels stored in another byte order must decode to an identical Bitmap.
    EXPECT_EQ(FromQImage(image.convertToFormat(QImage::Format_RGBA8888)), b);
    EXPECT_TRUE(FromQImage(QImage()).isNull());
}

TEST(ClipboardTransfer, SelectionTravelsWithItsAlphaAndPastesStretched)
{
    ImageView source;
    source.setBitmap(Translucent(64, 64));
    source.select(QRect(16, 16, 16, 16));
    CopySelectionToClipboard(source);
    const Bitmap tile = source.bitmap().copy(QRect(16, 16, 16, 16));
    EXPECT_EQ(FromQImage(QGuiApplication::clipboard()->image()), tile);

    ImageView target;
    target.setBitmap(test::Filled(128, 128, Rgba(1, 1, 1)));
    target.select(QRect(64, 0, 32, 32));
    int changes = 0;
    QObject::connect(&target, &ImageView::imageChanged, [&] { ++changes; });
    // Stretching the 16 x 16 tile over the 32 x 32 selection makes each source pixel cover a 2 x 2
    // block, so target (64 + x, y) holds tile (x / 2, y / 2); the paste must raise imageChanged
    // exactly once.
    ASSERT_TRUE(PasteClipboardIntoSelection(target, true));
    EXPECT_EQ(changes, 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(target.bitmap().pixel(64 + x, y), tile.pixel(x / 2, y / 2)) << x << "," << y;
    // Column 63 lies just left of the selection and must keep the fill colour.
    EXPECT_EQ(target.bitmap().pixel(63, 0), Rgba(1, 1, 1));

    // Plainly, a larger picture is cut to the selection.
    target.select(QRect(0, 100, 8, 8));
    // Without stretching, only the top-left 8 x 8 of the tile lands at (0, 100), so (7, 107) takes
    // tile (7, 7) and column 8 stays the fill.
    ASSERT_TRUE(PasteClipboardIntoSelection(target, false));
    EXPECT_EQ(target.bitmap().pixel(7, 107), tile.pixel(7, 7));
    EXPECT_EQ(target.bitmap().pixel(8, 107), Rgba(1, 1, 1));
}

TEST(ClipboardTransfer, WithoutSelectionThePictureIsReplacedSizeIncluded)
{
    ImageView source;
    source.setBitmap(Translucent(16, 8));
    CopySelectionToClipboard(source); // nothing selected: the whole picture
    ImageView target;
    target.setBitmap(test::Filled(64, 64, 0));
    ASSERT_TRUE(PasteClipboardIntoSelection(target, true));
    EXPECT_EQ(target.bitmap(), source.bitmap());

    QGuiApplication::clipboard()->setText("no picture here");
    // A text-only clipboard holds no picture, so paste fails and the previous bitmap must stay.
    EXPECT_FALSE(PasteClipboardIntoSelection(target, true));
    EXPECT_EQ(target.bitmap(), source.bitmap());
}

} // namespace
} // namespace tgx
