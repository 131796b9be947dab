#include "app/CommandLine.h"

#include "AppFixture.h"
#include "app/PackWindowHost.h"
#include "platform/Error.h"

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
        void OpenTexturePack(const QString& path) override
        {
            if (opened.contains(path))
                throw Error("This texturepack has already been opened.");
            opened.append(path);
        }
        QStringList opened;
    } host;
    Config().SetPackWindowHost(&host);
    ASSERT_TRUE(QDir().mkpath(root.filePath("sub")));
    const QString present = root.filePath("sub/../present.zip");
    QFile file(root.filePath("present.zip"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    OpenArchivesFromCommandLine({root.filePath("missing.zip"), present, present});
    EXPECT_EQ(messages.errors,
              QStringList({"The texturepack \"" + root.filePath("missing.zip") + "\" could not be found.",
                           "This texturepack has already been opened."}));
    EXPECT_EQ(host.opened, QStringList{root.filePath("present.zip")})
        << "the path is made absolute and clean";
}

} // namespace
