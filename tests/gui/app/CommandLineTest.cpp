/*
 * These tests cover ParseCommandLine, which skips the program name, sets flags for --version and
 * -h, treats everything after "--" as an archive even if it starts with "-", and drops empty
 * arguments. OpenArchivesFromCommandLine reports missing and repeated archives to the message sink
 * and passes each remaining archive to the pack window host as an absolute, cleaned path.
 */
#include "app/CommandLine.h"

#include "AppFixture.h"
#include "support/RecordingPackWindowHost.h"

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
    RecordingPackWindowHost host;
    Config().SetPackWindowHost(&host);
    ASSERT_TRUE(QDir().mkpath(root.filePath("sub")));
    // "sub/../present.zip" cleans to present.zip. It is given twice, so the second copy is
    // reported as already open.
    const QString present = root.filePath("sub/../present.zip");
    WriteFile(root.filePath("present.zip"), QByteArray());

    OpenArchivesFromCommandLine({root.filePath("missing.zip"), present, present});
    EXPECT_EQ(messages.errors,
              QStringList({"The texturepack \"" + root.filePath("missing.zip") + "\" could not be found.",
                           "This texturepack has already been opened."}));
    EXPECT_EQ(host.opened, QStringList{root.filePath("present.zip")})
        << "the path is made absolute and clean";
}

} // namespace
