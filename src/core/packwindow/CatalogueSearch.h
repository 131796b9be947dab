#pragma once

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
    QString iconPath;   // tile rows: the tile's icon file in the pack's TmpDir ("" when unreadable)
};

// Side of the square tile icons of the search window.
constexpr int SearchIconSide = 24;

// The images and tiles of the pack whose path or name holds `searchText` (letter case of A to Z
// ignored), in catalogue order: an image row before the rows of its own tiles. Images missing
// from the pack give no rows. With `withIcons`, each tile row gets its tile exported as an icon
// file (TTexturePack::ExportTileIcon); every image file is decoded at most once per search.
std::vector<SearchRow> SearchCatalogue(const TTexturePack& pack, const QString& searchText, bool withIcons);

} // namespace tgx
