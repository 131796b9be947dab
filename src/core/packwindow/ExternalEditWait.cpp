#include "packwindow/ExternalEditWait.h"

#include "pack/ImageItem.h"
#include "packwindow/PackDocument.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QFile>

namespace tgx {

ExternalEditWait::ExternalEditWait(PackDocument& document, QObject* parent) : QObject(parent), m_doc(document)
{
    connect(&m_watch, &SavedFileWatch::saved, this, [this](const QString&, const Bitmap& picture) { take(picture); });
    connect(&m_watch, &SavedFileWatch::unreadable, this,
            [this](const QString&, const QString& reason) { Q_EMIT unreadable(reason); });
}

void ExternalEditWait::Begin(Route route, const QString& file)
{
    m_route = route;
    m_file = file;
    m_imagePath = m_doc.shownPath();
    m_tile = m_doc.currentTile();
    m_area = m_doc.image()->selection().boundingRect();
    m_steps = 0;
    m_before = m_doc.image()->bitmap();
    m_beforeModified = m_doc.imageModified();
    m_fileBefore = route == Route::Image ? ReadFileBytes(file) : QByteArray();
    m_watch.watch(file);
}

void ExternalEditWait::take(const Bitmap& picture)
{
    // Picks are refused while the wait lasts; a picture shown anyway is left alone.
    if (m_doc.shownPath() != m_imagePath || !m_doc.shownImage())
        return;
    if (m_route == Route::Tile)
        m_doc.TakeTileSave(m_tile, m_area, picture);
    else
        m_doc.TakeImageSave(picture);
    ++m_steps;
    Q_EMIT taken();
}

void ExternalEditWait::restoreTarget()
{
    // The edit stays with the tile it was started for, whatever was picked behind the wait's back.
    if (m_doc.shownPath() != m_imagePath || !m_doc.shownImage())
        return;
    if (m_tile >= 0)
        m_doc.shownImage()->SetCurrentTile(m_tile);
    if (!m_area.isEmpty())
        m_doc.image()->select(m_area);
}

void ExternalEditWait::Accept()
{
    struct Stop
    {
        SavedFileWatch& watch;
        ~Stop() { watch.stop(); }
    } stop{m_watch};
    restoreTarget();
    m_watch.takeNow();
    restoreTarget();
}

void ExternalEditWait::Cancel()
{
    m_watch.stop();
    ImageDocument* image = m_doc.image();
    if (m_doc.shownPath() == m_imagePath) {
        for (int i = 0; i < m_steps && image->canUndo(); ++i)
            image->undoAndDrop();
        // More saves than the undo steps kept: the picture from before the wait all the same.
        if (!(image->bitmap() == m_before))
            image->setBitmap(m_before);
        restoreTarget();
        image->setModified(m_beforeModified);
    }
    m_steps = 0;
    if (m_route != Route::Image)
        return;
    QFile file(m_file);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == m_fileBefore)
        return;
    file.close();
    RaiseWithPrefix(QCoreApplication::translate("ExternalEditWait",
                                                "The edit was dropped, but the image file could not be put "
                                                "back as it was: "),
                    [&] { WriteFileAtomic(m_file, m_fileBefore); });
}

} // namespace tgx
