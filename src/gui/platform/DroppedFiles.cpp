/*
 * Takes the URLs of a drop that name existing local files, in drop order, and returns the first
 * that is a readable ZIP archive or the first whose name ends in ".png". Null data, data without
 * URLs, or no match give an empty string.
 */
#include "platform/DroppedFiles.h"

#include "pack/ZipArchive.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tgx {

namespace {

// The local files of a drop, in their order.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // URLs that are not local, and local paths that are folders or do not exist, are skipped.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

QString DroppedArchive(const QMimeData* data)
{
    for (const QString& file : LocalFiles(data)) {
        if (ZipArchive::IsReadable(file))
            return file;
    }
    return QString();
}

QString DroppedPicture(const QMimeData* data)
{
    for (const QString& file : LocalFiles(data)) {
        if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return file;
    }
    return QString();
}

} // namespace tgx
