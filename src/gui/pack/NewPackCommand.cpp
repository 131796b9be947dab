/*
 * Creates a texture pack with the given name from the game archive, using the configured folders,
 * and opens it; failures go through RunCommand.
 */
#include "pack/NewPackCommand.h"

#include "app/Config.h"
#include "pack/NewPack.h"
#include "platform/CommandGuard.h"
#include "platform/DesktopTools.h"

namespace tgx {

void CreateTexturePackNamed(const QString& name)
{
    RunCommand([&] {
        QString archive;
        {
            // The busy cursor lasts only while the pack is created and is back before the pack
            // window opens.
            const BusyCursor busy;
            archive = CreatePackFromGameArchive(
                name, NewPackFolders{Config().MinecraftDir, Config().TempDir, Config().TexturePacksDir});
        }
        Config().OpenTexturePack(archive);
    });
}

} // namespace tgx
