#pragma once

#include <QString>
#include <QtGlobal>
#include <zip.h>

namespace tgx {

// A libzip source through which an archive is rewritten without being touched: libzip reads the
// archive at `original` (which need not exist: a new archive is made then) and writes its next
// version to `output`, a file of ours beside it with the original's permissions. When libzip
// commits, `output` is forced to the disk; it is removed when libzip rolls back or drops the
// archive unwritten. Putting `output` in place is left to the caller, so it decides the order of
// the replace and everything around it (backups). The source never removes `original`.
// Returns nullptr with `error` set when the source cannot be made.
//
// The bytes written pass through the source, which hashes them on the way (CRC-32 of the whole
// file, as ArchiveStamp holds it), following libzip where it goes back to fill in a header; when
// the commit succeeds, `written` (when given, and kept alive until the archive is closed) receives
// the hash, so nobody reads the new archive again for it.
struct RewrittenHash
{
    bool known = false; // false when the writing took a course the source cannot follow
    quint32 crc = 0;
};
zip_source_t* NewArchiveRewriteSource(const QString& original, const QString& output, zip_error_t* error,
                                      RewrittenHash* written = nullptr);

} // namespace tgx
