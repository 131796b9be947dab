#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// A new texture pack made of the game's own textures: the PNG images of the texture folders and
// three root images of the game archive, packed into a new archive of the texture-pack folder.

// The entries taken from the game archive, in order, as masks relative to its root.
const QStringList& GameArchiveMasks();

// The game archive below a game folder: folder + "bin/minecraft.jar".
QString GameArchivePath(const QString& minecraftDir);

// Raises Error when `name` cannot name a pack archive inside the texture-pack folder: empty,
// "." or "..", or holding a folder separator ("/" or "\") or a NUL character.
void CheckNewPackName(const QString& name);

struct NewPackFolders
{
    QString minecraftDir;    // the game folder, ending in "/" (may be empty)
    QString tempDir;         // the settings folder's temp/, ending in "/"
    QString texturePacksDir; // the game's texturepacks/, ending in "/"
};

// Makes texturePacksDir + name + ".zip" and returns its path:
// 1. the name is checked, and an archive of that name must not exist yet (it is never replaced);
// 2. the working folder tempDir + "mc" is emptied, and the images matching GameArchiveMasks() are
//    extracted from the game archive into it with their folders;
// 3. every file below the working folder goes into the new archive with its relative path; the
//    texture-pack folder is created when missing.
// The working folder is kept. Raises Error with a message for the user at the first failure;
// nothing is created in the texture-pack folder then.
QString CreatePackFromGameArchive(const QString& name, const NewPackFolders& folders);

} // namespace tgx
