#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/GameRunning.h"
#include "packwindow/TfTexturePack.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QToolButton>

namespace tgx::test {

TEST_F(PackWindowTest, StartingTheGameRewritesTheSkinLine)
{
    // Whether the game runs is the test's to say, not the display's.
    bool gameRunning = false;
    const GameRunningCheck check([&] { return gameRunning; });
    openDemo();
    const QString game = root.filePath(QStringLiteral("game")) + QLatin1Char('/');
    QDir().mkpath(game);
    Config().MinecraftDir = game;
    const QString options = game + QStringLiteral("options.txt");

    // The game runs already: told so, nothing written.
    gameRunning = true;
    WriteFile(options, "skin:old.zip\n");
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(messages.errors, QStringList(QStringLiteral("Minecraft is already running!")));
    EXPECT_EQ(ReadFile(options), QByteArray("skin:old.zip\n"));
    gameRunning = false;
    QFile::remove(options);
    messages.errors.clear();

    // options.txt missing (a game that never ran): made with the pack's choice; the missing game
    // program is told.
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(ReadFile(options), QByteArray("skin:mypack.zip\r\n"));
    ASSERT_EQ(messages.errors.size(), 1);

    // The skin line changes; the missing game program is reported.
    messages.errors.clear();
    WriteFile(options, "a:1\nskin:old.zip\n skin:x\nb:2\n");
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(ReadFile(options), QByteArray("a:1\r\nskin:mypack.zip\r\n skin:x\r\nb:2\r\n"));
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0],
              QStringLiteral("Could not start the game: ") + game + QStringLiteral("minecraft"));

    // Without a skin line the file keeps its lines.
    WriteFile(options, "a:1\r\nb:2\r\n");
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(ReadFile(options), QByteArray("a:1\r\nb:2\r\n"));

    // With a modified image the user is asked; declining leaves options.txt alone.
    WriteFile(options, "skin:old.zip\r\n");
    window->DeleteSelection();
    messages.warnings.clear();
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(messages.warnings,
              QStringList(QStringLiteral("There are unsaved modifications.\r\nContinue anyway?")));
    EXPECT_EQ(ReadFile(options), QByteArray("skin:old.zip\r\n"));
    // OK goes on.
    messages.answers.push_back(MessageAnswer::Ok);
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_EQ(ReadFile(options), QByteArray("skin:mypack.zip\r\n"));
}

TEST_F(PackWindowTest, StartingTheGameRunsItsProgramDetached)
{
    const GameRunningCheck notRunning([] { return false; });
    openDemo();
    const QString game = root.filePath(QStringLiteral("game")) + QLatin1Char('/');
    QDir().mkpath(game);
    Config().MinecraftDir = game;
    WriteFile(game + QStringLiteral("options.txt"), "skin:old.zip\n");
    const QString marker = game + QStringLiteral("started");
    WriteFile(game + QStringLiteral("minecraft"), QByteArray("#!/bin/sh\ntouch '") + marker.toUtf8() + "'\n");
    QFile::setPermissions(game + QStringLiteral("minecraft"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    child<QToolButton>("btnStartMinecraft")->click();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marker));
}

} // namespace tgx::test
