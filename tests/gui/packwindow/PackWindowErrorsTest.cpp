// How a pack window tells the errors of its commands.
#include "gui/packwindow/PackWindowFixture.h"
#include "pack/TexturePack.h"
#include "packwindow/TfTexturePack.h"

#include <QDir>
#include <QFile>

namespace tgx::test {

TEST_F(PackWindowTest, ABackupThatCannotBeWrittenStopsTheSaveWithOneMessage)
{
    openDemo();
    // The archive's bytes are read before the save, so the end of the test can show the failed
    // save left them unchanged.
    const QString archive = window->pack()->PackPath;
    QFile original(archive);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // A file stands where the backup folder belongs.
    const QString backups = window->pack()->BackupDir;
    ASSERT_TRUE(QDir(backups).removeRecursively());
    // chopped(1) drops the trailing separator, so the file takes the backup folder's own name and
    // the folder cannot be created.
    QFile blocker(backups.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    window->DeleteSelection();
    // Deleting and saving the image gives the pack a change, so the save command goes on to try
    // its backup.
    window->SaveImage();
    window->SavePackCommand();
    // Only the backup failure may be reported; the join lists every error if there are more.
    ASSERT_EQ(messages.errors.size(), 1) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.errors[0].startsWith(
        QStringLiteral("Could not save the pack.\r\nError: Error during backup-operation: \r\n")))
        << messages.errors[0].toStdString();
    EXPECT_TRUE(
        messages.errors[0].endsWith(QStringLiteral("\r\nPlease be shure that minecraft is NOT running.")));
    // The failed save must leave the pack marked as modified.
    EXPECT_TRUE(window->packModified());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before) << "the archive is left as it was";
}

} // namespace tgx::test
