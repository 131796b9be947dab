// Tile pictures taken out of a pack's images.
#include "pack/TileIcon.h"

#include "app/Utils.h"
#include "image/IcoIo.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "platform/FileUtil.h"

#include <algorithm>

namespace tgx {

namespace {

// The largest side of a tile icon: the search list shows them at 24 x 24, so larger tiles of
// high-resolution packs are scaled down rather than kept at full size thousands of times.
constexpr int kMaxIconSide = 32;

} // namespace

Bitmap TileIconPicture(const Bitmap& picture, const QRect& area)
{
    if (area.isEmpty())
        return Bitmap();
    const bool small = std::max(area.width(), area.height()) <= kMaxIconSide;
    if (small && picture.rect().contains(area))
        return picture.copy(area);
    Bitmap icon(area.width(), area.height());
    const Bitmap part = picture.copy(area);
    if (!part.isNull())
        icon.draw(part, area.intersected(picture.rect()).topLeft() - area.topLeft());
    const int longest = std::max(icon.width(), icon.height());
    if (longest > kMaxIconSide) {
        const int width = std::max(1, icon.width() * kMaxIconSide / longest);
        const int height = std::max(1, icon.height() * kMaxIconSide / longest);
        icon = ResampleNearest(icon, width, height);
    }
    return icon;
}

QString TTexturePack::ExportTileIcon(int image, int tile)
{
    const TImageItem& item = GetImage(image);
    if (!item.Exists || item.TileRect(tile).isEmpty())
        return QString();
    return ExportTileIcon(image, tile, ReadPng(ZipDir + item.RelPath));
}

QString TTexturePack::ExportTileIcon(int image, int tile, const Bitmap& picture) const
{
    const TImageItem& item = GetImage(image);
    const QRect area = item.TileRect(tile);
    if (!item.Exists || area.isEmpty())
        return QString();
    const Bitmap icon = TileIconPicture(picture, area);
    const QString path = TmpDir + RemoveExtension(ExtractFileName(item.RelPath)) + QString::number(tile) +
                         QStringLiteral(".ico");
    // A scratch file of the pack's TmpDir: written straight, without a temporary file.
    WriteScratchFile(path, EncodeIco(icon, path));
    return path;
}

} // namespace tgx
