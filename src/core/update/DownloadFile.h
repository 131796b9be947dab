#pragma once

#include <QString>

namespace tgx {

// A download on its way to `target`: written under a temporary name beside the target and
// renamed to it only by commit(). Until then the target stays as it was; a download that is not
// committed leaves no file behind. A file that replaces an existing one is synced to the disk
// before it takes the old one's place.
class DownloadFile
{
public:
    // Raises Error when the temporary file cannot be created (no folder, no right to write).
    explicit DownloadFile(const QString& target);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Reserves room for `size` bytes (the length the server announced), so the file system lays
    // the file out once; raises Error when the disk has not that much room.
    void reserve(qint64 size);
    // Raises Error with the system's reason.
    void write(const char* data, qint64 size);
    // Renames the file to the target (syncing it first when it replaces a file); raises Error
    // when it cannot.
    void commit();
    // Drops the temporary file.
    void discard();

    const QString& target() const { return m_target; }
    qint64 written() const { return m_written; }

private:
    [[noreturn]] void fail(const QString& what, int error);

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_written = 0;
};

} // namespace tgx
