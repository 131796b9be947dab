/*
 * TImageItem owns one catalogue image's tiles and groups through unique pointers. AddTile turns
 * grid units into a pixel rectangle using the image's grid and size. GetTile and GetGroup guard
 * their indexes with Error. HitTile and GroupOfCurrentTile connect a point and group membership
 * through CurrentTile. TileTexCoords gives texture coordinates with v counted from the bottom, and
 * LoadGroups copies the groups for RelPath out of a parsed GroupsFile.
 */
#include "pack/ImageItem.h"

#include "pack/GroupsFile.h"
#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

namespace {

// truncate((units / grid) x pixels), worked out exactly; a grid of 0 gives 0.
int GridToPixels(int units, int grid, int pixels)
{
    if (grid == 0)
        return 0;
    // The 64-bit product cannot overflow. For example, 5 units of a 16-unit grid over 100 pixels
    // give 500 / 16 = 31.25, cut to 31.
    return int((qint64(units) * qint64(pixels)) / qint64(grid));
}

} // namespace

void TImageItem::AddTile(int gridW, int gridH, int gridX, int gridY, const QString& name, int columns,
                         int rows, int imageWidth, int imageHeight)
{
    auto tile = std::make_unique<TTile>();
    tile->GridW = float(gridW);
    tile->GridH = float(gridH);
    tile->GridX = float(gridX);
    tile->GridY = float(gridY);
    tile->Width = GridToPixels(gridW, columns, imageWidth);
    tile->Height = GridToPixels(gridH, rows, imageHeight);
    tile->X = GridToPixels(gridX, columns, imageWidth);
    tile->Y = GridToPixels(gridY, rows, imageHeight);
    tile->Name = name;
    Tiles.push_back(std::move(tile));
}

TTile& TImageItem::GetTile(int index) const
{
    if (index < 0 || index >= TileCount())
        throw Error(QCoreApplication::translate("ImageItem", "%1: tile index out of bounds (%2)")
                        .arg(RelPath)
                        .arg(index));
    return *Tiles[size_t(index)];
}

bool TImageItem::HitTile(int x, int y)
{
    for (int i = 0; i < TileCount(); ++i) {
        const TTile& tile = *Tiles[size_t(i)];
        // Edges count as inside, so a point on an edge shared by two tiles selects the tile that
        // comes first in the list.
        if (x >= tile.X && x <= tile.X + tile.Width && y >= tile.Y && y <= tile.Y + tile.Height) {
            CurrentTile = i;
            return true;
        }
    }
    return false;
}

TexCoords TImageItem::TileTexCoords(int index) const
{
    const TTile& tile = GetTile(index);
    TexCoords coords;
    // GetTile runs before this check, so a bad index still raises when the grid is zero. A zero
    // grid returns the default coordinates instead of dividing by zero.
    if (Columns == 0 || Rows == 0)
        return coords;
    const float columns = float(Columns);
    const float rows = float(Rows);
    coords.uLeft = tile.GridX / columns;
    // v is flipped. For example, GridY 0 and GridH 4 on 16 rows give vTop = 1 and vBottom = 1 -
    // 0.25 = 0.75.
    coords.vTop = 1.0f - tile.GridY / rows;
    coords.uRight = coords.uLeft + tile.GridW / columns;
    coords.vBottom = 1.0f - (tile.GridY / rows + tile.GridH / rows);
    return coords;
}

void TImageItem::LoadGroups(const GroupsFile& file)
{
    // Groups are appended to any already held. GroupsOf raises before it returns, so a faulty
    // section adds no groups at all.
    for (const GroupRecord& record : file.GroupsOf(RelPath)) {
        auto group = std::make_unique<TGroup>();
        group->Name = record.Name;
        group->Tiles = record.Tiles;
        Groups.push_back(std::move(group));
    }
}

TGroup& TImageItem::GetGroup(int index) const
{
    if (!IsValidGroup(index))
        throw Error(QCoreApplication::translate("ImageItem", "%1: group index out of bounds (%2)")
                        .arg(RelPath)
                        .arg(index));
    return *Groups[size_t(index)];
}

int TImageItem::GroupOfCurrentTile() const
{
    for (int g = 0; g < GroupCount(); ++g) {
        const TGroup& group = *Groups[size_t(g)];
        for (int j = 0; j < group.TileCount(); ++j) {
            // TileIndex raises on an entry that is not a number, so a bad entry in an earlier
            // group ends the search with Error.
            if (group.TileIndex(j) == CurrentTile)
                return g;
        }
    }
    return -1;
}

} // namespace tgx
