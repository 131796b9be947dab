// Pasting and copying between two pack documents, as linked pack windows do.
#include "core/packwindow/PackDocumentFixture.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tgx::test {

namespace {

constexpr int Terrain = 0; // image numbers in the demo catalogue
constexpr int Items = 1;
constexpr int Pig = 2;

Bitmap TilePixels(const PackDocument& doc, int tile)
{
    return doc.image()->bitmap().copy(doc.shownImage()->TileRect(tile));
}

} // namespace

TEST_F(PackDocumentTest, ACopiedTileIsStretchedIntoTheTargetsTile)
{
    struct Case
    {
        int from;
        int to;
    };
    // 16x into 32x and back, and a pack of one pixel a tile either way.
    for (const Case c : {Case{16, 32}, Case{32, 16}, Case{16, 1}, Case{1, 16}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        documents.clear();
        PackDocument& source = openDemo("source.zip", c.from);
        PackDocument& target = openDemo("target.zip", c.to);
        target.ShowImage(target.pack()->ImagePath(Items), false);
        source.PickTile(17, false);
        // A transparent pixel in the copied tile stays transparent in the target.
        const QPoint corner = source.pack()->TileRect(17).topLeft();
        source.image()->editBitmap().setPixel(corner.x(), corner.y(), Rgba(10, 20, 30, 0));
        const Bitmap before = ReadPng(target.pack()->ImagePath(Terrain));

        const Bitmap copied = source.CopySelectionTo(target);

        EXPECT_EQ(copied, TilePixels(source, 17));
        ASSERT_EQ(target.currentImage(), Terrain);
        EXPECT_EQ(target.currentTile(), 17);
        const QRect rect = target.shownImage()->TileRect(17);
        EXPECT_EQ(rect, QRect(c.to, c.to, c.to, c.to));
        EXPECT_EQ(TilePixels(target, 17), ResampleNearest(copied, c.to, c.to));
        if (c.to >= c.from) {
            EXPECT_EQ(AlphaOf(target.image()->bitmap().pixel(rect.x(), rect.y())), 0);
        }
        // Nothing outside the tile changed.
        const Bitmap& after = target.image()->bitmap();
        int changedOutside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                changedOutside += !rect.contains(x, y) && after.pixel(x, y) != before.pixel(x, y);
        EXPECT_EQ(changedOutside, 0);
        EXPECT_TRUE(target.imageModified());
        EXPECT_FALSE(source.imageModified());
        // An undo gives back the cleared tile, not the one before.
        target.Undo();
        const Bitmap undone = TilePixels(target, 17);
        int opaque = 0;
        for (int y = 0; y < undone.height(); ++y)
            for (int x = 0; x < undone.width(); ++x)
                opaque += AlphaOf(undone.pixel(x, y)) != 0;
        EXPECT_EQ(opaque, 0);
    }
}

TEST_F(PackDocumentTest, AGroupIsPastedIntoTheGroupsTilesWhileItIsSelected)
{
    PackDocument& source = openDemo("source.zip", 16);
    PackDocument& target = openDemo("target.zip", 32);
    source.ShowGroup(0); // tnt: terrain tiles 8, 9 and 10
    const Bitmap group = source.image()->selectedPicture();
    ASSERT_EQ(group.size(), QSize(48, 16));
    source.CopySelectionTo(target);
    EXPECT_EQ(target.image()->bitmap().copy(QRect(256, 0, 96, 32)), ResampleNearest(group, 96, 32));
    EXPECT_FALSE(target.groupMode());
    // Once a single tile is picked again, the tile is what is copied.
    source.PickTile(6, false);
    const Bitmap tile8 = TilePixels(target, 8);
    source.CopySelectionTo(target);
    EXPECT_EQ(TilePixels(target, 6), ResampleNearest(TilePixels(source, 6), 32, 32));
    EXPECT_EQ(TilePixels(target, 8), tile8);
}

TEST_F(PackDocumentTest, PastingWhereTheTargetCannotTakeItIsRefused)
{
    PackDocument& source = openDemo("source.zip", 16);
    PackDocument& target = openDemo("target.zip", 16);
    source.ShowImage(source.pack()->ImagePath(Items), false);
    // The user keeps the target's own unsaved image: nothing is pasted.
    target.DeleteSelection();
    target.AskToLeaveModifiedImage = [] { return LeaveImage::Stay; };
    const Bitmap kept = target.image()->bitmap();
    target.PasteTile(Items, 1, TilePixels(source, 1));
    EXPECT_EQ(target.currentImage(), Terrain);
    EXPECT_EQ(target.image()->bitmap(), kept);
    target.AskToLeaveModifiedImage = [] { return LeaveImage::Discard; };
    EXPECT_THROW(target.PasteTile(Pig, 0, TilePixels(source, 1)), Error); // target lacks pig.png
    EXPECT_THROW(target.PasteTile(42, 0, TilePixels(source, 1)), Error);
    EXPECT_THROW(target.PasteTile(Items, 9999, TilePixels(source, 1)), Error);
    EXPECT_THROW(target.PasteGroup(Items, 7, TilePixels(source, 1)), Error);
}

TEST_F(PackDocumentTest, AnImageTheTargetLacksBecomesPresent)
{
    PackDocument& source = openDemo("source.zip", 16);
    PackDocument& target = openDemo("target.zip", 16);
    const QString pig = source.pack()->ZipDir + QStringLiteral("mob/pig.png");
    QDir().mkpath(QFileInfo(pig).path());
    WritePng(pig, PositionPicture(128, 64));
    source.pack()->LoadImageList();
    source.ShowImage(pig, false);
    ASSERT_EQ(source.currentImage(), Pig);
    target.PickTile(20, false);
    target.DeleteSelection();
    int catalogueChanges = 0;
    QObject::connect(&target, &PackDocument::catalogueChanged, [&] { ++catalogueChanges; });
    source.CopyImageTo(target);
    EXPECT_EQ(ReadPng(target.pack()->ZipDir + QStringLiteral("mob/pig.png")), PositionPicture(128, 64));
    EXPECT_EQ(catalogueChanges, 1);
    EXPECT_TRUE(target.packModified());
    // The target keeps its own image, tile and unsaved change.
    EXPECT_EQ(target.currentImage(), Terrain);
    EXPECT_EQ(target.currentTile(), 20);
    EXPECT_TRUE(target.imageModified());
    EXPECT_EQ(target.pack()->ImageTileRect(Pig, 0), QRect(0, 0, 64, 32));
}

} // namespace tgx::test
