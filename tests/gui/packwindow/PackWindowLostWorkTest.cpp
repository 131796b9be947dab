// Ways a user's work could be lost in a pack window, each shown by a small case.
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/FileUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>

namespace tgx::test {

namespace {

// The shown image with its selection made transparent, and written into the working folder.
Bitmap DeleteAndSaveImage(TfTexturePack& window)
{
    window.DeleteSelection();
    window.SaveImage();
    return window.imageView()->bitmap();
}

} // namespace

TEST_F(PackWindowTest, KeysTypedIntoTheFilterAreTextNotCommands)
{
    openDemo();
    window->DeleteSelection();
    const Bitmap edited = window->imageView()->bitmap();
    auto* filter = child<QLineEdit>("edtSearch");
    filter->setFocus();
    for (const int key : {Qt::Key_Z, Qt::Key_Right, Qt::Key_Down}) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(filter, &release);
    }
    EXPECT_EQ(window->imageView()->bitmap(), edited);
    EXPECT_EQ(text("lblID"), QStringLiteral("0"));
}

TEST_F(PackWindowTest, UndoAfterSavingTheImageMarksItModified)
{
    openDemo();
    const Bitmap original = window->imageView()->bitmap();
    DeleteAndSaveImage(*window);
    ASSERT_FALSE(window->imageModified());
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(window->imageView()->bitmap(), original);
    EXPECT_TRUE(window->imageModified());
    // Undoing again changes nothing more, and a picture as saved stays clean.
    window->SaveImage();
    releaseKey(Qt::Key_Z);
    EXPECT_FALSE(window->imageModified());
}

TEST_F(PackWindowTest, ResolutionChangeAsksBeforeDroppingASavedImage)
{
    openDemo();
    const Bitmap saved = DeleteAndSaveImage(*window);
    const QString file = window->pack()->ZipDir + QStringLiteral("terrain.png");
    // The menu is built anew after each change.
    const auto choose = [this](int step) { child<QMenu>("pmenRes")->actions().value(step)->trigger(); };

    messages.answers = {MessageAnswer::No};
    choose(1);
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(ReadPng(file), saved);
    EXPECT_EQ(window->imageView()->bitmap().width(), 256);

    // Yes goes on with the archive's picture, as the question says.
    messages.answers = {MessageAnswer::Yes};
    choose(1);
    EXPECT_EQ(ReadPng(file).width(), 32);
    // A picture as the archive holds it is changed without a question.
    messages.warnings.clear();
    window->pack()->ExtractCurrentImage();
    window->document()->ShowImage(file, false);
    choose(2);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(PackWindowTest, APackWithoutAReadableImageRefusesEdits)
{
    const QString path = WriteDemoPack(packsDir(), QStringLiteral("broken.zip"), 16, false);
    // Every image of the pack is unreadable: no pixel can be shown, changed or saved.
    ZipArchive zip(path);
    QTemporaryDir content;
    for (const char* name : {"terrain.png", "gui/items.png", "misc/stoneglow.png", "environment/clouds.png"}) {
        QDir().mkpath(QFileInfo(content.filePath(QLatin1String(name))).path());
        QFile file(content.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    zip.Add(content.path() + QLatin1Char('/'), {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    openWindow(path);
    EXPECT_EQ(window->shownImage(), nullptr);
    EXPECT_EQ(messages.errors.size(), 1) << "the unreadable images are named in one message";
    messages.errors.clear();

    const QString picture = root.filePath(QStringLiteral("picture.png"));
    WritePng(picture, PositionPicture(16, 16));
    window->ReplaceImageWithFile(picture);
    window->ReplaceTileWithFile(picture);
    window->DeleteSelection();
    EXPECT_EQ(messages.errors.size(), 3);
    EXPECT_FALSE(window->imageModified());
}

TEST_F(PackWindowTest, APickOfAnImageThisPackLacksKeepsTheNamesOfThePictureShown)
{
    openDemo();
    const int pig = window->pack()->IndexOfFileName(QStringLiteral("pig.png"));
    ASSERT_GE(pig, 0);
    window->document()->SelectImageAndTile(pig, 0);
    EXPECT_EQ(text("lblImageName"), QStringLiteral("terrain.png"));
    EXPECT_EQ(child<QToolButton>("btnImgName")->text(), QStringLiteral("terrain"));
    EXPECT_EQ(window->shownImage()->RelPath, QStringLiteral("terrain.png"));
}

TEST_F(PackWindowTest, ASecondWindowOnTheSameArchiveIsRefused)
{
    openDemo();
    // Windows that do not know of each other (as in another process) meet at the pack's lock.
    PackWindowManager elsewhere;
    QPointer<TfTexturePack> second;
    elsewhere.setWindowFactory([&] {
        second = new TfTexturePack(&elsewhere);
        second->setCatalogueDir(QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/"));
        return second.data();
    });
    elsewhere.OpenTexturePack(window->pack()->PackPath);
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("This texturepack has already been opened.")});
    EXPECT_TRUE(elsewhere.OpenPacks().isEmpty());
    EXPECT_EQ(packWindows->OpenPacks(), QList<PackWindow*>{window});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(QFileInfo::exists(window->pack()->ZipDir + QStringLiteral("terrain.png")));
}

// An image saved into the working folder and never packed survives the program's end: the next
// window on the pack asks (keeping is the default) and shows the pack as not yet saved. Closing
// with "lose modifications" throws the work away for good.
TEST_F(PackWindowTest, WorkLeftByAnEndedProgramIsOfferedBackAndWorkThrownAwayIsNot)
{
    const QString path = WriteDemoPack(packsDir(), QStringLiteral("work.zip"), 16);
    openWindow(path);
    const Bitmap saved = DeleteAndSaveImage(*window);
    ASSERT_TRUE(window->packModified());
    // The program ends without a word: nothing of the window's own closing runs.
    delete window;

    openWindow(path);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(QStringLiteral("terrain.png"))) << messages.warnings[0].toStdString();
    EXPECT_TRUE(window->packModified());
    EXPECT_TRUE(child<QToolButton>("btnSavePack")->property("modified").toBool());
    EXPECT_EQ(window->imageView()->bitmap(), saved);

    // Closed with "lose modifications": the next window starts from the archive, asking nothing.
    messages.answers.push_back(MessageAnswer::Yes);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    messages.warnings.clear();
    openWindow(path);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    EXPECT_FALSE(window->packModified());
    EXPECT_NE(window->imageView()->bitmap(), saved);
}

// An archive replaced by another program while its window is open is not overwritten unasked.
TEST_F(PackWindowTest, AnArchiveChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const QString path = WriteDemoPack(packsDir(), QStringLiteral("synced.zip"), 16);
    openWindow(path);
    DeleteAndSaveImage(*window);
    WriteDemoPack(packsDir(), QStringLiteral("synced.zip"), 32);
    const QByteArray replaced = ReadFileBytes(path);
    window->SavePackCommand();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(QStringLiteral("was changed by another program")));
    EXPECT_EQ(ReadFileBytes(path), replaced);
    EXPECT_TRUE(window->packModified());

    messages.answers.push_back(MessageAnswer::Yes);
    window->SavePackCommand();
    EXPECT_NE(ReadFileBytes(path), replaced);
    EXPECT_FALSE(window->packModified());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('|').toStdString();
}

TEST_F(PackWindowTest, APickNeverReadsTheClipboardBack)
{
    openDemo();
    // Another program takes the clipboard as soon as the window puts the tile there.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage foreign = ToQImage(PositionPicture(3, 3));
    bool replacing = false;
    const auto grab = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        if (replacing)
            return;
        replacing = true;
        clipboard->setImage(foreign);
        replacing = false;
    });
    window->document()->PickTile(17, false);
    QObject::disconnect(grab);
    EXPECT_EQ(window->tilePreview()->bitmap(), window->imageView()->bitmap().copy(QRect(16, 16, 16, 16)));
}

TEST_F(PackWindowTest, MainViewsHaveAccessibleNames)
{
    openDemo();
    for (const char* name : {"Image view", "Tile preview", "3D preview", "Tile list", "Tile filter"}) {
        const QList<QWidget*> found = window->findChildren<QWidget*>();
        const bool named = std::any_of(found.begin(), found.end(), [&](const QWidget* widget) {
            return widget->accessibleName() == QLatin1String(name);
        });
        EXPECT_TRUE(named) << name;
    }
}

} // namespace tgx::test
