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
    connect(&m_watch, &SavedFileWatch::saved, this,
            [this](const QString&, const Bitmap& picture) { take(picture); });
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
    m_before = Bitmap();
    m_beforeArea = QRect();
    m_beforeModified = m_doc.imageModified();
    m_fileBefore = route == Route::Image ? ReadFileBytes(file) : QByteArray();
    m_watch.watch(file);
}

void ExternalEditWait::take(const Bitmap& picture)
{
    // Picks are refused while the wait lasts; a picture shown anyway is left alone.
    if (m_doc.shownPath() != m_imagePath || !m_doc.shownImage())
        return;
    keepBefore();
    if (m_route == Route::Tile)
        m_doc.TakeTileSave(m_tile, m_area, picture);
    else
        m_doc.TakeImageSave(picture);
    ++m_steps;
    Q_EMIT taken();
}

void ExternalEditWait::keepBefore()
{
    // What the first save is about to change, for 取消更新 after more saves than undo steps: a
    // tile's save changes its tile only, an image's save the whole picture.
    if (m_steps > 0)
        return;
    const Bitmap& picture = m_doc.image()->bitmap();
    m_beforeWhole = m_route == Route::Image || m_area.isEmpty();
    m_beforeArea = m_beforeWhole ? picture.rect() : m_area;
    m_before = picture.copy(m_beforeArea);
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

void ExternalEditWait::putBackBefore()
{
    if (m_before.isNull())
        return; // no save came in
    ImageDocument* image = m_doc.image();
    if (m_beforeWhole) {
        if (!(image->bitmap() == m_before))
            image->setBitmap(m_before);
        return;
    }
    if (image->bitmap().copy(m_beforeArea) == m_before)
        return;
    Bitmap& pixels = image->editBitmap();
    for (int y = 0; y < m_beforeArea.height(); ++y)
        for (int x = 0; x < m_beforeArea.width(); ++x)
            pixels.setPixel(m_beforeArea.x() + x, m_beforeArea.y() + y, m_before.pixel(x, y));
    image->notifyChanged(m_beforeArea);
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
        putBackBefore();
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
