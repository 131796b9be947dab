#include "update/DownloadFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tgx {

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

DownloadFile::DownloadFile(const QString& target) : m_target(target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".") +
                      QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".part");
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        throw Error(QStringLiteral("Could not create the file \"") + QDir::toNativeSeparators(target) +
                    QStringLiteral("\": ") + SystemReason(errno));
}

DownloadFile::~DownloadFile()
{
    discard();
}

void DownloadFile::fail(const QString& what, int error)
{
    discard();
    throw Error(what + QStringLiteral(" \"") + QDir::toNativeSeparators(m_target) + QStringLiteral("\": ") +
                SystemReason(error));
}

void DownloadFile::reserve(qint64 size)
{
    if (m_fd < 0 || size <= 0)
        return;
    // A file system that cannot reserve room (no support) still takes the data.
    if (::fallocate(m_fd, 0, 0, off_t(size)) != 0 && (errno == ENOSPC || errno == EFBIG))
        fail(QStringLiteral("Not enough room on the disk for"), errno);
}

void DownloadFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        throw Error(QStringLiteral("The file \"") + QDir::toNativeSeparators(m_target) +
                    QStringLiteral("\" is no longer being written."));
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("Could not write the file"), errno);
        }
        data += done;
        size -= done;
        m_written += done;
    }
}

void DownloadFile::commit()
{
    if (m_fd < 0)
        throw Error(QStringLiteral("The file \"") + QDir::toNativeSeparators(m_target) +
                    QStringLiteral("\" is no longer being written."));
    // Room reserved beyond the data (a shorter body than announced) is given back.
    if (::ftruncate(m_fd, off_t(m_written)) != 0)
        fail(QStringLiteral("Could not write the file"), errno);
    // A file that takes the place of one the user had reaches the disk before the old one goes,
    // so a power cut cannot trade it for an empty file. A new file is left to the system's
    // write-back, like any download: there is nothing to lose but the download itself.
    if (QFileInfo::exists(m_target) && ::fdatasync(m_fd) != 0)
        fail(QStringLiteral("Could not write the file"), errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
        throw Error(QStringLiteral("Could not write the file \"") + QDir::toNativeSeparators(m_target) +
                    QStringLiteral("\": ") + SystemReason(error));
    }
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
        throw Error(QStringLiteral("Could not write the file \"") + QDir::toNativeSeparators(m_target) +
                    QStringLiteral("\": ") + SystemReason(error));
    }
    m_temporary.clear();
}

void DownloadFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

} // namespace tgx
