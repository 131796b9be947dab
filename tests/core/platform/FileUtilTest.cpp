#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace tgx;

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

TEST(FileUtil, ScratchFileIsRewrittenOnlyWhenItsBytesChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("items5.ico");
    WriteScratchFile(path, "abc");
    const QDateTime written = QFileInfo(path).lastModified();
    WriteScratchFile(path, "abc");
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    WriteScratchFile(path, "abd");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("abd"));
    WriteScratchFile(path, "ab");
    EXPECT_EQ(ReadFileBytes(path), QByteArray("ab")) << "a shorter content truncates";
}
