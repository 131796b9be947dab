/*
 * Tests tgx-convert end to end by starting the built program with QProcess on archives made in a
 * temporary folder. Each test checks the exit code, the report on stdout, the messages on stderr
 * and which files appear. The fixture makes the folder readable by others and, when the tests run
 * as root, can run the program as another user so that permission checks take effect. Packs are
 * built and inspected with the libzip helpers rather than the program's own archive code.
 */
#include "ConvertCommand.h"

#include "image/PngIo.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tgx {

using namespace test;

namespace {

struct ToolRun
{
    // Stays -1 when the program crashed instead of exiting normally.
    int exitCode = -1;
    QString out;
    QString err;
};

class ConvertCommandTest : public ::testing::Test
{
protected:
    // QTemporaryDir creates its folder for the owner only. Read and search rights for group and
    // others let the unprivileged run reach the packs inside.
    void SetUp() override
    {
        // Readable by everyone, for the run that gives up the super-user's rights.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
    }

    QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

    void MakeOldPack(const QString& name)
    {
        // A minimal old-layout pack: a pack.txt and one 32 by 32 terrain.png in a single colour.
        Bitmap terrain(32, 32);
        terrain.fill(Rgba(10, 20, 30));
        MakeZip(Path(name), {{"pack.txt", "A pack\n"}, {"terrain.png", EncodePng(terrain)}});
    }

    // Runs the program itself; `unprivileged` gives up the super-user's rights first, so that the
    // folders' permissions hold.
    ToolRun Convert(const QStringList& arguments, bool unprivileged = false)
    {
        QProcess process;
        QStringList command = QStringList{TGX_CONVERT_PROGRAM} + arguments;
        // Root ignores permission bits, so a run as root goes through setpriv with user and group
        // 65534 and no extra groups; otherwise the program runs as the current user.
        if (unprivileged && ::geteuid() == 0)
            command =
                QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"} + command;
        // takeFirst pulls the program out of the list, leaving only its arguments.
        process.start(command.takeFirst(), command);
        // Each run may take at most a minute.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ConvertCommandTest, WrongUseWritesNothing)
{
    MakeOldPack("a.zip");
    MakeOldPack("b.zip");
    const QString a = Path("a.zip"), b = Path("b.zip"), out = Path("out.zip"), dir = Path("outdir");
    // Each case pairs a command line with a phrase its error must contain.
    const std::vector<std::pair<QStringList, const char*>> cases = {
        {{a, "--output", out}, "--to is missing"},
        {{"--to", "1.7", a, "--output", out}, "unknown layout"},
        {{"--to", "1.6", "--output", out}, "no input"},
        {{"--to", "1.6", a}, "either --output or --output-dir"},
        {{"--to", "1.6", a, "--output", out, "--output-dir", dir}, "either --output or --output-dir"},
        {{"--to", "1.6", a, b, "--output", out}, "--output takes one input"},
        {{"--to", "1.6", "--jobs", "0", a, "--output", out}, "--jobs takes a whole number"},
        {{"--to", "1.6", "--fast", a, "--output", out}, "unknown option"},
        {{"--to", "1.6", a, "--output"}, "--output needs a value"},
    };
    // Every case must exit with 2 and print the usage after its problem.
    for (const auto& [arguments, problem] : cases) {
        const ToolRun run = Convert(arguments);
        EXPECT_EQ(run.exitCode, convert::ExitWrongUse) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(problem)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: tgx-convert --to")) << run.err.toStdString();
    }
    // Checked after all the cases: no wrong use, even one naming a valid input and output, created
    // either path.
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(ConvertCommandTest, OneInputPrintsItsReport)
{
    MakeOldPack("a.zip");
    // --to 1.5 splits terrain.png into files under textures/blocks/, and the report line naming
    // each source tile and target file goes to stdout.
    const ToolRun run = Convert({"--to", "1.5", Path("a.zip"), "--output", Path("out.zip")});
    EXPECT_EQ(run.exitCode, convert::ExitConverted) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("terrain.png 1,0 -> textures/blocks/stone.png")) << run.out.toStdString();
    EXPECT_TRUE(ReadZip(Path("out.zip")).contains("textures/blocks/stone.png"));
}

// A damaged input fails with its reason; the others are still written, the inputs untouched.
TEST_F(ConvertCommandTest, BatchGoesOnPastADamagedInput)
{
    MakeOldPack("in/a.zip");
    MakeOldPack("in/c.zip");
    // The first 60 bytes of a valid archive make a file that starts like a zip but cannot be read
    // as one.
    WriteFile(Path("in/b.zip"), ReadFile(Path("in/a.zip")).left(60));
    const QByteArray before = ReadFile(Path("in/b.zip"));
    // Two jobs for three inputs, so the workers have to share the packs.
    const ToolRun run = Convert({"--to", "1.6", "--jobs", "2", Path("in/a.zip"), Path("in/b.zip"),
                                 Path("in/c.zip"), "--output-dir", Path("out")});
    EXPECT_EQ(run.exitCode, convert::ExitFailed);
    EXPECT_TRUE(run.err.contains(Path("in/b.zip") + " was not converted: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("1 of 3 packs failed")) << run.err.toStdString();
    // Only the two good packs reach out/; the damaged one leaves no file, not even a hidden one.
    EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.zip", "c.zip"}));
    EXPECT_TRUE(ReadZip(Path("out/c.zip")).contains("pack.mcmeta"));
    // The damaged input is left byte for byte as it was.
    EXPECT_EQ(ReadFile(Path("in/b.zip")), before);

    // Written into the inputs' own folder, each would replace its input: refused, inputs kept.
    const QByteArray a = ReadFile(Path("in/a.zip"));
    // An output dir of "in" gives in/a.zip, the input itself. The clash check in the command skips
    // an output equal to its own input, so the refusal checked here is the error the conversion
    // raises.
    const ToolRun over = Convert({"--to", "1.6", Path("in/a.zip"), "--output-dir", Path("in")});
    EXPECT_EQ(over.exitCode, convert::ExitFailed);
    EXPECT_TRUE(over.err.contains("written over itself")) << over.err.toStdString();
    EXPECT_EQ(ReadFile(Path("in/a.zip")), a);

    // Nor is another input of the batch replaced by an output of the same name.
    const QByteArray outA = ReadFile(Path("out/a.zip"));
    // in/a.zip targets out/a.zip, which is the second input, so it fails as writing over an input.
    // out/a.zip then targets the same path, already claimed, and fails as a same-name clash, so
    // out/a.zip stays as the first batch wrote it.
    const ToolRun other =
        Convert({"--to", "1.5", Path("in/a.zip"), Path("out/a.zip"), "--output-dir", Path("out")});
    EXPECT_EQ(other.exitCode, convert::ExitFailed);
    EXPECT_TRUE(other.err.contains("would be written over the input")) << other.err.toStdString();
    EXPECT_EQ(ReadFile(Path("out/a.zip")), outA);
}

TEST_F(ConvertCommandTest, ReadOnlyOutputFolderFailsWithTheSystemsReason)
{
    MakeOldPack("a.zip");
    // The input is made read-only as well; the conversion only needs to read it.
    QFile::setPermissions(Path("a.zip"), QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
    ASSERT_TRUE(QDir().mkpath(Path("locked")));
    // r-x for everyone: the folder can be listed, but no file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther | QFile::ReadGroup |
                                                          QFile::ExeGroup));
    // Run unprivileged so that the missing write bit holds even when the tests run as root.
    const ToolRun run = Convert({"--to", "1.5", Path("a.zip"), "--output-dir", Path("locked")}, true);
    EXPECT_EQ(run.exitCode, convert::ExitFailed) << run.err.toStdString();
    // The system's own reason for the failure must reach stderr.
    EXPECT_TRUE(run.err.contains("Permission denied")) << run.err.toStdString();
    // Nothing is left in the folder, not even a hidden file.
    EXPECT_TRUE(QDir(Path("locked")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace tgx
