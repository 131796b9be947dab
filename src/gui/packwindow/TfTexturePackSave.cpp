// Saving the shown image into the working folder and the pack into its archive.
#include "app/Messages.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/TfTexturePack.h"
#include "platform/Error.h"

#include <QToolButton>

namespace tgx {

void TfTexturePack::SaveImage()
{
    TImageItem* image = shownImage();
    if (!image || !image->Modified) {
        messages().information(QStringLiteral("Nothing to save."));
        return;
    }
    WritePng(m_shownPath, img->bitmap());
    ClearImageModified();
    SetPackModified();
}

void TfTexturePack::SavePackCommand()
{
    if (!Pack || !Pack->Modified) {
        messages().information(QStringLiteral("Nothing to save."));
        return;
    }
    try {
        // A failed backup has shown its own message and stops the save.
        if (Pack->SavePack())
            ClearPackModified();
    } catch (const Error& e) {
        messages().error(QStringLiteral("Could not save the pack.\r\nError: ") + e.message() +
                         QStringLiteral("\r\n") +
                         QStringLiteral("Please be shure that minecraft is NOT running."));
    }
}

} // namespace tgx
