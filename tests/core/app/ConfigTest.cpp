#include "app/Config.h"
#include "app/PackWindowRegistry.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace tgx;
using tgx::test::RecordingMessages;

namespace {

QByteArray ReadText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

// A first start in an empty home: application data, documents and program folder are temporary.
class ConfigTest : public ::testing::Test {
protected:
    TConfig::Environment env() const
    {
        return {root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/", root.filePath("home")};
    }
    QString appData() const { return root.filePath("data/TGX/"); }

    QTemporaryDir root;
    RecordingMessages messages;
};

class FakeWindow : public PackWindowHandle {
public:
    QString caption() const override { return m_caption; }
    void setCaption(const QString& c) override { m_caption = c; }
    QString packPath() const override { return m_path; }
    void setPackPath(const QString& p) override { m_path = p; }
    void openPack(const QString& p) override { opened = p; }
    void rebuildPackMenus() override { ++menuRebuilds; }

    QString m_caption, m_path, opened;
    int menuRebuilds = 0;
};

class FakeHost : public PackWindowHost {
public:
    PackWindowHandle* createPackWindow() override
    {
        windows.push_back(std::make_unique<FakeWindow>());
        return windows.back().get();
    }
    void refreshWindowMenu() override { ++menuRebuilds; }

    std::vector<std::unique_ptr<FakeWindow>> windows;
    int menuRebuilds = 0;
};

} // namespace

TEST_F(ConfigTest, FirstStartCreatesFoldersAndWritesDefaults)
{
    TConfig config(env());
    EXPECT_TRUE(QDir(appData() + "updates").exists());
    EXPECT_TRUE(QDir(appData() + "temp").exists());
    EXPECT_EQ(config.TempDir, appData() + "temp/");
    EXPECT_EQ(config.DocumentsDir, root.filePath("docs") + "/");
    // No game folder in the empty home: one message, empty folder, bare texturepacks folder.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0], "Path to the minecraft-directory could not be found.\r\n"
                                  "Please enter the Path manualy under Options.");
    EXPECT_EQ(config.MinecraftDir, "");
    EXPECT_EQ(config.TexturePacksDir, "texturepacks/");

    config.SaveSettings();
    EXPECT_EQ(ReadText(appData() + "TGX.cfg"), QByteArray("[Paths]\nminecraft=\nimageeditor=\n"
                                                          "[Mainwindow]\nposx=10\nposy=10\n"
                                                          "[Texturewindow]\nbkcolimg=FFFFFF\nbkcolimgp=FFFFFF\n"
                                                          "usebkcolimg=0\nusebkcolimgp=0\nselanimate=0\n"
                                                          "selmarkouter=0\n"
                                                          "[Openglwindow]\nbkcolopengl=000000\n"
                                                          "[Options]\ncheckforupdates=1\noglPeviewVisible=1\n"
                                                          "oglRotation=0\n"));
    EXPECT_TRUE(QFile::exists(appData() + "editor.lst"));
    EXPECT_EQ(ReadText(appData() + "editor.lst"), QByteArray());
    EXPECT_EQ(messages.errors.size(), 1);
}

TEST_F(ConfigTest, DesktopFoldersComeFromTheEnvironment)
{
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", root.filePath("xdg").toUtf8());
    qputenv("HOME", root.filePath("home").toUtf8());
    QDir().mkpath(root.filePath("home/.minecraft"));
    {
        TConfig config(TConfig::Environment{QString(), QString(), root.filePath("prog") + "/", QString()});
        EXPECT_EQ(config.AppDataDir, root.filePath("xdg/TGX/"));
        EXPECT_EQ(config.MinecraftDir, root.filePath("home/.minecraft/"));
        config.SaveSettings();
        EXPECT_TRUE(QFile::exists(root.filePath("xdg/TGX/TGX.cfg")));
    }
    qputenv("XDG_DATA_HOME", savedData);
    qputenv("HOME", savedHome);
}

TEST_F(ConfigTest, GameFolderInHomeIsFoundWithoutMessage)
{
    QDir().mkpath(root.filePath("home/.minecraft"));
    TConfig config(env());
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_EQ(config.MinecraftDir, root.filePath("home/.minecraft/"));
    EXPECT_EQ(config.TexturePacksDir, root.filePath("home/.minecraft/texturepacks/"));
}

TEST_F(ConfigTest, SettingsReadBackAndDebugKeysSurviveSaves)
{
    WriteText(appData() + "TGX.cfg", "[paths]\nMinecraft=/nowhere/mc/\n[Debug]\nintedt=1\nshowallimages=1\n"
                                     "[Texturewindow]\nbkcolimg=12ab0C\nbkcolimgp=nothex\nselanimate=yes\n"
                                     "[Options]\noglpeviewvisible=0\n");
    TConfig config(env());
    EXPECT_TRUE(messages.errors.isEmpty()) << "a configured folder is taken without a check";
    EXPECT_EQ(config.MinecraftDir, "/nowhere/mc/");
    EXPECT_EQ(config.TexturePacksDir, "/nowhere/mc/texturepacks/");
    EXPECT_TRUE(config.IntEdt);
    EXPECT_TRUE(config.ShowAllImages);
    EXPECT_EQ(config.BkColImg, MakeColor(0x12, 0xab, 0x0c));
    EXPECT_EQ(config.BkColImgP, 0xFFFFFFu) << "not six hex digits: the default";
    EXPECT_FALSE(config.SelAnimate);
    EXPECT_FALSE(config.OglPreviewVisible);

    config.MainPosX = 300;
    config.SaveSettings();
    config.SaveSettings();
    const QByteArray text = ReadText(appData() + "TGX.cfg");
    EXPECT_TRUE(text.contains("[Debug]\nintedt=1\nshowallimages=1\n"));
    EXPECT_TRUE(text.contains("bkcolimg=12AB0C"));
    EXPECT_TRUE(text.contains("oglpeviewvisible=0")) << "the key keeps its spelling in the file";
    TConfig again(env());
    EXPECT_EQ(again.MainPosX, 300);
}

TEST_F(ConfigTest, EditorListRecords)
{
    WriteText(appData() + "editor.lst", "\xEF\xBB\xBF" "edt|Gimp|/usr/bin/gimp|TRUE\r\n"
                                        "; comment\r\n"
                                        "edt| Paint Ñame | /opt/my paint/run |false\n"
                                        "edt|short|only\n"
                                        "xyz|a|b|true\n"
                                        "\n"
                                        "edt|Krita|/usr/bin/krita|yes\n");
    TConfig config(env());
    ASSERT_EQ(config.EditorCount(), 3);
    EXPECT_EQ(config.GetEditor(0)->Name, "Gimp");
    EXPECT_TRUE(config.GetEditor(0)->Active);
    EXPECT_EQ(config.GetEditor(1)->Name, QString::fromUtf8("Paint Ñame"));
    EXPECT_EQ(config.GetEditor(1)->Path, "/opt/my paint/run");
    EXPECT_FALSE(config.GetEditor(2)->Active);

    config.SaveEditorList();
    EXPECT_EQ(ReadText(config.EditorListFile()),
              QString::fromUtf8("edt|Gimp|/usr/bin/gimp|true\r\nedt|Paint Ñame|/opt/my paint/run|false\r\n"
                                "edt|Krita|/usr/bin/krita|false\r\n")
                  .toUtf8());

    // A removal outside the list changes nothing.
    for (const int index : {-1, 3})
        config.RemoveEditor(index);
    EXPECT_EQ(config.EditorCount(), 3);
}

TEST_F(ConfigTest, DefaultTextureList)
{
    WriteText(root.filePath("prog/deftexturelist.dat"), "a|gui\r\ni| items \r\n\r\nx|y\r\nlonely\r\na|root|extra\n");
    TConfig config(env());
    EXPECT_EQ(config.GetDefaultTextures(), QStringList({"-gui", "items", "-root"}));
}

TEST_F(ConfigTest, MissingDefaultTextureListGivesEmptyList)
{
    TConfig config(env());
    EXPECT_TRUE(config.GetDefaultTextures().isEmpty());
}

TEST_F(ConfigTest, SetMinecraftDir)
{
    TConfig config(env());
    config.SetMinecraftDir("/games/mc");
    EXPECT_EQ(config.MinecraftDir, "/games/mc");
    EXPECT_EQ(config.TexturePacksDir, "/games/mc/texturepacks/");
    config.SetMinecraftDir("");
    EXPECT_EQ(config.TexturePacksDir, "texturepacks/");
}

TEST_F(ConfigTest, OpenPacksRegistry)
{
    TConfig config(env());
    messages.errors.clear();
    FakeHost host;
    config.SetPackWindowHost(&host);

    config.OpenTexturePack("/p/a.zip");
    config.OpenTexturePack("/p/b.zip");
    config.OpenTexturePack("/p/c.zip");
    config.OpenTexturePack("/p/a.zip");
    config.OpenTexturePack("/p/A.zip");
    ASSERT_EQ(host.windows.size(), 4u) << "the same path twice opens one window; other letter case is another";
    EXPECT_EQ(messages.errors, QStringList({"This texturepack has already been opened."}));
    EXPECT_EQ(host.windows[0]->caption(), "TGX - <a.zip>");
    EXPECT_EQ(host.windows[0]->opened, "/p/a.zip");

    config.PackWindowClosed(host.windows[1].get());
    ASSERT_EQ(config.OpenPackCount(), 3);
    EXPECT_EQ(config.GetOpenPack(0)->packPath(), "/p/a.zip");
    EXPECT_EQ(config.GetOpenPack(1)->packPath(), "/p/c.zip");
    EXPECT_EQ(host.menuRebuilds, 5) << "every open and close rebuilds the window menu";
    EXPECT_EQ(host.windows[1]->menuRebuilds, 3) << "a closed window's menus are no longer rebuilt";
    EXPECT_EQ(host.windows[2]->menuRebuilds, 3);
}

TEST_F(ConfigTest, DeleteDirectoryRemovesExactlyThatFolder)
{
    TConfig config(env());
    messages.errors.clear();
    const QString target = root.filePath("with space/zip");
    const QString sibling = root.filePath("with space/zip2");
    WriteText(target + "/gui/items.png", "x");
    WriteText(sibling + "/keep.txt", "x");
    config.DeleteDirectory(target + "/");
    EXPECT_FALSE(QDir(target).exists());
    EXPECT_TRUE(QFile::exists(sibling + "/keep.txt"));
    EXPECT_TRUE(messages.errors.isEmpty());

    config.DeleteDirectory("/");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("Error trying to delete directory \r\n\"/\".\r\nMessage: "));
}

TEST_F(ConfigTest, UnwritableSettingsFolderIsReportedOnceAndStartContinues)
{
    WriteText(root.filePath("data/TGX"), "a file where the folder should be");
    TConfig config(env());
    ASSERT_GE(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(appData()));
    messages.errors.clear();
    config.SaveSettings();
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(messages.errors[0].startsWith("Error writing to configuration-file:\r\n"));
}
