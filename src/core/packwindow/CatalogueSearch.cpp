#include "packwindow/CatalogueSearch.h"

#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/SearchMatch.h"
#include "platform/Error.h"

#include <algorithm>

namespace tgx {

Bitmap MakeTileIcon(const Bitmap& image, const QRect& area, int side)
{
    const Bitmap tile = image.copy(area);
    Bitmap icon(side, side);
    if (tile.isNull())
        return icon;
    const double scale = std::min(double(side) / tile.width(), double(side) / tile.height());
    const int w = std::max(1, int(tile.width() * scale));
    const int h = std::max(1, int(tile.height() * scale));
    icon.draw(ResampleNearest(tile, w, h), QPoint((side - w) / 2, (side - h) / 2));
    return icon;
}

std::vector<SearchRow> SearchCatalogue(const TTexturePack& pack, const QString& searchText, bool withIcons)
{
    std::vector<SearchRow> rows;
    if (searchText.isEmpty())
        return rows;
    const QString needle = AsciiLower(searchText);
    for (int i = 0; i < pack.ImageCount(); ++i) {
        const TImageItem* image = &pack.GetImage(i);
        if (!image->Exists)
            continue;
        if (LoweredSearchTextMatches(needle, image->RelPath))
            rows.push_back({SearchRow::Image, image->RelPath, image->RelPath, i, 0, Bitmap()});
        Bitmap picture;
        bool decoded = false;
        for (int j = 0; j < image->TileCount(); ++j) {
            const TTile* tile = &image->GetTile(j);
            if (!LoweredSearchTextMatches(needle, tile->Name))
                continue;
            SearchRow row{SearchRow::Tile, image->RelPath, tile->Name, i, j, Bitmap()};
            if (withIcons) {
                if (!decoded) {
                    decoded = true;
                    try {
                        picture = ReadPng(image->FullPath);
                    } catch (const Error&) {
                        // A picture that cannot be read gives rows without icons.
                    }
                }
                if (!picture.isNull())
                    row.icon = MakeTileIcon(picture, QRect(tile->X, tile->Y, tile->Width, tile->Height));
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace tgx
