/*
 * Tests how opened packs get their working, scratch and backup folders under the program's data
 * folder. Archives sharing a base name get numbered folder names that stay tied to each archive,
 * even when two processes claim a name at the same instant. An archive can be open only once at a
 * time, through a lock kept apart from its working folder, and a lock left by a dead process is
 * taken over. A working folder that cannot be emptied stops the opening. The fixture keeps every
 * opened pack alive until its vector is cleared, so several sessions exist side by side.
 */
#include "core/pack/PackFixture.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <sys/wait.h>
#include <unistd.h>

namespace tgx {
namespace {

using test::MakePng;
using test::RaisedText;
using test::ReadFile;
using test::ReadZip;
using test::WriteFile;

// The exact text a refused second opening raises; tests compare it in full.
const QString kAlreadyOpen = QStringLiteral("This texturepack has already been opened.");

class PackWorkspaceTest : public test::PackFixture
{
protected:
    // Each pack lives on the heap and is owned by `packs`, so a returned reference stays valid
    // while more packs are opened; clearing `packs` destroys them all and lets their locks go.
    TTexturePack& Open(const QString& path)
    {
        auto pack = std::make_unique<TTexturePack>();
        pack->CatalogueDir = ws.catalogueDir();
        EXPECT_TRUE(pack->Open(path)) << path.toStdString();
        packs.push_back(std::move(pack));
        return *packs.back();
    }
    std::vector<std::unique_ptr<TTexturePack>> packs;
};

TEST_F(PackWorkspaceTest, SameNamedArchivesKeepTheirWorkAndBackupsApart)
{
    // The game's copy, a download of the same name elsewhere, and one whose extension differs in case.
    const QString game = MakePack(QStringLiteral("foo.zip"), 16);
    const QString download = ws.root() + QStringLiteral("downloads/foo.zip");
    QDir().mkpath(ws.root() + QStringLiteral("downloads"));
    // The download's terrain is 32 pixels, the game copy's 16 and foo.ZIP's 64, so the tile sizes
    // 2, 1 and 4 show which archive each pack really read.
    QFile::copy(MakePack(QStringLiteral("tmp.zip"), 32), download);
    const QString upper = MakePack(QStringLiteral("foo.ZIP"), 64);

    TTexturePack& first = Open(game);
    // Written before the other two are opened: it must still be there afterwards, so opening a
    // same-named archive does not empty the first one's folder.
    WriteFile(first.ZipDir + QStringLiteral("saved but not packed.png"), "work");
    TTexturePack& second = Open(download);
    TTexturePack& third = Open(upper);

    const QString appData = ws.appDataDir();
    // Folder names are numbered in the order the archives were first opened, and "foo.ZIP" counts
    // as the same base name, so it becomes "foo (3)".
    EXPECT_EQ(first.ZipDir, appData + QStringLiteral("temp/foo/zip/"));
    EXPECT_EQ(second.ZipDir, appData + QStringLiteral("temp/foo (2)/zip/"));
    EXPECT_EQ(second.BackupDir, appData + QStringLiteral("backup/foo (2)/"));
    EXPECT_EQ(third.TmpDir, appData + QStringLiteral("temp/foo (3)/tmp/"));
    EXPECT_EQ(ReadFile(first.ZipDir + QStringLiteral("saved but not packed.png")), "work");
    EXPECT_EQ(first.TileSize, 1);
    EXPECT_EQ(second.TileSize, 2);
    EXPECT_EQ(third.TileSize, 4);

    // Each save packs its own files and keeps its own start point.
    WriteFile(second.ZipDir + QStringLiteral("downloaded.png"), "other work");
    ASSERT_TRUE(first.SavePack());
    ASSERT_TRUE(second.SavePack());
    EXPECT_TRUE(ReadZip(game).contains(QStringLiteral("saved but not packed.png")));
    EXPECT_FALSE(ReadZip(download).contains(QStringLiteral("saved but not packed.png")));
    // The second pack's backup keeps the download as it was before its save, with the 32-pixel
    // terrain, and not the game copy.
    EXPECT_EQ(ReadZip(second.BackupDir + QStringLiteral("sp/foo.zip")).value(QStringLiteral("terrain.png")),
              MakePng(32, 32));
    EXPECT_TRUE(ws.messages().errors.isEmpty()) << ws.messages().errors.join('|').toStdString();

    // Closed and opened again in the other order, each archive finds its own folders.
    packs.clear();
    // Opened in reverse order, the download still finds "foo (2)": the name belongs to the
    // archive, not to the order of opening.
    EXPECT_EQ(Open(download).ZipDir, appData + QStringLiteral("temp/foo (2)/zip/"));
    EXPECT_EQ(Open(game).ZipDir, appData + QStringLiteral("temp/foo/zip/"));
}

// Archives of one name opened for the first time at the same instant, by two processes: each
// gets a name of its own, and each name's record is that archive's.
TEST_F(PackWorkspaceTest, SameNamedArchivesClaimedAtOnceGetNamesOfTheirOwn)
{
    const QString appData = ws.appDataDir();
    // Each round uses a fresh base name so earlier claims don't interfere, and repeating gives the
    // race more chances to show up.
    for (int round = 0; round < 16; ++round) {
        const QString base = QStringLiteral("race%1").arg(round);
        const QString archives[] = {ws.root() + QStringLiteral("a/") + base + QStringLiteral(".zip"),
                                    ws.root() + QStringLiteral("b/") + base + QStringLiteral(".zip")};
        // Both processes wait at the gate until it closes, then claim at once.
        int gate[2];
        // The pipe is the gate: each child blocks in read until every write end is closed, then
        // read returns end-of-file and both children go on together.
        ASSERT_EQ(pipe(gate), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            WriteFile(archives[i], "an archive");
            children[i] = fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                // The child must drop its inherited write end; while any write end stays open,
                // read would never return.
                close(gate[1]);
                char start;
                (void)!read(gate[0], &start, 1);
                // Exit codes: 1 for the plain name, 2 for " (2)", 8 for any other name and 9 if
                // the claim threw; only the pair 1 and 2 sums to 3, so the later check fails on
                // duplicates such as 1 and 1 (2), and on any stray or failed claim.
                int code = 9;
                try {
                    const QString name = PackWorkspace::ClaimName(appData, archives[i]);
                    code = name == base ? 1 : name == base + QStringLiteral(" (2)") ? 2 : 8;
                } catch (const std::exception&) {
                }
                // _exit ends the child without running the atexit handlers and static destructors
                // it shares with the test process.
                _exit(code);
            }
        }
        close(gate[0]);
        // Closing the parent's write end opens the gate; the read end is closed because the parent
        // never reads.
        close(gate[1]);
        int codes[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            waitpid(children[i], &status, 0);
            codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ASSERT_EQ(codes[0] + codes[1], 3) << "round " << round << ": " << codes[0] << ", " << codes[1];
        for (int i = 0; i < 2; ++i) {
            const QString name = codes[i] == 1 ? base : base + QStringLiteral(" (2)");
            // Each claimed name's owner record holds the identity of the archive that claimed it,
            // so neither process wrote over the other's record.
            EXPECT_EQ(ReadFile(appData + QStringLiteral("backup/") + name + QLatin1Char('/') +
                               PackWorkspace::OwnerRecordName())
                          .trimmed(),
                      PackWorkspace::ArchiveIdentity(archives[i]).toUtf8());
        }
    }
}

// A backup folder of the name left without an owner record is adopted by the first archive opened
// under that name, which then writes its canonical path as the owner.
TEST_F(PackWorkspaceTest, FoldersOfAnEarlierVersionStayWithTheFirstArchiveOfTheName)
{
    const QString path = MakePack(QStringLiteral("old.zip"), 16);
    WriteFile(ws.appDataDir() + QStringLiteral("backup/old/00_old.zip"), "earlier backup");
    TTexturePack& pack = Open(path);
    EXPECT_EQ(pack.BackupDir, ws.appDataDir() + QStringLiteral("backup/old/"));
    EXPECT_EQ(ReadFile(pack.BackupDir + PackWorkspace::OwnerRecordName()).trimmed(),
              QFileInfo(path).canonicalFilePath().toUtf8());
}

TEST_F(PackWorkspaceTest, TheSameArchiveOpensOnceAndTouchesNothingTheSecondTime)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    TTexturePack& first = Open(path);
    WriteFile(first.ZipDir + QStringLiteral("edited.png"), "work");
    WriteFile(first.TmpDir + QStringLiteral("opengl.png"), "scratch");

    // The same file under another spelling of its path, and through a link.
    QFile::link(path, ws.root() + QStringLiteral("link.zip"));
    // A path going through ".." and a symbolic link both reach the same file as the first pack,
    // and both must be refused as the same archive.
    for (const QString& other :
         {ws.packsDir() + QStringLiteral("../packs/p.zip"), ws.root() + QStringLiteral("link.zip")}) {
        TTexturePack second;
        second.CatalogueDir = ws.catalogueDir();
        EXPECT_EQ(RaisedText([&] { second.Open(other); }), kAlreadyOpen);
        // A refused opening sets WorkspaceBusy and leaves its folder paths empty, so nothing in it
        // points into the first pack's folders.
        EXPECT_TRUE(second.WorkspaceBusy);
        EXPECT_TRUE(second.ZipDir.isEmpty() && second.TmpDir.isEmpty());
    }
    EXPECT_EQ(ReadFile(first.ZipDir + QStringLiteral("edited.png")), "work");
    EXPECT_EQ(ReadFile(first.TmpDir + QStringLiteral("opengl.png")), "scratch");

    // The working folder removed by hand (or by a cleaner) while the pack is open: the lock stays.
    const QString workingFolder = ws.appDataDir() + QStringLiteral("temp/p/");
    // The lock lives in its own folder, so deleting the working folder leaves it held, and the
    // next opening is still refused.
    ASSERT_TRUE(QDir(workingFolder).removeRecursively());
    TTexturePack third;
    third.CatalogueDir = ws.catalogueDir();
    EXPECT_EQ(RaisedText([&] { third.Open(path); }), kAlreadyOpen);
    EXPECT_FALSE(QFileInfo::exists(workingFolder)) << "a refused opening touches no folder";

    // Once the first is gone the archive opens again.
    packs.clear();
    // Clearing `packs` destroys the first pack and with it its lock.
    EXPECT_FALSE(Open(path).WorkspaceBusy);
}

TEST_F(PackWorkspaceTest, TheLockOfAProcessThatDiedIsTakenOver)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    const QString lockFile = ws.appDataDir() + QStringLiteral("locks/p.lock");
    // The locks folder is made first, so the child's lock file can be created in it.
    QDir().mkpath(ws.appDataDir() + QStringLiteral("locks"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the lock and dies without letting it go.
        QLockFile lock(lockFile);
        // tryLock(0) does not wait; exit code 0 means the child really held the lock when it died.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Without this check, the test would pass even if the child never held the lock.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(lockFile));
    // The lock file is still on disk, naming a process that is gone; opening must succeed anyway
    // and report no error.
    EXPECT_FALSE(Open(path).WorkspaceBusy);
    EXPECT_TRUE(ws.messages().errors.isEmpty());
}

TEST_F(PackWorkspaceTest, AWorkingFolderThatCannotBeEmptiedStopsTheOpening)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    ASSERT_TRUE(pack.Open(path));
    // A leftover file gives the second opening a working folder it must empty.
    WriteFile(pack.ZipDir + QStringLiteral("stale.png"), "from an earlier session");
    // The removal refuses the home folder: let the working folder be it.
    QString error;
    {
        // HOME is set only for this block and restored afterwards; cleanPath drops the trailing
        // slash of ZipDir so the value is the folder's plain path. The already opened pack is
        // opened a second time here.
        const test::ScopedEnvironment home("HOME", QFile::encodeName(QDir::cleanPath(pack.ZipDir)));
        error = RaisedText([&] { pack.Open(path); });
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error opening the texturepack.\r\nMessage: "
                                                "Error trying to delete directory")))
        << error.toStdString();
}

} // namespace
} // namespace tgx
