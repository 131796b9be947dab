// The pack window on a screen smaller than its design size.
#include "gui/packwindow/PackWindowFixture.h"
#include "packwindow/TfTexturePack.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QSplitter>
#include <QToolButton>

namespace tgx::test {

TEST_F(PackWindowTest, OnASmallScreenEveryControlCanBeReached)
{
    // A 1366 x 768 laptop at 150 % scaling: 911 x 512 logical pixels, less a panel.
    const QRect laptop(0, 0, 911, 485);
    openDemo();
    window->resize(1180, 760);
    FitToArea(*window, laptop);
    QApplication::processEvents();
    EXPECT_TRUE(laptop.contains(window->geometry()))
        << window->width() << " x " << window->height() << " at " << window->x() << ", " << window->y();

    // The bottom bar and the buttons at the right end of the top bar lie inside the window.
    const QRect inside = window->rect();
    for (const char* name : {"bottomBar", "btnSavePack", "btnSaveImage", "cxTiles"}) {
        const auto* control = child<QWidget>(name);
        ASSERT_NE(control, nullptr) << name;
        const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(area)) << name;
    }
    // The two halves keep their proportions.
    const QList<int> halves = child<QSplitter>("spltMain")->sizes();
    EXPECT_LE(std::abs(halves.value(0) - halves.value(1)), 1);
}

} // namespace tgx::test
