// What the window shows while and after it saves: no message box, a short line in its bottom bar.
#include "gui/packwindow/PackWindowFixture.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "image/ImageView.h"
#include "packwindow/TfTexturePack.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace tgx::test {

TEST_F(PackWindowTest, SavingConfirmsInTheBottomBarWhatWasSavedAndTheBackup)
{
    openDemo();
    auto* status = child<QLabel>("lblSaveStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisibleTo(window));

    window->DeleteSelection();
    window->SaveImage();
    EXPECT_TRUE(status->isVisibleTo(window));
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved terrain.png"))) << status->text().toStdString();

    window->SavePackCommand();
    const int entries = window->pack()->LastSave.entries;
    EXPECT_GT(entries, 0);
    EXPECT_EQ(status->text(), QStringLiteral("Saved mypack.zip: %1 entries, the previous archive kept as "
                                             "00_mypack.zip")
                                  .arg(entries));
    EXPECT_TRUE(messages.informations.isEmpty()) << messages.informations.join('|').toStdString();
    EXPECT_FALSE(child<QProgressBar>("pbSave")->isVisibleTo(window)) << "a short save shows no progress";

    // The next action takes the line away.
    window->document()->PickTile(5, false);
    EXPECT_FALSE(status->isVisibleTo(window));
}

// The desktop's keys save, find and undo in the window (and say so in the tooltips), but never
// while the user types into the tile filter.
TEST_F(PackWindowTest, TheDesktopsKeysWorkInTheWindowButNotInTheFilter)
{
    openDemo();
    QAction* save = nullptr;
    for (QAction* action : window->actions()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            save = action;
    }
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(child<QToolButton>("btnSaveImage")->toolTip().contains(save->shortcut().toString(QKeySequence::NativeText)));

    window->DeleteSelection();
    auto* filter = child<QLineEdit>("edtSearch");
    filter->setFocus();
    save->trigger();
    EXPECT_TRUE(window->imageModified()) << "typing into the filter, the key is text";
    window->imageView()->setFocus();
    save->trigger();
    EXPECT_FALSE(window->imageModified());
}

} // namespace tgx::test
