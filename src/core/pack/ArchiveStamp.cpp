#include "pack/ArchiveStamp.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tgx {

namespace {

qint64 Nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

ArchiveStamp ArchiveStamp::Of(const QString& path)
{
    ArchiveStamp stamp;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return stamp;
    struct stat record;
    if (::fstat(fd, &record) != 0 || !S_ISREG(record.st_mode)) {
        ::close(fd);
        return stamp;
    }
    stamp.exists = true;
    stamp.device = quint64(record.st_dev);
    stamp.inode = quint64(record.st_ino);
    stamp.size = qint64(record.st_size);
    stamp.modifiedNs = Nanoseconds(record.st_mtim);
    stamp.changedNs = Nanoseconds(record.st_ctim);
    std::vector<unsigned char> buffer(size_t(1) << 20);
    uLong hash = crc32(0, nullptr, 0);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        hash = crc32(hash, buffer.data(), uInt(got));
    }
    ::close(fd);
    stamp.contentHash = quint32(hash);
    return stamp;
}

bool ArchiveStamp::operator==(const ArchiveStamp& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs && contentHash == other.contentHash;
}

} // namespace tgx
