/*
 * Watches one file that another program saves, using a QFileSystemWatcher on the file and its
 * folder plus two single-shot timers. Every watcher signal goes to changed, which records a
 * size-and-time stamp and restarts the quiet timer. settle reads and decodes the file only after
 * that stamp has held still for a full interval, then emits saved. A decode failure starts the
 * patience timer, and tellUnreadable reports each distinct bad content once if the file has not
 * moved since. m_seen and m_toldBad hold the last good bytes and the last reported bad bytes, so
 * repeated events with the same content emit nothing.
 */
#include "editor/SavedFileWatch.h"

#include "image/PngIo.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace tgx {

namespace {

QByteArray ReadAll(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    // A file that cannot be opened gives empty bytes with *ok false, so callers can tell it apart
    // from an empty file.
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

SavedFileWatch::SavedFileWatch(QObject* parent) : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(20);
    m_patience.setSingleShot(true);
    m_patience.setInterval(400);
    connect(&m_quiet, &QTimer::timeout, this, &SavedFileWatch::settle);
    connect(&m_patience, &QTimer::timeout, this, &SavedFileWatch::tellUnreadable);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SavedFileWatch::changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SavedFileWatch::changed);
}

void SavedFileWatch::watch(const QString& path)
{
    stop();
    m_path = path;
    bool ok = false;
    // Whether or not the file opens, its bytes at this moment become the baseline; a missing file
    // gives an empty baseline.
    m_seen = ReadAll(path, &ok);
    m_stamp = stampNow();
    // The folder is watched because a rename over the file drops the watch on the file; rewatch
    // adds the file itself when it exists.
    m_watcher.addPath(QFileInfo(path).absolutePath());
    rewatch();
}

void SavedFileWatch::stop()
{
    m_quiet.stop();
    m_patience.stop();
    // Both files and folders are removed, so a later watch starts with only its own two paths.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_path.clear();
    m_seen.clear();
    m_toldBad.clear();
    m_pendingReason.clear();
}

SavedFileWatch::Stamp SavedFileWatch::stampNow() const
{
    const QFileInfo info(m_path);
    Stamp stamp;
    stamp.exists = info.isFile();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    }
    return stamp;
}

void SavedFileWatch::rewatch()
{
    // A file renamed over the watched one is a new file: the watch on the old one is gone.
    if (QFileInfo(m_path).isFile() && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
}

void SavedFileWatch::takeNow()
{
    if (m_path.isEmpty())
        return;
    m_quiet.stop();
    m_patience.stop();
    const QByteArray bytes = ReadFileBytes(m_path);
    m_stamp = stampNow();
    // Unchanged bytes emit nothing. If DecodePng raises, m_seen still holds the old bytes, so the
    // same content can be taken later.
    if (bytes == m_seen)
        return;
    const Bitmap picture = DecodePng(bytes, m_path);
    m_seen = bytes;
    m_toldBad.clear();
    Q_EMIT saved(m_path, picture);
}

void SavedFileWatch::changed()
{
    if (m_path.isEmpty())
        return;
    rewatch();
    m_stamp = stampNow();
    m_patience.stop();
    // Each event restarts the quiet timer, so a burst of writes ends in one settle after the last
    // write. A pending unreadable report is cancelled because new bytes may fix it.
    m_quiet.start();
}

void SavedFileWatch::settle()
{
    const Stamp now = stampNow();
    // Example: changed() stamped 1000 bytes, and 20 ms later the file has 1500 bytes; the new
    // stamp is kept and the wait begins again.
    if (!(now == m_stamp)) {
        // Still being written: wait for another quiet moment.
        m_stamp = now;
        m_quiet.start();
        return;
    }
    // A missing file, as between a delete and a rename, is left alone; the folder watch delivers
    // the next event.
    if (!now.exists)
        return;
    bool ok = false;
    const QByteArray bytes = ReadAll(m_path, &ok);
    // Content that cannot be opened, or that equals the last taken save, is dropped without a
    // report.
    if (!ok || bytes == m_seen)
        return;
    try {
        const Bitmap picture = DecodePng(bytes, m_path);
        m_seen = bytes;
        m_toldBad.clear();
        Q_EMIT saved(m_path, picture);
    } catch (const Error& error) {
        // Perhaps a writer that pauses between its pieces: told only when it stays so.
        m_pendingReason = error.message();
        m_patience.start();
    }
}

void SavedFileWatch::tellUnreadable()
{
    // A change since the failed read means the writer was still busy, so it is handled as a fresh
    // change instead of being reported.
    if (!(stampNow() == m_stamp)) {
        changed();
        return;
    }
    bool ok = false;
    const QByteArray bytes = ReadAll(m_path, &ok);
    // Equal to m_toldBad means this content was already reported; equal to m_seen means it is the
    // last good save again.
    if (!ok || bytes == m_toldBad || bytes == m_seen)
        return;
    m_toldBad = bytes;
    Q_EMIT unreadable(m_path, m_pendingReason);
}

} // namespace tgx
