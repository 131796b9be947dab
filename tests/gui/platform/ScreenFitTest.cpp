/*
 * Checks the screen-fitting helpers on fixed rectangles. FitWindowGeometry picks a first geometry
 * from a design size, KeepFrameInside corrects a framed window so that its whole frame lies in the
 * free area, and PlaceOnScreens brings a remembered position back onto the screens. FitToArea and
 * the ScreenFitter event filter apply the fitting to real widgets; the filter does so to top-level
 * windows as they are shown. Client rectangles exclude the frame margins, which are added when
 * deciding what fits.
 */
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace tgx {
namespace {

// A 1366 x 768 laptop with a 40-pixel panel, at 100 % and at 150 % (911 x 512 logical pixels).
const QRect kLaptop(0, 0, 1366, 728);
const QRect kLaptopAt150(0, 0, 911, 485);
const QMargins kTitleBar(0, 30, 0, 0);

TEST(FitWindowGeometry, KeepsTheDesignSizeWhereItFitsAndShrinksWhereNot)
{
    const struct
    {
        const char* what;
        QRect available;
        QSize design;
        QMargins frame;
        QRect expected;
    } cases[] = {
        {"pack window on a large screen", {0, 0, 1920, 1040}, {1180, 760}, kTitleBar, {370, 155, 1180, 760}},
        {"pack window on the laptop", kLaptop, {1180, 760}, kTitleBar, {93, 30, 1180, 698}},
        {"pack window at 150 %", kLaptopAt150, {1180, 760}, kTitleBar, {0, 30, 911, 455}},
        {"open dialog at 150 %", kLaptopAt150, {540, 560}, kTitleBar, {186, 30, 540, 455}},
        {"on a second screen", {1920, 0, 1280, 1024}, {540, 560}, {}, {2290, 232, 540, 560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // On 1920 x 1040 the 1180 x 760 window with a 30-pixel title needs 790 pixels of height.
        // It is centred at x 370 with its frame top at 125, so the client starts at y 155. On the
        // laptop only 728 - 30 = 698 pixels of height are left, so the client is 1180 x 698 at y
        // 30. The 540-wide dialog at 150 % is centred at (911 - 540) / 2 = 185.5, expected as 186.
        EXPECT_EQ(FitWindowGeometry(c.available, c.design, c.frame), c.expected);
    }
}

// After the window manager framed a window: the whole frame, title bar included, comes into the
// free area, moved and shrunk as little as needed.
TEST(KeepFrameInside, TheWholeFrameComesOnTheScreen)
{
    const QRect fullHdAt150(0, 0, 1280, 693); // 1920 x 1080 with a panel, at 150 %
    const QRect fullHdAt200(0, 0, 960, 520);
    const QMargins openbox(1, 22, 1, 5);
    // The cascaded window's frame ends at 500 + 600 + 5 = 1105, which is 145 below 960, so it
    // moves up to 355. The window right of the laptop ends at 1501 and moves 135 left to 765. At
    // 200 % the client shrinks to (960 - 2) x (520 - 27).
    const struct
    {
        const char* what;
        QRect available;
        QRect client;
        QMargins frame;
        QRect expected;
    } cases[] = {
        {"inside already", kLaptop, {100, 60, 500, 400}, openbox, {100, 60, 500, 400}},
        {"title bar above the screen at 150 %", fullHdAt150, {50, 2, 1180, 650}, openbox, {50, 22, 1180, 650}},
        {"bottom bar below the laptop's panel", kLaptop, {93, 30, 1180, 698}, openbox, {93, 25, 1180, 698}},
        {"taller than the screen at 200 %", fullHdAt200, {0, 0, 1180, 760}, openbox, {1, 22, 958, 493}},
        {"a third window cascaded below", {0, 0, 1600, 960}, {300, 500, 1180, 600}, openbox, {300, 355, 1180, 600}},
        {"right of the screen", kLaptop, {900, 100, 600, 300}, openbox, {765, 100, 600, 300}},
        {"no frame", kLaptop, {-10, -10, 200, 100}, {}, {0, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect kept = KeepFrameInside(c.available, c.client, c.frame);
        EXPECT_EQ(kept, c.expected);
        // Besides the exact rectangle, each case checks that the client plus its frame lies inside
        // the area.
        EXPECT_TRUE(c.available.contains(kept.marginsAdded(c.frame)));
    }
}

TEST(PlaceOnScreens, ARememberedPositionOffEveryScreenComesBack)
{
    const QSize mainWindow(504, 116); // 86 and its title bar
    const QList<QRect> one = {{0, 0, 1920, 1040}};
    const QList<QRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const QList<QRect> leftOfPrimary = {{0, 0, 1920, 1040}, {-1280, 0, 1280, 1024}};
    // With the 504 x 116 window, a position off the right edge comes back to 1920 - 504 = 1416,
    // and one below the second screen comes back to 1024 - 116 = 908. A window with 220 pixels on
    // the screen keeps its place; one with 20 pixels on it does not.
    const struct
    {
        const char* what;
        QPoint remembered;
        QList<QRect> areas;
        QPoint expected;
    } cases[] = {
        {"the default", {10, 10}, one, {10, 10}},
        {"on the second screen", {2500, 300}, two, {2500, 300}},
        {"the second screen is gone", {2500, 300}, one, {1416, 300}},
        {"above and left of everything", {-600, -200}, one, {0, 0}},
        {"a sliver too small to take hold of", {1900, 500}, one, {1416, 500}},
        {"half on the screen", {1700, 500}, one, {1700, 500}},
        {"on a screen left of the primary", {-1000, 100}, leftOfPrimary, {-1000, 100}},
        {"below the screens, nearer the second", {2500, 5000}, two, {2500, 908}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnScreens(c.remembered, mainWindow, c.areas), c.expected);
    }
}

TEST(FitToArea, ShrinksOnlyAWindowThatDoesNotFit)
{
    QWidget small;
    small.resize(300, 200);
    small.move(40, 50);
    FitToArea(small, kLaptopAt150);
    EXPECT_EQ(small.geometry(), QRect(40, 50, 300, 200)) << "a window that fits stays where it was put";

    QWidget large;
    large.resize(1180, 760);
    FitToArea(large, kLaptopAt150);
    EXPECT_TRUE(kLaptopAt150.contains(large.geometry()))
        << large.geometry().width() << "x" << large.geometry().height();
}

TEST(ScreenFitter, FitsEveryWindowAsItShows)
{
    ScreenFitter fitter;
    // Installed on the application, the filter sees the show event of every widget.
    qApp->installEventFilter(&fitter);
    QWidget window;
    const QRect screen = window.screen()->availableGeometry();
    window.resize(screen.width() + 400, screen.height() + 300);
    window.show();
    // The window was asked to be 400 x 300 larger than the screen and is shrunk inside it on show.
    EXPECT_TRUE(screen.contains(window.geometry()));

    // A child widget is no window of its own and keeps its size.
    QWidget child(&window);
    child.resize(screen.width() * 2, 10);
    child.show();
    EXPECT_EQ(child.width(), screen.width() * 2);
}

} // namespace
} // namespace tgx
