/*
 * Builds an ArchiveStamp from a file's record (device, inode, size, times) and a CRC-32 of its
 * bytes, and compares two stamps. Of opens the file once and takes both the record and the bytes
 * from that one descriptor, so both describe the same file even if the path is replaced while it
 * is read. OfKnownHash skips the read when the caller already has the hash. Record() returns the
 * record part, and operator== compares that together with the hash.
 */
#include "pack/ArchiveStamp.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tgx {

namespace {

ArchiveStamp FromRecord(const FileRecord& record, quint32 contentHash)
{
    ArchiveStamp stamp;
    // A missing file keeps every field at its default, including the hash, so two missing files
    // compare equal whatever hash was passed in.
    if (!record.exists)
        return stamp;
    stamp.exists = true;
    stamp.device = record.device;
    stamp.inode = record.inode;
    stamp.size = record.size;
    stamp.modifiedNs = record.modifiedNs;
    stamp.changedNs = record.changedNs;
    stamp.contentHash = contentHash;
    return stamp;
}

} // namespace

ArchiveStamp ArchiveStamp::Of(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ArchiveStamp();
    const FileRecord record = FileRecord::OfOpen(fd);
    if (!record.exists) {
        ::close(fd);
        return ArchiveStamp();
    }
    std::vector<unsigned char> buffer(size_t(1) << 20);
    // crc32(0, nullptr, 0) returns zlib's starting value, which each chunk then extends.
    uLong hash = crc32(0, nullptr, 0);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A result of 0 is end of file and -1 is a read error; either one ends the loop.
        if (got <= 0)
            break;
        hash = crc32(hash, buffer.data(), uInt(got));
    }
    ::close(fd);
    return FromRecord(record, quint32(hash));
}

ArchiveStamp ArchiveStamp::OfKnownHash(const QString& path, quint32 contentHash)
{
    return FromRecord(FileRecord::Of(path), contentHash);
}

FileRecord ArchiveStamp::Record() const
{
    FileRecord record;
    record.exists = exists;
    record.device = device;
    record.inode = inode;
    record.size = size;
    record.modifiedNs = modifiedNs;
    record.changedNs = changedNs;
    return record;
}

bool ArchiveStamp::operator==(const ArchiveStamp& other) const
{
    return Record() == other.Record() && contentHash == other.contentHash;
}

} // namespace tgx
