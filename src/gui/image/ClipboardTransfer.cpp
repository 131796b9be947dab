/*
 * Converts between the program's RGBA bitmaps and QImage, and moves pictures through the system
 * clipboard: copying turns a bitmap into ARGB32, reading takes the clipboard image back through
 * FromQImage, and pasting hands that bitmap to the view's document.
 */
#include "image/ClipboardTransfer.h"

#include "image/ImageView.h"
#include "image/PngIo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>

namespace tgx {

QImage ToQImage(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return QImage();
    // The bitmap's bytes are R, G, B, A: exactly QImage's RGBA8888 (straight alpha).
    const QImage shared(bitmap.bits(), bitmap.width(), bitmap.height(), bitmap.width() * 4,
                        QImage::Format_RGBA8888);
    return shared.convertToFormat(QImage::Format_ARGB32);
}

Bitmap FromQImage(const QImage& image)
{
    // A picture wider or taller than MaxImageSide comes back null, just as an empty clipboard
    // does.
    if (image.isNull() || image.width() > MaxImageSide || image.height() > MaxImageSide)
        return Bitmap();
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    Bitmap bitmap(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(bitmap.scanLine(y), rgba.constScanLine(y), size_t(rgba.width()) * 4);
    return bitmap;
}

void CopyBitmapToClipboard(const Bitmap& bitmap)
{
    // Without an application clipboard nothing is copied.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(ToQImage(bitmap));
}

void CopySelectionToClipboard(const ImageView& view)
{
    CopyBitmapToClipboard(view.document()->selectedPicture());
}

Bitmap ClipboardBitmap()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? FromQImage(clipboard->image()) : Bitmap();
}

bool PasteClipboardIntoSelection(ImageView& view, bool stretch)
{
    const Bitmap pasted = ClipboardBitmap();
    if (pasted.isNull())
        return false;
    view.document()->paste(pasted, stretch);
    return true;
}

} // namespace tgx
