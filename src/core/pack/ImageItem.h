#pragma once

#include "pack/Group.h"
#include "pack/Tile.h"

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace tgx {

struct GroupsFile;

// One image of the catalogue as found in an opened pack: where it lies, its grid, its size in
// pixels, its named tiles (a tile's index is its number) and its tile groups.
class TImageItem
{
public:
    std::vector<std::unique_ptr<TTile>> Tiles;
    std::vector<std::unique_ptr<TGroup>> Groups;
    QString RelPath;  // category + "/" + file name, or the bare file name for the category "root"
    QString Category; // as written in the catalogue
    int Columns = 0;  // grid units across
    int Rows = 0;     // grid units down
    int CurrentTile = 0;
    bool Exists = false; // FullPath existed when the catalogue was read
    int Height = 0;      // pixels; 0 when the file did not exist
    int Width = 0;
    QString FullPath; // ZipDir + RelPath
    bool Modified = false;

    // Appends a tile given in grid units; the pixel rectangle follows from the image's grid and
    // size: one grid unit is imageWidth / columns pixels wide, imageHeight / rows high, cut
    // toward zero.
    void AddTile(int gridW, int gridH, int gridX, int gridY, const QString& name, int columns, int rows,
                 int imageWidth, int imageHeight);
    void ClearTiles() { Tiles.clear(); }
    void ClearGroups() { Groups.clear(); }

    int TileCount() const { return int(Tiles.size()); }
    // Raises Error for an index out of range.
    TTile& GetTile(int index) const;
    TTile& CurrentTileItem() const { return GetTile(CurrentTile); }
    void SetCurrentTile(int index) { CurrentTile = index; }
    QRect TileRect(int index) const { return GetTile(index).Rect(); }
    QRect CurrentTileRect() const { return TileRect(CurrentTile); }
    // Selects the first tile, in list order, whose rectangle holds the point (edges included);
    // false and CurrentTile unchanged when no tile does.
    bool HitTile(int x, int y);
    TexCoords TileTexCoords(int index) const;

    // Appends this image's groups from groups.dat, read once per catalogue load by the pack.
    void LoadGroups(const GroupsFile& file);
    int GroupCount() const { return int(Groups.size()); }
    // Raises Error for an index out of range.
    TGroup& GetGroup(int index) const;
    bool IsValidGroup(int index) const { return index >= 0 && index <= GroupCount() - 1; }
    // The first group with an entry equal to CurrentTile, else -1.
    int GroupOfCurrentTile() const;
};

} // namespace tgx
