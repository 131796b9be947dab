#pragma once

#include "editor/SavedFileWatch.h"
#include "image/Bitmap.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

namespace tgx {

class PackDocument;

// A pack window's wait for an external editor: every complete save of the edited file is taken
// into the shown image at once, each as one undo step, until the user ends the wait. Accepting
// keeps what came in (and the file once more when it changed since); cancelling undoes every step
// of this wait and, on the image route, puts the working file back as it was.
class ExternalEditWait : public QObject
{
    Q_OBJECT
public:
    // The tile file goes into the tile (stretched); the image's working file replaces the image.
    enum class Route { Tile, Image };

    explicit ExternalEditWait(PackDocument& document, QObject* parent = nullptr);

    // Starts watching `file` for the shown image's current tile (or whole image); the file's
    // present content is not taken.
    void Begin(Route route, const QString& file);
    bool waiting() const { return m_watch.watching(); }
    // The saves taken in since Begin.
    int steps() const { return m_steps; }
    SavedFileWatch& watch() { return m_watch; }

    // Ends the wait keeping what came in. Raises Error when the file changed since the last save
    // taken and cannot be read now; the wait is over all the same.
    void Accept();
    // Ends the wait: the picture, its selection and its modified mark as before Begin. Raises
    // Error when the working file cannot be put back.
    void Cancel();

Q_SIGNALS:
    // A save was taken in.
    void taken();
    // The file was replaced by something that is no readable PNG (told once; the wait goes on).
    void unreadable(const QString& text);

private:
    void take(const Bitmap& picture);
    void keepBefore();
    void putBackBefore();
    void restoreTarget();

    PackDocument& m_doc;
    SavedFileWatch m_watch;
    Route m_route = Route::Tile;
    QString m_file;
    QString m_imagePath; // the picture shown when the wait began: saves go only there
    int m_tile = -1;
    QRect m_area;
    int m_steps = 0;
    Bitmap m_before;    // the pixels of m_beforeArea before the first save came in
    QRect m_beforeArea; // the tile's area, or the whole picture
    bool m_beforeWhole = false;
    bool m_beforeModified = false;
    QByteArray m_fileBefore; // image route: the working file as it was
};

} // namespace tgx
