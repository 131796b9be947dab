#include "DemoGame.h"

#include "DemoCommand.h"
#include "app/Config.h"
#include "image/PngIo.h"
#include "pack/NewPack.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"
#include "support/RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::demo;

namespace {

const QString kImageList = QStringLiteral(TGX_TEST_DATA_DIR "imagelist.dat");

QSet<QString> CatalogueFiles()
{
    QSet<QString> files;
    for (const CatalogueImage& image : DemoCatalogue(kImageList))
        files.insert(image.RelPath);
    return files;
}

QSet<QString> Entries(const QString& archive)
{
    const QStringList names = ZipArchive(archive).EntryNames();
    return QSet<QString>(names.begin(), names.end());
}

QSize PngSizeIn(const QString& archive, const QString& entry)
{
    QTemporaryDir out;
    ZipArchive::ExtractOptions options;
    ZipArchive(archive).Extract(out.path() + "/", {entry}, options);
    return ReadPngSize(out.filePath(entry));
}

// One demo folder for the whole suite: drawing every catalogued image takes a moment.
class DemoGameTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        written = new QStringList(MakeDemoGame(game(), DemoCatalogue(kImageList)));
    }
    static void TearDownTestSuite()
    {
        delete written;
        delete dir;
    }
    static QString game() { return dir->filePath("game/.minecraft/"); }

    static QTemporaryDir* dir;
    static QStringList* written;
};

QTemporaryDir* DemoGameTest::dir = nullptr;
QStringList* DemoGameTest::written = nullptr;

TEST_F(DemoGameTest, EveryArchiveHoldsEveryCataloguedImage)
{
    ASSERT_GT(CatalogueFiles().size(), 100) << "the real catalogue was read";
    EXPECT_EQ(written->size(), 4);
    const QStringList packs = QDir(game() + "texturepacks").entryList({"*.zip"}, QDir::Files, QDir::Name);
    EXPECT_EQ(packs, QStringList({"Demo Blocks.zip", "Demo Dots.zip", "Demo Stripes HD.zip"}));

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
    const QString blocks = game() + "texturepacks/Demo Blocks.zip";
    const QString stripes = game() + "texturepacks/Demo Stripes HD.zip";
    EXPECT_EQ(PngSizeIn(blocks, "terrain.png"), QSize(256, 256));
    EXPECT_EQ(PngSizeIn(stripes, "terrain.png"), QSize(512, 512));
    EXPECT_EQ(PngSizeIn(blocks, "gui/gui.png"), QSize(256, 256));
    EXPECT_EQ(PngSizeIn(blocks, "mob/char.png"), QSize(64, 32));
    EXPECT_EQ(PngSizeIn(blocks, "pack.png"), QSize(128, 128));
}

TEST_F(DemoGameTest, NewPackFromTheDemoGameArchiveTakesEveryImageAndNoClassFile)
{
    QTemporaryDir work;
    const QString packs = work.filePath("packs/");
    const QString archive = CreatePackFromGameArchive("From Jar", {game(), work.filePath("temp/"), packs});
    QSet<QString> expected = CatalogueFiles();
    EXPECT_EQ(Entries(archive), expected);
}

TEST_F(DemoGameTest, ARunAgainKeepsWhatIsThere)
{
    const QString blocks = game() + "texturepacks/Demo Blocks.zip";
    QFile file(blocks);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_TRUE(MakeDemoGame(game(), DemoCatalogue(kImageList)).isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(DemoFolder, AFolderThatIsNotADemoIsLeftAlone)
{
    QTemporaryDir dir;
    QFile note(dir.filePath("options.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    EXPECT_FALSE(MayWriteDemoInto(dir.path()));
    EXPECT_THROW(MakeDemoGame(dir.path(), DemoCatalogue(kImageList)), Error);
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
        CreateConfig(
            {dir.filePath("data"), dir.filePath("docs"), dir.filePath("prog") + "/", dir.filePath("home")});
    }
    QString settings() const
    {
        QFile file(dir.filePath("data/TGX/TGX.cfg"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<test::RecordingMessages> messages;
};

TEST_F(DemoCommandTest, WithoutAGameFolderTheSettingsPointAtTheDemo)
{
    start();
    const DemoOutcome outcome = RunMakeDemo(QString(), true, kImageList);
    EXPECT_TRUE(outcome.usingDemo);
    EXPECT_EQ(outcome.folder, dir.filePath("data/TGX/demo/.minecraft/"));
    EXPECT_TRUE(settings().contains("minecraft=" + outcome.folder));
    EXPECT_EQ(Config().TexturePacksDir, outcome.folder + "texturepacks/");
}

TEST_F(DemoCommandTest, AnExistingGameFolderIsKeptAndNothingIsMade)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("home/.minecraft")));
    start();
    const DemoOutcome outcome = RunMakeDemo(QString(), true, kImageList);
    EXPECT_TRUE(outcome.keptGame);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_FALSE(QDir(dir.filePath("data/TGX/demo")).exists());
    EXPECT_FALSE(settings().contains("demo"));
}

} // namespace
