#include "core/pack/PackFixture.h"
#include "pack/WorkingFileStamps.h"
#include "platform/Error.h"
#include "platform/FileRecord.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tgx {
namespace {

using test::ChildOutcome;
using test::MakePng;
using test::ReadFile;
using test::ReadZip;
using test::RunWithFileSizeLimit;
using test::WriteFile;

// A folder on another file system than `near`, where no hard link from there can be made: the
// shared memory folder when it is one, else a small tmpfs mounted for the test (as root).
class FolderOnAnotherFileSystem
{
public:
    explicit FolderOnAnotherFileSystem(const QString& near)
    {
        struct stat nearStatus;
        struct stat shm;
        if (::stat(QFile::encodeName(near).constData(), &nearStatus) != 0)
            return;
        if (::stat("/dev/shm", &shm) == 0 && shm.st_dev != nearStatus.st_dev &&
            ::access("/dev/shm", W_OK) == 0) {
            m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tgx-test-XXXXXX"));
        } else if (::geteuid() == 0) {
            m_dir = std::make_unique<QTemporaryDir>();
            m_mounted =
                ::mount("tmpfs", QFile::encodeName(m_dir->path()).constData(), "tmpfs", 0, "size=16m") == 0;
            if (!m_mounted)
                m_dir.reset();
        }
    }
    ~FolderOnAnotherFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir->path()).constData(), MNT_DETACH);
    }
    // "" when there is none.
    QString path() const { return m_dir && m_dir->isValid() ? m_dir->path() + QLatin1Char('/') : QString(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_mounted = false;
};

// The backup folder: every file below it with its bytes.
QStringList FolderState(const QString& folder)
{
    QStringList state;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        state << file + QLatin1Char('=') + QString::fromLatin1(ReadFile(file).toHex());
    }
    state.sort();
    return state;
}

class PackBackup : public test::PackFixture
{
protected:
    void SetUp() override
    {
        path = MakePack(QStringLiteral("p.zip"), 256);
        ASSERT_TRUE(pack.Open(path));
        archive = ReadFile(path);
    }
    QString Numbered(int n) const
    {
        return pack.BackupDir + QStringLiteral("%1_p.zip").arg(n, 2, 10, QLatin1Char('0'));
    }
    // The archives in the backup folder (the record of the folder's owner is no backup).
    QStringList BackupFiles() const { return ArchivesIn(pack.BackupDir); }
    static QStringList ArchivesIn(const QString& folder)
    {
        QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        names.removeAll(PackWorkspace::OwnerRecordName());
        return names;
    }

    QString path;
    QByteArray archive;
};

TEST_F(PackBackup, RotationByTheNumberOfArchivesPresent)
{
    const struct
    {
        int present;
        QStringList after; // the numbered backups afterwards
        int newest;        // which of them holds the archive now, -1 for none
        bool startPoint;   // sp/ written
    } cases[] = {
        {0, {"00_p.zip"}, 0, true},
        {1, {"00_p.zip", "01_p.zip"}, 1, false},
        {9,
         {"00_p.zip", "01_p.zip", "02_p.zip", "03_p.zip", "04_p.zip", "05_p.zip", "06_p.zip", "07_p.zip",
          "08_p.zip", "09_p.zip"},
         9,
         false},
        {10,
         {"00_p.zip", "01_p.zip", "02_p.zip", "03_p.zip", "04_p.zip", "05_p.zip", "06_p.zip", "07_p.zip",
          "08_p.zip", "09_p.zip"},
         9,
         false},
        {11,
         {"00_p.zip", "01_p.zip", "02_p.zip", "03_p.zip", "04_p.zip", "05_p.zip", "06_p.zip", "07_p.zip",
          "08_p.zip", "09_p.zip", "10_p.zip"},
         -1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        QDir(pack.BackupDir).removeRecursively();
        QDir().mkpath(pack.BackupDir);
        for (int i = 0; i < c.present; ++i)
            WriteFile(Numbered(i), QByteArray("backup ") + QByteArray::number(i));
        EXPECT_NO_THROW(pack.Backup());
        EXPECT_EQ(BackupFiles(), c.after);
        for (int i = 0; i < c.after.size(); ++i) {
            QByteArray expected = QByteArray("backup ") + QByteArray::number(c.present == 10 ? i + 1 : i);
            if (i == c.newest)
                expected = archive;
            EXPECT_EQ(ReadFile(Numbered(i)), expected) << i;
        }
        EXPECT_EQ(QFileInfo::exists(pack.BackupDir + QStringLiteral("sp/p.zip")), c.startPoint);
    }
    EXPECT_TRUE(ws.messages().errors.isEmpty());
}

TEST_F(PackBackup, NewNumberIsTheCountNotTheHighestNumber)
{
    for (int n : {0, 2, 3})
        WriteFile(Numbered(n), "old");
    EXPECT_NO_THROW(pack.Backup());
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "02_p.zip", "03_p.zip"}));
    EXPECT_EQ(ReadFile(Numbered(3)), archive);
    EXPECT_EQ(ReadFile(Numbered(2)), "old");
}

TEST_F(PackBackup, OtherZipFilesAndFoldersCount)
{
    WriteFile(pack.BackupDir + QStringLiteral("notes.txt"), "x");
    WriteFile(pack.BackupDir + QStringLiteral("OTHER.ZIP"), "x");
    QDir().mkpath(pack.BackupDir + QStringLiteral("folder.zip"));
    QDir().mkpath(pack.BackupDir + QStringLiteral("sp"));
    WriteFile(pack.BackupDir + QStringLiteral("sp/p.zip"), "start");
    EXPECT_NO_THROW(pack.Backup());
    EXPECT_EQ(ReadFile(Numbered(2)), archive);
    EXPECT_EQ(ReadFile(pack.BackupDir + QStringLiteral("sp/p.zip")), "start");
}

TEST_F(PackBackup, FirstSavesWriteStartPointThenNumberedBackups)
{
    WriteFile(pack.ZipDir + QStringLiteral("added by hand/new file ü.txt"), "by hand");
    pack.Modified = true;
    ASSERT_TRUE(pack.SavePack());
    EXPECT_FALSE(pack.Modified);
    EXPECT_EQ(ReadFile(pack.BackupDir + QStringLiteral("sp/p.zip")), archive);
    EXPECT_EQ(ReadFile(Numbered(0)), archive);
    const QMap<QString, QByteArray> saved = ReadZip(path);
    EXPECT_EQ(saved.keys(), (QStringList{"added by hand/new file ü.txt", "terrain.png"}));
    EXPECT_EQ(saved.value("added by hand/new file ü.txt"), "by hand");

    const QByteArray firstSave = ReadFile(path);
    WriteFile(pack.ZipDir + QStringLiteral("gui/items.png"), MakePng(16, 16));
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(ReadFile(Numbered(1)), firstSave);
    EXPECT_EQ(ReadFile(pack.BackupDir + QStringLiteral("sp/p.zip")), archive); // not touched again
    EXPECT_TRUE(ReadZip(path).contains(QStringLiteral("gui/items.png")));
    EXPECT_TRUE(ws.messages().errors.isEmpty());
}

TEST_F(PackBackup, PackNotEndingInZipKeepsItsStartPoint)
{
    const QString other = MakePack(QStringLiteral("q.pack"), 256);
    TTexturePack packQ;
    ASSERT_TRUE(packQ.Open(other));
    const QByteArray original = ReadFile(other);
    ASSERT_TRUE(packQ.SavePack());
    EXPECT_EQ(ReadFile(other), original) << "nothing changed, nothing written";
    for (const int side : {16, 32, 48}) {
        WriteFile(packQ.ZipDir + QStringLiteral("gui/items.png"), MakePng(side, side));
        ASSERT_TRUE(packQ.SavePack());
    }
    EXPECT_EQ(ReadFile(packQ.BackupDir + QStringLiteral("sp/q.pack")), original);
    EXPECT_EQ(ArchivesIn(packQ.BackupDir), (QStringList{"00_q.pack", "01_q.pack", "02_q.pack"}));
    EXPECT_EQ(ReadFile(packQ.BackupDir + QStringLiteral("00_q.pack")), original);
}

TEST_F(PackBackup, TooManyArchivesStillSaves)
{
    for (int i = 0; i < 11; ++i)
        WriteFile(Numbered(i), "old");
    WriteFile(pack.ZipDir + QStringLiteral("new.png"), "n");
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(BackupFiles().size(), 11);
    EXPECT_TRUE(ReadZip(path).contains(QStringLiteral("new.png")));
}

TEST_F(PackBackup, InterruptedSaveLeavesTheOldArchive)
{
    for (int i = 0; i < 30; ++i)
        WriteFile(pack.ZipDir + QStringLiteral("f%1.png").arg(i), MakePng(64, 64 + i));
    pack.Modified = true;
    EXPECT_THROW(pack.SavePack([](double done) { return done < 0.5; }), Error);
    EXPECT_EQ(ReadFile(path), archive);
    EXPECT_TRUE(pack.Modified);
    EXPECT_EQ(QDir(ws.packsDir()).entryList(QDir::Files), QStringList{"p.zip"});
}

// A backup that fails after the archive was linked into the backup folder (the oldest backup
// cannot be removed) leaves the folder as it was, and the archive is not taken for one that
// another program changed, though the link touched its record.
TEST_F(PackBackup, ABackupFailingAfterTheLinkLeavesTheArchiveAsThisPacksOwn)
{
    for (int i = 1; i < pack.MaxBackups; ++i)
        WriteFile(Numbered(i), QByteArray("backup ") + QByteArray::number(i));
    WriteFile(Numbered(0) + QStringLiteral("/inside"), "a folder where the oldest backup is");
    const QStringList before = FolderState(pack.BackupDir);
    WriteFile(pack.ZipDir + QStringLiteral("new.png"), "n");
    EXPECT_TRUE(test::RaisedText([&] {
                    pack.SavePack();
                }).contains(QStringLiteral("Could not remove the oldest backup")));
    EXPECT_EQ(FolderState(pack.BackupDir), before);
    EXPECT_EQ(ReadFile(path), archive);
    EXPECT_FALSE(pack.ArchiveChangedOnDisk());
}

TEST_F(PackBackup, FailedBackupStopsTheSave)
{
    QDir(pack.BackupDir).removeRecursively();
    WriteFile(pack.BackupDir.chopped(1), "a file where the backup folder belongs");
    WriteFile(pack.ZipDir + QStringLiteral("new.png"), "n");
    pack.Modified = true;
    EXPECT_TRUE(test::RaisedText([&] {
                    pack.SavePack();
                }).startsWith(QStringLiteral("Error during backup-operation: \r\n")));
    EXPECT_EQ(ReadFile(path), archive);
    EXPECT_TRUE(pack.Modified);
}

// The backup of a save is the old archive's own file (a hard link), so a limit on the bytes
// written (as on a full disk) that would cut a copy of it short does not touch it. Saves that fail
// while the new archive is written, however many, leave the archive and the backup folder as
// they were.
TEST_F(PackBackup, FailedSavesLeaveTheArchiveAndTheBackupFolderAsTheyWere)
{
    // The next version is smaller than the archive (terrain.png gone), so only a copy of the
    // archive would pass the limit.
    QFile::remove(pack.ZipDir + QStringLiteral("terrain.png"));
    WriteFile(pack.ZipDir + QStringLiteral("new.png"), "n");
    const FileRecord old = FileRecord::Of(path);
    const ChildOutcome linked = RunWithFileSizeLimit(archive.size() - 1, [&] { pack.SavePack(); });
    EXPECT_TRUE(linked.finished) << linked.error.toStdString();
    EXPECT_TRUE(FileRecord::Of(Numbered(0)).SameFile(old));
    EXPECT_TRUE(FileRecord::Of(pack.BackupDir + QStringLiteral("sp/p.zip")).SameFile(old));
    EXPECT_EQ(ReadFile(Numbered(0)), archive);
    const QByteArray saved = ReadFile(path);
    EXPECT_TRUE(ReadZip(path).contains(QStringLiteral("new.png")));

    for (int i = 0; i < pack.MaxBackups; ++i)
        WriteFile(Numbered(i), QByteArray("backup ") + QByteArray::number(i));
    const QStringList full = FolderState(pack.BackupDir);
    WriteFile(pack.ZipDir + QStringLiteral("big.png"), MakePng(64, 64));
    for (int i = 0; i < 3; ++i) {
        const ChildOutcome archiveCutShort = RunWithFileSizeLimit(40, [&] { pack.SavePack(); });
        EXPECT_FALSE(archiveCutShort.finished);
        EXPECT_TRUE(archiveCutShort.error.contains(QStringLiteral("File too large")))
            << archiveCutShort.error.toStdString();
    }
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(FolderState(pack.BackupDir), full);
    EXPECT_EQ(QDir(ws.packsDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zip"});
}

// On another file system the archive cannot be linked: the backup is a copy. A copy cut short
// stops the save with the system's reason, before the archive is touched, and leaves the backup
// folder as it was.
TEST_F(PackBackup, ABackupOnAnotherFileSystemIsACopyAndOneCutShortStopsTheSave)
{
    const FolderOnAnotherFileSystem elsewhere(ws.root());
    if (elsewhere.path().isEmpty())
        GTEST_SKIP() << "no other file system for the backup folder (needs /dev/shm or root)";
    pack.BackupDir = elsewhere.path();
    const QStringList before = FolderState(pack.BackupDir);
    QFile::remove(pack.ZipDir + QStringLiteral("terrain.png"));
    WriteFile(pack.ZipDir + QStringLiteral("new.png"), "n");
    const ChildOutcome backupCutShort = RunWithFileSizeLimit(archive.size() - 1, [&] { pack.SavePack(); });
    EXPECT_FALSE(backupCutShort.finished);
    EXPECT_TRUE(backupCutShort.error.startsWith(QStringLiteral("Error during backup-operation: \r\n")))
        << backupCutShort.error.toStdString();
    EXPECT_TRUE(backupCutShort.error.contains(QStringLiteral("File too large")))
        << backupCutShort.error.toStdString();
    EXPECT_EQ(ReadFile(path), archive);
    EXPECT_EQ(FolderState(pack.BackupDir), before);

    const FileRecord old = FileRecord::Of(path);
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(ReadFile(Numbered(0)), archive);
    EXPECT_EQ(ReadFile(pack.BackupDir + QStringLiteral("sp/p.zip")), archive);
    EXPECT_FALSE(FileRecord::Of(Numbered(0)).SameFile(old));
}

// A working file that another program rewrites with as many bytes, setting its modification time
// back, is still saved: right after the opening, and right after a save that took the file's
// record as known. Its change time, which no program sets back, tells.
TEST_F(PackBackup, AFileRewrittenByAnotherProgramIsSavedWhateverItsTimeSays)
{
    const QString terrain = pack.ZipDir + QStringLiteral("terrain.png");
    int round = 0;
    const auto rewriteKeepingTheTime = [&]() -> QByteArray {
        struct stat before;
        EXPECT_EQ(::stat(QFile::encodeName(terrain).constData(), &before), 0);
        QByteArray bytes = ReadFile(terrain);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ ++round);
        QFile file(terrain);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite)); // in place: the same file, as many bytes
        EXPECT_EQ(file.write(bytes), bytes.size());
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(terrain).constData(), times, 0), 0);
        return bytes;
    };
    QByteArray expected = rewriteKeepingTheTime();
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(ReadZip(path).value(QStringLiteral("terrain.png")), expected) << "right after the opening";

    // Long enough after the last write that the next save keeps the file's record as known.
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * WorkingFileStamps::TickNs));
    WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), "another change");
    ASSERT_TRUE(pack.SavePack());
    expected = rewriteKeepingTheTime();
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(ReadZip(path).value(QStringLiteral("terrain.png")), expected) << "right after a save";
}

// The newest backup is compared with the archive without reading either when their hashes are
// known; one that was written since (here with the archive's own bytes) is read.
TEST_F(PackBackup, ABackupRewrittenWithTheArchivesBytesIsNotBackedUpAgain)
{
    for (const char* text : {"one", "two"}) {
        WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), text);
        ASSERT_TRUE(pack.SavePack());
    }
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "01_p.zip"}));
    WriteFile(Numbered(1), ReadFile(path));
    pack.Backup();
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "01_p.zip"}));
    const QByteArray second = ReadFile(path);
    WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), "three");
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "01_p.zip"}));
    EXPECT_EQ(ReadFile(Numbered(1)), second);
    WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), "four");
    ASSERT_TRUE(pack.SavePack());
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "01_p.zip", "02_p.zip"}));
}

TEST_F(PackBackup, AnArchiveTheNewestBackupHoldsIsNotBackedUpAgain)
{
    pack.Backup();
    pack.Backup();
    EXPECT_EQ(BackupFiles(), QStringList{"00_p.zip"});
    WriteFile(path, "another archive");
    pack.Backup();
    EXPECT_EQ(BackupFiles(), (QStringList{"00_p.zip", "01_p.zip"}));
}

TEST_F(PackBackup, NeverOpenedPackSavesNothing)
{
    TTexturePack fresh;
    EXPECT_FALSE(fresh.SavePack());
    EXPECT_TRUE(ws.messages().errors.isEmpty());
}

} // namespace
} // namespace tgx
