#pragma once

#include "convert/ConvertTables.h"
#include "convert/PackConvert.h"
#include "image/Bitmap.h"
#include "support/TestArchives.h"

#include <QString>

namespace tgx::test {

// The shipped name tables, read once.
const ConvertTables& ShippedTables();

// A distinct flat colour for each cell of each atlas (0 terrain.png, 1 gui/items.png).
uint32_t CellColour(int atlas, int column, int row);
// An atlas of 16 x 16 cells of `side` pixels, each flat in its CellColour.
Bitmap FlatAtlas(int atlas, int side);
Bitmap FlatPicture(int width, int height, uint32_t colour);
QByteArray Png(const Bitmap& bitmap);
// The picture of an entry; a null bitmap when it is missing or no PNG.
Bitmap EntryImage(const QMap<QString, QByteArray>& entries, const QString& name);
// Whether every pixel of `bitmap` is `colour` (false for a null bitmap).
bool IsFlat(const Bitmap& bitmap, uint32_t colour);

// The drawn old pack: both atlases at `side` pixels a tile, pack.txt, pack.png and a few other files.
ZipEntries DrawnOldPack(int side);

// Whether any line of a report section contains `text`.
bool Mentions(const QStringList& lines, const QString& text);

} // namespace tgx::test
