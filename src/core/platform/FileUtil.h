#pragma once

#include <QByteArray>
#include <QString>

namespace tgx {

// Writes `data` to a temporary file beside `path` and renames it over `path` only when it is
// complete, so a failure never leaves half a file. Raises Error with the system's reason.
void WriteFileAtomic(const QString& path, const QByteArray& data);

// Writes `data` straight to `path`, for scratch files that nobody loses when a write breaks off
// (no temporary file, no sync to disk); a file that already holds `data` is not rewritten.
// Raises Error with the system's reason.
void WriteScratchFile(const QString& path, const QByteArray& data);

// Reads a whole file; raises Error naming the file when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

// Removes a folder with everything below it (a link inside is removed, never followed). The empty
// path, the root and the home folder are refused. False with the reason when anything is left;
// a folder that does not exist is no failure.
bool RemoveFolderTree(const QString& folder, QString* reason);
// Whether RemoveFolderTree refuses the folder outright.
bool IsProtectedFolder(const QString& folder);
// The message of a folder that could not be removed.
QString DeleteDirectoryMessage(const QString& folder, const QString& reason);

} // namespace tgx
