#include "app/CommandLine.h"

#include "AppFixture.h"

#include <QDir>

using namespace tgx;
using namespace tgx::test;

namespace {

TEST(CommandLineTest, SeparatesOptionsFromArchives)
{
    const CommandLine line = ParseCommandLine(QStringList{"tgx", "--version", "a.zip", "--", "-b.zip", ""});
    EXPECT_TRUE(line.showVersion);
    EXPECT_FALSE(line.showHelp);
    EXPECT_EQ(line.archives, QStringList({"a.zip", "-b.zip"}));
    EXPECT_TRUE(ParseCommandLine(QStringList{"tgx", "-h"}).showHelp);
    EXPECT_TRUE(ParseCommandLine(QStringList{"tgx"}).archives.isEmpty());
}

class OpenFromCommandLineTest : public AppFixture
{
};

TEST_F(OpenFromCommandLineTest, MissingArchiveIsToldAndTheOthersStillOpen)
{
    struct Host : PackWindowHost
    {
        PackWindowHandle* createPackWindow() override
        {
            windows.push_back(std::make_unique<FakePackWindow>(nullptr));
            return windows.back().get();
        }
        void refreshWindowMenu() override {}
        std::vector<std::unique_ptr<FakePackWindow>> windows;
    } host;
    Config().SetPackWindowHost(&host);
    ASSERT_TRUE(QDir().mkpath(root.filePath("sub")));
    const QString present = root.filePath("sub/../present.zip");
    QFile file(root.filePath("present.zip"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    OpenArchivesFromCommandLine({root.filePath("missing.zip"), present});
    EXPECT_EQ(messages.errors,
              QStringList({"The texturepack \"" + root.filePath("missing.zip") + "\" could not be found."}));
    ASSERT_EQ(Config().OpenPackCount(), 1);
    EXPECT_EQ(Config().GetOpenPack(0)->packPath(), root.filePath("present.zip"));
    EXPECT_EQ(Config().GetOpenPack(0)->caption(), "TGX - <present.zip>");
    Config().ClearOpenPacks();
}

} // namespace
