// Backups and saving of a texture pack.
#include "app/Utils.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"
#include "platform/FileRecord.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tgx {

namespace {

// Whether two files hold the same bytes; a file that cannot be read differs.
bool SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!first.atEnd()) {
        if (first.read(Chunk) != second.read(Chunk))
            return false;
    }
    return true;
}

// Moves a numbered backup down by one; one that cannot be moved would be overwritten later.
void RenameBackup(const QString& from, const QString& to)
{
    if (QFileInfo::exists(from) && !QFile::rename(from, to))
        throw Error(QCoreApplication::translate("PackBackup", "Could not rename the backup \"%1\" to \"%2\".")
                        .arg(from, to));
}

// "NN_" + the pack's file name: one of the pack's own numbered backups.
bool IsNumberedBackupOf(const QString& name, const QString& packFileName)
{
    return name.size() == packFileName.size() + 3 && name[0].isDigit() && name[1].isDigit() &&
           name[2] == QLatin1Char('_') && name.endsWith(packFileName);
}

// The entries of the folder (files and folders alike) whose names end in ".zip", and the pack's
// own numbered backups whatever its file name ends in (a pack opened from the command line need
// not be a .zip, and without them its start point would be rewritten at every save); the sp/
// folder and what lies in it do not count. A folder that does not exist has none; one that exists
// but cannot be listed is an error.
int CountArchives(const QString& folder, const QString& packFileName)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists())
        return 0;
    QDir dir(folder);
    if (!info.isDir() || !dir.isReadable())
        throw Error(QCoreApplication::translate("PackBackup", "The backup folder \"%1\" cannot be read.")
                        .arg(folder));
    int count = 0;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ||
            IsNumberedBackupOf(name, packFileName))
            ++count;
    }
    return count;
}

} // namespace

QString TTexturePack::BackupName(int number) const
{
    return BackupDir + PadLeft(QString::number(number), 2, QLatin1Char('0')) + QLatin1Char('_') +
           PackFileName;
}

bool TTexturePack::ArchiveHeldByBackup(const QString& newest, const FileRecord& archive,
                                       bool archiveAsStamped) const
{
    const FileRecord backup = FileRecord::Of(newest);
    if (backup.SameFile(archive))
        return true;
    // The backup made last keeps its device, inode, size and modification time while nobody
    // writes it; its change time moves with every rename and link of the rotation.
    const bool backupAsMade = backup.SameFile(m_lastBackup.record) &&
                              backup.size == m_lastBackup.record.size &&
                              backup.modifiedNs == m_lastBackup.record.modifiedNs;
    if (archiveAsStamped && m_lastBackup.hashKnown && backupAsMade &&
        m_lastBackup.hash != m_stamp.contentHash)
        return false;
    return SameBytes(PackPath, newest);
}

void TTexturePack::Backup(bool archiveReplacedNext)
{
    // An archive deleted while the pack was open has no state left to keep.
    if (!QFileInfo(PackPath).isFile())
        return;
    // The archive as this pack opened or wrote it: the hash of its bytes is known.
    const FileRecord archive = FileRecord::Of(PackPath);
    const bool asStamped = archive.exists && archive == m_stamp.Record();
    // A link to the archive counts as a change of its record; the stamp follows it, so the
    // archive does not pass for one changed by another program.
    const auto followLinks = [&] {
        const FileRecord now = FileRecord::Of(PackPath);
        if (asStamped && now.SameFile(archive) && now.size == archive.size &&
            now.modifiedNs == archive.modifiedNs)
            m_stamp.changedNs = now.changedNs;
    };
    // The archive is renamed away right after a save's backup, so its file can be the backup
    // itself; otherwise it may still be written into, and the backup is a copy.
    const auto takeArchive = archiveReplacedNext ? WriteTemporaryLink : WriteTemporaryCopy;
    try {
        RaiseWithPrefix(
            QCoreApplication::translate("PackBackup", "Error during backup-operation: \r\n"), [&] {
                const int count = CountArchives(BackupDir, PackFileName);
                // More archives than backups kept (other ZIP files in the folder): none is written.
                if (count > MaxBackups)
                    return;
                // An archive that the newest backup holds already is kept once (saves that failed, or a
                // save of nothing new, leave the history as it was).
                if (count > 0 && ArchiveHeldByBackup(BackupName(count - 1), archive, asStamped))
                    return;
                // The new number is the count, not the highest number present; at the limit the oldest
                // is dropped, the others move down by one and the archive becomes the newest.
                const QString target = BackupName(std::min(count, MaxBackups - 1));
                const QString startPoint = BackupDir + QStringLiteral("sp/") + PackFileName;
                // Every copy is complete and on the disk before anything in the folder changes.
                QString startCopy;
                if (count == 0) {
                    if (!QDir().mkpath(BackupDir + QStringLiteral("sp")))
                        throw Error(QStringLiteral("Could not create the folder ") + BackupDir +
                                    QStringLiteral("sp"));
                    startCopy = takeArchive(PackPath, startPoint);
                }
                QString copy;
                try {
                    copy = takeArchive(PackPath, target);
                } catch (...) {
                    if (!startCopy.isEmpty())
                        QFile::remove(startCopy);
                    throw;
                }
                try {
                    if (count == MaxBackups) {
                        if (QFileInfo::exists(BackupName(0)) && !QFile::remove(BackupName(0)))
                            throw Error(QCoreApplication::translate(
                                            "PackBackup", "Could not remove the oldest backup \"%1\".")
                                            .arg(BackupName(0)));
                        for (int i = 1; i < MaxBackups; ++i)
                            RenameBackup(BackupName(i), BackupName(i - 1));
                    }
                } catch (...) {
                    QFile::remove(copy);
                    if (!startCopy.isEmpty())
                        QFile::remove(startCopy);
                    throw;
                }
                // A copy was forced to the disk as it was made; a link shares the archive's bytes,
                // which are there when this pack wrote them.
                const bool archiveOnDisk = asStamped && m_archiveWritten;
                ReplaceFileDurably(copy, target, archiveOnDisk || !FileRecord::Of(copy).SameFile(archive));
                LastSave.backup = target;
                // The backup holds the stamped archive's bytes when it is the archive's own file, or a
                // copy taken while the archive's record stayed as stamped.
                m_lastBackup.record = FileRecord::Of(target);
                m_lastBackup.hashKnown = asStamped && (m_lastBackup.record.SameFile(archive) ||
                                                       FileRecord::Of(PackPath) == archive);
                m_lastBackup.hash = m_stamp.contentHash;
                if (!startCopy.isEmpty())
                    ReplaceFileDurably(startCopy, startPoint,
                                       archiveOnDisk || !FileRecord::Of(startCopy).SameFile(archive));
            });
    } catch (...) {
        followLinks();
        throw;
    }
    followLinks();
}

bool TTexturePack::SavePack(const ZipArchive::WriteProgress& progress)
{
    if (PackFileName.isEmpty())
        return false;
    if (!Opened)
        throw Error(
            QCoreApplication::translate(
                "PackBackup", "The texturepack was not opened completely, so it is not saved over \"%1\".")
                .arg(PackPath));
    ZipArchive::RemoveSaveLeftovers(PackPath);
    QStringList carried;
    for (const ZipArchive::UnreadableEntry& entry : Unreadable)
        carried.append(entry.name);
    // The next version is complete and on the disk before the backup is made; a save that fails
    // there leaves the archive and the backups as they were.
    const QString next = ZipArchive::NextVersionPath(PackPath);
    Zip.SetFileName(PackPath);
    LastSave = SaveOutcome();
    ZipArchive::UpdateOutcome written;
    if (Zip.WriteUpdated(ZipDir, carried, next, progress, &m_fileStamps, &written)) {
        LastSave.written = true;
        LastSave.entries = written.entries;
        // A save without its backup would replace the only copy of the archive's last state: a
        // failed backup raises its error and stops the save.
        try {
            Backup(true);
        } catch (...) {
            QFile::remove(next);
            throw;
        }
        // WriteUpdated forced the next version to the disk.
        ReplaceFileDurably(next, PackPath, true);
        m_stamp = written.hashKnown ? ArchiveStamp::OfKnownHash(PackPath, written.hash)
                                    : ArchiveStamp::Of(PackPath);
        m_archiveWritten = true;
    } else if (FileRecord::Of(PackPath) != m_stamp.Record()) {
        m_stamp = ArchiveStamp::Of(PackPath);
    }
    QFile::remove(UnsavedMarkPath());
    RecoveredWork.clear();
    Modified = false;
    return true;
}

} // namespace tgx
