// Tile groups in the window: the group menu and selecting a group.
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace tgx {

void TfTexturePack::BuildGroupMenu()
{
    pmenSelectGroup->clear();
    if (const TImageItem* image = shownImage()) {
        for (int i = 0; i < image->GroupCount(); ++i) {
            QAction* item = pmenSelectGroup->addAction(image->GetGroup(i).Name);
            connect(item, &QAction::triggered, this, [this, i] { RunCommand([this, i] { ShowGroup(i); }); });
        }
    }
    btnSelectGroup->setEnabled(!pmenSelectGroup->actions().isEmpty());
}

void TfTexturePack::ShowGroup(int index)
{
    TImageItem* image = shownImage();
    if (!image || !image->IsValidGroup(index))
        return;
    GroupMode = true;
    CurrentGroup = index;
    img->deselect();
    img->setMarkOuter(true);
    const TGroup& group = image->GetGroup(index);
    for (int j = 0; j < group.TileCount(); ++j)
        img->addSelect(image->TileRect(group.TileIndex(j)));
}

} // namespace tgx
