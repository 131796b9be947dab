/*
 * Tests a pack window's editing commands as the user reaches them: the image menu's order, delete
 * and Z, the question about a modified image, damaged images, replacing from a file, resolution
 * changes, saving with backups, group selection, closing, and a broken or vanished archive. Most
 * tests open the fixture's 16-pixel demo pack. On its 256-pixel terrain.png, tile n has its
 * top-left corner at (n % 16 * 16, n / 16 * 16). Answers to questions are queued in
 * messages.answers before the call that asks. Errors, warnings and informations are then read back
 * from the same recorder.
 */
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/Error.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace tgx::test {

namespace {

// Separators become "-", so an expected list shows the menu's structure as well as its captions.
QStringList MenuCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// The modified look of a save button is read from its dynamic "modified" property.
bool ButtonModified(const QToolButton* button)
{
    return button->property("modified").toBool();
}

} // namespace

TEST_F(PackWindowTest, ImageMenuInItsOrder)
{
    openDemo();
    // The dashed headers are real menu entries, and the comparison is exact, including the three
    // separators.
    const QStringList expected = {QStringLiteral("-----选择-----"),
                                  QStringLiteral("将选中内容复制到"),
                                  QStringLiteral("在编辑器中打开"),
                                  QStringLiteral("更换图像文件..."),
                                  QStringLiteral("删除"),
                                  QStringLiteral("-"),
                                  QStringLiteral("-----图像-----"),
                                  QStringLiteral("复制图像到"),
                                  QStringLiteral("在编辑器中打开"),
                                  QStringLiteral("更换图像文件..."),
                                  QStringLiteral("-"),
                                  QStringLiteral("-----材质-----"),
                                  QStringLiteral("导出材质为"),
                                  QStringLiteral("-"),
                                  QStringLiteral("设置"),
                                  QStringLiteral("Internal Editor")};
    EXPECT_EQ(MenuCaptions(child<QMenu>("pmenImg")), expected);
    // The internal-editor item is listed, but it is hidden while Config().IntEdt is false.
    EXPECT_FALSE(child<QAction>("menIntEdt")->isVisible()); // IntEdt is off
}

TEST_F(PackWindowTest, DeleteFromTheMenuMarksTheImageAndZBringsItBack)
{
    openDemo();
    ImageView* view = window->imageView();
    const Bitmap before = view->bitmap();
    // Tile 17 spans (16, 16) to (31, 31), so pixel (20, 20) lies inside it.
    window->document()->PickTile(17, false);
    // The pixels are the document's (its own test); here the menu command, the mark and Z.
    child<QAction>("menDeleteSelection")->trigger();
    EXPECT_EQ(AlphaOf(view->bitmap().pixel(20, 20)), 0);
    EXPECT_EQ(window->tilePreview()->bitmap(), view->bitmap().copy(QRect(16, 16, 16, 16)));
    EXPECT_TRUE(window->imageModified());
    EXPECT_TRUE(ButtonModified(child<QToolButton>("btnSaveImage")));
    // Z acts on key release, and one release restores both the image and the tile preview.
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(view->bitmap(), before);
    EXPECT_EQ(window->tilePreview()->bitmap(), before.copy(QRect(16, 16, 16, 16)));
}

TEST_F(PackWindowTest, AbortKeepsTheModifiedImage)
{
    openDemo();
    // Nothing was picked, so tile 0 is deleted and pixel (0, 0) becomes transparent.
    window->DeleteSelection();
    // The question's text is compared exactly, including its \r\n line breaks.
    messages.answers.push_back(MessageAnswer::Abort);
    window->document()->ShowImage(window->pack()->ImagePath(1), true);
    EXPECT_EQ(
        messages.warnings.value(0),
        QStringLiteral("Image has been modified.\r\nOk = Save image and go on.\r\nIgnore = Go on without "
                       "saving\r\nAbort = Stop loading image"));
    EXPECT_EQ(text("lblImageName"), QStringLiteral("terrain.png"));
    EXPECT_TRUE(window->imageModified());
    EXPECT_EQ(AlphaOf(window->imageView()->bitmap().pixel(0, 0)), 0);

    // OK saves first: the working file gets the change and the pack becomes modified.
    messages.answers.push_back(MessageAnswer::Ok);
    // ZipDir is the unpacked working folder; after OK the change must be in terrain.png there.
    const QString terrain = window->pack()->ZipDir + QStringLiteral("terrain.png");
    window->document()->ShowImage(window->pack()->ImagePath(1), true);
    EXPECT_EQ(text("lblImageName"), QStringLiteral("items.png"));
    EXPECT_EQ(AlphaOf(ReadPng(terrain).pixel(0, 0)), 0);
    // Saving the image writes it to the working folder only, so the pack, not the image, is now
    // the unsaved one.
    EXPECT_TRUE(window->packModified());
    EXPECT_FALSE(window->imageModified());
}

TEST_F(PackWindowTest, DamagedImageKeepsTheShownImageAndItsNames)
{
    openDemo();
    const QString items = window->pack()->ImagePath(1);
    QFile damaged(items);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file keeps a PNG signature but nothing after it, so it fails while being read.
    damaged.write("\x89PNG but no more");
    damaged.close();
    // The throw leaves the labels, the shown image entry and the 256-pixel terrain bitmap
    // untouched.
    EXPECT_THROW(window->document()->ShowImage(items, true), Error);
    EXPECT_EQ(text("lblImageName"), QStringLiteral("terrain.png"));
    EXPECT_EQ(child<QToolButton>("btnImgName")->text(), QStringLiteral("terrain"));
    EXPECT_EQ(window->shownImage()->RelPath, QStringLiteral("terrain.png"));
    EXPECT_EQ(window->imageView()->bitmap().width(), 256);
}

// The scaling itself is the pack document's (its replace tests); here the chosen file is read and
// the views show the result, or the file is no picture and nothing changes.
TEST_F(PackWindowTest, ReplaceReadsTheChosenFile)
{
    openDemo();
    const QString big = root.filePath(QStringLiteral("big.png"));
    const Bitmap bigPicture = PositionPicture(64, 64);
    WritePng(big, bigPicture);
    // Tile 3 lies at (48, 0), which is where the scaled picture must appear.
    window->document()->PickTile(3, false);
    window->ReplaceTileWithFile(big);
    ASSERT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    // A 64x64 picture scaled to one 16x16 tile by nearest-neighbour sampling.
    EXPECT_EQ(window->imageView()->bitmap().copy(QRect(48, 0, 16, 16)), ResampleNearest(bigPicture, 16, 16));
    EXPECT_EQ(window->tilePreview()->bitmap(), ResampleNearest(bigPicture, 16, 16));
    EXPECT_TRUE(window->imageModified());

    const QString small = root.filePath(QStringLiteral("small.png"));
    const Bitmap smallPicture = PositionPicture(16, 16);
    WritePng(small, smallPicture);
    window->ReplaceImageWithFile(small);
    // The image route scales the 16x16 picture up to cover the whole 256x256 image.
    EXPECT_EQ(window->imageView()->bitmap(), ResampleNearest(smallPicture, 256, 256));

    const Bitmap before = window->imageView()->bitmap();
    const QString junk = root.filePath(QStringLiteral("junk.png"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a picture");
    f.close();
    // A file that cannot be read gives exactly one error and leaves the bitmap as it was.
    window->ReplaceTileWithFile(junk);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Error opening the file.\r\nMessage: ")));
    EXPECT_EQ(window->imageView()->bitmap(), before);
}

TEST_F(PackWindowTest, ResolutionMenuAndChange)
{
    // The 32-pixel demo has a 512-pixel terrain.png.
    openDemo(32);
    const QStringList expected = {
        QStringLiteral("16 X 16 ( Tilesize = 1 x 1 )"), QStringLiteral("32 X 32 ( Tilesize = 2 x 2 )"),
        QStringLiteral("64 X 64 ( Tilesize = 4 x 4 )"), QStringLiteral("128 X 128 ( Tilesize = 8 x 8 )"),
        QStringLiteral("256 X 256 ( Tilesize = 16 x 16 )")};
    const QMenu* menu = child<QMenu>("pmenRes");
    EXPECT_EQ(MenuCaptions(menu), expected);
    for (const QAction* item : menu->actions())
        EXPECT_FALSE(item->isChecked()); // a 512-pixel terrain.png has none checked

    // On a modified image the change asks first; No keeps everything.
    window->DeleteSelection();
    // An argument of 2 ends as a 32x32 image with 2x2 tiles, which is menu item 1.
    window->ChangeResolution(2);
    // One warning is shown, and the change is declined, so the 512-pixel image and its unsaved
    // change stay.
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(window->imageView()->bitmap().width(), 512);
    EXPECT_TRUE(window->imageModified());

    messages.answers.push_back(MessageAnswer::Yes);
    window->ChangeResolution(2);
    EXPECT_EQ(window->imageView()->bitmap().size(), QSize(32, 32));
    // After Yes, the new size is written to the working terrain.png and the pending delete is
    // gone. The pack's save button is marked and the image's is not.
    EXPECT_EQ(ReadPng(window->pack()->ZipDir + QStringLiteral("terrain.png")).size(), QSize(32, 32));
    EXPECT_EQ(messages.informations.value(0),
              QStringLiteral("Image-resolution has been changed to [32 x 32]."));
    EXPECT_TRUE(ButtonModified(child<QToolButton>("btnSavePack")));
    EXPECT_FALSE(ButtonModified(child<QToolButton>("btnSaveImage")));
    // lblWidth shows the tile size, not the image size.
    EXPECT_EQ(text("lblWidth"), QStringLiteral("2 X 2"));
    EXPECT_TRUE(menu->actions().value(1)->isChecked());

    // Items of another image carry no tile size.
    window->document()->ShowImage(window->pack()->ImagePath(1), false);
    // items.png is 256 pixels wide, so its captions carry no tile size and item 4 is checked.
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("16 X 16"));
    EXPECT_TRUE(menu->actions().value(4)->isChecked());
}

TEST_F(PackWindowTest, SavingImageAndPackWithBackups)
{
    openDemo();
    // With nothing changed, each save reports "Nothing to save."
    window->SaveImage();
    window->SavePackCommand();
    EXPECT_EQ(messages.informations,
              QStringList({QStringLiteral("Nothing to save."), QStringLiteral("Nothing to save.")}));

    // Two rounds mean two pack saves, and each save is expected to leave a numbered backup, 00_
    // and 01_.
    for (int round = 0; round < 2; ++round) {
        window->DeleteSelection();
        // An unsaved image change alone gives the pack nothing to save.
        messages.informations.clear();
        window->SavePackCommand();
        EXPECT_EQ(messages.informations, QStringList(QStringLiteral("Nothing to save.")));
        window->SaveImage();
        EXPECT_FALSE(window->imageModified());
        EXPECT_TRUE(ButtonModified(child<QToolButton>("btnSavePack")));
        messages.informations.clear();
        window->SaveImage();
        EXPECT_EQ(messages.informations, QStringList(QStringLiteral("Nothing to save.")));
        window->SavePackCommand();
        EXPECT_FALSE(window->packModified());
        EXPECT_FALSE(ButtonModified(child<QToolButton>("btnSavePack")));
        // Tile 1 is picked, so the second round deletes a tile other than the first round's.
        window->document()->PickTile(1, false);
    }
    const QString backups = window->pack()->BackupDir;
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("sp/mypack.zip")));
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("00_mypack.zip")));
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("01_mypack.zip")));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(PackWindowTest, GroupsSelectTogetherAndGroupModeLasts)
{
    openDemo();
    const QMenu* groups = child<QMenu>("pmenSelectGroup");
    // terrain.png has the single group "tnt".
    EXPECT_EQ(MenuCaptions(groups), QStringList(QStringLiteral("tnt")));
    EXPECT_TRUE(child<QToolButton>("btnSelectGroup")->isEnabled());

    window->document()->ShowImage(window->pack()->ImagePath(1), false); // gui/items.png
    EXPECT_EQ(MenuCaptions(groups), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(window->document()->groupMode());
    // Ctrl-click on tile 2 selects group a: tiles 1 and 2.
    click(window->imageView()->bitmapToClient(QPoint(40, 5)), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(text("lblID"), QStringLiteral("2"));
    EXPECT_TRUE(window->document()->groupMode());
    EXPECT_EQ(window->document()->currentGroup(), 0);
    const Selection& selection = window->imageView()->selection();
    // Group a covers tiles 1 and 2, that is x 16 to 47, giving the rect (16, 0, 32, 16).
    EXPECT_EQ(selection.boundingRect(), QRect(16, 0, 32, 16));
    EXPECT_TRUE(window->imageView()->markOuter());

    // A Ctrl-click on a tile in no group changes the tile only; group mode stays for good.
    click(window->imageView()->bitmapToClient(QPoint(100, 5)), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(text("lblID"), QStringLiteral("6"));
    EXPECT_EQ(selection.boundingRect(), QRect(96, 0, 16, 16));
    EXPECT_FALSE(window->imageView()->markOuter()); // the tile display takes the darkening away
    window->document()->ShowImage(window->pack()->ImagePath(0), false);
    EXPECT_TRUE(window->document()->groupMode());

    // An image without groups: empty menu, disabled button.
    window->document()->ShowImage(window->pack()->ImagePath(3), false);
    EXPECT_TRUE(groups->actions().isEmpty());
    EXPECT_FALSE(child<QToolButton>("btnSelectGroup")->isEnabled());
}

TEST_F(PackWindowTest, CloseQueryAndScratchFolder)
{
    openDemo();
    const QString tmp = window->pack()->TmpDir;
    QFile scratch(tmp + QStringLiteral("leftover.png"));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();

    // While an edit is waiting, close is refused without any question.
    window->EditWaiting = true;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(messages.warnings.isEmpty());
    window->EditWaiting = false;

    window->DeleteSelection();
    // No answer is queued, so the close question is declined and the window stays open.
    EXPECT_FALSE(window->close()); // No to the first question
    EXPECT_EQ(messages.warnings.size(), 1);
    messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(window->close());
    // Closing empties the scratch folder but keeps the folder, and the window leaves the open-pack
    // list.
    EXPECT_FALSE(QFile::exists(scratch.fileName()));
    EXPECT_TRUE(QDir(tmp).exists());
    EXPECT_TRUE(packWindows->OpenPacks().isEmpty());
}

} // namespace tgx::test

namespace tgx::test {

TEST_F(PackWindowTest, ArchiveDeletedWhileOpen)
{
    openDemo();
    const QString archive = window->pack()->PackPath;
    ASSERT_TRUE(QFile::remove(archive));
    // The resolution change needs the archive: an error, the image as it was.
    child<QMenu>("pmenRes")->actions().value(1)->trigger();
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(window->imageView()->bitmap().width(), 256);
    // Saving writes the archive anew from the working folder.
    window->DeleteSelection();
    window->SaveImage();
    window->SavePackCommand();
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_FALSE(window->packModified());
}

TEST_F(PackWindowTest, PictureThatIsNoPictureInThePack)
{
    // The pack is built by hand: terrain.png is junk and gui/items.png is a valid picture.
    QTemporaryDir content;
    const QString dir = content.path() + QLatin1Char('/');
    QFile junk(dir + QStringLiteral("terrain.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    QDir().mkpath(dir + QStringLiteral("gui"));
    WritePng(dir + QStringLiteral("gui/items.png"), PositionPicture(256, 256));
    QDir().mkpath(packsDir());
    ZipArchive(packsDir() + QStringLiteral("broken.zip"))
        .Add(dir, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    // Opening reports the error but still shows the window.
    openWindow(packsDir() + QStringLiteral("broken.zip"));
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(messages.errors.isEmpty());
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Error opening the texturepack.\r\nMessage: ")))
        << messages.errors[0].toStdString();
    // The window stays usable: the replace command on whatever is shown does not crash.
    const QString wide = root.filePath(QStringLiteral("wide.png"));
    // A 16384x1 picture, an extreme aspect ratio for scaling.
    WritePng(wide, PositionPicture(16384, 1));
    window->ReplaceImageWithFile(wide);
    // Nothing is shown, so nothing is changed that could not be saved.
    EXPECT_TRUE(window->imageView()->bitmap().isNull());
    EXPECT_FALSE(child<QToolButton>("btnSaveImage")->property("modified").toBool());
    window->close();
}

TEST_F(PackWindowTest, VeryWideReplacementPictureIsScaledIntoTheTile)
{
    openDemo();
    const QString wide = root.filePath(QStringLiteral("wide.png"));
    // On a working pack, the same wide picture is scaled by nearest-neighbour sampling into tile 0
    // at (0, 0).
    const Bitmap picture = PositionPicture(16384, 1);
    WritePng(wide, picture);
    window->ReplaceTileWithFile(wide);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->imageView()->bitmap().copy(QRect(0, 0, 16, 16)), ResampleNearest(picture, 16, 16));
}

} // namespace tgx::test
