#pragma once

#include "image/Bitmap.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace tgx {

// Watches one picture file that another program saves (an external editor, an editor opened on a
// working file by hand) and tells each complete save once.
//
// Editors save in different ways: in place, as a new file renamed over the old one (which drops a
// watch on the file itself), or in several pieces. The file and its folder are watched, the file
// again after each rename over it. A change is taken only when the file is complete: its size and
// time stayed the same over a short quiet moment and it reads as a whole PNG. A file that stays
// unreadable for a while (replaced by something that is no PNG) is told once for that content.
// Nothing runs while nothing changes: the timers start only after a change.
class SavedFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit SavedFileWatch(QObject* parent = nullptr);

    // Starts watching `path`; its present content counts as seen (it is not told).
    void watch(const QString& path);
    void stop();
    bool watching() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }

    // How long the file must stay unchanged before it is read (default 20 ms), and how long an
    // unreadable file waits for more writes before it is told (default 400 ms).
    void setQuietMs(int ms) { m_quiet.setInterval(ms); }
    void setPatienceMs(int ms) { m_patience.setInterval(ms); }

    // Reads the file at once, without a quiet moment (the user says the save is done): a save
    // not told yet is told now. Raises Error when the file is gone or is no readable PNG.
    void takeNow();

Q_SIGNALS:
    // A complete save whose bytes differ from the last one seen.
    void saved(const QString& path, const tgx::Bitmap& picture);
    // The file was replaced by something that is not a readable PNG; `reason` says why.
    void unreadable(const QString& path, const QString& reason);

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        qint64 modifiedMs = -1;
        bool operator==(const Stamp& other) const
        {
            return exists == other.exists && size == other.size && modifiedMs == other.modifiedMs;
        }
    };
    Stamp stampNow() const;
    void changed();
    void settle();
    void tellUnreadable();
    void rewatch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QTimer m_patience;
    Stamp m_stamp;           // the file at the last change seen
    QByteArray m_seen;       // the bytes last taken (or present when the watch began)
    QByteArray m_toldBad;    // the unreadable bytes last told
    QString m_pendingReason; // why the present bytes could not be read
};

} // namespace tgx
