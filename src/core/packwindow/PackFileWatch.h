#pragma once

#include "editor/SavedFileWatch.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

namespace tgx {

class Bitmap;
class PackDocument;

// The files of an open pack that other programs may change while it is open: the shown image's
// working file (an editor opened on the working folder by hand) and the archive. A save of the
// working file is taken in when the image holds no unsaved change here; when both changed, the
// user chooses. Only those two files (and their folders, for renames) are watched; nothing runs
// while nothing changes.
class PackFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit PackFileWatch(PackDocument& document, QObject* parent = nullptr);

    // Asked when the working file `file` was saved by another program while the image has unsaved
    // changes here: true keeps the picture shown here, and the other program's version is kept as
    // `sideCopy`; false shows the other program's version. Unset, the picture here is kept.
    std::function<bool(const QString& file, const QString& sideCopy)> KeepOwnPicture;

    // Watches the shown image's working file and the archive anew (after an image was shown).
    void follow();
    // Off while an external edit of the image is waited for (that wait watches the file itself);
    // on again, the file's present content counts as seen.
    void pause();
    void resume();
    SavedFileWatch& imageWatch() { return m_image; }
    // Looks at the archive now; also after the pack was saved here, which is no change by others.
    void checkArchive();
    bool archiveChanged() const { return m_archiveTold; }

    // The free name beside `file` for another program's version: "terrain-other.png", then
    // "terrain-other-2.png" and so on.
    static QString SideCopyName(const QString& file);

Q_SIGNALS:
    // The archive was changed by another program since it was opened or saved here (told once a
    // change), and when that is over (`changed` false: saved here, or put back).
    void archiveChangedOnDisk(bool changed);
    // The side copy could not be written (the text names the file and the system's reason).
    void error(const QString& text);

private:
    void workingFileSaved(const QString& file, const Bitmap& picture);
    void takeIn(const Bitmap& picture);

    PackDocument& m_doc;
    SavedFileWatch m_image;
    QFileSystemWatcher m_archive;
    QString m_archivePath;
    bool m_paused = false;
    bool m_archiveTold = false;
};

} // namespace tgx
