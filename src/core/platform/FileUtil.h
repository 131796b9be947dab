#pragma once

#include <QByteArray>
#include <QString>

namespace tgx {

// Writes `data` to a temporary file beside `path`, checks that every byte reached it, forces it
// to the disk and renames it over `path`, then forces the folder's entry to the disk too: after a
// failure, a crash or a power cut `path` holds either its old or its new bytes, never a part. A
// file that existed keeps its permissions. Raises Error with the system's reason ("No space left
// on device") and leaves the old file as it was.
void WriteFileAtomic(const QString& path, const QByteArray& data);

// The system's text for an error number, as the user is to read it.
QString SystemReason(int errorNumber);
// Forces a file's data, or a folder's entries, to the disk. Raises Error with the system's reason.
void SyncFile(const QString& path);
void SyncFolder(const QString& folder);
// Forces `temporary` (a complete file) to the disk, renames it over `target` and forces the
// folder: the last step of every durable replace. `bytesOnDisk`: the file's bytes were forced to
// the disk already (a copy just synced, or a link to a file that was), so only the names are
// forced. Raises Error with the system's reason; on a failure `temporary` is removed and `target`
// is as it was.
void ReplaceFileDurably(const QString& temporary, const QString& target, bool bytesOnDisk = false);

// Copies `source` into a new temporary file beside `target` (named as IsTemporaryName says), its
// data forced to the disk, and returns that file's path; ReplaceFileDurably then puts it in place.
// Raises Error with the system's reason, and leaves no temporary file then.
QString WriteTemporaryCopy(const QString& source, const QString& target);

// Gives the file `source` a new temporary name beside `target` (a hard link: no byte is copied)
// and returns it; ReplaceFileDurably then puts it in place. Where the file system cannot link it
// there (another file system, one without links, a file with too many links), it is copied as by
// WriteTemporaryCopy. Raises Error with the system's reason, and leaves no temporary file then.
// The link shares the file with `source`: only for a file that is never written into again (an
// archive that a rename is about to replace).
QString WriteTemporaryLink(const QString& source, const QString& target);

// Whether a file name is one of the temporary files above (".<name>.tgx-<letters and digits>"):
// the leftover of a write that a crash broke off, never a file of the user.
bool IsTemporaryName(const QString& fileName);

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
