#include "platform/FileUtil.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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
    throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, SystemReason(errorNumber)));
}

// Writes all of `data` to `fd` and closes it; 0, or the error number of the first failure.
int WriteAllAndClose(int fd, const QByteArray& data)
{
    int error = 0;
    const char* next = data.constData();
    qint64 left = data.size();
    while (left > 0 && error == 0) {
        const ssize_t done = ::write(fd, next, size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            error = done < 0 ? errno : ENOSPC;
        else {
            next += done;
            left -= done;
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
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

// A new file beside `path` that nothing else names: ".<name>.tgx-<random>". Created with the
// usual permissions (the umask applies), or with those of the file it is to replace.
int CreateTemporaryBeside(const QString& path, QString* temporary)
{
    const QFileInfo target(path);
    struct stat existing;
    const bool exists = ::stat(NativePath(path).constData(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".tgx-") +
                     QString::number(QRandomGenerator::global()->generate(), 36);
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

} // namespace

void SyncFile(const QString& path)
{
    SyncPath(path, O_RDONLY);
}

void SyncFolder(const QString& folder)
{
    SyncPath(folder.isEmpty() ? QStringLiteral(".") : folder, O_RDONLY | O_DIRECTORY);
}

void ReplaceFileDurably(const QString& temporary, const QString& target)
{
    try {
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
    if (const int error = WriteAllAndClose(fd, data)) {
        ::unlink(NativePath(temporary).constData());
        RaiseWriteError(path, error);
    }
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
    if (const int error = WriteAllAndClose(fd, data)) {
        ::unlink(NativePath(path).constData());
        RaiseWriteError(path, error);
    }
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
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
            *reason = QStringLiteral("refusing to remove this folder");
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
    return QStringLiteral("Error trying to delete directory \r\n\"%1\".\r\nMessage: %2").arg(folder, reason);
}

} // namespace tgx
