/*
 * Paints ImageView and NavigatorView to real widgets and checks the grabbed pixels. The checks
 * cover a pixel grid that appears only from 400 % zoom and is drawn inverted, and transparent
 * pixels that show a solid background or a chessboard. They also cover the mark-outer option,
 * which darkens only outside the selection, and a two-tone selection outline that stays visible on
 * any picture colour. The navigator test checks that its frame marks the visible part of a zoomed
 * picture and that a click there scrolls the main view.
 */
#include "ImageViewTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tgx {
namespace {

using test::Filled;

QImage Grab(QWidget& w)
{
    // Converting to RGB32 drops alpha, so grabbed pixels compare directly against opaque qRgb
    // values.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class ImageViewPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(200, 200);
        // Hidden scroll bars leave the whole 200 x 200 widget to the picture, keeping screen
        // coordinates equal to zoomed picture coordinates.
        view.setScrollBarsVisible(false);
        view.show();
    }
    ImageView view;
};

TEST_F(ImageViewPaint, GridInvertsFromItsMinimumZoom)
{
    view.setBitmap(Filled(16, 16, Rgba(255, 0, 0)));
    view.setGridVisible(true);
    view.setZoom(400);
    QImage shot = Grab(view);
    // At 400 % picture column 0 covers screen columns 0 to 3, so column 4 is the boundary where
    // the line falls; red inverted is cyan.
    EXPECT_EQ(shot.pixel(4, 10), qRgb(0, 255, 255)) << "the line between pixels 0 and 1 shows red inverted";
    EXPECT_EQ(shot.pixel(5, 10), qRgb(255, 0, 0));

    // At 300 % the first 48 screen columns span 16 picture pixels and must all be plain red.
    view.setZoom(300);
    shot = Grab(view);
    for (int x = 0; x < 48; ++x)
        ASSERT_EQ(shot.pixel(x, 10), qRgb(255, 0, 0)) << "no grid below 400 %, column " << x;
}

TEST_F(ImageViewPaint, BackgroundSolidOrChessboardShowsThroughTransparency)
{
    view.setBitmap(Filled(16, 16, Rgba(0, 0, 0, 0)));
    view.setZoom(400);
    view.setBackgroundColor(QColor(0, 128, 0));
    QImage shot = Grab(view);
    EXPECT_EQ(shot.pixel(3, 3), qRgb(0, 128, 0));
    // At 400 % the 16 x 16 picture ends at screen column 64, so (150, 150) is background beside
    // it.
    EXPECT_EQ(shot.pixel(150, 150), qRgb(0, 128, 0));

    view.setBackgroundStyle(ImageView::BackgroundStyle::Chessboard);
    shot = Grab(view);
    // Points 8 screen pixels apart lie in neighbouring squares, while (11, 11) is diagonal to (3,
    // 3) and must match it.
    EXPECT_NE(shot.pixel(3, 3), shot.pixel(11, 3)) << "neighbouring squares differ";
    EXPECT_EQ(shot.pixel(3, 3), shot.pixel(11, 11));
    EXPECT_EQ(shot.pixel(150, 150), qRgb(0, 128, 0)) << "beside the picture the colour stays";
}

TEST_F(ImageViewPaint, MarkOuterDarkensOnlyOutsideTheSelectionAndTheOutlineShows)
{
    view.setBitmap(Filled(20, 20, Rgba(255, 255, 255)));
    view.setZoom(500);
    // At 500 % picture pixels 4 to 7 map to screen 20 to 39.
    view.select(QRect(4, 4, 4, 4)); // screen 20..39
    QImage plain = Grab(view);
    EXPECT_EQ(plain.pixel(2, 2), qRgb(255, 255, 255));
    // Column 19 is just left of the selection, where the outline runs.
    EXPECT_NE(plain.pixel(19, 30), qRgb(255, 255, 255)) << "outline along the selection's left edge";

    view.setMarkOuter(true);
    QImage marked = Grab(view);
    // (2, 2) lies outside the selection, so marking must darken it.
    EXPECT_LT(qRed(marked.pixel(2, 2)), 200);
    EXPECT_EQ(marked.pixel(30, 30), qRgb(255, 255, 255));

    view.deselect();
    EXPECT_EQ(Grab(view).pixel(2, 2), qRgb(255, 255, 255)) << "nothing selected, nothing darkened";
}

// The outline is two tones, black just outside the selection and white (with the dashes) on its
// edge, so it shows on a white picture and on a black one alike, at any zoom.
TEST_F(ImageViewPaint, TheSelectionOutlineShowsOnLightAndDarkPictures)
{
    for (const uint32_t colour : {Rgba(255, 255, 255), Rgba(0, 0, 0), Rgba(40, 40, 40)}) {
        view.setBitmap(Filled(20, 20, colour));
        for (const int zoom : {100, 500}) {
            SCOPED_TRACE(zoom);
            view.setZoom(zoom);
            view.select(QRect(4, 4, 4, 4));
            const QImage shot = Grab(view);
            // The selection's screen rectangle at this zoom: (4, 4, 4, 4) at 100 % and (20, 20,
            // 20, 20) at 500 %.
            const QRect inside(4 * zoom / 100, 4 * zoom / 100, 4 * zoom / 100, 4 * zoom / 100);
            // One pixel larger on every side, so its border is the ring just outside the
            // selection.
            const QRect outside = inside.adjusted(-1, -1, 1, 1);
            int black = 0;
            int white = 0;
            int ring = 0;
            for (int y = outside.top(); y <= outside.bottom(); ++y) {
                for (int x = outside.left(); x <= outside.right(); ++x) {
                    const bool onOuter = !inside.contains(x, y);
                    // The one-pixel border just inside the selection, where the white dashed tone
                    // is drawn.
                    const bool onInner = inside.contains(x, y) && !inside.adjusted(1, 1, -1, -1).contains(x, y);
                    if (onOuter)
                        black += shot.pixel(x, y) == qRgb(0, 0, 0);
                    if (onInner) {
                        ++ring;
                        white += shot.pixel(x, y) == qRgb(255, 255, 255);
                    }
                }
            }
            // Every pixel of the outer ring must be black; at 500 % the outer rectangle is 22 x
            // 22, giving 2 * 22 + 2 * 22 - 4 = 84 pixels.
            EXPECT_EQ(black, 2 * outside.width() + 2 * outside.height() - 4) << "black all round outside";
            // At least a third of the inner ring must be white, leaving room for the dashes.
            EXPECT_GE(white * 3, ring) << "white on the edge between the dashes";
        }
    }
}

TEST(NavigatorView, FramesTheVisiblePartAndScrollsTheView)
{
    ImageView view;
    view.resize(200, 200);
    view.setScrollBarsVisible(false);
    view.setBitmap(Filled(100, 100, Rgba(0, 0, 255)));
    // 100 x 100 at 400 % is 400 x 400 on a 200 x 200 view, so half of each side shows.
    view.setZoom(400); // 400 x 400 on screen, a quarter visible
    view.show();
    NavigatorView navigator;
    navigator.resize(100, 100);
    navigator.setImageView(&view);
    navigator.show();
    EXPECT_EQ(navigator.pictureRect(), QRect(0, 0, 100, 100));
    // The picture fills the 100 x 100 navigator at a quarter of its on-screen size, so the visible
    // 200 x 200 region becomes a 50 x 50 frame.
    EXPECT_EQ(navigator.frameRect(), QRect(0, 0, 50, 50));

    test::Click(&navigator, QPoint(75, 75)); // centre the frame there
    // Centring the 50 x 50 frame on (75, 75) puts its corner at navigator (50, 50), picture pixel
    // 50, which is screen offset 200 at 400 %.
    EXPECT_EQ(view.scrollOffset(), QPoint(200, 200));
    EXPECT_EQ(navigator.frameRect(), QRect(50, 50, 50, 50));

    int doubleClicks = 0;
    QObject::connect(&navigator, &NavigatorView::navigatorDoubleClicked, [&] { ++doubleClicks; });
    // A double click must raise navigatorDoubleClicked once.
    test::Mouse(&navigator, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);
}

} // namespace
} // namespace tgx
