// The shipped catalogue loaded for packs of different resolutions, the way an opened pack reads it.
#include "ShippedData.h"
#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::test;

namespace {

// Creates the parent folders first, such as "gui/" for "gui/items.png", then writes a blank bitmap
// of the given size.
void WriteImage(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WritePng(path, Bitmap(width, height));
}

// A pack's working folder with terrain.png, gui/items.png and mob/char.png at `scale` times the
// default size, and the catalogue read for it.
void LoadPack(TTexturePack& pack, const QTemporaryDir& dir, int scale)
{
    // ZipDir must end in "/" because the image paths below are built by appending a relative path
    // to it.
    pack.ZipDir = dir.path() + "/";
    pack.CatalogueDir = ShippedDataDir();
    WriteImage(pack.ZipDir + "terrain.png", 256 * scale, 256 * scale);
    WriteImage(pack.ZipDir + "gui/items.png", 256 * scale, 256 * scale);
    WriteImage(pack.ZipDir + "mob/char.png", 64 * scale, 32 * scale);
    // The catalogue is loaded only after the images exist, so the item for each written file can
    // find its image on disk.
    pack.LoadImageList();
}

} // namespace

// The pack must list the images in catalogue order, and looking up each image's bare file name
// must give back its own index.
TEST(ShippedPack, EveryCataloguedImageIsFoundByItsFileName)
{
    QTemporaryDir dir;
    TTexturePack pack;
    LoadPack(pack, dir, 1);
    ASSERT_EQ(pack.ImageCount(), ShippedCatalogue().size());
    for (int i = 0; i < pack.ImageCount(); ++i) {
        const QString relPath = pack.GetImage(i).RelPath;
        EXPECT_EQ(relPath, ShippedCatalogue().at(i).RelPath);
        EXPECT_EQ(pack.IndexOfFileName(QFileInfo(relPath).fileName()), i) << relPath.toStdString();
    }
}

TEST(ShippedPack, TileRectanglesFollowThePackResolution)
{
    // The side of a terrain tile is 16 * scale. At scale 2, tile 17 is expected at QRect(32, 32,
    // 32, 32): column 1, row 1, 32 pixels square.
    for (int scale : {1, 2, 8}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        QTemporaryDir dir;
        TTexturePack pack;
        LoadPack(pack, dir, scale);
        const int terrainIndex = pack.IndexOfFileName("terrain.png");
        ASSERT_GE(terrainIndex, 0);
        const TImageItem& terrain = pack.GetImage(terrainIndex);
        ASSERT_TRUE(terrain.Exists);
        ASSERT_EQ(terrain.TileCount(), 256);
        const int side = 16 * scale;
        for (int n = 0; n < 256; ++n)
            ASSERT_EQ(terrain.TileRect(n), QRect((n % 16) * side, (n / 16) * side, side, side))
                << "tile " << n;
        // Groups come from the shipped groups file, so they load at every resolution.
        EXPECT_GT(terrain.GroupCount(), 10);

        // char.png is written at 64 x 32 times scale, so "Head (front)" at 8, 8, 8, 8 on the
        // default sheet scales by the same factor.
        const TImageItem& skin = pack.GetImage(pack.IndexOfFileName("char.png"));
        const int head = TileNumber(ShippedImage("mob/char.png"), "Head (front)");
        EXPECT_EQ(skin.TileRect(head), QRect(8 * scale, 8 * scale, 8 * scale, 8 * scale));

        const TImageItem& gui = pack.GetImage(pack.IndexOfFileName("gui.png"));
        // gui.png is catalogued but not written into the folder, so its item exists in the list
        // without a file.
        EXPECT_FALSE(gui.Exists);
    }
}
