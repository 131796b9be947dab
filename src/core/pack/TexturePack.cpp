#include "pack/TexturePack.h"

#include "app/Config.h"
#include "app/Utils.h"
#include "image/PngIo.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"
#include "platform/ProgramInfo.h"

#include <QDir>
#include <QFileInfo>

namespace tgx {

// The catalogue lies beside the program, where the configuration store finds its own lists.
TTexturePack::TTexturePack()
    : CatalogueDir(HasConfig() ? QFileInfo(Config().DefaultTextureFile()).path() + QLatin1Char('/')
                               : ProgramDir())
{
}

TTexturePack::~TTexturePack() = default;

QString TTexturePack::PackName() const
{
    return RemoveExtension(PackFileName);
}

bool TTexturePack::Open(const QString& path)
{
    Modified = false;
    WorkspaceBusy = false;
    if (!QFileInfo(path).isFile())
        return false;
    RaiseWithPrefix(QStringLiteral("Error opening the texturepack.\r\nMessage: "), [&] {
        m_workspace.Unlock();
        PackFileName = ExtractFileName(path);
        PackPath = path;
        const QString appData = Config().AppDataDir;
        const QString name = PackWorkspace::ClaimName(appData, path);
        // The folders are taken only with the lock: they may belong to a window that holds it.
        WorkspaceBusy = !m_workspace.Lock(appData, name);
        if (WorkspaceBusy)
            return;
        TmpDir = appData + QStringLiteral("temp/") + name + QStringLiteral("/tmp/");
        ZipDir = appData + QStringLiteral("temp/") + name + QStringLiteral("/zip/");
        BackupDir = appData + QStringLiteral("backup/") + name + QLatin1Char('/');
        QDir().mkpath(BackupDir);
        QDir().mkpath(TmpDir);
        QDir().mkpath(ZipDir);
        ClearZipDir();
        ExtractAll();
        ReadTileSize();
        LoadImageList();
    });
    if (WorkspaceBusy)
        throw Error(QStringLiteral("This texturepack has already been opened."));
    return true;
}

void TTexturePack::ClearZipDir()
{
    QString reason;
    if (QFileInfo::exists(ZipDir) && !RemoveFolderTree(ZipDir, &reason))
        throw Error(DeleteDirectoryMessage(ZipDir, reason));
    if (!QDir().mkpath(ZipDir))
        throw Error(QStringLiteral("Could not create the folder ") + ZipDir);
}

void TTexturePack::ExtractAll()
{
    Zip.SetFileName(PackPath);
    Zip.Extract(ZipDir, {}, ZipArchive::ExtractOptions{true, false});
}

void TTexturePack::ExtractImage(const QString& relPath)
{
    Zip.SetFileName(PackPath);
    Zip.Extract(ZipDir, {relPath}, ZipArchive::ExtractOptions{true, true});
}

void TTexturePack::ExtractCurrentImage()
{
    ExtractImage(GetCurrentImage().RelPath);
}

bool TTexturePack::DiffersFromArchive(const QString& relPath)
{
    // The archive's copy goes into a scratch folder of its own, next to the working files.
    const QString scratch = TmpDir + QStringLiteral("archive-copy/");
    RemoveFolderTree(scratch, nullptr);
    Zip.SetFileName(PackPath);
    const bool inArchive = Zip.Extract(scratch, {relPath}, ZipArchive::ExtractOptions{true, true}) > 0;
    const QString working = ZipDir + relPath;
    const bool differs = inArchive && (!QFileInfo::exists(working) ||
                                       ReadFileBytes(scratch + relPath) != ReadFileBytes(working));
    RemoveFolderTree(scratch, nullptr);
    return differs;
}

void TTexturePack::ReadTileSize()
{
    const QString terrain = ZipDir + QStringLiteral("terrain.png");
    if (QFileInfo(terrain).isFile())
        TileSize = ReadPngSize(terrain).width() / 16;
}

TImageItem& TTexturePack::GetImage(int index) const
{
    if (index < 0 || index >= ImageCount())
        throw Error(QStringLiteral("Image index out of bounds (%1)").arg(index));
    return *Images[size_t(index)];
}

int TTexturePack::IndexOfFileName(const QString& fileName) const
{
    for (int i = 0; i < ImageCount(); ++i) {
        if (ExtractFileName(Images[size_t(i)]->RelPath) == fileName)
            return i;
    }
    return -1;
}

bool TTexturePack::HasImagePath(const QString& fullPath) const
{
    for (const auto& image : Images) {
        if (image->FullPath == fullPath)
            return true;
    }
    return false;
}

void TTexturePack::SelectImageByPath(const QString& path)
{
    CurrentImage = IndexOfFileName(ExtractFileName(path));
}

void TTexturePack::FirstTile()
{
    GetCurrentImage().CurrentTile = 0;
}

void TTexturePack::NextTile()
{
    TImageItem& image = GetCurrentImage();
    if (image.CurrentTile < image.TileCount() - 1)
        ++image.CurrentTile;
}

void TTexturePack::PrevTile()
{
    TImageItem& image = GetCurrentImage();
    if (image.CurrentTile > 0)
        --image.CurrentTile;
}

void TTexturePack::SetTile(int index)
{
    TImageItem& image = GetCurrentImage();
    if (index >= 0 && index < image.TileCount())
        image.CurrentTile = index;
}

} // namespace tgx
