/*
 * Tests TConfig against folders under a QTemporaryDir. Each test builds a config from an
 * Environment whose folders lie there. The tests check the folders it makes, the start errors it
 * collects, the TGX.cfg and editor.lst files it reads and writes, the default texture list, pack
 * opening through a window host and folder deletion.
 */
#include "app/Config.h"
#include "support/RaisedText.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPackWindowHost.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tgx;
using tgx::test::RaisedText;
using tgx::test::ReadFile;
using tgx::test::RecordingMessages;
using tgx::test::ScopedEnvironment;
using tgx::test::WriteFile;

namespace {

// A first start in an empty home: application data, documents and program folder are temporary.
class ConfigTest : public ::testing::Test {
protected:
    // The fields in order: application data, documents, the program folder with a trailing "/",
    // and home, each under root.
    TConfig::Environment env() const
    {
        return {root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/", root.filePath("home")};
    }
    // The expected settings folder: a TGX subfolder of the data folder, with a trailing "/".
    QString appData() const { return root.filePath("data/TGX/"); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir root;
    RecordingMessages messages;
};

} // namespace

TEST_F(ConfigTest, FirstStartCreatesFoldersAndWritesDefaults)
{
    TConfig config(env());
    // The constructor alone creates the updates and temp folders.
    EXPECT_TRUE(QDir(appData() + "updates").exists());
    EXPECT_TRUE(QDir(appData() + "temp").exists());
    EXPECT_EQ(config.TempDir, appData() + "temp/");
    EXPECT_EQ(config.DocumentsDir, root.filePath("docs") + "/");
    // No game folder in the empty home: one message, empty folder, bare texturepacks folder.
    EXPECT_EQ(config.StartErrors, QStringList({"Path to the minecraft-directory could not be found.\r\n"
                                               "Please enter the Path manualy under Options."}));
    EXPECT_EQ(config.MinecraftDir, "");
    EXPECT_EQ(config.TexturePacksDir, "texturepacks/");

    config.SaveSettings();
    // The whole file is compared byte for byte, so any change in section order, key order or a
    // default value fails here.
    EXPECT_EQ(ReadFile(appData() + "TGX.cfg"), QByteArray("[Paths]\nminecraft=\nimageeditor=\n"
                                                          "[Mainwindow]\nposx=10\nposy=10\n"
                                                          "[Texturewindow]\nbkcolimg=FFFFFF\nbkcolimgp=FFFFFF\n"
                                                          "usebkcolimg=0\nusebkcolimgp=0\nselanimate=0\n"
                                                          "selmarkouter=0\n"
                                                          "[Openglwindow]\nbkcolopengl=000000\n"
                                                          "[Debug]\nintedt=0\n"
                                                          "[Options]\ncheckforupdates=1\noglPeviewVisible=1\n"
                                                          "oglRotation=0\noglAnimations=1\noglWall=0\n"
                                                          "oglBiomeColors=0\n"));
    EXPECT_TRUE(QFile::exists(appData() + "editor.lst"));
    // An empty editor list is written as an empty file, not left missing.
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), QByteArray());
    EXPECT_TRUE(messages.errors.isEmpty()) << "the store itself shows no message box";
}

TEST_F(ConfigTest, DesktopFoldersComeFromTheEnvironment)
{
    // With empty data and home entries in the Environment, the data folder is expected from
    // XDG_DATA_HOME and the home from HOME.
    const ScopedEnvironment data("XDG_DATA_HOME", QFile::encodeName(root.filePath("xdg")));
    const ScopedEnvironment home("HOME", QFile::encodeName(root.filePath("home")));
    QDir().mkpath(root.filePath("home/.minecraft"));
    TConfig config(TConfig::Environment{QString(), QString(), root.filePath("prog") + "/", QString()});
    EXPECT_EQ(config.AppDataDir, root.filePath("xdg/TGX/"));
    EXPECT_EQ(config.MinecraftDir, root.filePath("home/.minecraft/"));
    config.SaveSettings();
    EXPECT_TRUE(QFile::exists(root.filePath("xdg/TGX/TGX.cfg")));
}

TEST_F(ConfigTest, GameFolderInHomeIsFoundWithoutMessage)
{
    // Creating home/.minecraft is enough for the game folder to be found; a trailing "/" is added
    // to it.
    QDir().mkpath(root.filePath("home/.minecraft"));
    TConfig config(env());
    EXPECT_TRUE(config.StartErrors.isEmpty());
    EXPECT_EQ(config.MinecraftDir, root.filePath("home/.minecraft/"));
    EXPECT_EQ(config.TexturePacksDir, root.filePath("home/.minecraft/texturepacks/"));
}

TEST_F(ConfigTest, SettingsReadBackAndDebugKeysSurviveSaves)
{
    // The section and key names differ in case from what TConfig writes ([paths], Minecraft,
    // oglpeviewvisible), which checks that reading ignores case. The values check trimming, a
    // mixed-case hex colour, a non-hex colour and a non-boolean word.
    WriteFile(appData() + "TGX.cfg",
              "[paths]\nMinecraft=/nowhere/mc/\n[Debug]\nintedt=1\nshowallimages=1\n"
              "[Texturewindow]\nbkcolimg=12ab0C\nbkcolimgp=nothex\nselanimate=yes\n"
              "[Options]\noglpeviewvisible=0\nUpdateServer= http://updates.example.org \n"
              "oglBiomeColors=1\noglAnimations=0\n");
    TConfig config(env());
    EXPECT_TRUE(config.StartErrors.isEmpty()) << "a configured folder is taken without a check";
    EXPECT_EQ(config.MinecraftDir, "/nowhere/mc/");
    EXPECT_EQ(config.TexturePacksDir, "/nowhere/mc/texturepacks/");
    EXPECT_TRUE(config.IntEdt);
    EXPECT_TRUE(config.ShowAllImages);
    EXPECT_EQ(config.BkColImg, MakeColor(0x12, 0xab, 0x0c));
    EXPECT_EQ(config.BkColImgP, 0xFFFFFFu) << "not six hex digits: the default";
    // The word "yes" is not taken as true here.
    EXPECT_FALSE(config.SelAnimate);
    EXPECT_FALSE(config.OglPreviewVisible);
    EXPECT_TRUE(config.OglBiomeColors);
    EXPECT_FALSE(config.OglAnimations);
    // The spaces around the value are trimmed.
    EXPECT_EQ(config.UpdateServer, "http://updates.example.org");

    config.MainPosX = 300;
    config.SaveSettings();
    // Saving twice checks that the Debug keys survive more than one write.
    config.SaveSettings();
    const QByteArray text = ReadFile(appData() + "TGX.cfg");
    EXPECT_TRUE(text.contains("[Debug]\nintedt=1\nshowallimages=1\n"));
    // The colour is written back in uppercase hex.
    EXPECT_TRUE(text.contains("bkcolimg=12AB0C"));
    EXPECT_TRUE(text.contains("oglpeviewvisible=0")) << "the key keeps its spelling in the file";
    // A fresh config reads the saved file: the changed position and the trimmed server survive.
    TConfig again(env());
    EXPECT_EQ(again.MainPosX, 300);
    EXPECT_EQ(again.UpdateServer, "http://updates.example.org");
}

TEST_F(ConfigTest, LanguageChoiceIsKeptUnderOptionsOnceMade)
{
    TConfig config(env());
    config.SaveSettings();
    EXPECT_FALSE(ReadFile(appData() + "TGX.cfg").contains("language")) << "no choice made: no key";
    config.Language = InterfaceLanguage::English;
    config.SaveSettings();
    // The language key is expected under [Options], after checkforupdates.
    EXPECT_TRUE(ReadFile(appData() + "TGX.cfg").contains("[Options]\ncheckforupdates=1\n"));
    EXPECT_TRUE(ReadFile(appData() + "TGX.cfg").contains("language=en\n"));
    EXPECT_EQ(TConfig(env()).Language, InterfaceLanguage::English);
    config.Language = InterfaceLanguage::Automatic;
    config.SaveSettings();
    EXPECT_TRUE(ReadFile(appData() + "TGX.cfg").contains("language=auto\n")) << "going back is written";
    EXPECT_EQ(TConfig(env()).Language, InterfaceLanguage::Automatic);
}

TEST_F(ConfigTest, EditorListRecords)
{
    // Only the three four-field edt records are taken. The comment, the short record, the other
    // tag and the empty line are skipped, and names and paths are trimmed. The flags TRUE, false
    // and yes show that the active flag ignores case and that yes reads as false.
    WriteFile(appData() + "editor.lst", "\xEF\xBB\xBF" "edt|Gimp|/usr/bin/gimp|TRUE\r\n"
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

    // The save rewrites the list with CRLF line ends, lowercase true or false, trimmed fields and
    // no skipped lines.
    config.SaveEditorList();
    EXPECT_EQ(ReadFile(config.EditorListFile()),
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
    // As the expected list shows, an "a" line becomes "-" plus its name and an "i" line gives its
    // trimmed name. A line with another tag, with no "|", or blank is skipped, and a third field
    // is ignored.
    WriteFile(root.filePath("prog/deftexturelist.dat"), "a|gui\r\ni| items \r\n\r\nx|y\r\nlonely\r\na|root|extra\n");
    TConfig config(env());
    EXPECT_EQ(config.GetDefaultTextures(), QStringList({"-gui", "items", "-root"}));
}

TEST_F(ConfigTest, MissingDefaultTextureListGivesEmptyList)
{
    TConfig config(env());
    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(config.GetDefaultTextures().isEmpty());
}

TEST_F(ConfigTest, SetMinecraftDir)
{
    TConfig config(env());
    // The path is stored as given, with no "/" added, yet the packs folder still gets one:
    // "/games/mc" gives "/games/mc/texturepacks/".
    config.SetMinecraftDir("/games/mc");
    EXPECT_EQ(config.MinecraftDir, "/games/mc");
    EXPECT_EQ(config.TexturePacksDir, "/games/mc/texturepacks/");
    // An empty game folder brings back the relative default.
    config.SetMinecraftDir("");
    EXPECT_EQ(config.TexturePacksDir, "texturepacks/");
}

TEST_F(ConfigTest, PacksOpenThroughTheWindowHost)
{
    TConfig config(env());
    // Without a host, opening a pack raises instead of doing nothing.
    EXPECT_EQ(RaisedText([&] { config.OpenTexturePack("/p/a.zip"); }),
              "No main window to open the texturepack in.");
    test::RecordingPackWindowHost host;
    config.SetPackWindowHost(&host);
    config.OpenTexturePack("/p/a.zip");
    // The host receives the path unchanged.
    EXPECT_EQ(host.opened, QStringList{"/p/a.zip"});
}

TEST_F(ConfigTest, DeleteDirectoryRemovesExactlyThatFolder)
{
    TConfig config(env());
    // A space in the path and a sibling whose name starts the same show that only the exact folder
    // goes.
    const QString target = root.filePath("with space/zip");
    const QString sibling = root.filePath("with space/zip2");
    WriteFile(target + "/gui/items.png", "x");
    WriteFile(sibling + "/keep.txt", "x");
    // An empty text means the call raised nothing.
    EXPECT_EQ(RaisedText([&] { config.DeleteDirectory(target + "/"); }), "");
    EXPECT_FALSE(QDir(target).exists());
    EXPECT_TRUE(QFile::exists(sibling + "/keep.txt"));

    // A folder the removal refuses (the home folder, a temporary one here, so that a broken rule
    // costs nothing) raises the message and is left alone.
    const QString home = root.filePath("home");
    WriteFile(home + "/notes.txt", "mine");
    const ScopedEnvironment fakeHome("HOME", QFile::encodeName(home));
    EXPECT_TRUE(RaisedText([&] { config.DeleteDirectory(home + "/"); })
                    .startsWith("Error trying to delete directory \r\n\"" + home + "/\".\r\nMessage: "));
    EXPECT_EQ(ReadFile(home + "/notes.txt"), "mine");
}

TEST_F(ConfigTest, UnwritableSettingsFolderIsReportedOnceAndStartContinues)
{
    // A file at data/TGX keeps the settings folder from being made; the constructor records this
    // in StartErrors instead of raising.
    WriteFile(root.filePath("data/TGX"), "a file where the folder should be");
    TConfig config(env());
    ASSERT_GE(config.StartErrors.size(), 1);
    EXPECT_TRUE(config.StartErrors[0].contains(appData()));
    // Both files fail; one error tells of both, the settings file first.
    const QString error = RaisedText([&] { config.SaveSettings(); });
    EXPECT_TRUE(error.startsWith("Error writing to configuration-file:\r\n"));
    // Two headers in one error: both writes are tried even after the first fails.
    EXPECT_EQ(error.count("Error writing to configuration-file:\r\n"), 2) << error.toStdString();
    EXPECT_TRUE(error.contains("TGX.cfg")) << error.toStdString();
    EXPECT_TRUE(error.contains("editor.lst")) << error.toStdString();
}

TEST_F(ConfigTest, EditorListIsWrittenWhenTheSettingsFileCannotBe)
{
    TConfig config(env());
    // With a folder in place of TGX.cfg, only the settings write fails, and the editor list still
    // gets its one record.
    ASSERT_TRUE(QDir().mkpath(appData() + "TGX.cfg")); // a folder where the file belongs
    config.AddEditor("gimp", "/usr/bin/gimp", true);
    const QString error = RaisedText([&] { config.SaveSettings(); });
    EXPECT_TRUE(error.startsWith("Error writing to configuration-file:\r\n")) << error.toStdString();
    EXPECT_EQ(error.count("Error writing to configuration-file:"), 1) << error.toStdString();
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), QByteArray("edt|gimp|/usr/bin/gimp|true\r\n"));
}
