/*
 * Holds the edited picture together with its file path, modified flag, selection and undo history,
 * and turns each change into the changed and selectionChanged signals. Pixel changes go through
 * notifyChanged, which resets the selection whenever the picture's size no longer matches it. load
 * picks ICO or PNG by the content, while save picks by the .ico extension. Undo goes through
 * restoreUndo, which marks the document modified only when pixels really change.
 */
#include "image/ImageDocument.h"

#include "image/IcoIo.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "platform/FileUtil.h"

namespace tgx {

ImageDocument::ImageDocument(QObject* parent) : QObject(parent)
{
}

ImageDocument::~ImageDocument() = default;

void ImageDocument::setBitmap(Bitmap bitmap)
{
    m_bitmap = std::move(bitmap);
    notifyChanged();
}

void ImageDocument::notifyChanged()
{
    notifyChanged(m_bitmap.rect());
}

void ImageDocument::notifyChanged(const QRect& area)
{
    if (m_selection.imageSize() != m_bitmap.size()) {
        // A new size: the old selection means nothing on it.
        m_selection.reset(m_bitmap.size());
        // Here the whole picture is reported, whatever area the caller passed.
        Q_EMIT changed(m_bitmap.rect());
        Q_EMIT selectionChanged();
        return;
    }
    Q_EMIT changed(area);
}

void ImageDocument::load(const QString& path)
{
    const QByteArray data = ReadFileBytes(path);
    // PNG is tested first. Otherwise the first four bytes must match what DecodeIco requires
    // (reserved 0, type 1); anything else goes to DecodePng.
    const bool ico = !IsPngData(data) && data.startsWith(QByteArray("\0\0\1\0", 4));
    Bitmap picture = ico ? DecodeIco(data, path) : DecodePng(data, path);
    // The path and history change only after decoding succeeds, so a load that raises leaves the
    // document as it was.
    m_filePath = path;
    m_undo.clear();
    setBitmap(std::move(picture));
    setModified(false);
}

void ImageDocument::save(const QString& path) const
{
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        WriteIco(path, m_bitmap);
    else
        WritePng(path, m_bitmap);
}

void ImageDocument::setModified(bool modified)
{
    // Repeating the current value emits nothing.
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

// ---------------------------------------------------------------------------------------- selection

void ImageDocument::setSelection(const Selection& selection)
{
    m_selection = selection;
    // A selection made for another size is reset to the picture's size.
    if (m_selection.imageSize() != m_bitmap.size())
        m_selection.reset(m_bitmap.size());
    Q_EMIT selectionChanged();
}

void ImageDocument::select(const QRect& area)
{
    m_selection.selectRect(area);
    Q_EMIT selectionChanged();
}

void ImageDocument::addSelect(const QRect& area)
{
    m_selection.addRect(area);
    Q_EMIT selectionChanged();
}

void ImageDocument::selectAll()
{
    m_selection.selectAll();
    Q_EMIT selectionChanged();
}

void ImageDocument::deselect()
{
    m_selection.clear();
    Q_EMIT selectionChanged();
}

void ImageDocument::selectWand(QPoint seed, bool add, int tolerance)
{
    if (add)
        m_selection.addWand(m_bitmap, seed, tolerance);
    else
        m_selection.selectWand(m_bitmap, seed, tolerance);
    Q_EMIT selectionChanged();
}

Bitmap ImageDocument::selectedPicture() const
{
    // With nothing selected the whole picture is returned.
    return m_selection.isEmpty() ? m_bitmap : CopySelection(m_bitmap, m_selection);
}

void ImageDocument::paste(const Bitmap& picture, bool stretch)
{
    if (picture.isNull())
        return;
    // With nothing selected, or no picture yet, the pasted picture replaces the whole one, size
    // included; notifyChanged then resets the selection to the new size.
    if (m_selection.isEmpty() || m_bitmap.isNull()) {
        setBitmap(picture);
        return;
    }
    PasteIntoSelection(m_bitmap, m_selection, picture, stretch);
    notifyChanged(m_selection.boundingRect());
}

// ---------------------------------------------------------------------------------------- undo

void ImageDocument::saveUndo()
{
    m_undo.saveAll(m_bitmap);
}

void ImageDocument::saveUndo(const QRect& area)
{
    m_undo.saveRegion(m_bitmap, area);
}

bool ImageDocument::undo()
{
    return restoreUndo(false);
}

bool ImageDocument::undoAndDrop()
{
    return restoreUndo(true);
}

bool ImageDocument::restoreUndo(bool drop)
{
    if (!m_undo.canUndo())
        return false;
    // A picture put back as it was before the last save differs from its file again.
    const bool changesPixels = m_undo.newestDiffersFrom(m_bitmap);
    if (drop)
        m_undo.undo(m_bitmap);
    else
        m_undo.restoreNewest(m_bitmap);
    notifyChanged();
    // The flag is only set here, never cleared, so undoing back to the saved pixels still leaves
    // the document modified.
    if (changesPixels)
        setModified(true);
    return true;
}

} // namespace tgx
