#include "platform/FileUtil.h"

#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tgx;
using tgx::test::ChildOutcome;
using tgx::test::ReadFile;
using tgx::test::RunWithFileSizeLimit;
using tgx::test::ScopedEnvironment;
using tgx::test::WriteFile;

namespace {

QDateTime Modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime)) << path.toStdString();
}

} // namespace

TEST(FileUtil, AtomicWriteReplacesWholeFileOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TGX.cfg");
    WriteFileAtomic(path, "first");
    WriteFileAtomic(path, "second");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("second"));
    EXPECT_THROW(WriteFileAtomic(dir.filePath("missing/folder/x"), "x"), Error);
    EXPECT_THROW(ReadFileBytes(dir.filePath("missing")), Error);
}

// A write that does not fit (here a file-size limit, as on a full disk) leaves the old file whole,
// says why with the system's words, and leaves no temporary file behind. Small files matter most:
// a buffered writer keeps them until its final flush.
TEST(FileUtil, AtomicWriteThatDoesNotFitLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("terrain.png");
    WriteFileAtomic(path, "old picture");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions ownerOnly = QFile::permissions(path);
    for (const int size : {100, 200000}) {
        const ChildOutcome outcome =
            RunWithFileSizeLimit(50, [&] { WriteFileAtomic(path, QByteArray(size, 'n')); });
        EXPECT_FALSE(outcome.finished) << size;
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("File too large"))) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.contains(path)) << outcome.error.toStdString();
        EXPECT_EQ(ReadFileBytes(path), QByteArray("old picture"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"terrain.png"});
    }
    WriteFileAtomic(path, "new picture");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("new picture"));
    EXPECT_EQ(QFile::permissions(path), ownerOnly) << "a replaced file keeps its permissions";
}

TEST(FileUtil, ScratchFileIsRewrittenOnlyWhenItsBytesChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("items5.ico");
    WriteScratchFile(path, "abc");
    // A modification time long past, so that any rewrite shows whatever the file system's
    // time resolution.
    const QDateTime past = QDateTime::fromSecsSinceEpoch(1000000000);
    SetModified(path, past);
    WriteScratchFile(path, "abc");
    EXPECT_EQ(Modified(path), past) << "the same bytes are not written again";
    WriteScratchFile(path, "abd");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("abd"));
    EXPECT_NE(Modified(path), past);
    WriteScratchFile(path, "ab");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ab")) << "a shorter content truncates";
}

// A scratch file that does not fit is an error with the system's reason, and no part of it stays
// to pass for the whole picture. A small file shows whether the last bytes, which a buffered
// writer keeps until it closes, are checked.
TEST(FileUtil, ScratchFileThatDoesNotFitSaysWhyAndLeavesNoPart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("items5.ico");
    for (const int size : {100, 200000}) {
        const ChildOutcome outcome =
            RunWithFileSizeLimit(50, [&] { WriteScratchFile(path, QByteArray(size, 'i')); });
        EXPECT_FALSE(outcome.finished) << size;
        EXPECT_EQ(outcome.error.toStdString(),
                  QStringLiteral("Cannot write \"%1\": File too large").arg(path).toStdString());
        EXPECT_FALSE(QFileInfo::exists(path)) << size;
    }
}

// The rule alone: nothing here is handed to anything that deletes.
TEST(FileUtil, ProtectedFoldersAreTheEmptyPathTheRootAndTheHome)
{
    QTemporaryDir dir;
    const QString home = QDir::homePath();
    // From the temporary folder up to the root by "..".
    QString upToRoot = dir.path();
    for (int depth = QDir(dir.path()).absolutePath().count(QLatin1Char('/')); depth > 0; --depth)
        upToRoot += QStringLiteral("/..");
    const struct
    {
        QString folder;
        bool refused;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("/"), true},
        {QStringLiteral("//"), true},
        {QStringLiteral("/."), true},
        {QStringLiteral("/.."), true},
        {upToRoot, true},
        {upToRoot + QLatin1Char('/'), true},
        {home, true},
        {home + QLatin1Char('/'), true},
        {dir.path(), false},
        {dir.path() + QLatin1Char('/'), false},
        {dir.filePath("not made yet"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsProtectedFolder(c.folder), c.refused) << '"' << c.folder.toStdString() << '"';
}

TEST(FileUtil, RemoveFolderTreeRemovesExactlyThatFolder)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("with space/zip");
    WriteFile(target + "/gui/items.png", "x");
    WriteFile(dir.filePath("with space/zip2/keep.txt"), "x");
    WriteFile(dir.filePath("outside/keep.txt"), "x");
    // A link inside goes, what it points at stays.
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), target + "/gui/link"));

    QString reason;
    EXPECT_TRUE(RemoveFolderTree(target + "/", &reason)) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(ReadFile(dir.filePath("with space/zip2/keep.txt")), "x");
    EXPECT_EQ(ReadFile(dir.filePath("outside/keep.txt")), "x");
    EXPECT_TRUE(RemoveFolderTree(dir.filePath("never made"), &reason)) << "nothing to remove is no failure";
}

TEST(FileUtil, RemoveFolderTreeRefusesTheHomeFolder)
{
    // The home folder is a temporary one here, so a broken rule costs nothing.
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    WriteFile(home + "/notes.txt", "mine");
    const ScopedEnvironment fakeHome("HOME", QFile::encodeName(home));
    for (const QString& folder : {home, home + "/", home + "//"}) {
        QString reason;
        EXPECT_FALSE(RemoveFolderTree(folder, &reason)) << folder.toStdString();
        EXPECT_FALSE(reason.isEmpty());
    }
    EXPECT_EQ(ReadFile(home + "/notes.txt"), "mine");
}
