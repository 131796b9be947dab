// Backups and saving of a texture pack.
#include "app/Utils.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace tgx {

namespace {

// Copies `source` over `target` through a temporary file, so a failed copy leaves the old target.
// A backup that cannot be written raises Error: a save must not go on believing it has one.
void CopyReplacing(const QString& source, const QString& target)
{
    namespace fs = std::filesystem;
    const fs::path from(QFile::encodeName(source).toStdString());
    const fs::path to(QFile::encodeName(target).toStdString());
    fs::path part = to;
    part += ".tgx-part";
    std::error_code ec;
    // copy_file hands the whole copy to the kernel (sendfile), far quicker than a block loop.
    if (fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec))
        fs::rename(part, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw Error(QStringLiteral("Could not write the backup \"%1\": %2")
                        .arg(target, QString::fromStdString(ec.message())));
    }
}

// Moves a numbered backup down by one; one that cannot be moved would be overwritten later.
void RenameBackup(const QString& from, const QString& to)
{
    if (QFileInfo::exists(from) && !QFile::rename(from, to))
        throw Error(QStringLiteral("Could not rename the backup \"%1\" to \"%2\".").arg(from, to));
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
        throw Error(QStringLiteral("The backup folder \"%1\" cannot be read.").arg(folder));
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
    RaiseWithPrefix(QStringLiteral("Error during backup-operation: \r\n"), [&] {
        const int count = CountArchives(BackupDir, PackFileName);
        if (count == 0) {
            SaveStartPoint();
            CopyReplacing(PackPath, BackupName(0));
        } else if (count < MaxBackups) {
            // The new number is the count, not the highest number present.
            CopyReplacing(PackPath, BackupName(count));
        } else if (count == MaxBackups) {
            // The oldest is dropped, the others move down by one, the archive becomes the newest.
            if (QFileInfo::exists(BackupName(0)) && !QFile::remove(BackupName(0)))
                throw Error(QStringLiteral("Could not remove the oldest backup \"%1\".").arg(BackupName(0)));
            for (int i = 1; i < MaxBackups; ++i)
                RenameBackup(BackupName(i), BackupName(i - 1));
            CopyReplacing(PackPath, BackupName(MaxBackups - 1));
        }
        // More archives than backups kept (other ZIP files in the folder): none is written.
    });
}

void TTexturePack::SaveStartPoint()
{
    if (!QDir().mkpath(BackupDir + QStringLiteral("sp")))
        throw Error(QStringLiteral("Could not create the folder ") + BackupDir + QStringLiteral("sp"));
    CopyReplacing(PackPath, BackupDir + QStringLiteral("sp/") + PackFileName);
}

bool TTexturePack::SavePack(const ZipArchive::WriteProgress& progress)
{
    if (PackFileName.isEmpty())
        return false;
    // A save without its backup would replace the only copy of the archive's last state: a failed
    // backup raises its error and stops the save.
    Backup();
    Zip.SetFileName(PackPath);
    Zip.Add(ZipDir, {QStringLiteral("*.*")}, ZipArchive::AddOptions{true, true, true}, progress);
    Modified = false;
    return true;
}

} // namespace tgx
