/*
 * Reads a file's record through stat or fstat and fills it only when a regular file stands there.
 * A failed call or any other kind of entry gives the default record with exists false, so
 * comparing two records tells a missing file from one that changed.
 */
#include "platform/FileRecord.h"

#include <QFile>
#include <sys/stat.h>
#include <time.h>

namespace tgx {

namespace {

qint64 Nanoseconds(const timespec& time)
{
    // For example, 2 seconds and 5 nanoseconds give 2000000005.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileRecord FromStat(const struct stat& status)
{
    FileRecord record;
    // A folder, device or socket counts as no file, and all fields stay zero.
    if (!S_ISREG(status.st_mode))
        return record;
    record.exists = true;
    record.device = quint64(status.st_dev);
    record.inode = quint64(status.st_ino);
    record.size = qint64(status.st_size);
    record.modifiedNs = Nanoseconds(status.st_mtim);
    record.changedNs = Nanoseconds(status.st_ctim);
    return record;
}

} // namespace

FileRecord FileRecord::Of(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileRecord();
    return FromStat(status);
}

FileRecord FileRecord::OfOpen(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return FileRecord();
    return FromStat(status);
}

bool FileRecord::operator==(const FileRecord& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

qint64 FileClockNowNs()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace tgx
