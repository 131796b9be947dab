#include "update/DownloadFile.h"

#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tgx {

namespace {

// At most this many pieces (16 MB) are on their way to the disk.
constexpr int kMostPieces = 64;
// Every this many bytes written, the disk is asked to start writing them out, so that the sync at
// the end finds little left to do: the disk works while the transfer goes on.
constexpr qint64 kWriteBackStep = 4 * 1024 * 1024;

} // namespace

// The thread that writes the queued pieces in order, and the pieces' buffers, used again and
// again. Its first failure stops it; the owner sees it when it next asks for a buffer or at the end.
struct DownloadFile::Writer
{
    explicit Writer(int fd) : fd(fd), thread([this] { run(); }) {}
    ~Writer() { stop(); }

    char* acquire()
    {
        std::unique_lock<std::mutex> lock(mutex);
        pieceFree.wait(lock,
                       [this] { return !freePieces.empty() || int(storage.size()) < kMostPieces || error; });
        if (error)
            return nullptr;
        if (freePieces.empty()) {
            storage.push_back(std::make_unique<char[]>(size_t(kPieceSize)));
            return storage.back().get();
        }
        char* piece = freePieces.back();
        freePieces.pop_back();
        return piece;
    }
    void push(char* piece, qint64 size)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.emplace_back(piece, size);
        }
        work.notify_one();
    }
    // Waits until everything queued is written (or writing failed) and ends the thread.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ending = true;
        }
        work.notify_one();
        if (thread.joinable())
            thread.join();
    }
    // Ends the thread without writing what is still queued.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.clear();
            ending = true;
        }
        work.notify_one();
        if (thread.joinable())
            thread.join();
    }
    int failure()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return error;
    }

    void run()
    {
        for (;;) {
            std::pair<char*, qint64> piece;
            {
                std::unique_lock<std::mutex> lock(mutex);
                work.wait(lock, [this] { return !queue.empty() || ending; });
                if (queue.empty())
                    return;
                piece = queue.front();
                queue.pop_front();
            }
            const int result = writeAll(piece.first, piece.second);
            if (result == 0)
                startWriteBack(piece.second);
            {
                std::lock_guard<std::mutex> lock(mutex);
                freePieces.push_back(piece.first);
                if (result != 0) {
                    error = result;
                    queue.clear();
                    ending = true;
                }
            }
            pieceFree.notify_one();
        }
    }
    // A hint only: a file system without it, or one that fails here, tells its error at the sync.
    void startWriteBack(qint64 written)
    {
        unflushed += written;
        if (unflushed < kWriteBackStep)
            return;
        ::sync_file_range(fd, off_t(flushedTo), off_t(unflushed), SYNC_FILE_RANGE_WRITE);
        flushedTo += unflushed;
        unflushed = 0;
    }
    int writeAll(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t done = ::write(fd, data, size_t(size));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return done < 0 ? errno : ENOSPC;
            data += done;
            size -= done;
        }
        return 0;
    }

    const int fd;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable pieceFree;
    std::vector<std::unique_ptr<char[]>> storage;
    std::vector<char*> freePieces;
    std::deque<std::pair<char*, qint64>> queue;
    int error = 0;
    bool ending = false;
    qint64 flushedTo = 0; // the thread's own
    qint64 unflushed = 0;
    std::thread thread;
};

DownloadFile::DownloadFile(const QString& target) : m_target(target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".") +
                      QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".part");
        m_fd =
            ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        throw Error(QCoreApplication::translate("DownloadFile", "Could not create the file \"") +
                    QDir::toNativeSeparators(target) + QStringLiteral("\": ") + SystemReason(errno));
    m_writer = std::make_unique<Writer>(m_fd);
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

void DownloadFile::checkOpen() const
{
    if (!m_writer)
        throw Error(QCoreApplication::translate("DownloadFile", "The file \"") +
                    QDir::toNativeSeparators(m_target) + QStringLiteral("\" is no longer being written."));
}

void DownloadFile::reserve(qint64 size)
{
    checkOpen();
    // A file system that cannot reserve room (no support) still takes the data.
    if (size > 0 && ::fallocate(m_fd, 0, 0, off_t(size)) != 0 && (errno == ENOSPC || errno == EFBIG))
        fail(QCoreApplication::translate("DownloadFile", "Not enough room on the disk for"), errno);
}

char* DownloadFile::pieceBuffer()
{
    checkOpen();
    if (!m_piece)
        m_piece = m_writer->acquire();
    if (!m_piece)
        fail(QCoreApplication::translate("DownloadFile", "Could not write the file"), m_writer->failure());
    return m_piece;
}

void DownloadFile::queuePiece(qint64 size)
{
    checkOpen();
    if (!m_piece || size <= 0)
        return;
    m_writer->push(std::exchange(m_piece, nullptr), size);
    m_queued += size;
}

void DownloadFile::write(const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 part = std::min(size, kPieceSize);
        std::memcpy(pieceBuffer(), data, size_t(part));
        queuePiece(part);
        data += part;
        size -= part;
    }
}

void DownloadFile::commit()
{
    checkOpen();
    m_writer->finish();
    if (const int error = m_writer->failure())
        fail(QCoreApplication::translate("DownloadFile", "Could not write the file"), error);
    m_writer.reset();
    m_piece = nullptr;
    // Room reserved beyond the data (a shorter body than announced) is given back.
    if (::ftruncate(m_fd, off_t(m_queued)) != 0)
        fail(QCoreApplication::translate("DownloadFile", "Could not write the file"), errno);
    // The file reaches the disk before it takes its name, and the name after it: a download that
    // was reported done is there after a power cut, whole, and never an empty file in place of
    // the one it replaced. A file system that delays its writes tells a full disk only here.
    if (::fsync(m_fd) != 0)
        fail(QCoreApplication::translate("DownloadFile", "Could not write the file"), errno);
    const int fd = m_fd;
    m_fd = -1;
    int error = ::close(fd) != 0 ? errno : 0;
    if (error == 0 &&
        ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
        throw Error(QCoreApplication::translate("DownloadFile", "Could not write the file \"") +
                    QDir::toNativeSeparators(m_target) + QStringLiteral("\": ") + SystemReason(error));
    }
    m_temporary.clear();
    SyncFolder(QFileInfo(m_target).absolutePath());
}

void DownloadFile::discard()
{
    // The thread (with the piece buffers) goes before the file it writes.
    m_writer.reset();
    m_piece = nullptr;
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
