#include "pack/ArchiveRewrite.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tgx {

namespace {

// The CRC-32 of `length` zero bytes.
uLong ZerosCrc(zip_uint64_t length)
{
    static const unsigned char zeros[4096] = {};
    uLong crc = crc32(0, nullptr, 0);
    for (; length > 0; length -= std::min<zip_uint64_t>(length, sizeof zeros))
        crc = crc32_z(crc, zeros, size_t(std::min<zip_uint64_t>(length, sizeof zeros)));
    return crc;
}

// The CRC-32 of a file written mostly front to back. Bytes appended at the end are hashed as they
// come; bytes written again over earlier ones (libzip goes back to fill in an entry's header once
// its data is written) are taken in by the CRC's linearity: the file's CRC changes by the CRC of
// the difference (old XOR new) followed by as many zeros as the file has bytes after it, once the
// length of the CRC of that many zeros is taken off. The zeros after it are only known when the
// file is complete, so these changes are added up then.
class WrittenFileHash
{
public:
    // Takes in `length` bytes written at `offset` into the file `fd` (open for reading too),
    // before they are written: the bytes they replace are read from it.
    void write(int fd, zip_uint64_t offset, const unsigned char* data, zip_uint64_t length)
    {
        if (!m_followed)
            return;
        if (offset > m_end) {
            m_followed = false; // a hole: never done by libzip, not followed
            return;
        }
        const zip_uint64_t over = std::min(length, m_end - offset);
        if (over > 0) {
            std::vector<unsigned char> difference(size_t(over), 0);
            if (::pread(fd, difference.data(), size_t(over), off_t(offset)) != ssize_t(over)) {
                m_followed = false;
                return;
            }
            for (size_t i = 0; i < difference.size(); ++i)
                difference[i] ^= data[i];
            const uLong change =
                crc32_z(crc32(0, nullptr, 0), difference.data(), difference.size()) ^ ZerosCrc(over);
            m_changes.push_back({change, offset + over});
        }
        if (length > over) {
            m_crc = crc32_z(m_crc, data + over, size_t(length - over));
            m_end += length - over;
        }
    }
    // The CRC-32 of the complete file; false when the writing was not followed.
    bool result(quint32* crc) const
    {
        uLong value = m_crc;
        for (const Change& change : m_changes)
            value ^= crc32_combine64(change.crc, 0, z_off64_t(m_end - change.end));
        *crc = quint32(value);
        return m_followed;
    }

private:
    struct Change
    {
        uLong crc;
        zip_uint64_t end; // offset just after the bytes written again
    };
    uLong m_crc = crc32(0, nullptr, 0);
    zip_uint64_t m_end = 0;
    bool m_followed = true;
    std::vector<Change> m_changes;
};

// Reads and writes go to the disk in large blocks: libzip copies an archive in small pieces, and
// a system call for each would cost more than the copying.
constexpr size_t BlockBytes = size_t(1) << 20;

// Writes all of `size` bytes at `offset`; the errno of a failure, else 0.
int WriteAllAt(int fd, const char* data, size_t size, zip_uint64_t offset)
{
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, off_t(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return done < 0 ? errno : ENOSPC;
        data += done;
        size -= size_t(done);
        offset += zip_uint64_t(done);
    }
    return 0;
}

struct RewriteState
{
    QByteArray original;
    QByteArray output;
    int readFd = -1;
    zip_uint64_t readOffset = 0;
    zip_uint64_t readSize = 0;
    // Bytes of the original read ahead: [readAheadStart, + readAhead.size()). A read that follows
    // the one before it reads ahead twice as far as the run so far, up to a block; single
    // records read after a seek stay small.
    std::vector<char> readAhead;
    zip_uint64_t readAheadStart = 0;
    zip_uint64_t runStart = 0;
    zip_uint64_t runEnd = 0;
    int writeFd = -1;
    zip_uint64_t writeOffset = 0; // where libzip writes next
    zip_uint64_t fileEnd = 0;     // bytes in the file; the pending ones follow
    std::vector<char> pending;
    WrittenFileHash hash;
    RewrittenHash* written = nullptr;
    zip_error_t error;

    ~RewriteState()
    {
        if (readFd >= 0)
            ::close(readFd);
        dropOutput();
        zip_error_fini(&error);
    }

    zip_int64_t fail(int zipCode, int systemCode)
    {
        zip_error_set(&error, zipCode, systemCode);
        return -1;
    }

    void dropOutput()
    {
        if (writeFd < 0)
            return;
        ::close(writeFd);
        writeFd = -1;
        ::unlink(output.constData());
    }

    zip_int64_t stat(zip_stat_t* st)
    {
        struct stat record;
        if (::stat(original.constData(), &record) != 0)
            return fail(ZIP_ER_READ, errno);
        zip_stat_init(st);
        st->size = zip_uint64_t(record.st_size);
        st->mtime = record.st_mtime;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }

    zip_int64_t open()
    {
        readFd = ::open(original.constData(), O_RDONLY | O_CLOEXEC);
        if (readFd < 0)
            return fail(ZIP_ER_OPEN, errno);
        struct stat record;
        if (::fstat(readFd, &record) != 0)
            return fail(ZIP_ER_READ, errno);
        readSize = zip_uint64_t(record.st_size);
        readOffset = 0;
        readAhead.clear();
        runStart = runEnd = 0;
        return 0;
    }

    zip_int64_t read(void* data, zip_uint64_t length)
    {
        if (readOffset != runEnd)
            runStart = readOffset;
        if (readOffset < readAheadStart || readOffset >= readAheadStart + readAhead.size()) {
            const zip_uint64_t run = readOffset - runStart;
            const size_t wanted = size_t(std::min<zip_uint64_t>(BlockBytes, std::max(length, 2 * run)));
            readAhead.resize(wanted);
            ssize_t got;
            do
                got = ::pread(readFd, readAhead.data(), wanted, off_t(readOffset));
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                readAhead.clear();
                return fail(ZIP_ER_READ, errno);
            }
            readAhead.resize(size_t(got));
            readAheadStart = readOffset;
        }
        const zip_uint64_t skip = readOffset - readAheadStart;
        const size_t count = size_t(std::min<zip_uint64_t>(length, readAhead.size() - skip));
        if (count > 0)
            std::copy_n(readAhead.data() + skip, count, static_cast<char*>(data));
        readOffset += count;
        runEnd = readOffset;
        return zip_int64_t(count);
    }

    zip_int64_t beginWrite()
    {
        // Open for reading too: the hash reads back the bytes that libzip writes over.
        writeFd = ::open(output.constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (writeFd < 0)
            return fail(ZIP_ER_TMPOPEN, errno);
        writeOffset = 0;
        fileEnd = 0;
        pending.clear();
        pending.reserve(BlockBytes);
        hash = WrittenFileHash();
        struct stat record;
        if (::stat(original.constData(), &record) == 0)
            (void)::fchmod(writeFd, record.st_mode & 07777);
        return 0;
    }

    // Puts the pending bytes into the file; the errno of a failure, else 0.
    int flush()
    {
        const int failure = WriteAllAt(writeFd, pending.data(), pending.size(), fileEnd);
        if (failure == 0)
            fileEnd += pending.size();
        pending.clear();
        return failure;
    }

    zip_int64_t write(const void* data, zip_uint64_t length)
    {
        const char* bytes = static_cast<const char*>(data);
        if (writeOffset == fileEnd + pending.size()) {
            // Appended: gathered into a block.
            hash.write(writeFd, writeOffset, reinterpret_cast<const unsigned char*>(bytes), length);
            pending.insert(pending.end(), bytes, bytes + length);
            writeOffset += length;
            if (pending.size() >= BlockBytes) {
                if (const int failure = flush())
                    return fail(ZIP_ER_WRITE, failure);
            }
            return zip_int64_t(length);
        }
        // Written over earlier bytes (a header filled in): the file is brought up to date first,
        // as the hash reads the bytes replaced from it.
        if (const int failure = flush())
            return fail(ZIP_ER_WRITE, failure);
        hash.write(writeFd, writeOffset, reinterpret_cast<const unsigned char*>(bytes), length);
        if (const int failure = WriteAllAt(writeFd, bytes, size_t(length), writeOffset))
            return fail(ZIP_ER_WRITE, failure);
        writeOffset += length;
        fileEnd = std::max(fileEnd, writeOffset);
        return zip_int64_t(length);
    }

    zip_int64_t commitWrite()
    {
        const int failure = flush();
        if (failure != 0 || ::fsync(writeFd) != 0) {
            const int reason = failure != 0 ? failure : errno;
            dropOutput();
            return fail(ZIP_ER_WRITE, reason);
        }
        const int fd = writeFd;
        writeFd = -1;
        if (::close(fd) != 0) {
            const int reason = errno;
            ::unlink(output.constData());
            return fail(ZIP_ER_WRITE, reason);
        }
        if (written)
            written->known = hash.result(&written->crc);
        return 0;
    }

    zip_int64_t seekWrite(void* data, zip_uint64_t length)
    {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error);
        if (!args)
            return -1;
        const zip_int64_t offset = zip_source_seek_compute_offset(writeOffset, fileEnd + pending.size(), args,
                                                                  sizeof(*args), &error);
        if (offset < 0)
            return -1;
        writeOffset = zip_uint64_t(offset);
        return 0;
    }
};

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* state = static_cast<RewriteState*>(userdata);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE,
            ZIP_SOURCE_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE,
            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT:
        return state->stat(static_cast<zip_stat_t*>(data));
    case ZIP_SOURCE_OPEN:
        return state->open();
    case ZIP_SOURCE_READ:
        return state->read(data, length);
    case ZIP_SOURCE_CLOSE:
        if (state->readFd >= 0)
            ::close(state->readFd);
        state->readFd = -1;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t offset =
            zip_source_seek_compute_offset(state->readOffset, state->readSize, data, length, &state->error);
        if (offset < 0)
            return -1;
        state->readOffset = zip_uint64_t(offset);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(state->readOffset);
    case ZIP_SOURCE_BEGIN_WRITE:
        return state->beginWrite();
    case ZIP_SOURCE_WRITE:
        return state->write(data, length);
    case ZIP_SOURCE_SEEK_WRITE:
        return state->seekWrite(data, length);
    case ZIP_SOURCE_TELL_WRITE:
        return zip_int64_t(state->writeOffset);
    case ZIP_SOURCE_COMMIT_WRITE:
        return state->commitWrite();
    case ZIP_SOURCE_ROLLBACK_WRITE:
        state->dropOutput();
        return 0;
    case ZIP_SOURCE_REMOVE:
        // An archive left without entries would be removed; a pack is never saved as nothing.
        return state->fail(ZIP_ER_REMOVE, EPERM);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&state->error, data, length);
    case ZIP_SOURCE_FREE:
        delete state;
        return 0;
    default:
        return state->fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

} // namespace

zip_source_t* NewArchiveRewriteSource(const QString& original, const QString& output, zip_error_t* error,
                                      RewrittenHash* written)
{
    if (written)
        *written = RewrittenHash();
    auto* state = new RewriteState;
    state->written = written;
    state->original = QFile::encodeName(original);
    state->output = QFile::encodeName(output);
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function_create(Callback, state, error);
    if (!source)
        delete state;
    return source;
}

} // namespace tgx
