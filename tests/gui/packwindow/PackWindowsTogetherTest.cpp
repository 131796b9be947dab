// Several pack windows at once: their manager, linking, and telling them apart.
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "support/RaisedText.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

namespace tgx::test {

namespace {

void Link(TfTexturePack* window, bool on)
{
    window->findChild<QCheckBox*>(QStringLiteral("chkLink"))->setChecked(on);
}

} // namespace

TEST_F(PackWindowTest, LinkedWindowsFollowTheTile)
{
    TfTexturePack* first = openDemo();
    TfTexturePack* second = openWindow(WriteDemoPack(packsDir(), QStringLiteral("other.zip"), 32));

    first->document()->ShowImage(first->pack()->ImagePath(1), false);
    first->document()->PickTile(5, true); // linking off: the other window stays
    EXPECT_EQ(second->pack()->CurrentImage, 0);

    Link(first, true);
    first->document()->PickTile(first->document()->currentTile(), true);
    EXPECT_EQ(second->pack()->CurrentImage, 1);
    EXPECT_EQ(second->pack()->GetCurrentImage().CurrentTile, 5);
    EXPECT_EQ(second->imageView()->selection().boundingRect(), QRect(80, 0, 16, 16));
    // A pick the second window received is not passed back.
    EXPECT_EQ(first->pack()->GetCurrentImage().CurrentTile, 5);
}

TEST_F(PackWindowTest, SameNamedPacksInDifferentFoldersAreTwoWindows)
{
    TfTexturePack* first = openDemo();
    TfTexturePack* second = openWindow(WriteDemoPack(
        root.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/'), QStringLiteral("mypack.zip"), 32));
    ASSERT_NE(first, second);
    EXPECT_EQ(packWindows->OpenPacks(), (QList<PackWindow*>{first, second}));
    EXPECT_EQ(first->caption(), second->caption());
    EXPECT_NE(first->pack()->ZipDir, second->pack()->ZipDir);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();

    // Linked, each follows the other although their captions are the same.
    Link(first, true);
    first->document()->PickTile(7, true);
    EXPECT_EQ(second->pack()->GetCurrentImage().CurrentTile, 7);

    // Closing one leaves the other, which keeps its own pack.
    QPointer<TfTexturePack> closing = first;
    ASSERT_TRUE(first->close());
    EXPECT_EQ(packWindows->OpenPacks(), QList<PackWindow*>{second});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(second->pack()->GetCurrentImage().CurrentTile, 7);
}

// Opening an archive this program has open already brings its window up again, without a word.
TEST_F(PackWindowTest, TheSameArchiveOpensInOneWindowOnly)
{
    openDemo();
    const QString path = window->pack()->PackPath;
    window->showMinimized();
    for (const QString& same : {path, packsDir() + QStringLiteral("../packs/mypack.zip")})
        EXPECT_EQ(RaisedText([&] { Config().OpenTexturePack(same); }), QString());
    EXPECT_EQ(packWindows->OpenPacks().size(), 1);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(messages.errors.isEmpty());
}

} // namespace tgx::test
