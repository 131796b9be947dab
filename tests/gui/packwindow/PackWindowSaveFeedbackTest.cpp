// What the window shows while and after it saves: no message box, a short line in its bottom bar.
#include "gui/packwindow/PackWindowFixture.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"

#include <QLabel>
#include <QProgressBar>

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

} // namespace tgx::test
