#pragma once

#include <QString>

class QMimeData;

namespace tgx {

// The first local file of a drop that is a texture-pack archive (a readable ZIP, whatever its
// name ends in); "" when the drop holds none.
QString DroppedArchive(const QMimeData* data);
// The first local file of a drop whose name ends in ".png" (letter case ignored); "" otherwise.
QString DroppedPicture(const QMimeData* data);

} // namespace tgx
