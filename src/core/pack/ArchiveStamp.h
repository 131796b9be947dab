#pragma once

#include "platform/FileRecord.h"

#include <QString>
#include <QtGlobal>

namespace tgx {

// What an archive on disk looked like when the program last read or wrote it: enough to see that
// another program (a download, a folder sync, the game's launcher) replaced or rewrote it since.
struct ArchiveStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch
    qint64 changedNs = 0;  // status change time, which no program can set back
    quint32 contentHash = 0;

    // Reads the file's record and hashes its bytes. A file that cannot be read counts as missing.
    static ArchiveStamp Of(const QString& path);
    // Reads the file's record only; its bytes hash to `contentHash`, which the caller knows
    // (it has just written them).
    static ArchiveStamp OfKnownHash(const QString& path, quint32 contentHash);
    FileRecord Record() const;
    bool operator==(const ArchiveStamp& other) const;
    bool operator!=(const ArchiveStamp& other) const { return !(*this == other); }
};

} // namespace tgx
