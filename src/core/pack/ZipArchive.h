#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace tgx {

// True when entries stating `unpackedBytes` in all are far more than any texture pack needs from
// an archive of `archiveBytes`: more than 100 times its size and more than 256 MiB at once. Pack
// images are PNG, which hardly shrink further, so a real pack of any size stays well below.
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
    struct ExtractOptions
    {
        bool keepFolderNames = true; // ExtrDirNames: entries keep their folders below the base folder
        bool overwrite = false;      // ExtrOverWrite: an existing file is replaced, else left alone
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

    // The archive's entry names as stored (after "\" is read as "/"), in archive order.
    QStringList EntryNames() const;

    // Unpacks the entries that match `namesOrMasks` (empty: every entry) into `baseFolder`,
    // creating folders as needed. Returns the number of files written.
    int Extract(const QString& baseFolder, const QStringList& namesOrMasks, ExtractOptions options);
    int ExtractAll(const QString& baseFolder) { return Extract(baseFolder, {}, ExtractOptions()); }

    // Writes the archive anew from the files below `rootFolder` that match one of `masks`
    // ("*.*" for all), named by their path relative to the root, in name order. The new archive
    // is built under a temporary name beside the old one and renamed over it only when complete;
    // any failure leaves the old archive untouched. A folder without any file to add is refused,
    // as an archive of no entries would remove the file. Returns the number of entries written.
    int Add(const QString& rootFolder, const QStringList& masks, AddOptions options,
            const WriteProgress& progress = WriteProgress());

private:
    QString m_fileName;
};

} // namespace tgx
