// Tile pictures taken out of a pack's images.
#include "app/Utils.h"
#include "image/IcoIo.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "image/Selection.h"
#include "pack/TexturePack.h"

#include <algorithm>

namespace tgx {

namespace {

// The largest side an icon entry holds.
constexpr int kMaxIconSide = 256;

} // namespace

void TTexturePack::ClearSelectionAlpha(Bitmap& image, const Selection& selection)
{
    if (!selection.isEmpty())
        ClearAlphaInRect(image, selection.boundingRect());
}

QString TTexturePack::ExportTileIcon(int image, int tile)
{
    const TImageItem& item = GetImage(image);
    if (!item.Exists)
        return QString();
    const QRect area = item.TileRect(tile);
    if (area.isEmpty())
        return QString();
    const Bitmap picture = ReadPng(ZipDir + item.RelPath);
    // The tile on a transparent picture of the tile's size; parts outside the file stay clear.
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
    const QString path = TmpDir + RemoveExtension(ExtractFileName(item.RelPath)) + QString::number(tile) +
                         QStringLiteral(".ico");
    WriteIco(path, icon);
    return path;
}

} // namespace tgx
