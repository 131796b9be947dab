#pragma once

#include "pack/ArchiveStamp.h"
#include "pack/ImageItem.h"
#include "pack/PackWorkspace.h"
#include "pack/WorkingFileStamps.h"
#include "pack/ZipArchive.h"
#include "platform/FileRecord.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tgx {

class Bitmap;

// One opened texture pack. The archive is never edited in place: Open unpacks it into a private
// working folder, ZipDir, where every change is written; SavePack writes the archive's next
// version from ZipDir (entries that did not change are copied as they are), backs the old one up
// and puts the new one in its place. The pack also holds the image catalogue read for it and the index of
// the image its window shows.
//
// Workspace, below the program's data folder (folder texts end in "/"), where <name> is the
// pack's name, or "<PackName> (2)" and so on for another archive of the same name:
//   ZipDir    temp/<name>/zip/   the unpacked archive; at Open, files that differ from the
//                                archive (work saved but not packed before a crash) are kept
//                                when the user says so, else the folder is emptied
//   TmpDir    temp/<name>/tmp/   scratch files (3D preview texture, editor tiles, tile icons)
//   BackupDir backup/<name>/     numbered backups "00_<PackFileName>" ... "09_<PackFileName>",
//                                sp/<PackFileName>, the archive before its first backup, and the
//                                record of the archive that owns the name
//   locks/<name>.lock            held while the pack is open: a second opening of the same
//                                archive, in this process or another, is refused. It lies
//                                outside temp/<name>/, so removing the working folder keeps it.
class TTexturePack
{
public:
    TTexturePack();
    ~TTexturePack();
    TTexturePack(const TTexturePack&) = delete;
    TTexturePack& operator=(const TTexturePack&) = delete;

    std::vector<std::unique_ptr<TImageItem>> Images; // in catalogue order
    bool Modified = false;                           // ZipDir holds changes that are not in the archive yet
    QString TmpDir;
    QString PackFileName; // file-name part of PackPath, extension included
    QString PackPath;     // the archive, as given to Open
    ZipArchive Zip;
    int TileSize = 0; // width of terrain.png / 16; 0 until read
    QString ZipDir;
    int CurrentImage = -1;
    QString BackupDir;
    int MaxBackups = 10;
    // Where imagelist.dat and groups.dat are read from: the program's folder, as the
    // configuration store knows it.
    QString CatalogueDir;

    // PackFileName without its final extension (my.pack.zip gives my.pack).
    QString PackName() const;

    // Sets up the workspace, unpacks the archive and reads the catalogue. False when no file
    // exists at `path`. A failure raises Error "Error opening the texturepack.\r\nMessage: " + its
    // text; an archive that is open already raises "This texturepack has already been opened."
    // with WorkspaceBusy set, and no folder is touched. Entries that cannot be read are listed in
    // Unreadable and passed over; the others are unpacked. When ZipDir holds files that differ
    // from the archive, KeepUnsavedWork decides whether they stay (the pack is then modified).
    bool Open(const QString& path);
    bool WorkspaceBusy = false;
    // Whether Open completed. A pack whose opening failed part way is never saved over its
    // archive: its working folder may lack entries.
    bool Opened = false;
    // Entries of the archive that could not be unpacked (damaged, or of an unknown packing
    // method); a save carries them over unchanged.
    std::vector<ZipArchive::UnreadableEntry> Unreadable;
    // Asked by Open when an earlier session changed ZipDir and ended without saving or
    // discarding (a crash, a power cut), with the working files that differ from the archive
    // (names relative to ZipDir); true keeps them as the pack's unsaved work, false empties the
    // folder. Unset, the work is kept: only an explicit answer throws it away.
    std::function<bool(const QStringList& changedFiles)> KeepUnsavedWork;
    // The working files Open kept as unsaved work; empty after a save.
    QStringList RecoveredWork;
    // Whether the archive on disk is no longer the one that was opened or last saved (another
    // program replaced or rewrote it). An archive that is gone counts as unchanged.
    bool ArchiveChangedOnDisk() const;
    // Marks the pack modified after a change was written into ZipDir, and leaves a mark in the
    // workspace that the change is not packed yet, so an opening after a crash offers it back.
    void MarkModified();
    // Throws away the working folder's changes (the window closes without saving them), so the
    // next opening does not offer them as lost work.
    void DiscardWork();
    // Writes the archive's next version from ZipDir (every file below it, whatever the catalogue
    // lists; entries that could not be unpacked carried over), backs the old archive up, and puts
    // the new one in its place, each step forced to the disk. False, with nothing changed, when
    // the pack was never opened; a pack whose opening failed raises Error. Any failure is raised
    // and leaves the archive and the backup folder as they were. `progress` may stop the writing
    // (everything then stays). When nothing differs from the archive, nothing is written.
    bool SavePack(const ZipArchive::WriteProgress& progress = ZipArchive::WriteProgress());
    // What the last SavePack did: whether it wrote the archive, its entries, and the backup it
    // made ("" when none was needed).
    struct SaveOutcome
    {
        bool written = false;
        int entries = 0;
        QString backup;
    };
    SaveOutcome LastSave;
    // Rotates the numbered backups and copies the archive in, unless the newest backup already
    // holds exactly these bytes. The copies are complete before the folder changes; a failure
    // raises Error "Error during backup-operation: \r\n" + its text and leaves the folder as it was.
    // When `archiveReplacedNext` (a save renames the archive's next version over it right
    // after), the archive's own file becomes the backup by a hard link where the file system
    // allows, and nothing is copied.
    void Backup(bool archiveReplacedNext = false);
    // Raises Error when ZipDir cannot be emptied, so no stale file is packed later.
    void ClearZipDir();
    void ExtractAll();
    // Unpacks one entry (a RelPath) over its working file.
    void ExtractImage(const QString& relPath);
    void ExtractCurrentImage();
    // TileSize from ZipDir + "terrain.png" when that file exists; otherwise TileSize is kept.
    void ReadTileSize();

    // Rebuilds Images from imagelist.dat (and groups.dat) in CatalogueDir.
    void LoadImageList();
    void ClearImages() { Images.clear(); }
    int ImageCount() const { return int(Images.size()); }
    // Raises Error for an index out of range.
    TImageItem& GetImage(int index) const;
    TImageItem& GetCurrentImage() const { return GetImage(CurrentImage); }
    // The first image whose RelPath has that file-name part (letter case counts), else -1.
    int IndexOfFileName(const QString& fileName) const;
    QString ImagePath(int index) const { return GetImage(index).FullPath; }
    bool HasImagePath(const QString& fullPath) const;
    void SelectImageByPath(const QString& path);
    void SetCurrentImage(int index) { CurrentImage = index; }

    // Tile navigation on the current image.
    void FirstTile();
    void NextTile();
    void PrevTile();
    void SetTile(int index);
    QRect CurrentTileRect() const { return GetCurrentImage().CurrentTileRect(); }
    QRect TileRect(int tile) const { return GetCurrentImage().TileRect(tile); }
    QRect ImageTileRect(int image, int tile) const { return GetImage(image).TileRect(tile); }

    // Writes the tile as an icon into TmpDir (<file name without extension><tile>.ico) and
    // returns its path; "" when the image's file did not exist or the tile has no pixels.
    QString ExportTileIcon(int image, int tile);
    // The same from the image's picture already decoded, so a caller exporting many tiles of one
    // image decodes it once.
    QString ExportTileIcon(int image, int tile, const Bitmap& picture) const;

    // Whether the working file of an image (a RelPath) differs from the archive's copy; false
    // when the archive has no such entry.
    bool DiffersFromArchive(const QString& relPath);

private:
    QString BackupName(int number) const;
    // Whether the newest backup `newest` holds the bytes of the archive, whose record is
    // `archive` (`archiveAsStamped`: the one m_stamp describes).
    bool ArchiveHeldByBackup(const QString& newest, const FileRecord& archive, bool archiveAsStamped) const;
    // Keeps the working files left by an earlier session when they are the user's work (see
    // KeepUnsavedWork); false when ZipDir is to be emptied.
    bool KeepWorkingFiles();
    QString UnsavedMarkPath() const;
    PackWorkspace m_workspace;
    ArchiveStamp m_stamp; // the archive as opened or last saved
    // This pack wrote the archive m_stamp describes, and forced it to the disk.
    bool m_archiveWritten = false;
    WorkingFileStamps m_fileStamps; // what is known of the working files' bytes
    // The backup made last, and the hash of its bytes when that is known.
    struct MadeBackup
    {
        FileRecord record;
        bool hashKnown = false;
        quint32 hash = 0;
    };
    MadeBackup m_lastBackup;
};

} // namespace tgx
