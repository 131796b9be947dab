/*
 * Opens a texture pack archive into a locked workspace of its own and moves through its image
 * catalogue. Open resets its flags, claims a folder name and takes that name's lock. It then sets
 * up TmpDir, ZipDir and BackupDir, keeps recovered working files or empties ZipDir, unpacks the
 * entries and reads the tile size and catalogue. MarkModified, DiscardWork and KeepWorkingFiles
 * share the unsaved-work mark beside zip/, which tells a later opening whether differing working
 * files are lost work. Every image and tile accessor goes through GetImage, so a CurrentImage of
 * -1 raises Error on any tile call.
 */
#include "pack/TexturePack.h"

#include "app/Config.h"
#include "app/Utils.h"
#include "image/PngIo.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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

namespace {

// Removes the temporary files of writes that a crash broke off, below `folder`.
void RemoveTemporaryFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (IsTemporaryName(it.fileName()))
            QFile::remove(it.filePath());
    }
}

} // namespace

bool TTexturePack::Open(const QString& path)
{
    // Reset before the file check, so a false return or a raised Error leaves no flag of the pack
    // opened before.
    Modified = false;
    WorkspaceBusy = false;
    Opened = false;
    Unreadable.clear();
    RecoveredWork.clear();
    if (!QFileInfo(path).isFile())
        return false;
    RaiseWithPrefix(QCoreApplication::translate("TexturePack", "Error opening the texturepack.\r\nMessage: "),
                    [&] {
                        // Lets go of the lock of any pack this object held, so opening the same
                        // archive again does not find its own lock taken.
                        m_workspace.Unlock();
                        PackFileName = ExtractFileName(path);
                        PackPath = path;
                        const QString appData = Config().AppDataDir;
                        const QString name = PackWorkspace::ClaimName(appData, path);
                        // The folders are taken only with the lock: they may belong to a window that holds
                        // it.
                        WorkspaceBusy = !m_workspace.Lock(appData, name);
                        if (WorkspaceBusy)
                            return;
                        TmpDir = appData + QStringLiteral("temp/") + name + QStringLiteral("/tmp/");
                        ZipDir = appData + QStringLiteral("temp/") + name + QStringLiteral("/zip/");
                        BackupDir = appData + QStringLiteral("backup/") + name + QLatin1Char('/');
                        QDir().mkpath(BackupDir);
                        QDir().mkpath(TmpDir);
                        ZipArchive::RemoveSaveLeftovers(path);
                        m_stamp = ArchiveStamp::Of(path);
                        m_archiveWritten = false;
                        // A default value: the backup known from the pack opened before does not
                        // count for this archive.
                        m_lastBackup = MadeBackup();
                        m_fileStamps.Clear();
                        Zip.SetFileName(PackPath);
                        // Only when KeepWorkingFiles declines is ZipDir emptied; ExtractAll runs
                        // in both cases.
                        if (!KeepWorkingFiles())
                            ClearZipDir();
                        ExtractAll();
                        ReadTileSize();
                        LoadImageList();
                        Opened = true;
                    });
    // Raised outside RaiseWithPrefix, so this message carries no "Error opening" prefix; Opened
    // stays false.
    if (WorkspaceBusy)
        throw Error(QCoreApplication::translate("TexturePack", "This texturepack has already been opened."));
    return true;
}

// Example: ZipDir ".../temp/foo/zip/" is cleaned to ".../temp/foo/zip", whose path() is
// ".../temp/foo", giving ".../temp/foo/unsaved-work".
QString TTexturePack::UnsavedMarkPath() const
{
    // temp/<name>/zip/ -> temp/<name>/unsaved-work
    return QFileInfo(QDir::cleanPath(ZipDir)).path() + QStringLiteral("/unsaved-work");
}

bool TTexturePack::KeepWorkingFiles()
{
    // Without the mark, the last session packed or threw away all it changed: whatever differs
    // now is an older state of the archive, not work.
    const QString mark = UnsavedMarkPath();
    if (!QFileInfo::exists(mark) || !QFileInfo(ZipDir).isDir())
        return false;
    // Leftovers of broken writes go first, so they are neither counted as changed files nor kept
    // as work.
    RemoveTemporaryFiles(ZipDir);
    const QStringList changed = Zip.ChangedFiles(ZipDir);
    // An unset KeepUnsavedWork short-circuits to keeping. The mark is dropped when nothing differs
    // or the answer is no, so the next opening asks nothing.
    if (changed.isEmpty() || (KeepUnsavedWork && !KeepUnsavedWork(changed))) {
        QFile::remove(mark);
        return false;
    }
    RecoveredWork = changed;
    Modified = true;
    return true;
}

void TTexturePack::MarkModified()
{
    Modified = true;
    const QString mark = UnsavedMarkPath();
    // An empty ZipDir means no workspace was set up. An existing mark is left alone, so a run of
    // changes writes it once.
    if (ZipDir.isEmpty() || QFileInfo::exists(mark))
        return;
    // Without the mark an opening after a crash would not offer the work back; the change itself
    // is written, so a mark that cannot be written costs no work now and is not told.
    try {
        WriteFileAtomic(mark, PackPath.toUtf8() + '\n');
    } catch (const Error&) {
    }
}

bool TTexturePack::ArchiveChangedOnDisk() const
{
    const ArchiveStamp now = ArchiveStamp::Of(PackPath);
    // A missing archive gives exists false and so counts as unchanged.
    return now.exists && now != m_stamp;
}

void TTexturePack::DiscardWork()
{
    if (ZipDir.isEmpty())
        return;
    ClearZipDir();
    QFile::remove(UnsavedMarkPath());
    Modified = false;
    RecoveredWork.clear();
}

void TTexturePack::ClearZipDir()
{
    // The stamps describe files about to be deleted, so they are forgotten first. A missing ZipDir
    // is no error; it is simply created.
    m_fileStamps.Clear();
    QString reason;
    if (QFileInfo::exists(ZipDir) && !RemoveFolderTree(ZipDir, &reason))
        throw Error(DeleteDirectoryMessage(ZipDir, reason));
    if (!QDir().mkpath(ZipDir))
        throw Error(QCoreApplication::translate("TexturePack", "Could not create the folder ") + ZipDir);
}

void TTexturePack::ExtractAll()
{
    Zip.SetFileName(PackPath);
    ZipArchive::ExtractOptions options{true, false};
    options.unreadable = &Unreadable;
    options.stamps = &m_fileStamps;
    Zip.Extract(ZipDir, {}, options);
}

void TTexturePack::ExtractImage(const QString& relPath)
{
    Zip.SetFileName(PackPath);
    ZipArchive::ExtractOptions options{true, true};
    options.stamps = &m_fileStamps;
    Zip.Extract(ZipDir, {relPath}, options);
}

void TTexturePack::ExtractCurrentImage()
{
    ExtractImage(GetCurrentImage().RelPath);
}

bool TTexturePack::DiffersFromArchive(const QString& relPath)
{
    Zip.SetFileName(PackPath);
    return Zip.FileDiffersFromEntry(relPath, ZipDir + relPath);
}

void TTexturePack::ReadTileSize()
{
    const QString terrain = ZipDir + QStringLiteral("terrain.png");
    // Example: a 256-pixel-wide terrain.png gives TileSize 16. Integer division makes any width
    // under 16 give 0.
    if (QFileInfo(terrain).isFile())
        TileSize = ReadPngSize(terrain).width() / 16;
}

TImageItem& TTexturePack::GetImage(int index) const
{
    if (index < 0 || index >= ImageCount())
        throw Error(QCoreApplication::translate("TexturePack", "Image index out of bounds (%1)").arg(index));
    return *Images[size_t(index)];
}

int TTexturePack::IndexOfFileName(const QString& fileName) const
{
    for (int i = 0; i < ImageCount(); ++i) {
        // Only the file-name part is compared, so of two RelPaths in different folders with the
        // same name the first wins.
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
    // A name not in the catalogue sets CurrentImage to -1, and the next GetCurrentImage raises
    // Error.
    CurrentImage = IndexOfFileName(ExtractFileName(path));
}

void TTexturePack::FirstTile()
{
    GetCurrentImage().CurrentTile = 0;
}

void TTexturePack::NextTile()
{
    TImageItem& image = GetCurrentImage();
    // With no tiles, TileCount() - 1 is -1 and CurrentTile never moves.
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
    // An index out of range is ignored and the current tile stays.
    if (index >= 0 && index < image.TileCount())
        image.CurrentTile = index;
}

} // namespace tgx
