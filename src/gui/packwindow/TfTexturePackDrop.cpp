// A picture file dropped onto the image: it replaces the tile under the pointer, or the selection
// the pointer is in, as "更换图像文件..." does (stretched to fit, one undo step).
#include "image/ImageView.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/DroppedFiles.h"

#include <QDropEvent>

namespace tgx {

bool TfTexturePack::handleImageDrop(QDropEvent* event)
{
    const QString file = DroppedPicture(event->mimeData());
    // Nothing to put a picture into, or an external editor has the image: the drop is refused.
    if (file.isEmpty() || !shownImage() || EditWaiting) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    if (event->type() != QEvent::Drop)
        return true;
    const QPoint pixel = img->clientToBitmap(event->position().toPoint());
    if (!img->selection().contains(pixel) && !m_doc->PickAt(pixel, false))
        return true;
    ReplaceTileWithFile(file);
    return true;
}

} // namespace tgx
