#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tgx {

// Copying between open packs: which windows a window offers as targets, and carrying an image file
// from one pack's working folder into another's.

// The indexes in the list of open packs (given by their archive paths, in order) that a window
// showing `ownPath` offers as copy targets: every other archive, in order. Windows are told apart
// by their archive's path, so two archives of one file name in different folders are both offered.
std::vector<int> CopyTargets(const QStringList& openPackPaths, const QString& ownPath);

// Copies `sourceFile` to `targetZipDir` + `relPath`, making any missing folder on the way and
// replacing an existing file only once the copy is complete. Returns the target file's path.
// Raises Error naming the file that could not be read or written; a `relPath` that would lead out
// of the working folder is refused the same way, and nothing is written then.
QString CopyImageFile(const QString& sourceFile, const QString& targetZipDir, const QString& relPath);

} // namespace tgx
