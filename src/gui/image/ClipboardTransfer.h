#pragma once

#include "image/Bitmap.h"

#include <QImage>

namespace tgx {

class ImageView;

// Picture <-> QImage (ARGB32, straight alpha kept).
QImage ToQImage(const Bitmap& bitmap);
Bitmap FromQImage(const QImage& image);

// Puts the view's selection (or the whole picture when nothing is selected) on the system clipboard
// with its alpha.
void CopySelectionToClipboard(const ImageView& view);
// Puts a picture on the system clipboard with its alpha.
void CopyBitmapToClipboard(const Bitmap& bitmap);
// The clipboard's picture; null when it holds none.
Bitmap ClipboardBitmap();
// Pastes the clipboard's picture into the view's selection (plainly or stretched to the selection's
// bounding rectangle), keeping alpha; with nothing selected, the picture replaces the view's picture,
// size included. False when the clipboard holds no picture. Reports imageChanged().
bool PasteClipboardIntoSelection(ImageView& view, bool stretch);

} // namespace tgx
