/*
 * Exercises ImageView behaviour that does not depend on painted pixels. This covers mapping
 * between client points and picture pixels under zoom and scroll, the fixed zoom step tables, and
 * mouse modes for zooming, scrolling, rectangle and magic-wand selection. It also covers selection
 * operations and their signal, fit and stretch, the undo stack, and file loading and saving with
 * errors. The fixture shows a 400 x 400 view before each test, so every expected fitted zoom below
 * derives from that size.
 */
#include "ImageViewTestSupport.h"
#include "image/PngIo.h"
#include "platform/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {
namespace {

using test::Click;
using test::Drag;
using test::Filled;

class ImageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(400, 400);
        view.show();
    }
    ImageView view;
};

TEST_F(ImageViewTest, ClientPointsMapToPixelsFromTheTopLeftCorner)
{
    view.setBitmap(Filled(64, 64, Rgba(1, 2, 3)));
    view.setZoom(200);
    // At 200 %, (35, 3) halves to (17.5, 1.5) and is cut to (17, 1); mapping back doubles 17 and 1
    // to (34, 2).
    EXPECT_EQ(view.clientToBitmap(QPoint(35, 3)), QPoint(17, 1));
    EXPECT_EQ(view.clientToBitmap(QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(view.bitmapToClient(QPoint(17, 1)), QPoint(34, 2));
    // -1 / 2 = -0.5 must round down to -1, not toward zero, so points left of or above the picture
    // never land on pixel 0.
    EXPECT_EQ(view.clientToBitmap(QPoint(-1, -1)), QPoint(-1, -1)) << "left of the picture is outside it";

    view.setZoom(150);
    EXPECT_EQ(view.clientToBitmap(QPoint(35, 3)), QPoint(23, 2)); // 23.33 and 2 cut
    EXPECT_EQ(view.zoom(), 150);
    view.setZoom(0);
    view.setZoom(-20);
    EXPECT_EQ(view.zoom(), 150) << "a zoom not above 0 is ignored";
}

TEST_F(ImageViewTest, ScrollingShiftsTheMapping)
{
    view.setBitmap(Filled(256, 256, Rgba(1, 2, 3)));
    view.setZoom(400); // 1024 x 1024 on screen
    view.setScrollOffset(QPoint(40, 8));
    EXPECT_EQ(view.scrollOffset(), QPoint(40, 8));
    // At 400 % the offset (40, 8) divides to picture pixel (10, 2) at the client origin.
    EXPECT_EQ(view.clientToBitmap(QPoint(0, 0)), QPoint(10, 2));
    EXPECT_EQ(view.bitmapToClient(QPoint(10, 2)), QPoint(0, 0));
    // Offsets are clamped: a negative y becomes 0 and x stops where the 1024-pixel-wide content's
    // right edge meets the viewport.
    view.setScrollOffset(QPoint(100000, -5));
    EXPECT_EQ(view.scrollOffset().y(), 0);
    EXPECT_EQ(view.scrollOffset().x(), 1024 - view.viewportSize().width());
}

TEST(ImageViewZoomSteps, FollowTheLevelsBelowAHundredAndHundredsAbove)
{
    // Zooming in below 100 moves to the next listed level, so 60 goes to 75; from 100 upward it
    // adds 100.
    const std::vector<std::pair<double, double>> in{{1, 2},   {2, 5},    {5, 10},    {25, 33},   {33, 50},
                                                    {60, 75}, {75, 100}, {100, 200}, {150, 250}, {800, 900}};
    for (auto [from, to] : in)
        EXPECT_EQ(ImageView::NextZoomIn(from), to) << from;
    // Zooming out from 150 drops to 100, not 50; from 2 and from 1 it stays where it is.
    const std::vector<std::pair<double, double>> out{{900, 800}, {200, 100}, {150, 100}, {100, 75}, {50, 33},
                                                     {33, 25},   {10, 5},    {5, 2},     {2, 2},    {1, 1}};
    for (auto [from, to] : out)
        EXPECT_EQ(ImageView::NextZoomOut(from), to) << from;
}

TEST_F(ImageViewTest, ClickZoomAndWheelReportTheirSteps)
{
    view.setBitmap(Filled(64, 64, Rgba(1, 2, 3)));
    view.setMouseInteractions(miZoom | miScroll);
    std::vector<double> in, out;
    QObject::connect(&view, &ImageView::zoomedIn, [&](double z) { in.push_back(z); });
    QObject::connect(&view, &ImageView::zoomedOut, [&](double z) { out.push_back(z); });
    // A left click zooms in one step, 100 to 200; two right clicks then step 200 to 100 to 75,
    // each reported through zoomedOut.
    Click(&view, QPoint(10, 10));
    EXPECT_EQ(view.zoom(), 200);
    Click(&view, QPoint(10, 10), Qt::RightButton);
    Click(&view, QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(view.zoom(), 75);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], 200);
    EXPECT_EQ(out.size(), 2u);

    view.setZoom(100);
    // A wheel notch changes the zoom by 8 % of its current value: 100 to 108, then 108 minus 8.64
    // when zooming back out.
    test::Wheel(&view, -120); // towards the user
    EXPECT_DOUBLE_EQ(view.zoom(), 108);
    test::Wheel(&view, 120);
    EXPECT_DOUBLE_EQ(view.zoom(), 108 - 8.64);
    view.setZoom(5);
    test::Wheel(&view, -120);
    // 8 % of 5 is only 0.4, so the step is raised to one point; this is the third zoom-in after
    // the click and the first notch.
    EXPECT_DOUBLE_EQ(view.zoom(), 6) << "at least one point per step";
    EXPECT_EQ(in.size(), 3u);
}

TEST_F(ImageViewTest, DragScrollsWithoutZoomingAndClickWithoutModeDoesNothing)
{
    view.setBitmap(Filled(256, 256, Rgba(1, 2, 3)));
    view.setZoom(400);
    view.setMouseInteractions(miZoom | miScroll);
    Drag(&view, QPoint(200, 200), QPoint(150, 170));
    // Dragging the content 50 left and 30 up scrolls the offset by (50, 30).
    EXPECT_EQ(view.scrollOffset(), QPoint(50, 30));
    EXPECT_EQ(view.zoom(), 400) << "a drag is not a click";

    view.setMouseInteractions(miNone);
    Click(&view, QPoint(10, 10));
    EXPECT_EQ(view.zoom(), 400);
}

TEST_F(ImageViewTest, RectangleAndWandModesSelect)
{
    Bitmap picture = Filled(32, 32, Rgba(255, 255, 255));
    for (int y = 4; y < 8; ++y)
        for (int x = 2; x < 10; ++x)
            picture.setPixel(x, y, Rgba(0, 0, 255));
    view.setBitmap(picture);
    view.setZoom(400);

    view.setMouseInteractions(miSelect);
    // At 400 % the drag covers screen 4 to 19 by 4 to 11, which is picture columns 1 to 4 and rows
    // 1 to 2.
    Drag(&view, QPoint(4, 4), QPoint(19, 11));
    EXPECT_EQ(view.selection().boundingRect(), QRect(1, 1, 4, 2));
    Drag(&view, QPoint(40, 40), QPoint(47, 47), Qt::ShiftModifier);
    // Screen 40 to 47 is picture pixels 10 to 11, and the union with the first rectangle bounds
    // (1, 1) to (11, 11).
    EXPECT_EQ(view.selection().boundingRect(), QRect(1, 1, 11, 11)) << "Shift adds";
    Drag(&view, QPoint(40, 40), QPoint(47, 47));
    EXPECT_EQ(view.selection().boundingRect(), QRect(10, 10, 2, 2)) << "without Shift it replaces";

    view.setMouseInteractions(miSelectMagicWand);
    std::vector<QPoint> pressed;
    QObject::connect(&view, &ImageView::mousePressedAt,
                     [&](QPoint p, Qt::MouseButton, Qt::KeyboardModifiers) { pressed.push_back(p); });
    // (13, 21) divided by 4 falls inside the blue block at x 2 to 9, y 4 to 7, which the wand
    // selects exactly; mousePressedAt reports picture coordinates.
    Click(&view, QPoint(13, 21)); // picture pixel (3, 5)
    EXPECT_EQ(view.selection().boundingRect(), QRect(2, 4, 8, 4));
    EXPECT_TRUE(view.selection().contains(9, 7));
    EXPECT_FALSE(view.selection().contains(10, 7));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], QPoint(3, 5));
}

TEST_F(ImageViewTest, SelectionOperationsAndTheirSignal)
{
    view.setBitmap(Filled(16, 16, 0));
    int changed = 0;
    QObject::connect(&view, &ImageView::selectionChanged, [&] { ++changed; });
    view.select(QRect(0, 0, 4, 4));
    view.addSelect(QRect(8, 8, 4, 4));
    EXPECT_EQ(view.selection().boundingRect(), QRect(0, 0, 12, 12));
    EXPECT_FALSE(view.selection().contains(5, 5));
    view.selectAll();
    EXPECT_TRUE(view.selection().isAll());
    view.deselect();
    EXPECT_TRUE(view.selection().isEmpty());
    // select, addSelect, selectAll and deselect each raise selectionChanged once.
    EXPECT_EQ(changed, 4);

    view.select(QRect(0, 0, 4, 4));
    view.setBitmap(Filled(16, 16, 1));
    EXPECT_FALSE(view.selection().isEmpty()) << "same size keeps the selection";
    view.setBitmap(Filled(8, 8, 1));
    EXPECT_TRUE(view.selection().isEmpty()) << "a new size drops it";
}

TEST_F(ImageViewTest, FitAndStretchFollowTheViewSize)
{
    view.setBitmap(Filled(64, 32, 0));
    view.fit();
    // The width limits the fit: 400 / 64 = 6.25, so 625 %, while the height would allow 1250 %.
    EXPECT_DOUBLE_EQ(view.zoom(), 625); // 400 / 64
    view.setZoom(100);
    view.setStretch(true);
    EXPECT_DOUBLE_EQ(view.zoom(), 625);
    view.resize(128, 300);
    // With stretch on, resizing refits: 128 / 64 gives 200 %, which is smaller than 300 / 32.
    EXPECT_DOUBLE_EQ(view.zoom(), 200);
    view.setBitmap(Filled(512, 512, 0));
    // 128 / 512 gives 25 %.
    EXPECT_DOUBLE_EQ(view.zoom(), 25) << "a large picture is shrunk";
    view.setStretch(false);
    view.resize(400, 400);
    EXPECT_DOUBLE_EQ(view.zoom(), 25) << "without fitting the zoom stays";

    view.setAutoFit(true);
    // Auto-fit refits at once to the 400-wide view: 400 * 100 / 512 = 78.125 %.
    EXPECT_DOUBLE_EQ(view.zoom(), 400.0 * 100 / 512);
    test::Wheel(&view, -120);
    EXPECT_DOUBLE_EQ(view.zoom(), 400.0 * 100 / 512) << "the wheel leaves a fitted view fitted";
    view.setAutoFit(false);
    EXPECT_FALSE(view.scrollBarsVisible() && view.viewportSize() != view.size()) << "fitted: no scroll bars";

    // A one-pixel tile (a 16 x 16 terrain.png) fills the view as well.
    view.setBitmap(Filled(1, 1, 0));
    view.fit();
    // A 1 x 1 picture fits at 400 / 1 = 40000 %, so one pixel covers the whole view.
    EXPECT_DOUBLE_EQ(view.zoom(), 40000);
    EXPECT_EQ(view.imageClientRect().size(), QSize(400, 400));
}

TEST_F(ImageViewTest, UndoRestoresTheNewestStepAndKeepsIt)
{
    const Bitmap original = Filled(64, 64, Rgba(10, 10, 10));
    view.setBitmap(original);
    view.setUndoLimit(10);
    // An empty undo stack returns false.
    EXPECT_FALSE(view.undo());

    // The region is stored before it is edited through editBitmap, and notifyChanged reports the
    // edit afterwards.
    view.saveUndo(QRect(16, 16, 16, 16));
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            view.editBitmap().setPixel(x, y, Rgba(200, 0, 0));
    view.notifyChanged(QRect(16, 16, 16, 16));
    int changed = 0;
    QObject::connect(&view, &ImageView::imageChanged, [&] { ++changed; });
    EXPECT_TRUE(view.undo());
    EXPECT_EQ(view.bitmap(), original);
    // Undo keeps the step on the stack, so a second undo restores the same pixels and again raises
    // imageChanged.
    EXPECT_TRUE(view.undo());
    EXPECT_EQ(view.bitmap(), original) << "undoing twice gives the same picture";
    EXPECT_EQ(changed, 2);

    // A whole-picture step brings the size back (a resolution change).
    view.saveUndo();
    view.setBitmap(Filled(128, 128, 0));
    // A step saved without a rectangle holds the whole 64 x 64 picture and brings that size back
    // over the 128 x 128 one.
    view.undoAndDrop();
    EXPECT_EQ(view.bitmap(), original);

    for (int i = 0; i < 12; ++i)
        view.saveUndo(QRect(0, 0, 2, 2));
    // Pushing 12 steps past the limit of 10 leaves only 10 on the stack.
    EXPECT_EQ(view.undoStack().count(), 10);
}

TEST_F(ImageViewTest, LoadAndSaveFilesByType)
{
    QTemporaryDir dir;
    Bitmap picture = Filled(16, 8, Rgba(1, 2, 3, 128));
    picture.setPixel(0, 0, Rgba(9, 9, 9, 0));
    view.setBitmap(picture);
    for (const char* name : {"a.png", "a.ico", "a.bmp"}) {
        const QString path = dir.filePath(name);
        view.saveToFile(path);
        ImageView other;
        other.loadFromFile(path);
        // For BMP only the size is compared; PNG and ICO must return every pixel, including the
        // fully transparent one at (0, 0).
        if (QString(name).endsWith("bmp"))
            EXPECT_EQ(other.bitmap().size(), picture.size()) << name;
        else
            EXPECT_EQ(other.bitmap(), picture) << name;
    }

    const QString damaged = dir.filePath("damaged.png");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 40 bytes of an encoded PNG make a truncated file.
    file.write(EncodePng(picture).left(40));
    file.close();
    try {
        view.loadFromFile(damaged);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        // The error message must name the file that failed.
        EXPECT_TRUE(e.message().contains(damaged));
    }
    EXPECT_EQ(view.bitmap(), picture) << "a failed load keeps the picture";
    EXPECT_THROW(view.loadFromFile(dir.filePath("missing.png")), Error);
}

TEST_F(ImageViewTest, BlankFillsWithTheBackgroundColourOpaque)
{
    view.setBitmap(Filled(4, 4, Rgba(1, 2, 3, 0)));
    view.select(QRect(0, 0, 2, 2));
    view.setBackgroundColor(QColor(10, 20, 30));
    // Pixel (3, 3) lies outside the 2 x 2 selection yet takes the background colour with alpha
    // 255, and the selection itself is kept.
    view.blank();
    EXPECT_EQ(view.bitmap().pixel(3, 3), Rgba(10, 20, 30, 255));
    EXPECT_EQ(view.selection().boundingRect(), QRect(0, 0, 2, 2));
}

} // namespace
} // namespace tgx
