#pragma once

#include "packwindow/TileIconCache.h"

#include <QString>
#include <vector>

namespace tgx {

class TTexturePack;

// One result row of the tile search: an image whose path matches, or a tile whose name matches.
struct SearchRow
{
    enum Kind { Image, Tile };
    Kind kind = Image;
    QString image;      // the image's RelPath
    QString name;       // image row: the RelPath again; tile row: the tile's name
    int imageIndex = 0; // in the pack's catalogue
    int tileIndex = 0;  // 0 on image rows
};

// Side of the square tile icons of the search window.
constexpr int SearchIconSide = 24;

// The images and tiles of the pack whose path or name holds `searchText` (letter case of A to Z
// ignored), in catalogue order: an image row before the rows of its own tiles. Images missing
// from the pack give no rows.
std::vector<SearchRow> SearchCatalogue(const TTexturePack& pack, const QString& searchText);

// The icons the rows show, one request per row: a tile row wants its tile of its image's file,
// an image row nothing.
std::vector<TileIconRequest> TileIconRequests(const TTexturePack& pack, const std::vector<SearchRow>& rows);

} // namespace tgx
