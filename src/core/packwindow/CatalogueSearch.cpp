/*
 * Builds the rows of the tile search from a pack's catalogue and the icon requests those rows
 * need. TileIconRequests indexes the pack with the rows SearchCatalogue returned, so both calls
 * must use the same pack.
 */
#include "packwindow/CatalogueSearch.h"

#include "pack/TexturePack.h"
#include "packwindow/SearchMatch.h"

namespace tgx {

std::vector<SearchRow> SearchCatalogue(const TTexturePack& pack, const QString& searchText)
{
    std::vector<SearchRow> rows;
    if (searchText.isEmpty())
        return rows;
    // The search text is lowered once here and passed on already lowered to every comparison.
    const QString needle = AsciiLower(searchText);
    for (int i = 0; i < pack.ImageCount(); ++i) {
        const TImageItem& image = pack.GetImage(i);
        if (!image.Exists)
            continue;
        if (LoweredSearchTextMatches(needle, image.RelPath))
            rows.push_back({SearchRow::Image, image.RelPath, image.RelPath, i, 0});
        for (int j = 0; j < image.TileCount(); ++j) {
            const TTile& tile = image.GetTile(j);
            if (LoweredSearchTextMatches(needle, tile.Name))
                rows.push_back({SearchRow::Tile, image.RelPath, tile.Name, i, j});
        }
    }
    return rows;
}

std::vector<TileIconRequest> TileIconRequests(const TTexturePack& pack, const std::vector<SearchRow>& rows)
{
    // Sized to the rows so request i belongs to row i; image rows keep a default request.
    std::vector<TileIconRequest> requests(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const SearchRow& row = rows[i];
        if (row.kind == SearchRow::Tile)
            requests[i] = {pack.GetImage(row.imageIndex).FullPath,
                           pack.ImageTileRect(row.imageIndex, row.tileIndex)};
    }
    return requests;
}

} // namespace tgx
