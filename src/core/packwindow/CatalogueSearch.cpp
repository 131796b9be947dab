#include "packwindow/CatalogueSearch.h"

#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/SearchMatch.h"
#include "platform/Error.h"

namespace tgx {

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
            rows.push_back({SearchRow::Image, image->RelPath, image->RelPath, i, 0, QString()});
        Bitmap picture;
        bool decoded = false;
        for (int j = 0; j < image->TileCount(); ++j) {
            const TTile* tile = &image->GetTile(j);
            if (!LoweredSearchTextMatches(needle, tile->Name))
                continue;
            SearchRow row{SearchRow::Tile, image->RelPath, tile->Name, i, j, QString()};
            if (withIcons) {
                if (!decoded) {
                    decoded = true;
                    try {
                        picture = ReadPng(image->FullPath);
                    } catch (const Error&) {
                        // A picture that cannot be read gives rows without icons.
                    }
                }
                if (!picture.isNull()) {
                    try {
                        row.iconPath = pack.ExportTileIcon(i, j, picture);
                    } catch (const Error&) {
                        // A scratch folder that cannot be written gives rows without icons.
                    }
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace tgx
