/*
 * These tests cover DownloadFile, which writes a download into a separate file beside the target
 * and replaces the target only when commit succeeds. A file may be reserved to a length, written
 * in pieces and then committed. If it is destroyed or discarded without a commit, the old target
 * stays and no other file is left. Failures to create, write or reserve raise Error with a message
 * that names the path.
 */
#include "update/DownloadFile.h"

#include "support/RaisedText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::test;

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as "<missing>", so it cannot pass for an empty download.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList Files(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover file with a dot-prefixed or hidden
    // name still counts.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(DownloadFile, TheTargetChangesOnlyAtCommit)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("tgx.zip");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        DownloadFile file(target);
        file.reserve(1000);
        file.write("new ", 4);
        file.write("data", 4);
        EXPECT_EQ(Read(target), "old");
        // The two files are the old target and the file that receives the new data.
        EXPECT_EQ(Files(dir.path()).size(), 2) << "the data goes to a file of its own";
        file.commit();
        EXPECT_EQ(file.written(), 8);
    }
    // Only 1000 bytes were reserved but just 8 written, so after the commit the target holds
    // exactly the data.
    EXPECT_EQ(Read(target), "new data") << "the room reserved beyond the data is given back";
    EXPECT_EQ(Files(dir.path()), QStringList{"tgx.zip"});

    // Dropped (or never committed): the old file stays and nothing else.
    {
        DownloadFile file(target);
        file.write("half", 4);
    }
    {
        DownloadFile file(target);
        file.write("half", 4);
        file.discard();
        // Once discard has been called, commit throws instead of replacing the target.
        EXPECT_THROW(file.commit(), Error);
    }
    EXPECT_EQ(Read(target), "new data");
    EXPECT_EQ(Files(dir.path()), QStringList{"tgx.zip"});
}

TEST(DownloadFile, ManyPiecesArriveInOrder)
{
    QTemporaryDir dir;
    // More than the writing thread takes ahead of the disk, in pieces of odd sizes.
    QByteArray data(20 * 1024 * 1024 + 12345, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((qint64(i) * 7919) >> 8);
    DownloadFile file(dir.filePath("big.zip"));
    file.reserve(data.size());
    // This gives 210 pieces of 99991 bytes, the last one 85746 bytes.
    for (qint64 at = 0; at < data.size(); at += 99991)
        file.write(data.constData() + at, std::min<qint64>(99991, data.size() - at));
    file.commit();
    EXPECT_EQ(Read(dir.filePath("big.zip")), data);
}

TEST(DownloadFile, FailuresNameTheFileAndLeaveNothing)
{
    QTemporaryDir dir;
    EXPECT_TRUE(RaisedText([&] {
                    // When the folder is missing, the constructor itself fails.
                    DownloadFile(dir.filePath("missing/tgx.zip"));
                }).startsWith("Could not create the file \"" + dir.filePath("missing/tgx.zip") + "\": "));

    // A folder where the file is to go.
    QDir(dir.path()).mkdir("tgx.zip");
    // Construction succeeds even though a folder stands at the path; the failure comes only at
    // commit.
    DownloadFile file(dir.filePath("tgx.zip"));
    file.write("data", 4);
    EXPECT_TRUE(RaisedText([&] {
                    file.commit();
                }).startsWith("Could not write the file \"" + dir.filePath("tgx.zip") + "\": "));
    // Files lists only files, so the folder tgx.zip does not count, and no leftover data file
    // remains.
    EXPECT_TRUE(Files(dir.path()).isEmpty());

    // A length the disk has no room for is refused at once.
    DownloadFile huge(dir.filePath("huge.zip"));
    EXPECT_TRUE(RaisedText([&] {
                    // A reservation of 2^60 bytes is refused at once, before any data is written.
                    huge.reserve(qint64(1) << 60);
                }).startsWith("Not enough room on the disk for \"" + dir.filePath("huge.zip") + "\": "));
    EXPECT_TRUE(Files(dir.path()).isEmpty());
}

} // namespace
