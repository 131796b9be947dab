#include "pack/ArchiveRewrite.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tgx {

namespace {

struct RewriteState
{
    QByteArray original;
    QByteArray output;
    int readFd = -1;
    zip_uint64_t readOffset = 0;
    zip_uint64_t readSize = 0;
    int writeFd = -1;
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
        return 0;
    }

    zip_int64_t read(void* data, zip_uint64_t length)
    {
        for (;;) {
            const ssize_t got = ::pread(readFd, data, size_t(length), off_t(readOffset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return fail(ZIP_ER_READ, errno);
            readOffset += zip_uint64_t(got);
            return got;
        }
    }

    zip_int64_t beginWrite()
    {
        writeFd = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (writeFd < 0)
            return fail(ZIP_ER_TMPOPEN, errno);
        struct stat record;
        if (::stat(original.constData(), &record) == 0)
            (void)::fchmod(writeFd, record.st_mode & 07777);
        return 0;
    }

    zip_int64_t write(const void* data, zip_uint64_t length)
    {
        const char* next = static_cast<const char*>(data);
        zip_uint64_t left = length;
        while (left > 0) {
            const ssize_t done = ::write(writeFd, next, size_t(left));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return fail(ZIP_ER_WRITE, done < 0 ? errno : ENOSPC);
            next += done;
            left -= zip_uint64_t(done);
        }
        return zip_int64_t(length);
    }

    zip_int64_t commitWrite()
    {
        if (::fsync(writeFd) != 0) {
            const int reason = errno;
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
        return 0;
    }
};

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* state = static_cast<RewriteState*>(userdata);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE,
            ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE,
            ZIP_SOURCE_REMOVE, -1);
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
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &state->error);
        if (!args)
            return -1;
        if (::lseek(state->writeFd, off_t(args->offset), args->whence) < 0)
            return state->fail(ZIP_ER_SEEK, errno);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t offset = ::lseek(state->writeFd, 0, SEEK_CUR);
        if (offset < 0)
            return state->fail(ZIP_ER_TELL, errno);
        return zip_int64_t(offset);
    }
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

zip_source_t* NewArchiveRewriteSource(const QString& original, const QString& output, zip_error_t* error)
{
    auto* state = new RewriteState;
    state->original = QFile::encodeName(original);
    state->output = QFile::encodeName(output);
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function_create(Callback, state, error);
    if (!source)
        delete state;
    return source;
}

} // namespace tgx
