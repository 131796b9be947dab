/*
 * IsAppRunning looks for a top-level X window whose whole title matches the given text, ignoring
 * letter case. When no X display can be reached, it reports false.
 */
#include "platform/DesktopTools.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tgx;

TEST(WindowSearch, NoDisplayMeansNotRunning)
{
    // Points DISPLAY at a display number that no server runs on, so the connection fails.
    const test::ScopedEnvironment noDisplay("DISPLAY", ":4711");
    EXPECT_FALSE(IsAppRunning("Minecraft"));
}

TEST(WindowSearch, FindsATopLevelWindowByTitleIgnoringCase)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XStoreName(display, window, "Minecraft Test Window");
    XMapWindow(display, window);
    // XSync makes the server process the name and the map before the search asks for windows.
    XSync(display, False);

    EXPECT_TRUE(IsAppRunning("minecraft test WINDOW"));
    EXPECT_FALSE(IsAppRunning("Minecraft Test"));

    XDestroyWindow(display, window);
    XCloseDisplay(display);
}
