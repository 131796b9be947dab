#pragma once

#include "image/Bitmap.h"
#include "preview3d/ModelKinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tgx {

// One grey tile the game colours when it draws it, with the colour it multiplies it by.
struct BiomeTint
{
    QString RelPath;
    int Tile = 0;
    Rgb Colour;
    QString What;
};

// The tile colours of biometint.dat: "<image path>,<tile>,<RRGGBB>,<what the tile is>" a line;
// lines starting with ";" and empty lines are passed over.
class BiomeTintTable
{
public:
    std::vector<BiomeTint> Tints;

    // The colour of that tile of that image (its first line); none for a tile drawn as it is.
    std::optional<Rgb> TintOf(const QString& relPath, int tile) const;
};

// Raises Error naming the file and line of a line that is not such a record.
BiomeTintTable ParseBiomeTints(const QStringList& lines, const QString& fileName);
// Raises Error when the file cannot be read.
BiomeTintTable ReadBiomeTints(const QString& file);

// A colour multiplied by the tint, channel by channel (255 leaves a channel as it is); alpha is kept.
uint32_t TintedPixel(uint32_t rgba, Rgb tint);
Bitmap TintedPicture(const Bitmap& picture, Rgb tint);

// Colours the faces of the model that show a tinted tile of `relPath` (their rectangle is that
// tile's) with the tile's colour; the other faces keep theirs.
void TintModelFaces(TMcModel& model, const BiomeTintTable& table, const QString& relPath,
                    const TileRectFn& rect);

} // namespace tgx
