#pragma once

#include <QString>
#include <QtGlobal>

namespace tgx {

// What the system records of a file, read without its bytes: enough to see that it was written,
// replaced or touched since. The change time is set by the system at every write, rename or
// change of the record, and no program can set it back.
struct FileRecord
{
    bool exists = false; // a regular file stands there (a link is followed)
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch
    qint64 changedNs = 0;  // status change time

    static FileRecord Of(const QString& path);
    static FileRecord OfOpen(int fd);
    // Whether both name the same file (device and inode).
    bool SameFile(const FileRecord& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
    bool operator==(const FileRecord& other) const;
    bool operator!=(const FileRecord& other) const { return !(*this == other); }
};

// The time now, as the system puts it into a file's record (nanoseconds since the epoch).
qint64 FileClockNowNs();

} // namespace tgx
