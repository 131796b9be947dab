#pragma once

#include <QString>
#include <zip.h>

namespace tgx {

// A libzip source through which an archive is rewritten without being touched: libzip reads the
// archive at `original` (which need not exist: a new archive is made then) and writes its next
// version to `output`, a file of ours beside it with the original's permissions. When libzip
// commits, `output` is forced to the disk; it is removed when libzip rolls back or drops the
// archive unwritten. Putting `output` in place is left to the caller, so it decides the order of
// the replace and everything around it (backups). The source never removes `original`.
// Returns nullptr with `error` set when the source cannot be made.
zip_source_t* NewArchiveRewriteSource(const QString& original, const QString& output, zip_error_t* error);

} // namespace tgx
