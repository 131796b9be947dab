/*
 * Tests exporting one tile of a pack image as an .ico in the pack's scratch folder. The icon holds
 * exactly that tile's pixels, a tile larger than the icon limit shrinks and keeps its proportions,
 * and an image the pack lacks gives an empty path and writes no file. Exporting leaves the pack's
 * current image as it was.
 */
#include "core/pack/PackFixture.h"
#include "image/IcoIo.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"

#include <QFileInfo>

namespace tgx {
namespace {

using test::MakePng;
using test::ReadFile;

Bitmap IconPicture(const QByteArray& ico)
{
    return DecodeIco(ico, QStringLiteral("icon"));
}

class TileIcon : public test::PackFixture
{
};

TEST_F(TileIcon, ExportWritesTheTileAloneIntoTheScratchFolder)
{
    // The backslash in the entry name is read as a folder, so the image is found at gui/items.png.
    ASSERT_TRUE(pack.Open(MakePack(QStringLiteral("p.zip"), 512, {{"gui\\items.png", MakePng(256, 256)}})));
    pack.SetCurrentImage(0);
    const int items = Index(QStringLiteral("items.png"));
    const QString path = pack.ExportTileIcon(items, 2);
    EXPECT_EQ(path, pack.TmpDir + QStringLiteral("items2.ico"));
    const Bitmap icon = IconPicture(ReadFile(path));
    ASSERT_EQ(icon.size(), QSize(16, 16));
    const Bitmap source = ReadPng(pack.ZipDir + QStringLiteral("gui/items.png"));
    // A 256-pixel items image has 16 tiles to a row, each 16 pixels; tile 2 starts at x = 32 on
    // the first row.
    EXPECT_EQ(icon, source.copy(QRect(32, 0, 16, 16)));
    EXPECT_EQ(pack.CurrentImage, 0);

    // A 64 x 32 tile of a 512 terrain image, scaled to the icon limit with its proportions.
    const Bitmap wide = IconPicture(ReadFile(pack.ExportTileIcon(0, 3)));
    EXPECT_EQ(wide.size(), QSize(32, 16));
    // An image the pack does not have gives no icon.
    EXPECT_TRUE(pack.ExportTileIcon(Index(QStringLiteral("foo.png")), 0).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pack.TmpDir + QStringLiteral("foo0.ico")));
}

TEST_F(TileIcon, LargeTilesAreScaledToTheIconLimit)
{
    ASSERT_TRUE(pack.Open(MakePack(QStringLiteral("p.zip"), 16, {{"misc/foo.png", MakePng(2048, 1024)}})));
    const Bitmap icon =
        IconPicture(ReadFile(pack.ExportTileIcon(Index(QStringLiteral("foo.png")), 0))); // 1024 x 512
    EXPECT_EQ(icon.size(), QSize(32, 16));
}

} // namespace
} // namespace tgx
