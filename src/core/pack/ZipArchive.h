#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace tgx {

class WorkingFileStamps;

// True when entries stating `unpackedBytes` in all are far more than any texture pack needs from
// an archive of `archiveBytes`: more than 20 times its size and more than 32 MiB at once. Pack
// images are PNG, which hardly shrink further (real packs unpack to 1.0 to 1.2 times their size),
// so a real pack of any size stays well below.
bool UnpacksBeyondAnyPack(quint64 unpackedBytes, quint64 archiveBytes);

// A ZIP archive on disk, read and written through libzip. Entry names are written with "/" and
// the data with deflate; names read with "\" are taken as folders. An archive is read only when
// its records agree with each other. Before anything is written, an entry that would land outside
// the target folder and an archive that unpacks beyond any pack are refused; a link standing in
// the target folder is replaced, never written through; and an entry that yields more than its
// stated size is stopped and its file removed. Every failure raises Error.
class ZipArchive
{
public:
    // An entry whose data cannot be read (damaged, or packed by a method this program lacks).
    struct UnreadableEntry
    {
        QString name;
        QString reason;
    };

    struct ExtractOptions
    {
        bool keepFolderNames = true; // ExtrDirNames: entries keep their folders below the base folder
        bool overwrite = false;      // ExtrOverWrite: an existing file is replaced, else left alone
        // When set, an entry that cannot be read is listed here and passed over, and the others
        // are unpacked; otherwise it stops the unpacking with its error. A file that cannot be
        // written always stops it.
        std::vector<UnreadableEntry>* unreadable = nullptr;
        // When set, learns the record and CRC-32 of every file written (see WorkingFileStamps).
        WorkingFileStamps* stamps = nullptr;
    };

    struct AddOptions
    {
        bool storeFolderNames = true; // AddDirNames: entry names keep the folders below the root
        bool recurse = true;          // AddRecurseDirs: files of sub-folders are added too
        bool forceDest = true;        // zwoForceDest: the archive's folder is created when missing
    };

    // Called while the new archive is written, with the share done (0 to 1); returning false
    // stops the writing and leaves the old archive as it was.
    using WriteProgress = std::function<bool(double done)>;

    ZipArchive() = default;
    explicit ZipArchive(const QString& fileName) : m_fileName(fileName) {}

    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }

    // Where the next version of the archive `fileName` is written before it takes the archive's
    // place: a hidden name beside it that IsTemporaryName knows.
    static QString NextVersionPath(const QString& fileName);
    // Removes what a save broken off by a crash left beside the archive `fileName`: its next
    // version that had not yet taken its place, and the temporary files of earlier versions of
    // this program ("<file>.XXXXXX" that is no complete archive). Only the archive's own.
    static void RemoveSaveLeftovers(const QString& fileName);
    // Whether a complete archive, whose records agree, stands at `fileName`.
    static bool IsReadable(const QString& fileName);

    // The archive's entry names as stored (after "\" is read as "/"), in archive order.
    QStringList EntryNames() const;

    // Unpacks the entries that match `namesOrMasks` (empty: every entry) into `baseFolder`,
    // creating folders as needed; each file gets its entry's time as its modification time.
    // Returns the number of files written.
    int Extract(const QString& baseFolder, const QStringList& namesOrMasks, ExtractOptions options);
    int ExtractAll(const QString& baseFolder) { return Extract(baseFolder, {}, ExtractOptions()); }

    // Writes the archive anew from the files below `rootFolder` that match one of `masks`
    // ("*.*" for all), named by their path relative to the root, in name order. The new archive
    // is built under a temporary name beside the old one, forced to the disk and renamed over it
    // only when complete; any failure leaves the old archive untouched. A folder without any file
    // to add is refused, as an archive of no entries would remove the file. Returns the number of
    // entries written.
    int Add(const QString& rootFolder, const QStringList& masks, AddOptions options,
            const WriteProgress& progress = WriteProgress());

    // What WriteUpdated wrote.
    struct UpdateOutcome
    {
        int entries = 0;
        bool hashKnown = false; // the CRC-32 of the whole new archive was followed as it was written
        quint32 hash = 0;
    };

    // Writes to `output` the archive as it is to become from the working files below
    // `rootFolder`, without touching the archive itself: an entry whose working file changed is
    // replaced by it, a new file is added, an entry whose file is gone is dropped unless it is
    // named in `keepAsTheyAre` (entries that could not be unpacked), and every other entry is
    // copied as it is, its compressed bytes unchanged. With no archive at the file name yet, the
    // new one holds every working file. `output` is forced to the disk; putting it in place is
    // the caller's. Returns false, writing nothing, when nothing differs from the archive.
    // Temporary files of broken-off writes (IsTemporaryName) are never packed.
    // A working file whose record `stamps` knows is not read: its CRC-32 is the one known. Every
    // file read or packed is learnt by `stamps` (when given), and files that are gone forgotten.
    bool WriteUpdated(const QString& rootFolder, const QStringList& keepAsTheyAre, const QString& output,
                      const WriteProgress& progress = WriteProgress(), WorkingFileStamps* stamps = nullptr,
                      UpdateOutcome* outcome = nullptr);

    // The working files below `rootFolder` that the archive does not hold as they are: new ones
    // and those whose bytes differ from their entry's (relative names, in name order).
    QStringList ChangedFiles(const QString& rootFolder) const;
    // Whether a working file is missing or holds other bytes than the entry `name` ("/"
    // separators); false when the archive has no such entry.
    bool FileDiffersFromEntry(const QString& name, const QString& file) const;

private:
    // Writes an archive opened through the rewrite source into `output`; on failure the archive
    // is dropped, `output` removed and Error raised.
    void CloseRewrite(void* zip, const QString& output, const WriteProgress& progress);
    QString m_fileName;
};

} // namespace tgx
