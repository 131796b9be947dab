#pragma once

#include <QString>
#include <memory>

namespace tgx {

// A download on its way to `target`: written under a temporary name beside the target and
// renamed to it only by commit(). Until then the target stays as it was; a download that is not
// committed leaves no file behind. A thread of its own writes the data to the disk, so the caller
// goes on receiving meanwhile. At commit the file is forced to the disk before it takes its
// name, and the folder after, so a finished download survives a power cut whole.
class DownloadFile
{
public:
    // The size of one piece of data handed to the writing thread.
    static constexpr qint64 kPieceSize = 256 * 1024;

    // Raises Error when the temporary file cannot be created (no folder, no right to write).
    explicit DownloadFile(const QString& target);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Reserves room for `size` bytes (the length the server announced), so the file system lays
    // the file out once; raises Error when the disk has not that much room.
    void reserve(qint64 size);

    // The buffer for the next piece, kPieceSize bytes: fill it, then queuePiece() with the bytes
    // filled (asking again before that gives the same buffer). Waits while many pieces are queued,
    // so a slow disk holds the download back instead of filling the memory. Raises Error with the
    // system's reason when an earlier write failed.
    char* pieceBuffer();
    void queuePiece(qint64 size);
    // Queues a copy of `data`, through pieceBuffer() and queuePiece().
    void write(const char* data, qint64 size);

    // Waits for the data to be written, forces it to the disk, renames the file to the target and
    // forces the folder; raises Error with the system's reason when it cannot.
    void commit();
    // Drops the temporary file.
    void discard();

    const QString& target() const { return m_target; }
    qint64 written() const { return m_queued; }

private:
    struct Writer;
    [[noreturn]] void fail(const QString& what, int error);
    void checkOpen() const;

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_queued = 0;
    std::unique_ptr<Writer> m_writer;
    char* m_piece = nullptr;
};

} // namespace tgx
