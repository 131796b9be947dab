// Files of an open pack changed by other programs, as the window shows them.
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackFileWatch.h"
#include "packwindow/TfTexturePack.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <functional>

namespace tgx::test {

namespace {

// Lets events run until `done` holds or five seconds passed.
bool RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST_F(PackWindowTest, AnArchiveReplacedByAnotherProgramShowsABarUntilSavedHere)
{
    const QString path = WriteDemoPack(packsDir(), QStringLiteral("synced.zip"), 16);
    openWindow(path);
    auto* bar = child<QFrame>("pnlArchiveChanged");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisibleTo(window));
    WriteDemoPack(packsDir(), QStringLiteral("synced.zip"), 32);
    EXPECT_TRUE(RunUntil([&] { return bar->isVisibleTo(window); }));

    window->DeleteSelection();
    window->SaveImage();
    messages.answers.push_back(MessageAnswer::Yes); // overwrite the changed archive
    window->SavePackCommand();
    EXPECT_FALSE(bar->isVisibleTo(window)) << "the archive as saved here is no change by others";
}

TEST_F(PackWindowTest, BothSidesChangedTheImageAndThePictureHereIsKeptWithTheOtherBeside)
{
    openDemo();
    window->DeleteSelection(); // an unsaved change here
    const Bitmap here = window->imageView()->bitmap();
    const QString working = window->pack()->ZipDir + QStringLiteral("terrain.png");
    ASSERT_EQ(window->packFiles()->imageWatch().path(), working);

    Bitmap other(256, 256);
    other.fill(Rgba(200, 30, 90));
    WritePng(working, other); // another program's save

    EXPECT_TRUE(RunUntil([&] { return !messages.warnings.isEmpty(); }));

    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(QStringLiteral("was changed by another program")));
    // Keeping the picture here is the default answer.
    EXPECT_EQ(window->imageView()->bitmap(), here);
    EXPECT_TRUE(QFileInfo::exists(window->pack()->ZipDir + QStringLiteral("terrain-other.png")));
}

} // namespace tgx::test
