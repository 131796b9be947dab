#include "pack/NewPackCommand.h"

#include "app/Config.h"
#include "app/Messages.h"
#include "pack/NewPack.h"
#include "platform/DesktopTools.h"
#include "platform/Error.h"

#include <QInputDialog>
#include <QLineEdit>

namespace tgx {

void CreateTexturePackCommand(QWidget* parent)
{
    bool accepted = false;
    const QString name =
        QInputDialog::getText(parent, QStringLiteral("Create Texturepack"), QStringLiteral("Name"),
                              QLineEdit::Normal, QString(), &accepted);
    if (!accepted || name.isEmpty())
        return;
    CreateTexturePackNamed(name);
}

void CreateTexturePackNamed(const QString& name)
{
    QString archive;
    try {
        const BusyCursor busy;
        archive = CreatePackFromGameArchive(
            name, NewPackFolders{Config().MinecraftDir, Config().TempDir, Config().TexturePacksDir});
    } catch (const Error& e) {
        messages().error(e.message());
        return;
    }
    try {
        Config().OpenTexturePack(archive);
    } catch (const Error& e) {
        messages().error(e.message());
    }
}

} // namespace tgx
