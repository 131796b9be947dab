// Saving the shown image into the working folder and the pack into its archive.
#include "app/Messages.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"

#include <QToolButton>

namespace tgx {

void TfTexturePack::SaveImage()
{
    if (!m_doc->SaveImage()) {
        messages().information(tr("Nothing to save."));
        return;
    }
    // The 3D block shows the saved terrain.png.
    ReloadPreviewTexture();
}

void TfTexturePack::SavePackCommand()
{
    if (!m_doc->packModified()) {
        messages().information(tr("Nothing to save."));
        return;
    }
    // Another program (a download, a folder sync) may have replaced the archive since it was
    // opened: it is overwritten only when the user says so, and then goes to the backups.
    if (pack()->ArchiveChangedOnDisk() &&
        messages().warning(tr("The texturepack \"%1\" was changed by another program since it was "
                              "opened or last saved.\r\nOverwrite it anyway? The changed archive is "
                              "kept among the backups.")
                               .arg(pack()->PackPath),
                           MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // A failed backup stops the save before the archive is touched; it is told as the save's
    // error, with the backup's own message as the reason.
    RunCommand(tr("Could not save the pack.\r\nError: "),
               tr("\r\nPlease be shure that minecraft is NOT running."), [this] { m_doc->SavePack(); });
}

} // namespace tgx
