// Tile groups in the window: the group menu and selecting a group.
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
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
            connect(item, &QAction::triggered, this,
                    [this, i] { RunCommand([this, i] { m_doc->ShowGroup(i); }); });
        }
    }
    btnSelectGroup->setEnabled(!pmenSelectGroup->actions().isEmpty());
}

} // namespace tgx
