#include "platform/FileUtil.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tgx {

QString SystemReason(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

namespace {

QByteArray NativePath(const QString& path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void RaiseWriteError(const QString& path, int errorNumber)
{
    throw Error(QCoreApplication::translate("FileUtil", "Cannot write \"%1\": %2")
                    .arg(path, SystemReason(errorNumber)));
}

// Opens `path` (read-only, a folder allowed) and forces what it holds to the disk.
void SyncPath(const QString& path, int flags)
{
    const int fd = ::open(NativePath(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        RaiseWriteError(path, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; their entries are as safe as they get.
    if (synced != 0 && error != EINVAL && error != ENOTSUP)
        RaiseWriteError(path, error);
}

// A name beside `path` that nothing else names: ".<name>.tgx-<random>".
QString TemporaryNameBeside(const QString& path)
{
    const QFileInfo target(path);
    return target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".tgx-") +
           QString::number(QRandomGenerator::global()->generate(), 36);
}

// A new file beside `path` that nothing else names: ".<name>.tgx-<random>". Created with the
// usual permissions (the umask applies), or with those of the file it is to replace.
int CreateTemporaryBeside(const QString& path, QString* temporary)
{
    struct stat existing;
    const bool exists = ::stat(NativePath(path).constData(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = TemporaryNameBeside(path);
        const int fd = ::open(NativePath(*temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                (void)::fchmod(fd, existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            RaiseWriteError(path, errno);
    }
    RaiseWriteError(path, EEXIST);
}

// Writes all of `size` bytes; the errno of the failure otherwise (a write of nothing is a full disk).
int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return done < 0 ? errno : ENOSPC;
        data += done;
        size -= size_t(done);
    }
    return 0;
}

// Copies what `from` holds from its current position on into `to`; the errno of a failure, else 0.
int CopyAll(int from, int to)
{
    // The kernel copies between the files itself where it can.
    for (;;) {
        const ssize_t done = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (done == 0)
            return 0;
        if (done > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = WriteAll(to, buffer.data(), size_t(got)))
            return error;
    }
}

// Closes a file just written, complete when `error` is 0; otherwise, or when the close fails,
// removes it and raises the error as one of writing `target`.
void FinishTemporary(int fd, const QString& temporary, const QString& target, int error)
{
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(NativePath(temporary).constData());
        RaiseWriteError(target, error);
    }
}

} // namespace

bool IsTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.tgx-[0-9a-z]+$"));
    return pattern.match(fileName).hasMatch();
}

QString WriteTemporaryCopy(const QString& source, const QString& target)
{
    const int from = ::open(NativePath(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        throw Error(QCoreApplication::translate("FileUtil", "Cannot read \"%1\": %2")
                        .arg(source, SystemReason(errno)));
    QString temporary;
    int to = -1;
    try {
        to = CreateTemporaryBeside(target, &temporary);
    } catch (...) {
        ::close(from);
        throw;
    }
    int error = CopyAll(from, to);
    ::close(from);
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    FinishTemporary(to, temporary, target, error);
    return temporary;
}

QString WriteTemporaryLink(const QString& source, const QString& target)
{
    const QByteArray from = NativePath(source);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = TemporaryNameBeside(target);
        if (::link(from.constData(), NativePath(temporary).constData()) == 0)
            return temporary;
        switch (errno) {
        case EEXIST:
            continue;
        case EXDEV:      // another file system
        case EPERM:      // one without links, or links to others' files forbidden
        case EOPNOTSUPP: // (ENOTSUP on Linux)
        case EMLINK:     // too many links to the file already
        case ENOSYS:
            return WriteTemporaryCopy(source, target);
        default: {
            const int error = errno;
            if (error == ENOENT && !QFileInfo::exists(source))
                throw Error(QCoreApplication::translate("FileUtil", "Cannot read \"%1\": %2")
                                .arg(source, SystemReason(error)));
            RaiseWriteError(target, error);
        }
        }
    }
    RaiseWriteError(target, EEXIST);
}

void SyncFile(const QString& path)
{
    SyncPath(path, O_RDONLY);
}

void SyncFolder(const QString& folder)
{
    SyncPath(folder.isEmpty() ? QStringLiteral(".") : folder, O_RDONLY | O_DIRECTORY);
}

void ReplaceFileDurably(const QString& temporary, const QString& target, bool bytesOnDisk)
{
    try {
        if (!bytesOnDisk)
            SyncFile(temporary);
        if (::rename(NativePath(temporary).constData(), NativePath(target).constData()) != 0)
            RaiseWriteError(target, errno);
    } catch (...) {
        ::unlink(NativePath(temporary).constData());
        throw;
    }
    SyncFolder(QFileInfo(target).path());
}

void WriteFileAtomic(const QString& path, const QByteArray& data)
{
    QString temporary;
    const int fd = CreateTemporaryBeside(path, &temporary);
    FinishTemporary(fd, temporary, path, WriteAll(fd, data.constData(), size_t(data.size())));
    ReplaceFileDurably(temporary, path);
}

void WriteScratchFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A file that already holds these bytes is left alone: truncating and rewriting costs the
    // file system far more than reading it back.
    if (file.size() == data.size() && file.open(QIODevice::ReadOnly) && file.readAll() == data)
        return;
    file.close();
    // Unbuffered, so that every byte's failure is seen here with its reason; a part that was
    // written is removed, so no half picture passes for the whole one.
    const int fd = ::open(NativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        RaiseWriteError(path, errno);
    FinishTemporary(fd, path, path, WriteAll(fd, data.constData(), size_t(data.size())));
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QCoreApplication::translate("FileUtil", "Cannot read \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

namespace {

QString WithoutTrailingSlashes(const QString& folder)
{
    QString target = folder;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    return target;
}

} // namespace

bool IsProtectedFolder(const QString& folder)
{
    const QString target = WithoutTrailingSlashes(folder);
    // QDir compares where paths lead, so "/tmp/.." is the root it names.
    return target.isEmpty() || QFileInfo(target).isRoot() || QDir(target) == QDir::root() ||
           QDir(target) == QDir::home();
}

bool RemoveFolderTree(const QString& folder, QString* reason)
{
    if (IsProtectedFolder(folder)) {
        if (reason)
            *reason = QCoreApplication::translate("FileUtil", "refusing to remove this folder");
        return false;
    }
    std::error_code ec;
    std::filesystem::remove_all(
        std::filesystem::path(QFile::encodeName(WithoutTrailingSlashes(folder)).toStdString()), ec);
    if (ec && reason)
        *reason = QString::fromStdString(ec.message());
    return !ec;
}

QString DeleteDirectoryMessage(const QString& folder, const QString& reason)
{
    return QCoreApplication::translate("FileUtil",
                                       "Error trying to delete directory \r\n\"%1\".\r\nMessage: %2")
        .arg(folder, reason);
}

} // namespace tgx
