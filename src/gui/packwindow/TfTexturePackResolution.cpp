// The resolution menu and the resolution change of the shown image.
#include "app/Messages.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Cursors.h"
#include "platform/DesktopTools.h"

#include <QAction>
#include <QMenu>

namespace tgx {

void TfTexturePack::BuildResolutionMenu()
{
    pmenRes->clear();
    const TImageItem* image = shownImage();
    if (!image)
        return;
    const bool terrain = PackDocument::IsTerrain(*image);
    for (int k = 1; k <= PackDocument::ResolutionSteps; ++k) {
        const int factor = 1 << (k - 1);
        const int width = image->Columns * factor;
        const int height = image->Rows * factor;
        QString caption = QString::number(width) + QStringLiteral(" X ") + QString::number(height);
        if (terrain)
            caption += tr(" ( Tilesize = %1 x %1 )").arg(width / 16);
        QAction* item = pmenRes->addAction(caption);
        item->setCheckable(true);
        item->setChecked(img->bitmap().width() == width);
        connect(item, &QAction::triggered, this, [this, k] {
            ChangeResolution(k);
            // The menu is rebuilt after a change; keep the marks right after a refusal too.
            BuildResolutionMenu();
        });
    }
}

void TfTexturePack::ChangeResolution(int k)
{
    RunCommand([&] {
        m_doc->RequireShownImage();
        // The image is taken from the archive again, so changes only in the working folder (saved
        // with the image but not yet packed) would go too.
        if (m_doc->ResolutionChangeDropsWork() &&
            messages().warning(tr("The image has been changed. \r\nAltering the resolution resolves in "
                                  "loosing these changes.\r\nDo you want to continue and loosing changes?"),
                               MessageButtons::YesNo) != MessageAnswer::Yes)
            return;
        QSize size;
        {
            BusyCursor busy;
            size = m_doc->ChangeResolution(k);
        }
        if (size.isEmpty())
            return;
        messages().information(
            tr("Image-resolution has been changed to [%1 x %2].").arg(size.width()).arg(size.height()));
        SetScreenCursor(crSystemArrow);
    });
}

} // namespace tgx
