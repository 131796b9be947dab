#pragma once

#include <QString>

namespace tgx {

// The file a tile is handed to an external editor in: the pack's scratch folder, the image's file
// name without its extension, "_", the tile's number, ".png" (tile 37 of terrain.png:
// terrain_37.png).
QString TileTempFile(const QString& tmpDir, const QString& relPath, int tile);

// The program an editor entry names: a path to an existing file, or a program name found on PATH
// ("gimp"). Empty when it names nothing that exists.
QString FindEditorProgram(const QString& path);

} // namespace tgx
