/*
 * Creates a new texture-pack archive from the game's own archive. CheckNewPackName and an
 * existence check guard the target, and GameArchivePath locates the game archive.
 * CreatePackFromGameArchive then empties a working folder and extracts the entries matching
 * GameArchiveMasks into it through ZipArchive. It points the same ZipArchive object at the target
 * and adds the working folder's files. Each failing step raises Error with a message for the user,
 * and the ZipArchive steps append ZipArchive's own message to it.
 */
#include "pack/NewPack.h"

#include "app/Utils.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tgx {

const QStringList& GameArchiveMasks()
{
    // A function-local static is built once, on the first call, and C++11 makes that first
    // initialisation thread-safe.
    static const QStringList masks = {
        QStringLiteral("achievement/*.png"), QStringLiteral("armor/*.png"), QStringLiteral("art/*.png"),
        QStringLiteral("environment/*.png"), QStringLiteral("font/*.png"),  QStringLiteral("gui/*.png"),
        QStringLiteral("item/*.png"),        QStringLiteral("misc/*.png"),  QStringLiteral("mob/*.png"),
        QStringLiteral("terrain/*.png"),     QStringLiteral("title/*.png"), QStringLiteral("pack.png"),
        QStringLiteral("particles.png"),     QStringLiteral("terrain.png"),
    };
    return masks;
}

QString GameArchivePath(const QString& minecraftDir)
{
    return IncludeBackslash(minecraftDir) + QStringLiteral("bin/minecraft.jar");
}

void CheckNewPackName(const QString& name)
{
    const bool bad = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
                     name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                     name.contains(QChar(0));
    if (bad)
        throw Error(
            QStringLiteral("\"") + name +
            QStringLiteral("\" cannot be used as the name of a texturepack.\r\n"
                           "Please choose a name without \"/\" or \"\\\" that is not \".\" or \"..\"."));
}

QString CreatePackFromGameArchive(const QString& name, const NewPackFolders& folders)
{
    CheckNewPackName(name);
    const QString target = folders.texturePacksDir + name + QStringLiteral(".zip");
    // The existence check comes before any work on folders, so an archive that is already there is
    // never touched.
    if (QFileInfo::exists(target))
        throw Error(QCoreApplication::translate("NewPack", "A texturepack named \"") + name +
                    QCoreApplication::translate("NewPack", ".zip\" already exists.\r\n") +
                    QCoreApplication::translate("NewPack", "Please choose another name."));

    if (folders.minecraftDir.isEmpty())
        throw Error(QCoreApplication::translate(
            "NewPack", "The minecraft-directory is not set.\r\nPlease enter the Path under Options."));
    const QString gameArchive = GameArchivePath(folders.minecraftDir);
    if (!QFileInfo(gameArchive).isFile())
        throw Error(
            QCoreApplication::translate("NewPack", "The game archive \"") + gameArchive +
            QCoreApplication::translate(
                "NewPack", "\" could not be found.\r\nPlease check the minecraft-directory under Options."));

    // Emptied first: textures of an older game archive, or any stray file, must not come along.
    const QString workFolder = folders.tempDir + QStringLiteral("mc");
    QString reason;
    // reason receives the cause that DeleteDirectoryMessage puts into the error.
    if (!RemoveFolderTree(workFolder, &reason))
        throw Error(DeleteDirectoryMessage(workFolder, reason));
    if (!QDir().mkpath(workFolder))
        throw Error(QCoreApplication::translate("NewPack", "The folder \"") + workFolder +
                    QCoreApplication::translate("NewPack", "\" could not be created."));

    ZipArchive zip(gameArchive);
    ZipArchive::ExtractOptions extract;
    // keepFolderNames puts an entry such as "gui/x.png" under workFolder/gui/, so the later Add
    // can store the same relative path.
    extract.keepFolderNames = true;
    extract.overwrite = false;
    try {
        zip.Extract(workFolder, GameArchiveMasks(), extract);
    } catch (const Error& e) {
        throw Error(QCoreApplication::translate(
                        "NewPack", "The textures could not be taken out of the game archive.\r\n") +
                    e.message());
    }

    // The game archive has already been fully extracted, so the same object can now be pointed at
    // the new archive.
    zip.SetFileName(target);
    ZipArchive::AddOptions add;
    add.storeFolderNames = true;
    add.recurse = true;
    add.forceDest = true;
    try {
        // With recurse and storeFolderNames, the files in every subfolder made by the extraction
        // go in under their paths relative to the working folder.
        zip.Add(IncludeBackslash(workFolder), {QStringLiteral("*.*")}, add);
    } catch (const Error& e) {
        throw Error(QCoreApplication::translate("NewPack", "The texturepack \"") + target +
                    QCoreApplication::translate("NewPack", "\" could not be written.\r\n") + e.message());
    }
    return target;
}

} // namespace tgx
