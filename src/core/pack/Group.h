#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// A named set of tiles of one image that the user selects and copies together. The tile
// numbers are kept as written and read as numbers when used.
class TGroup
{
public:
    QString Name;
    QStringList Tiles;

    // Name := name; Tiles := the tile text split at every "|", each entry trimmed.
    void Init(const QString& name, const QString& tileText);
    int TileCount() const { return Tiles.size(); }
    // Entry `position` as a decimal integer. Raises Error for a position out of range or an
    // entry that is not a number.
    int TileIndex(int position) const;
};

} // namespace tgx
