#include "packwindow/PackFileWatch.h"

#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QFileInfo>

namespace tgx {

PackFileWatch::PackFileWatch(PackDocument& document, QObject* parent) : QObject(parent), m_doc(document)
{
    connect(&m_doc, &PackDocument::imageShown, this, &PackFileWatch::follow);
    connect(&m_image, &SavedFileWatch::saved, this, &PackFileWatch::workingFileSaved);
    connect(&m_archive, &QFileSystemWatcher::fileChanged, this, &PackFileWatch::checkArchive);
    connect(&m_archive, &QFileSystemWatcher::directoryChanged, this, &PackFileWatch::checkArchive);
}

void PackFileWatch::follow()
{
    const QString shown = m_doc.showsCatalogued() ? m_doc.shownPath() : QString();
    if (m_paused || shown.isEmpty())
        m_image.stop();
    else if (m_image.path() != shown)
        m_image.watch(shown);
    const QString archive = m_doc.pack() ? m_doc.pack()->PackPath : QString();
    if (archive == m_archivePath)
        return;
    if (!m_archive.files().isEmpty())
        m_archive.removePaths(m_archive.files());
    if (!m_archive.directories().isEmpty())
        m_archive.removePaths(m_archive.directories());
    m_archivePath = archive;
    m_archiveTold = false;
    if (archive.isEmpty())
        return;
    m_archive.addPath(QFileInfo(archive).absolutePath());
    if (QFileInfo::exists(archive))
        m_archive.addPath(archive);
}

void PackFileWatch::pause()
{
    m_paused = true;
    m_image.stop();
}

void PackFileWatch::resume()
{
    m_paused = false;
    follow();
}

void PackFileWatch::checkArchive()
{
    // An archive renamed over the old one is a new file: the watch on the old one is gone.
    if (!m_archivePath.isEmpty() && QFileInfo::exists(m_archivePath) && !m_archive.files().contains(m_archivePath))
        m_archive.addPath(m_archivePath);
    const bool changed = m_doc.pack() && m_doc.pack()->ArchiveChangedOnDisk();
    if (changed == m_archiveTold)
        return;
    m_archiveTold = changed;
    Q_EMIT archiveChangedOnDisk(changed);
}

QString PackFileWatch::SideCopyName(const QString& file)
{
    const QFileInfo info(file);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-other");
    const QString suffix = QLatin1Char('.') + info.suffix();
    QString name = stem + suffix;
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = stem + QLatin1Char('-') + QString::number(i) + suffix;
    return name;
}

void PackFileWatch::workingFileSaved(const QString& file, const Bitmap& picture)
{
    // The picture shown already (this program's own save of it): nothing to take.
    if (!m_doc.showsCatalogued() || m_doc.shownPath() != file || picture == m_doc.image()->bitmap())
        return;
    if (!m_doc.imageModified()) {
        takeIn(picture);
        return;
    }
    const QString side = SideCopyName(file);
    if (!KeepOwnPicture || KeepOwnPicture(file, side)) {
        // The other program's version stays beside the working file; the picture here stays unsaved.
        try {
            WriteFileAtomic(side, ReadFileBytes(file));
        } catch (const Error& failure) {
            Q_EMIT error(failure.message());
        }
        return;
    }
    takeIn(picture);
}

void PackFileWatch::takeIn(const Bitmap& picture)
{
    // One undo step; the picture is its working file's now, which the archive does not hold yet.
    m_doc.TakeImageSave(picture);
    m_doc.ClearImageModified();
    m_doc.SetPackModified();
}

} // namespace tgx
