#include "platform/OwnedDialog.h"

#include "support/gui/ModalDialogs.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace tgx {
namespace {

// A tool window made once under the main window runs for the window that asks for it: over that
// window, centred on it, and back under the main window afterwards.
TEST(OwnedDialog, RunsOverTheWindowThatAskedAndReturnsToItsParent)
{
    QWidget main;
    main.setGeometry(10, 10, 300, 120);
    main.show();
    QWidget packWindow;
    packWindow.setGeometry(400, 200, 600, 400);
    packWindow.show();
    QDialog tool(&main);
    tool.resize(200, 100);

    QWidget* ownerWhileShown = nullptr;
    QPoint centreWhileShown;
    test::AnswerModal([&] { ExecOwned(tool, &packWindow); },
                      [&](QWidget* modal) {
                          ownerWhileShown = modal->parentWidget();
                          centreWhileShown = modal->frameGeometry().center();
                          modal->close();
                      });
    EXPECT_EQ(ownerWhileShown, &packWindow);
    EXPECT_LE((centreWhileShown - packWindow.frameGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(tool.parentWidget(), &main) << "its lifetime stays with the main window";
    EXPECT_TRUE(tool.isWindow());
}

} // namespace
} // namespace tgx
