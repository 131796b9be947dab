// Linked pack windows: picks that follow, the link box, the copy-to menus and copying tiles,
// groups and images between packs.
#include "gui/packwindow/PackWindowFixture.h"
#include "image/Bitmap.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "support/RaisedText.h"
#include "support/TestArchives.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>

namespace tgx::test {

namespace {

// Indices into the demo pack's image catalogue, as used with ImagePath and CurrentImage.
constexpr int Terrain = 0; // image numbers in the demo catalogue
constexpr int Items = 1;
constexpr int Pig = 2;

// Looked up by object name; null if the window has no such box.
QCheckBox* LinkBox(TfTexturePack* w)
{
    return w->findChild<QCheckBox*>(QStringLiteral("chkLink"));
}

QMenu* Menu(TfTexturePack* w, const char* name)
{
    return w->findChild<QMenu*>(QLatin1String(name));
}

QString Label(TfTexturePack* w, const char* name)
{
    // The found label is used directly, so a label of that name must exist.
    return w->findChild<QLabel*>(QLatin1String(name))->text();
}

int Tile(TfTexturePack* w)
{
    // The current tile index of the window's current image.
    return w->pack()->GetCurrentImage().CurrentTile;
}

// The entry of a copy-to menu naming `target`'s caption, as its (first) action.
QAction* Entry(TfTexturePack* source, const char* menu, int index)
{
    // Entries are matched by the integer in the action's data, which is the target window's place,
    // not by the action's text; null when no entry has that place.
    for (QAction* action : Menu(source, menu)->actions())
        if (action->data().toInt() == index)
            return action;
    return nullptr;
}

void Pick(TfTexturePack* w, int tile)
{
    // Picks straight on the document, with no click on the view.
    w->document()->PickTile(tile, false);
}

// The picture of a window's tile, as its image view holds it.
Bitmap TilePixels(TfTexturePack* w, int tile)
{
    // The pixels are cut from the view's bitmap, so they are what the window shows, edits
    // included.
    return w->imageView()->bitmap().copy(w->pack()->TileRect(tile));
}

} // namespace

class LinkedPacksTest : public PackWindowTest
{
protected:
    TfTexturePack* openPack(const char* name, int tileSize)
    {
        // Writes a demo pack of the given tile size into the packs folder and opens a window on
        // it.
        return openWindow(WriteDemoPack(packsDir(), QLatin1String(name), tileSize));
    }

    // A click on the image at the centre of a terrain tile, through the view's zoom.
    void clickTerrainTile(TfTexturePack* w, int tile, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The fixture's click() acts on `window`, so it is pointed at w first.
        window = w;
        const QRect r = w->pack()->TileRect(tile);
        // The zoom is a percentage. With 16-pixel tiles, tile 17 has the rect (16, 16, 16, 16) and
        // its centre is at (24, 24); at 200 % the click lands at (48, 48).
        const double zoom = w->imageView()->zoom() / 100.0;
        click(QPoint(int((r.x() + r.width() / 2.0) * zoom), int((r.y() + r.height() / 2.0) * zoom)),
              Qt::LeftButton, modifiers);
    }
};

TEST_F(LinkedPacksTest, LinkedPickOfTile17SwitchesTheTargetsImage)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 32);
    // The second window first shows items.png, so the linked pick has to switch it to terrain.
    second->document()->ShowImage(second->pack()->ImagePath(Items), false);
    // One click on either box checks the box in both windows.
    LinkBox(first)->click();
    EXPECT_TRUE(LinkBox(second)->isChecked());
    EXPECT_TRUE(first->linkActive() && second->linkActive());

    int picksInFirst = 0;
    // Counts tilePicked on the first document, to show that the pick is not echoed back to it.
    QObject::connect(first->document(), &PackDocument::tilePicked, [&] { ++picksInFirst; });
    clickTerrainTile(first, 17);
    EXPECT_EQ(picksInFirst, 1); // the window that made the pick takes it once, not back again
    EXPECT_EQ(second->pack()->CurrentImage, Terrain);
    EXPECT_EQ(Tile(second), 17);
    EXPECT_EQ(Label(second, "lblID"), QStringLiteral("17"));
    // In the 32-pixel pack, tile 17 is row 1, column 1 of the 16-tile-wide grid, which is (32, 32,
    // 32, 32).
    EXPECT_EQ(second->imageView()->selection().boundingRect(), QRect(32, 32, 32, 32));
    EXPECT_EQ(Tile(first), 17);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LinkedPacksTest, PicksArePassedOnFromTheUsersPicksOnly)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    LinkBox(first)->click();
    // `image` and `tile` are checked only when `passedOn` is set; otherwise the second window must
    // stay at terrain tile 1.
    struct Case
    {
        const char* what;
        std::function<void()> pick;
        bool passedOn;
        int image;
        int tile;
    };
    auto* tiles = first->findChild<QTreeWidget*>(QStringLiteral("cxTiles"));
    auto* tree = first->findChild<QTreeWidget*>(QStringLiteral("cxList"));
    // The cases run in order on the same first window: the arrow key starts from the tile 9 left
    // by the Ctrl click, and one row of 16 down gives 9 + 16 = 25.
    const Case cases[] = {
        {"plain click", [&] { clickTerrainTile(first, 40); }, true, Terrain, 40},
        {"Ctrl click", [&] { clickTerrainTile(first, 9, Qt::ControlModifier); }, true, Terrain, 9},
        {"arrow key",
         [&] {
             window = first;
             QApplication::setActiveWindow(first);
             first->imageView()->setFocus();
             // The view must be focused in the active window for the key to reach it.
             releaseKey(Qt::Key_Down);
         },
         true, Terrain, 25},
        {"tile list",
         [&] {
             // Row 3 of the tile list stands for tile 3.
             QTreeWidgetItem* row = tiles->topLevelItem(3);
             tiles->setCurrentItem(row);
             Q_EMIT tiles->itemClicked(row, 0);
         },
         true, Terrain, 3},
        {"double click in the image tree",
         [&] {
             const QList<QTreeWidgetItem*> rows =
                 tree->findItems(QStringLiteral("items.png"), Qt::MatchExactly | Qt::MatchRecursive);
             ASSERT_EQ(rows.size(), 1);
             Q_EMIT tree->itemDoubleClicked(rows.first(), 0);
         },
         true, Items, 0},
        {"search result", [&] { first->document()->SelectImageAndTile(Terrain, 70); }, false, 0, 0},
        {"showing an image without sync",
         [&] { first->document()->ShowImage(first->pack()->ImagePath(Items), false); }, false, 0, 0},
        {"editing command", [&] { first->DeleteSelection(); }, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second window is reset before each case, so a pick that was not passed on shows as
        // terrain tile 1.
        second->document()->SelectImageAndTile(Terrain, 1);
        c.pick();
        if (c.passedOn) {
            EXPECT_EQ(second->pack()->CurrentImage, c.image);
            EXPECT_EQ(Tile(second), c.tile);
        } else {
            EXPECT_EQ(second->pack()->CurrentImage, Terrain);
            EXPECT_EQ(Tile(second), 1);
        }
    }
    // A pick passed on the other way round, received without passing it back.
    first->document()->ClearImageModified();
    first->document()->SelectImageAndTile(Terrain, 5);
    // This pick is made in the second window; the first follows to tile 6 as well.
    second->document()->PickTile(6, true);
    EXPECT_EQ(Tile(first), 6);
    EXPECT_EQ(Tile(second), 6);
}

TEST_F(LinkedPacksTest, AWindowShowingAPictureOutsideTheCatalogueFollowsToTheImage)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    // Allows a window to show a picture that is not in the catalogue.
    Config().ShowAllImages = true;
    const QString loose = second->pack()->ZipDir + QStringLiteral("loose.png");
    // A 40 by 40 picture is written into the second pack's extracted folder and shown there.
    WritePng(loose, PositionPicture(40, 40));
    second->document()->ShowImage(loose, false);
    ASSERT_EQ(second->imageView()->bitmap().width(), 40);
    LinkBox(first)->click();
    clickTerrainTile(first, 17);
    // The follow switches the second window back to terrain, 256 wide with 16-pixel tiles, where
    // tile 17 is (16, 16, 16, 16).
    EXPECT_EQ(second->imageView()->bitmap().width(), 256);
    EXPECT_EQ(second->imageView()->selection().boundingRect(), QRect(16, 16, 16, 16));
    EXPECT_EQ(Label(second, "lblID"), QStringLiteral("17"));
}

TEST_F(LinkedPacksTest, UnlinkingFromEitherWindowUnlinksBoth)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    // Two passes: the first links from the first window and unlinks from the second, the next
    // links from the second and unlinks from the first.
    for (TfTexturePack* unlinking : {second, first}) {
        LinkBox(first == unlinking ? second : first)->click();
        ASSERT_TRUE(LinkBox(unlinking)->isChecked());
        LinkBox(unlinking)->click();
        for (TfTexturePack* w : {first, second}) {
            EXPECT_FALSE(LinkBox(w)->isChecked());
            EXPECT_FALSE(w->linkActive());
        }
        // Once unlinked, a click in each window moves only that window.
        clickTerrainTile(first, 12);
        clickTerrainTile(second, 30);
        EXPECT_EQ(Tile(first), 12);
        EXPECT_EQ(Tile(second), 30);
    }
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(LinkedPacksTest, LinkingWithOnePackOpenIsRefused)
{
    TfTexturePack* only = openPack("only.zip", 16);
    LinkBox(only)->click();
    // Exactly this one error, and the box does not stay checked.
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral("There is no other texturepack open to link with.")});
    EXPECT_FALSE(LinkBox(only)->isChecked());
    EXPECT_FALSE(only->linkActive());
    // With one pack there is nothing to copy to either.
    EXPECT_FALSE(Menu(only, "menCopyTo")->isEnabled());
    EXPECT_FALSE(Menu(only, "menImgCopyTo")->isEnabled());
}

TEST_F(LinkedPacksTest, AThirdWindowFollowsButDoesNotLead)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    LinkBox(first)->click();
    // Opened after the link was made: its box stays unchecked, yet it still follows the linked
    // windows' picks.
    TfTexturePack* third = openPack("third.zip", 16);
    EXPECT_FALSE(LinkBox(third)->isChecked());
    EXPECT_TRUE(LinkBox(first)->isChecked() && LinkBox(second)->isChecked());

    clickTerrainTile(second, 21);
    EXPECT_EQ(Tile(first), 21);
    EXPECT_EQ(Tile(third), 21);
    // A pick in the unlinked third window does not move the linked pair.
    clickTerrainTile(third, 50);
    EXPECT_EQ(Tile(first), 21);
    EXPECT_EQ(Tile(second), 21);
}

TEST_F(LinkedPacksTest, CopyMenusListTheOtherPacksAsTheyOpenAndClose)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    // Another archive of the same file name, in another folder: listed although the captions match.
    TfTexturePack* third = openWindow(WriteDemoPack(
        root.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/'), QStringLiteral("first.zip"), 16));
    // Each entry appears as text@data, where data is the target window's place in the open-window
    // list; a window never lists its own place.
    const auto entries = [](TfTexturePack* w, const char* menu) {
        QStringList list;
        for (const QAction* action : Menu(w, menu)->actions())
            list << action->text() + QLatin1Char('@') + action->data().toString();
        return list;
    };
    for (const char* menu : {"menCopyTo", "menImgCopyTo"}) {
        EXPECT_TRUE(Menu(first, menu)->isEnabled());
        // first, second and third sit at places 0, 1 and 2. The same caption TGX - <first.zip>
        // appears once for each window, told apart by place.
        EXPECT_EQ(entries(first, menu), (QStringList{QStringLiteral("TGX - <second.zip>@1"),
                                                     QStringLiteral("TGX - <first.zip>@2")}));
        EXPECT_EQ(entries(third, menu), (QStringList{QStringLiteral("TGX - <first.zip>@0"),
                                                     QStringLiteral("TGX - <second.zip>@1")}));
    }

    // The same-named pack is linked with the others too.
    LinkBox(first)->click();
    EXPECT_TRUE(third->linkActive());
    clickTerrainTile(first, 33);
    EXPECT_EQ(Tile(third), 33);

    // With second closed, third moves to place 1, and first's menu is rebuilt with it.
    ASSERT_TRUE(second->close());
    EXPECT_EQ(entries(first, "menCopyTo"), QStringList{QStringLiteral("TGX - <first.zip>@1")});
    ASSERT_TRUE(third->close());
    // With only first left, the image menu is empty and disabled.
    EXPECT_TRUE(entries(first, "menImgCopyTo").isEmpty());
    EXPECT_FALSE(Menu(first, "menImgCopyTo")->isEnabled());
}

TEST_F(LinkedPacksTest, AnEntryShownWhileTheListChangesCopiesToItsWindowOrIsRefused)
{
    TfTexturePack* first = openPack("first.zip", 16);
    TfTexturePack* second = openPack("second.zip", 16);
    TfTexturePack* third = openPack("third.zip", 16);
    Pick(first, 4);
    // Both entries are taken before any window closes.
    QAction* toSecond = Entry(first, "menCopyTo", 1);
    QAction* toThird = Entry(first, "menCopyTo", 2);
    ASSERT_TRUE(toSecond && toThird);
    {
        // The menu is up while the second window closes: its entries are not rebuilt yet.
        const QSignalBlocker stale(packWindows.get());
        ASSERT_TRUE(second->close());
        toThird->trigger(); // the third window is at place 1 now
        // The entry made for the third window still copies into it although places have shifted,
        // while the entry made for the closed window is refused with an error.
        toSecond->trigger();
    }
    EXPECT_EQ(TilePixels(third, 4), TilePixels(first, 4));
    EXPECT_TRUE(third->imageModified());
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Could not copy into TGX - <second.zip>.\r\nError: "
                                                          "The texturepack is not open any more.")});
    // Place 5 does not exist, and place 0 is first's own place; both are refused with a raised
    // error.
    EXPECT_EQ(RaisedText([&] { first->CopySelectionTo(5); }),
              QStringLiteral("There is no other texturepack open at place 5."));
    EXPECT_EQ(RaisedText([&] { first->CopySelectionTo(0); }),
              QStringLiteral("There is no other texturepack open at place 0."));
}

// The stretching itself, its sizes and transparency are the pack document's (its copy tests); here
// the menu entry reaches the other window, which shows the tile it took.
TEST_F(LinkedPacksTest, CopyToMenuPutsTheTileIntoTheOtherWindow)
{
    TfTexturePack* source = openPack("source.zip", 16);
    TfTexturePack* target = openPack("target.zip", 32);
    target->document()->ShowImage(target->pack()->ImagePath(Items), false);
    // Tile 17 is picked in the 16-pixel source, and its pixels are kept before the copy.
    Pick(source, 17);
    const Bitmap sourceTile = TilePixels(source, 17);

    // Place 1 is the target window.
    Entry(source, "menCopyTo", 1)->trigger();

    // The target was showing items.png and switches to terrain for the paste.
    ASSERT_EQ(target->pack()->CurrentImage, Terrain);
    EXPECT_EQ(Tile(target), 17);
    // The 16-pixel tile is stretched with nearest pixels to the target's 32.
    EXPECT_EQ(TilePixels(target, 17), ResampleNearest(sourceTile, 32, 32));
    EXPECT_TRUE(target->imageModified());
    EXPECT_FALSE(source->imageModified());
    EXPECT_EQ(Label(target, "lblID"), QStringLiteral("17"));
    // The target's tile preview shows the pasted tile.
    EXPECT_EQ(target->tilePreview()->bitmap(), TilePixels(target, 17));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LinkedPacksTest, AnImageWithoutTilesIsCopiedAsAWhole)
{
    TfTexturePack* source = openPack("source.zip", 16);
    TfTexturePack* target = openPack("target.zip", 16);
    // clouds.png has no tiles, so the copy takes the whole picture.
    const int clouds = source->pack()->IndexOfFileName(QStringLiteral("clouds.png"));
    source->document()->ShowImage(source->pack()->ImagePath(clouds), false);
    ASSERT_EQ(source->pack()->GetCurrentImage().TileCount(), 0);
    source->DeleteSelection(); // the whole picture, made transparent
    Entry(source, "menCopyTo", 1)->trigger();
    EXPECT_EQ(target->pack()->CurrentImage, clouds);
    // The target shows clouds and its whole bitmap equals the source's.
    EXPECT_EQ(target->imageView()->bitmap(), source->imageView()->bitmap());
    EXPECT_TRUE(target->imageModified());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LinkedPacksTest, GroupIsPastedIntoTheGroupsTiles)
{
    TfTexturePack* source = openPack("source.zip", 16);
    TfTexturePack* target = openPack("target.zip", 32);
    // Ctrl on tile 9 selects the group tnt (tiles 8, 9, 10).
    clickTerrainTile(source, 9, Qt::ControlModifier);
    ASSERT_TRUE(source->document()->groupMode());
    const Bitmap group = source->imageView()->document()->selectedPicture();
    // Three 16-pixel tiles side by side make a 48 by 16 picture.
    ASSERT_EQ(group.size(), QSize(48, 16));
    // Tile 11 lies just right of the group and must stay as it was.
    const Bitmap tile11 = TilePixels(target, 11);

    Entry(source, "menCopyTo", 1)->trigger();

    // In the 32-pixel target the group's tiles 8 to 10 start at x = 8 * 32 = 256 and span 3 * 32 =
    // 96 by 32.
    const Bitmap stretched = ResampleNearest(group, 96, 32);
    EXPECT_EQ(target->imageView()->bitmap().copy(QRect(256, 0, 96, 32)), stretched);
    EXPECT_EQ(TilePixels(target, 11), tile11);
    EXPECT_EQ(target->imageView()->selection().boundingRect(), QRect(256, 0, 96, 32));
    // The target is not left in group mode after the paste.
    EXPECT_FALSE(target->document()->groupMode());
    EXPECT_TRUE(target->imageModified());
    // The paste can be undone in the target.
    EXPECT_TRUE(target->imageView()->canUndo());

    // A single tile picked afterwards is copied as a tile, not stretched over the group.
    clickTerrainTile(source, 2);
    ASSERT_TRUE(source->document()->groupMode());
    const Bitmap tile8 = TilePixels(target, 8);
    Entry(source, "menCopyTo", 1)->trigger();
    EXPECT_EQ(TilePixels(target, 2), ResampleNearest(TilePixels(source, 2), 32, 32));
    // The group's first tile in the target is not overwritten this time.
    EXPECT_EQ(TilePixels(target, 8), tile8);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LinkedPacksTest, PasteStopsWhereTheTargetCannotTakeIt)
{
    TfTexturePack* source = openPack("source.zip", 16);
    TfTexturePack* target = openPack("target.zip", 16);
    // The target keeps its own unsaved image (Abort): nothing is pasted anywhere.
    target->document()->ShowImage(target->pack()->ImagePath(Items), false);
    // The target's own unsaved edit on items.png, which the paste would have to give up.
    Pick(target, 3);
    target->DeleteSelection();
    const Bitmap edited = target->imageView()->bitmap();
    Pick(source, 17);
    // The one warning is answered with Abort.
    messages.answers = {MessageAnswer::Abort};
    Entry(source, "menCopyTo", 1)->trigger();
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(target->pack()->CurrentImage, Items);
    EXPECT_EQ(target->imageView()->bitmap(), edited);
    EXPECT_TRUE(target->imageModified());
    EXPECT_TRUE(messages.errors.isEmpty());

    // A target without the image (pig.png is catalogued, but in neither pack): told, nothing changed.
    EXPECT_EQ(
        RaisedText([&] { target->document()->PasteTile(Pig, 0, TilePixels(source, 17)); }),
        QStringLiteral("Texturepack TGX - <target.zip> has no image mob/pig.png to paste into. Copy the "
                       "whole image first."));
    EXPECT_EQ(target->pack()->CurrentImage, Items);
    EXPECT_EQ(target->imageView()->bitmap(), edited);
}

// Adds a source pack that has mob/pig.png and shows it, next to a 16-pixel target without it; the
// source is at place 0 and the target at place 1.
class CopyImageTest : public LinkedPacksTest
{
protected:
    void SetUp() override
    {
        LinkedPacksTest::SetUp();
        // The source has mob/pig.png (a 4 x 2 grid), the target does not.
        const QString path = packsDir() + QStringLiteral("withpig.zip");
        QDir().mkpath(packsDir());
        // The source's terrain.png is 512 wide, twice the 256 of a 16-pixel demo pack.
        MakeZip(path, {{QStringLiteral("terrain.png"), EncodePng(PositionPicture(512, 512))},
                       {QStringLiteral("mob/pig.png"), EncodePng(PositionPicture(128, 64))}});
        source = openWindow(path);
        target = openPack("target.zip", 16);
        source->document()->ShowImage(source->pack()->ImagePath(Pig), false);
    }

    bool TreeRowExists(TfTexturePack* w, const QString& name)
    {
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("cxList"));
        const QList<QTreeWidgetItem*> rows = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        // A row counts only if it exists and its column 4 holds true.
        return !rows.isEmpty() && rows.first()->data(4, Qt::DisplayRole).toBool();
    }

    TfTexturePack* source = nullptr;
    TfTexturePack* target = nullptr;
};

TEST_F(CopyImageTest, AnImageTheTargetLacksBecomesPresent)
{
    // The target shows another image with unsaved changes: they keep their mark through the copy.
    Pick(target, 20);
    target->DeleteSelection();
    ASSERT_FALSE(TreeRowExists(target, QStringLiteral("pig.png")));
    Entry(source, "menImgCopyTo", 1)->trigger();

    const QString copied = target->pack()->ZipDir + QStringLiteral("mob/pig.png");
    ASSERT_TRUE(QFileInfo::exists(copied));
    // The copy is written into the target's extracted folder with the same pixels.
    EXPECT_EQ(ReadPng(copied), PositionPicture(128, 64));
    EXPECT_TRUE(TreeRowExists(target, QStringLiteral("pig.png")));
    // Copying an image marks the pack as modified.
    EXPECT_TRUE(target->packModified());
    // The target stays where it was, and the new image's tiles have their size at once.
    EXPECT_EQ(target->pack()->CurrentImage, Terrain);
    EXPECT_EQ(Tile(target), 20);
    EXPECT_TRUE(target->imageModified());
    // The new image's tile rect is known at once, without first showing it.
    EXPECT_EQ(target->pack()->ImageTileRect(Pig, 0), QRect(0, 0, 64, 32));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();

    // Now a tile can be pasted into it (the target's own changes dropped on request).
    messages.answers = {MessageAnswer::Ignore};
    Pick(source, 1);
    Entry(source, "menCopyTo", 1)->trigger();
    EXPECT_EQ(target->pack()->CurrentImage, Pig);
    EXPECT_EQ(TilePixels(target, 1), TilePixels(source, 1));
}

TEST_F(CopyImageTest, ATargetShowingTheImageIsAskedAndReloaded)
{
    // The target shows its own terrain.png (16 x) with unsaved changes; the source's is 32 x.
    source->document()->ShowImage(source->pack()->ImagePath(Terrain), false);
    Pick(target, 5);
    target->DeleteSelection();
    ASSERT_TRUE(target->imageModified());

    // Abort keeps the target's edited 256-wide terrain, and its pack stays unmodified.
    messages.answers = {MessageAnswer::Abort};
    Entry(source, "menImgCopyTo", 1)->trigger();
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(target->imageModified());
    EXPECT_FALSE(target->packModified());
    EXPECT_EQ(target->imageView()->bitmap().width(), 256);

    // Ignore reloads the target with the copied terrain: its tile size becomes 32 and the first
    // tile is selected as (0, 0, 32, 32).
    messages.answers = {MessageAnswer::Ignore};
    Entry(source, "menImgCopyTo", 1)->trigger();
    EXPECT_EQ(messages.warnings.size(), 2);
    EXPECT_FALSE(target->imageModified());
    EXPECT_TRUE(target->packModified());
    EXPECT_EQ(target->imageView()->bitmap(), PositionPicture(512, 512));
    EXPECT_EQ(target->pack()->TileSize, 32);
    EXPECT_EQ(Label(target, "lblTileSize"), QStringLiteral("32"));
    EXPECT_EQ(target->imageView()->selection().boundingRect(), QRect(0, 0, 32, 32));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(CopyImageTest, AFailedCopyIsToldAndMarksNothing)
{
    // With the source's pig.png gone, the copy must fail with one error naming the target and the
    // file, and write or mark nothing in the target.
    QFile::remove(source->pack()->ImagePath(Pig));
    Entry(source, "menImgCopyTo", 1)->trigger();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(
        messages.errors.first().startsWith(QStringLiteral("Could not copy into TGX - <target.zip>.")));
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("pig.png")));
    EXPECT_FALSE(target->packModified());
    EXPECT_FALSE(QFileInfo::exists(target->pack()->ZipDir + QStringLiteral("mob/pig.png")));
}

} // namespace tgx::test
