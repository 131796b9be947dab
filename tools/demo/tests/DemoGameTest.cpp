/*
 * Tests the demo builder against the image list in the test data. One demo folder, drawn once for
 * the suite, is checked for its archives, entries, image sizes and a rerun. A separate test checks
 * that a foreign folder is refused. RunMakeDemo is tested with its own configuration in each test.
 */
#include "DemoGame.h"

#include "DemoCommand.h"
#include "app/Config.h"
#include "image/PngIo.h"
#include "pack/NewPack.h"
#include "platform/Error.h"
#include "support/RecordingMessages.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace tgx;
using namespace tgx::demo;

namespace {

const QString kImageList = QStringLiteral(TGX_TEST_DATA_DIR "imagelist.dat");

// The relative path of every catalogued image: the entries each archive must hold.
QSet<QString> CatalogueFiles()
{
    QSet<QString> files;
    for (const CatalogueImage& image : DemoCatalogue(kImageList))
        files.insert(image.RelPath);
    return files;
}

// The entries of an archive, read with libzip rather than with the program's archive code.
QSet<QString> Entries(const QString& archive)
{
    const QStringList names = test::ReadZip(archive).keys();
    return QSet<QString>(names.begin(), names.end());
}

QSize PngSizeIn(const QString& archive, const QString& entry)
{
    return DecodePngSize(test::ReadZip(archive).value(entry), entry);
}

// One demo folder for the whole test program: drawing every catalogued image takes seconds, so
// its tests share one drawing (ctest runs them as one program run, see tools/demo/CMakeLists.txt).
class DemoGameTest : public ::testing::Test
{
protected:
    // A drawing error is recorded rather than thrown, so every test then fails in SetUp with the
    // message. The heap objects live until TearDownTestSuite frees them.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        written = new QStringList;
        try {
            *written = MakeDemoGame(game(), DemoCatalogue(kImageList));
        } catch (const Error& error) {
            drawingError = error.message().toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        delete written;
        delete dir;
    }
    // An ASSERT in SetUp stops the test before its body reads a folder that was never drawn.
    void SetUp() override { ASSERT_EQ(drawingError, "") << "the demo folder could not be drawn"; }
    // Lies inside the temporary folder and does not exist at first, so MayWriteDemoInto accepts
    // it.
    static QString game() { return dir->filePath("game/.minecraft/"); }

    static QTemporaryDir* dir;
    static QStringList* written;
    static inline std::string drawingError; // why the folder could not be drawn
};

QTemporaryDir* DemoGameTest::dir = nullptr;
QStringList* DemoGameTest::written = nullptr;

TEST_F(DemoGameTest, EveryArchiveHoldsEveryCataloguedImage)
{
    ASSERT_GT(CatalogueFiles().size(), 100) << "the real catalogue was read";
    // Four archives, the jar and three packs, all new on the first run.
    EXPECT_EQ(written->size(), 4);
    const QStringList packs = QDir(game() + "texturepacks").entryList({"*.zip"}, QDir::Files, QDir::Name);
    EXPECT_EQ(packs, QStringList({"Demo Blocks.zip", "Demo Dots.zip", "Demo Stripes HD.zip"}));

    // Demo Dots.zip is checked only by name above.
    for (const QString& archive : {game() + "bin/minecraft.jar", game() + "texturepacks/Demo Blocks.zip",
                                   game() + "texturepacks/Demo Stripes HD.zip"}) {
        const QSet<QString> entries = Entries(archive);
        for (const QString& file : CatalogueFiles())
            EXPECT_TRUE(entries.contains(file)) << archive.toStdString() << ": " << file.toStdString();
        EXPECT_TRUE(entries.contains("pack.txt"));
    }
    EXPECT_TRUE(Entries(game() + "bin/minecraft.jar").contains("net/minecraft/client/Minecraft.class"));
}

TEST_F(DemoGameTest, ImagesHaveTheSizesOfTheirKindAndTheHdPackDoublesThem)
{
    // The HD pack draws at scale 2, so its terrain.png is twice the size of the Blocks one.
    const QString blocks = game() + "texturepacks/Demo Blocks.zip";
    const QString stripes = game() + "texturepacks/Demo Stripes HD.zip";
    EXPECT_EQ(PngSizeIn(blocks, "terrain.png"), QSize(256, 256));
    EXPECT_EQ(PngSizeIn(stripes, "terrain.png"), QSize(512, 512));
    EXPECT_EQ(PngSizeIn(blocks, "gui/gui.png"), QSize(256, 256));
    EXPECT_EQ(PngSizeIn(blocks, "mob/char.png"), QSize(64, 32));
    // pack.png is 128 x 128 whether it comes from the catalogue or is added by BuildArchive.
    EXPECT_EQ(PngSizeIn(blocks, "pack.png"), QSize(128, 128));
}

TEST_F(DemoGameTest, NewPackFromTheDemoGameArchiveTakesEveryImageAndNoClassFile)
{
    QTemporaryDir work;
    const QString packs = work.filePath("packs/");
    const QString archive = CreatePackFromGameArchive("From Jar", {game(), work.filePath("temp/"), packs});
    QSet<QString> expected = CatalogueFiles();
    // The exact equality means the new pack holds every catalogued image and nothing else, so the
    // jar's class file is left out.
    EXPECT_EQ(Entries(archive), expected);
}

TEST_F(DemoGameTest, ARunAgainKeepsWhatIsThere)
{
    const QString blocks = game() + "texturepacks/Demo Blocks.zip";
    const QByteArray before = test::ReadFile(blocks);
    ASSERT_FALSE(before.isEmpty());
    // A second run over the suite's folder finds every archive and writes none. The byte
    // comparison shows the Blocks pack was not rewritten.
    EXPECT_TRUE(MakeDemoGame(game(), DemoCatalogue(kImageList)).isEmpty());
    EXPECT_EQ(test::ReadFile(blocks), before);
}

TEST(DemoFolder, AFolderThatIsNotADemoIsLeftAlone)
{
    QTemporaryDir dir;
    // One file without the marker makes the folder foreign.
    test::WriteFile(dir.filePath("options.txt"), QByteArray());
    EXPECT_FALSE(MayWriteDemoInto(dir.path()));
    EXPECT_THROW(MakeDemoGame(dir.path(), DemoCatalogue(kImageList)), Error);
    // Only options.txt remains: neither the marker nor any archive was written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"options.txt"}));
}

class DemoCommandTest : public ::testing::Test
{
protected:
    void SetUp() override { messages = std::make_unique<test::RecordingMessages>(); }
    void TearDown() override { DestroyConfig(); }
    void start()
    {
        // Each test starts its own configuration in its own temporary folder, and TearDown ends it
        // with DestroyConfig. A test that needs a game folder makes it before calling start().
        CreateConfig(
            {dir.filePath("data"), dir.filePath("docs"), dir.filePath("prog") + "/", dir.filePath("home")});
    }
    // The saved settings file, read as text to check what RunMakeDemo stored.
    QString settings() const { return QString::fromUtf8(test::ReadFile(dir.filePath("data/TGX/TGX.cfg"))); }

    QTemporaryDir dir;
    std::unique_ptr<test::RecordingMessages> messages;
};

TEST_F(DemoCommandTest, WithoutAGameFolderTheSettingsPointAtTheDemo)
{
    start();
    // No folder argument, so the default below the settings folder is used.
    const DemoOutcome outcome = RunMakeDemo(QString(), true, kImageList);
    EXPECT_TRUE(outcome.usingDemo);
    EXPECT_EQ(outcome.folder, dir.filePath("data/TGX/demo/.minecraft/"));
    EXPECT_TRUE(settings().contains("minecraft=" + outcome.folder));
    // The texture-pack folder follows the new game folder.
    EXPECT_EQ(Config().TexturePacksDir, outcome.folder + "texturepacks/");
}

TEST_F(DemoCommandTest, AnExistingGameFolderIsKeptAndNothingIsMade)
{
    // A game folder in the home folder, made before the configuration starts.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("home/.minecraft")));
    start();
    const DemoOutcome outcome = RunMakeDemo(QString(), true, kImageList);
    EXPECT_TRUE(outcome.keptGame);
    EXPECT_TRUE(outcome.written.isEmpty());
    // Nothing was drawn: not even the demo folder exists.
    EXPECT_FALSE(QDir(dir.filePath("data/TGX/demo")).exists());
    EXPECT_FALSE(settings().contains("demo"));
}

} // namespace
