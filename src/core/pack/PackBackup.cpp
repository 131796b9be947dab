// Backups and saving of a texture pack.
#include "app/Utils.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"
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
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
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

void TTexturePack::Backup()
{
    // An archive deleted while the pack was open has no state left to keep.
    if (!QFileInfo(PackPath).isFile())
        return;
    RaiseWithPrefix(QCoreApplication::translate("PackBackup", "Error during backup-operation: \r\n"), [&] {
        const int count = CountArchives(BackupDir, PackFileName);
        // More archives than backups kept (other ZIP files in the folder): none is written.
        if (count > MaxBackups)
            return;
        // An archive that the newest backup holds already is kept once (saves that failed, or a
        // save of nothing new, leave the history as it was).
        if (count > 0 && SameBytes(PackPath, BackupName(count - 1)))
            return;
        // The new number is the count, not the highest number present; at the limit the oldest
        // is dropped, the others move down by one and the archive becomes the newest.
        const QString target = BackupName(std::min(count, MaxBackups - 1));
        const QString startPoint = BackupDir + QStringLiteral("sp/") + PackFileName;
        // Every copy is complete and on the disk before anything in the folder changes.
        QString startCopy;
        if (count == 0) {
            if (!QDir().mkpath(BackupDir + QStringLiteral("sp")))
                throw Error(QStringLiteral("Could not create the folder ") + BackupDir + QStringLiteral("sp"));
            startCopy = WriteTemporaryCopy(PackPath, startPoint);
        }
        QString copy;
        try {
            copy = WriteTemporaryCopy(PackPath, target);
        } catch (...) {
            if (!startCopy.isEmpty())
                QFile::remove(startCopy);
            throw;
        }
        try {
            if (count == MaxBackups) {
                if (QFileInfo::exists(BackupName(0)) && !QFile::remove(BackupName(0)))
                    throw Error(QCoreApplication::translate("PackBackup",
                                                            "Could not remove the oldest backup \"%1\".")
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
        ReplaceFileDurably(copy, target);
        LastSave.backup = target;
        if (!startCopy.isEmpty())
            ReplaceFileDurably(startCopy, startPoint);
    });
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
    if (Zip.WriteUpdated(ZipDir, carried, next, progress, &LastSave.entries)) {
        LastSave.written = true;
        // A save without its backup would replace the only copy of the archive's last state: a
        // failed backup raises its error and stops the save.
        try {
            Backup();
        } catch (...) {
            QFile::remove(next);
            throw;
        }
        ReplaceFileDurably(next, PackPath);
    }
    m_stamp = ArchiveStamp::Of(PackPath);
    QFile::remove(UnsavedMarkPath());
    RecoveredWork.clear();
    Modified = false;
    return true;
}

} // namespace tgx
