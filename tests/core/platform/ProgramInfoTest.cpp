/*
 * Checks the program-information helpers: reading a version text from an executable file, finding
 * the application-data and documents folders from environment variables, and working out the
 * program's own folder. The tests that change HOME or XDG variables do it through
 * ScopedEnvironment, so each change is undone when its block or test ends. ProgramDir is only
 * checked after InitProgramDir has set it.
 */
#include "platform/ProgramInfo.h"

#include "support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tgx;

TEST(ProgramInfo, VersionIsReadFromTheProgramFile)
{
    // The test program is linked with the same version record as the program itself.
    const QString version = GetFileVersionText(QCoreApplication::applicationFilePath());
    // The helper and ProgramVersionText must agree, because both read the same record.
    EXPECT_EQ(version, QStringLiteral("0.1.0.0"));
    EXPECT_EQ(version, ProgramVersionText());
}

TEST(ProgramInfo, FilesWithoutVersionGiveEmptyText)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bytes that open like an executable header but stop short, so a reader has to give up partway
    // instead of finding a record.
    f.write("\x7f" "ELF but truncated");
    f.close();
    // A plain file, a missing path and a real program without a version record must all give an
    // empty string, not an error.
    for (const QString& path : {text, dir.filePath(QStringLiteral("missing")), QStringLiteral("/bin/sh")})
        EXPECT_EQ(GetFileVersionText(path), QString()) << path.toStdString();
}

TEST(ProgramInfo, ApplicationDataFollowsXdgDataHome)
{
    {
        const test::ScopedEnvironment data("XDG_DATA_HOME", "/tmp/tgx-data/");
        // The trailing slash of the variable is dropped from the result.
        EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), QStringLiteral("/tmp/tgx-data"));
    }
    {
        const test::ScopedEnvironment data("XDG_DATA_HOME", "relative/is/ignored");
        // A relative value is not used; the fallback under the home folder is.
        EXPECT_TRUE(GetSpecialFolder(CSIDL_APPDATA).endsWith(QStringLiteral("/.local/share")));
    }
    EXPECT_FALSE(GetSpecialFolder(CSIDL_PERSONAL).isEmpty());
    // An id outside those handled gives empty text.
    EXPECT_EQ(GetSpecialFolder(99), QString());
}

TEST(ProgramInfo, DocumentsAreTheHomeFolderUntilTheDocumentsFolderExists)
{
    QTemporaryDir home;
    // Both variables point into the temporary folder, so the answer depends only on what the test
    // makes there.
    const test::ScopedEnvironment homeVariable("HOME", home.path().toLocal8Bit());
    const test::ScopedEnvironment config("XDG_CONFIG_HOME",
                                         (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), home.path());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), home.path() + QStringLiteral("/Documents"));
}

TEST(ProgramInfo, ProgramDirEndsWithSeparator)
{
    InitProgramDir(QStringLiteral("/opt/tgx/bin/tgx"));
    // The file name is cut off and the separator after the folder is kept.
    EXPECT_EQ(ProgramDir(), QStringLiteral("/opt/tgx/bin/"));
    InitProgramDir();
    EXPECT_TRUE(ProgramDir().endsWith(QLatin1Char('/')));
}
