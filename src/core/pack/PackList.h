#pragma once

#include "image/Bitmap.h"

#include <QString>
#include <QStringList>

namespace tgx {

// The side of a pack icon in the open dialog, in pixels.
constexpr int PackIconSide = 64;
// The largest pack.png side taken for an icon; a larger picture is refused before it is decoded.
constexpr int MaxPackIconSide = 4096;

// The file names (with extension) of every file in `folder` whose name ends in ".zip" in any
// letter case, sorted by name without regard to case. A missing folder gives an empty list.
QStringList ListPackArchives(const QString& folder);

// The pack's own icon, pack.png, shrunk to 64 x 64 by nearest pixel. It is taken out of the
// archive (with pack.txt, overwriting) into `logosFolder`, which is created when missing, copied
// to the archive's name without extension + ".png", and both scratch files are removed again
// whatever happens. A null bitmap when the archive has no pack.png. Raises Error when the
// archive cannot be read or its pack.png is not a readable PNG or larger than MaxPackIconSide.
Bitmap ReadPackIcon(const QString& archive, const QString& logosFolder);

} // namespace tgx
