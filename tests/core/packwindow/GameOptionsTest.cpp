/*
 * Tests how a pack choice is written into a game's options file and how starting the game is
 * gated. RewriteSkinLines swaps the value of each line that begins exactly with "skin:" and ends
 * every line with CRLF, while SelectPackInGameOptions applies it to a file on disk. The GameStart
 * tests check that a folder holding the demo marker is refused, the table that decides whether to
 * start, and the program and options paths built from a game folder.
 */
#include "packwindow/GameOptions.h"

#include "packwindow/GameStart.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {

TEST(GameOptions, RewritesOnlyLinesBeginningWithSkin)
{
    struct Case
    {
        QByteArray in;
        QByteArray out;
    };
    // Only lines starting exactly "skin:" change: a leading space, "skinny" or "SKIN" stay as
    // written. A lone "\r" also counts as a line end, so "a:1\r\r" yields an empty line between. A
    // missing last line end gains CRLF, while empty input stays empty.
    const Case cases[] = {
        {"a:1\r\nskin:old.zip\r\nb:2\r\n", "a:1\r\nskin:mypack.zip\r\nb:2\r\n"},
        {"skin:x\nskin:y\n", "skin:mypack.zip\r\nskin:mypack.zip\r\n"},
        {" skin:old.zip\nskinny:1\nSKIN:old", " skin:old.zip\r\nskinny:1\r\nSKIN:old\r\n"},
        {"a:1\nb:2", "a:1\r\nb:2\r\n"}, // no skin line: nothing added
        {"a:1\r\rskin:\r\n", "a:1\r\n\r\nskin:mypack.zip\r\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewriteSkinLines(c.in, QStringLiteral("mypack.zip")), c.out) << c.in.toStdString();
}

TEST(GameOptions, FileCases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("options.txt"));

    // Missing in a game folder (a game that never ran): made holding the pack choice alone.
    SelectPackInGameOptions(path, QStringLiteral("p.zip"));
    // Only the file is missing here, so it is created with a single line.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("skin:p.zip\r\n"));
    // Missing with its folder: an error, nothing written.
    const QString noFolder = dir.filePath(QStringLiteral("no game/options.txt"));
    EXPECT_THROW(SelectPackInGameOptions(noFolder, QStringLiteral("p.zip")), Error);
    EXPECT_FALSE(QFile::exists(noFolder));

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("music:1\nskin:Default\n");
    }
    SelectPackInGameOptions(path, QStringLiteral("my pack.zip"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("music:1\r\nskin:my pack.zip\r\n"));
    f.close();

    // Read-only: refused, the file keeps its content.
    QFile::setPermissions(path, QFile::ReadOwner);
    // Read-only permission may not stop every user from writing, so the refusal is checked only
    // when the file really reports itself unwritable.
    if (!QFileInfo(path).isWritable()) {
        EXPECT_THROW(SelectPackInGameOptions(path, QStringLiteral("other.zip")), Error);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("music:1\r\nskin:my pack.zip\r\n"));
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(GameStart, TheDemoGameFolderHasNoGameToStart)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_NO_THROW(RequireRealGameFolder(folder));
    QFile marker(folder + DemoMarkerName());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    try {
        RequireRealGameFolder(folder);
        ADD_FAILURE() << "the demo folder passed";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("demo game folder"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("杂项")));
    }
}

TEST(GameStart, DecisionAndProgram)
{
    // A running game is refused whatever the unsaved state; unsaved changes lead to asking only
    // when the game is not running.
    EXPECT_EQ(DecideGameStart(true, true), GameStartStep::RefuseRunning);
    EXPECT_EQ(DecideGameStart(true, false), GameStartStep::RefuseRunning);
    EXPECT_EQ(DecideGameStart(false, true), GameStartStep::AskUnsaved);
    EXPECT_EQ(DecideGameStart(false, false), GameStartStep::Start);
    // Both paths are the folder, given with its trailing slash, followed directly by the file
    // name.
    EXPECT_EQ(GameProgram(QStringLiteral("/h/.minecraft/")), QStringLiteral("/h/.minecraft/minecraft"));
    EXPECT_EQ(GameOptionsFile(QStringLiteral("/h/.minecraft/")), QStringLiteral("/h/.minecraft/options.txt"));

    QTemporaryDir dir;
    // StartGameProgram returns false rather than throwing, both for a program that does not exist
    // and for a file without execute permission.
    EXPECT_FALSE(StartGameProgram(dir.filePath(QStringLiteral("minecraft"))));
    QFile plain(dir.filePath(QStringLiteral("notexec")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(StartGameProgram(plain.fileName()));
}

} // namespace tgx
