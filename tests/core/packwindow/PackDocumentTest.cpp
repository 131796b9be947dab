// The pack document: showing and picking, the marks of unsaved work, editing, resolution, saving
// and groups, without any window.
#include "app/Config.h"
#include "core/packwindow/PackDocumentFixture.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace tgx::test {

namespace {

constexpr int Items = 1; // image numbers in the demo catalogue

// The rectangle of a tile in the image the document shows, in that image's pixels.
QRect Tile(const PackDocument& doc, int tile)
{
    return doc.shownImage()->TileRect(tile);
}

} // namespace

TEST_F(PackDocumentTest, OpeningShowsTerrainAtItsFirstTile)
{
    PackDocument& doc = openDemo();
    ASSERT_TRUE(doc.showsCatalogued());
    EXPECT_TRUE(doc.showsTerrain());
    EXPECT_EQ(doc.shownImage()->RelPath, QStringLiteral("terrain.png"));
    EXPECT_EQ(doc.currentTile(), 0);
    // At 16 pixels a tile, tile 0 is the top-left 16 by 16 square.
    EXPECT_EQ(doc.image()->selection().boundingRect(), QRect(0, 0, 16, 16));
    EXPECT_EQ(doc.shownPath(), doc.pack()->ZipDir + QStringLiteral("terrain.png"));
    EXPECT_EQ(imagesShown, 1);
    EXPECT_EQ(picks, QList<bool>({false})); // an opening is never passed on
    EXPECT_GE(textureChanges, 1);
    EXPECT_FALSE(doc.imageModified());
    EXPECT_FALSE(doc.packModified());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(PackDocumentTest, PicksSelectTheTileAndSayWhetherTheyArePassedOn)
{
    PackDocument& doc = openDemo();
    struct Case
    {
        const char* what;
        std::function<bool()> pick; // true when the pick was taken
        int tile;
        bool passOn;
    };
    // The cases run in order on one document, each starting from the tile the one before left.
    // terrain.png at 16 pixels a tile has 16 tiles a row, so Down from 5 gives 21, and the click
    // at (40, 20) falls in column 2, row 1: tile 18.
    const Case cases[] = {
        {"tile list",
         [&] {
             doc.PickTile(5, true);
             return true;
         },
         5, true},
        {"down a row of terrain.png", [&] { return doc.PickByKey(Qt::Key_Down); }, 21, true},
        {"up a row", [&] { return doc.PickByKey(Qt::Key_Up); }, 5, true},
        {"right", [&] { return doc.PickByKey(Qt::Key_Right); }, 6, true},
        {"left", [&] { return doc.PickByKey(Qt::Key_Left); }, 5, true},
        {"a click on tile 18", [&] { return doc.PickAt(QPoint(40, 20), false); }, 18, true},
        {"without passing on",
         [&] {
             // Tile 250 is in row 15, the last row, so the next case's Down finds no row below and
             // keeps 250 while still reporting a pick.
             doc.PickTile(250, false);
             return true;
         },
         250, false},
        {"below the last row: stays", [&] { return doc.PickByKey(Qt::Key_Down); }, 250, true},
        {"out of range: stays",
         [&] {
             // Tile 300 lies past terrain.png's 256 tiles, so the tile stays 250, yet one pick
             // with passOn true is still recorded.
             doc.PickTile(300, true);
             return true;
         },
         250, true},
        {"search result",
         [&] {
             doc.SelectImageAndTile(0, 70);
             return true;
         },
         70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picks.clear();
        // Each case must record exactly one pick, carrying its passOn flag.
        EXPECT_TRUE(c.pick());
        EXPECT_EQ(doc.currentTile(), c.tile);
        EXPECT_EQ(doc.image()->selection().boundingRect(), Tile(doc, c.tile));
        EXPECT_EQ(picks, QList<bool>({c.passOn}));
    }
    // Keys other than the arrows pick nothing; in another image up and down step one tile.
    picks.clear();
    EXPECT_FALSE(doc.PickByKey(Qt::Key_A));
    doc.ShowImage(doc.pack()->ImagePath(Items), true);
    EXPECT_EQ(picks, QList<bool>({true}));
    // In items.png Up lands on tile 0 and Down then on tile 1: one tile each, not a row.
    EXPECT_TRUE(doc.PickByKey(Qt::Key_Up));
    EXPECT_EQ(doc.currentTile(), 0);
    EXPECT_TRUE(doc.PickByKey(Qt::Key_Down));
    EXPECT_EQ(doc.currentTile(), 1);
    EXPECT_FALSE(doc.PickAt(QPoint(255, 255), false)); // no tile there
}

TEST_F(PackDocumentTest, DeleteMakesTheTileTransparentAndUndoBringsItBack)
{
    PackDocument& doc = openDemo();
    int marks = 0;
    QObject::connect(&doc, &PackDocument::modifiedChanged, [&] { ++marks; });
    const Bitmap before = doc.image()->bitmap();
    // Tile 17 is row 1, column 1: the square (16, 16, 16, 16).
    doc.PickTile(17, false);
    picks.clear();
    doc.DeleteSelection();
    EXPECT_EQ(picks, QList<bool>{false}) << "the tile preview follows, linked windows do not";
    const Bitmap& after = doc.image()->bitmap();
    // Every pixel is checked. Alpha must be 0 inside that square and 255 elsewhere, while the low
    // 24 bits match the picture before, so deleting clears only alpha.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(AlphaOf(after.pixel(x, y)), QRect(16, 16, 16, 16).contains(x, y) ? 0 : 255)
                << x << "," << y;
            ASSERT_EQ(after.pixel(x, y) & 0xFFFFFFu, before.pixel(x, y) & 0xFFFFFFu); // colours kept
        }
    EXPECT_TRUE(doc.imageModified());
    // The first unsaved change gives exactly one modifiedChanged.
    EXPECT_EQ(marks, 1);
    doc.Undo();
    EXPECT_EQ(doc.image()->bitmap(), before);
    // Undo reports a second pick, again not passed on.
    EXPECT_EQ(picks, (QList<bool>{false, false}));
    EXPECT_TRUE(doc.imageModified()); // undo restores pixels, not the marks
}

TEST_F(PackDocumentTest, AModifiedImageIsLeftAsTheAnswerSays)
{
    struct Case
    {
        LeaveImage answer;
        const char* shownAfter;
        bool imageModified;
        bool packModified;
        int workingAlpha; // of terrain.png's working file at (0, 0)
    };
    // Opening picks tile 0, so the deleted tile covers (0, 0). workingAlpha then shows whether the
    // deletion reached terrain.png's working file. Only Save writes it, and Save also marks the
    // pack modified.
    const Case cases[] = {
        {LeaveImage::Stay, "terrain.png", true, false, 255},
        {LeaveImage::Discard, "gui/items.png", false, false, 255},
        {LeaveImage::Save, "gui/items.png", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Each answer gets a fresh document on its own archive name, so earlier cases leave
        // nothing behind. Clearing also makes the new document the one whose signals are counted.
        documents.clear();
        PackDocument& doc = openDemo(("leave" + std::to_string(int(c.answer)) + ".zip").c_str());
        // The lambda holds c by reference, which is valid for this iteration, the only place it is
        // used.
        doc.AskToLeaveModifiedImage = [&] { return c.answer; };
        doc.DeleteSelection();
        doc.ShowImage(doc.pack()->ImagePath(Items), true);
        EXPECT_EQ(doc.shownImage()->RelPath, QLatin1String(c.shownAfter));
        EXPECT_EQ(doc.imageModified(), c.imageModified);
        EXPECT_EQ(doc.packModified(), c.packModified);
        EXPECT_EQ(AlphaOf(ReadPng(doc.pack()->ZipDir + QStringLiteral("terrain.png")).pixel(0, 0)),
                  c.workingAlpha);
    }
}

TEST_F(PackDocumentTest, APictureThatCannotBeReadLeavesTheShownImage)
{
    PackDocument& doc = openDemo();
    const QString items = doc.pack()->ImagePath(Items);
    QFile damaged(items);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file gets a PNG signature followed by text that is no picture.
    damaged.write("\x89PNG but no more");
    damaged.close();
    // The failed show throws Error and leaves terrain.png shown, with its 256-pixel-wide bitmap.
    EXPECT_THROW(doc.ShowImage(items, true), Error);
    EXPECT_EQ(doc.shownImage()->RelPath, QStringLiteral("terrain.png"));
    EXPECT_EQ(doc.shownPath(), doc.pack()->ZipDir + QStringLiteral("terrain.png"));
    EXPECT_EQ(doc.image()->bitmap().width(), 256);
    // A missing file shows nothing either.
    doc.ShowImage(doc.pack()->ZipDir + QStringLiteral("mob/pig.png"), true);
    EXPECT_EQ(doc.shownImage()->RelPath, QStringLiteral("terrain.png"));
}

TEST_F(PackDocumentTest, ReplaceScalesThePictureBothWays)
{
    PackDocument& doc = openDemo();
    const Bitmap big = PositionPicture(64, 64);
    // Tile 3 is (48, 0, 16, 16), and the 64 by 64 picture is shrunk into it by nearest-neighbour
    // sampling.
    doc.PickTile(3, false);
    picks.clear();
    doc.ReplaceTile(big);
    EXPECT_EQ(doc.image()->bitmap().copy(QRect(48, 0, 16, 16)), ResampleNearest(big, 16, 16));
    EXPECT_EQ(picks.size(), 1); // the tile preview follows
    EXPECT_TRUE(doc.imageModified());

    const Bitmap small = PositionPicture(16, 16);
    // A whole-image replace stretches 16 by 16 to 256 by 256 and keeps the selection on tile 3.
    doc.ReplaceImage(small);
    EXPECT_EQ(doc.image()->bitmap(), ResampleNearest(small, 256, 256));
    EXPECT_EQ(doc.image()->selection().boundingRect(), QRect(48, 0, 16, 16));
    doc.ReplaceTile(PositionPicture(1, 1));
    // (63, 15) is the bottom-right pixel of tile 3, filled from the single source pixel.
    EXPECT_EQ(doc.image()->bitmap().pixel(63, 15), PositionPicture(1, 1).pixel(0, 0));
}

TEST_F(PackDocumentTest, ResolutionChangeTakesTheArchivesImage)
{
    // At 32 pixels a tile, terrain.png is 512 by 512.
    PackDocument& doc = openDemo("res.zip", 32);
    // With no unsaved work a resolution change drops nothing, but after the deletion it would.
    EXPECT_FALSE(doc.ResolutionChangeDropsWork());
    doc.DeleteSelection();
    EXPECT_TRUE(doc.ResolutionChangeDropsWork());
    // Resolution 2 gives 16 tiles of 2 pixels a row, a 32 by 32 picture that is also written to
    // the working file. Tile 17 thus becomes (2, 2, 2, 2).
    EXPECT_EQ(doc.ChangeResolution(2), QSize(32, 32));
    EXPECT_EQ(doc.image()->bitmap().size(), QSize(32, 32));
    EXPECT_EQ(AlphaOf(doc.image()->bitmap().pixel(0, 0)), 255); // the deletion went
    EXPECT_EQ(ReadPng(doc.pack()->ZipDir + QStringLiteral("terrain.png")).size(), QSize(32, 32));
    EXPECT_EQ(Tile(doc, 17), QRect(2, 2, 2, 2));
    EXPECT_TRUE(doc.packModified());
    EXPECT_FALSE(doc.imageModified());
    // The working file differs from the archive now: another change would drop that.
    EXPECT_TRUE(doc.ResolutionChangeDropsWork());
    // A resolution of 0 is answered with an empty size.
    EXPECT_EQ(doc.ChangeResolution(0), QSize());
}

TEST_F(PackDocumentTest, SavingMovesTheMarkFromImageToPackToArchive)
{
    PackDocument& doc = openDemo();
    // Nothing has changed yet, so neither save has anything to write.
    EXPECT_FALSE(doc.SaveImage());
    EXPECT_FALSE(doc.SavePack());
    // Two rounds delete tiles 0 and then 1, and each round ends with a pack save.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.PickTile(round, false);
        doc.DeleteSelection();
        EXPECT_FALSE(doc.SavePack()); // an unsaved image change alone gives the pack nothing
        // Saving the image moves the mark to the pack, and a second SaveImage then finds nothing
        // to do.
        EXPECT_TRUE(doc.SaveImage());
        EXPECT_FALSE(doc.imageModified());
        EXPECT_TRUE(doc.packModified());
        EXPECT_FALSE(doc.SaveImage());
        EXPECT_TRUE(doc.SavePack());
        EXPECT_FALSE(doc.packModified());
    }
    // The two pack saves leave backups numbered 00_ and 01_ ahead of the archive's name.
    const QString backups = doc.pack()->BackupDir;
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("00_mypack.zip")));
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("01_mypack.zip")));
}

TEST_F(PackDocumentTest, AnImageThatCannotBeWrittenStaysModified)
{
    PackDocument& doc = openDemo();
    doc.DeleteSelection();
    // ZipDir ends in a separator, and chopping it gives the folder's own path. That folder is
    // moved aside and replaced by a plain file, so no working file can be written under it.
    QString zipDir = doc.pack()->ZipDir;
    zipDir.chop(1);
    ASSERT_TRUE(QDir().rename(zipDir, zipDir + QStringLiteral(".away")));
    QFile blocker(zipDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(doc.SaveImage(), Error);
    // The failed save keeps the image mark and does not pass it to the pack.
    EXPECT_TRUE(doc.imageModified());
    EXPECT_FALSE(doc.packModified());
    QFile::remove(zipDir);
    QDir().rename(zipDir + QStringLiteral(".away"), zipDir);
}

TEST_F(PackDocumentTest, GroupsSelectTogetherAndGroupModeLasts)
{
    PackDocument& doc = openDemo();
    // items.png has 16-pixel tiles, so x 40 is column 2 (tile 2) and x 100 is column 6 (tile 6).
    doc.ShowImage(doc.pack()->ImagePath(Items), false);
    EXPECT_FALSE(doc.groupMode());
    // Picking tile 2 with its group selects group a: tiles 1 and 2.
    EXPECT_TRUE(doc.PickAt(QPoint(40, 5), true));
    EXPECT_EQ(doc.currentTile(), 2);
    EXPECT_TRUE(doc.groupMode());
    EXPECT_EQ(doc.currentGroup(), 0);
    // Group a spans tiles 1 and 2, so the selection is 32 wide, starting at x 16.
    EXPECT_EQ(doc.image()->selection().boundingRect(), QRect(16, 0, 32, 16));
    EXPECT_TRUE(doc.selectionIsGroup(0));
    // A tile in no group changes the tile only; group mode stays for good.
    EXPECT_TRUE(doc.PickAt(QPoint(100, 5), true));
    EXPECT_EQ(doc.image()->selection().boundingRect(), QRect(96, 0, 16, 16));
    EXPECT_FALSE(doc.selectionIsGroup(0));
    // Showing terrain.png again leaves group mode on.
    doc.ShowImage(doc.pack()->ImagePath(0), false);
    EXPECT_TRUE(doc.groupMode());
}

TEST_F(PackDocumentTest, RefusedPicksChangeNothing)
{
    PackDocument& doc = openDemo();
    doc.PickTile(4, false);
    // With a non-empty reason set, each pick and show below throws Error, and currentImage and
    // currentTile keep their values.
    doc.refusePicks(QStringLiteral("busy"));
    EXPECT_THROW(doc.PickTile(5, true), Error);
    EXPECT_THROW(doc.PickByKey(Qt::Key_Right), Error);
    EXPECT_THROW(doc.SelectImageAndTile(Items, 1), Error);
    EXPECT_THROW(doc.ShowImage(doc.pack()->ImagePath(Items), true), Error);
    EXPECT_EQ(doc.currentImage(), 0);
    EXPECT_EQ(doc.currentTile(), 4);
    // An empty reason lifts the refusal.
    doc.refusePicks(QString());
    doc.PickTile(5, true);
    EXPECT_EQ(doc.currentTile(), 5);
}

} // namespace tgx::test
