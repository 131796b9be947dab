/*
 * These tests cover ParseVersionNumbers, which accepts exactly four whole numbers, and Composed,
 * which weighs each part 100 times the next. IsNewerVersion compares composed values.
 * ReadVersionFile reads pipe-separated records line by line into flags, file names, info lines,
 * all raw lines and SHA-256 digests, where a later record of a kind replaces an earlier one. Files
 * that are too large, binary, not valid text, or that hold an invalid version are refused with
 * messages that wrap the parse error.
 */
#include "update/VersionFile.h"

#include "support/RaisedText.h"
#include "update/VersionNumbers.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::test;

namespace {

TEST(VersionNumbers, ComposedComparison)
{
    const VersionNumbers local = ParseVersionNumbers("0.4.1.2");
    // The composed value is 4 * 10000 + 1 * 100 + 2 = 40102.
    EXPECT_EQ(local.Composed(), 40102);
    EXPECT_EQ(local.Text(), "0.4.1.2");
    struct Case
    {
        const char* remote;
        bool newer;
    } cases[] = {
        {"0.4.1.2", false}, {"0.4.1.3", true},  {"0.4.0.99", false}, {"0.5.0.0", true},
        {"0.4.2.0", true},  {"0.0.0.0", false}, {"1.0.0.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(ParseVersionNumbers(c.remote), local), c.newer) << c.remote;
    // A part of 100 or more spills into the next one.
    EXPECT_EQ(ParseVersionNumbers("0.4.100.0").Composed(), ParseVersionNumbers("0.5.0.0").Composed());
    // A huge major number stays huge: it does not wrap round below the local version.
    EXPECT_TRUE(IsNewerVersion(ParseVersionNumbers("4295.0.0.0"), local));
    // 4295 * 10^6 exceeds 2^32, and kept in 32 unsigned bits it would wrap to 32704, below 40102.
    // Both huge values must still compare as newer.
    EXPECT_TRUE(IsNewerVersion(ParseVersionNumbers("2147483647.0.0.0"), local));
}

TEST(VersionNumbers, AnythingButFourWholeNumbersIsRefused)
{
    // The refused texts have the wrong part count, letters, a missing part, a sign, an inner
    // space, a trailing letter, a hex prefix, or a part of eleven digits.
    for (const char* text : {"1.2", "a.b.c.d", "1.2.3.4.5", "", "1.2.3.", "-1.0.0.0", "+1.0.0.0", "1. 2.3.4",
                             "1.2.3.4x", "99999999999.0.0.0", "0x1.0.0.0"}) {
        EXPECT_EQ(RaisedText([&] { ParseVersionNumbers(text); }),
                  QStringLiteral("\"%1\" is not a version of four whole numbers.").arg(text))
            << text;
    }
    // An endless text is cut short in the message.
    const QString message = RaisedText([] { ParseVersionNumbers(QString(100000, QLatin1Char('7'))); });
    // Even a 100000-character text yields a message under 100 characters.
    EXPECT_LT(message.size(), 100);
}

TEST(VersionFile, RecordsInFileOrder)
{
    // The file lists this digest in upper-case hex, and DigestMatches must still accept it.
    const QByteArray digest = QCryptographicHash::hash("installer", QCryptographicHash::Sha256);
    // This input has a leading byte order mark, mixed CRLF and LF endings and a blank line. Fields
    // are trimmed and extra fields dropped. "Version" with a capital V does not count, a bare "t"
    // adds no info line, and "news" is ignored.
    const VersionFile file = ReadVersionFile("\xEF\xBB\xBF"
                                             "version|0.4.1.0\r\n"
                                             "setup|tgx_setup_0.4.1.exe\r\n"
                                             "\r\n"
                                             "t|First line\r\n"
                                             "  version | 0.4.2.0 | later fields ignored \r\n"
                                             "t|Second line|not shown\r\n"
                                             "zip|tgx_0.4.2.zip\n"
                                             "setup|tgx_setup_0.4.2.exe\n"
                                             "Version|9.9.9.9\n"
                                             "t\n"
                                             "news|whatever\n"
                                             "sha256|tgx_setup_0.4.2.exe|" +
                                             digest.toHex().toUpper() +
                                             "\n"
                                             "sha256|tgx_0.4.2.zip|not-a-digest\n");
    EXPECT_TRUE(file.HasVersion);
    EXPECT_EQ(file.Version.Text(), "0.4.2.0");
    EXPECT_TRUE(file.HasSetup);
    EXPECT_EQ(file.SetupFile, "tgx_setup_0.4.2.exe");
    EXPECT_TRUE(file.HasZip);
    EXPECT_EQ(file.ZipFile, "tgx_0.4.2.zip");
    EXPECT_EQ(file.InfoLines, (QStringList{"First line", "Second line"}));
    // Lines keeps all 13 lines, the blank one included.
    EXPECT_EQ(file.Lines.size(), 13);
    EXPECT_TRUE(DigestMatches(file.Sha256, "tgx_setup_0.4.2.exe", digest));
    EXPECT_FALSE(DigestMatches(file.Sha256, "tgx_setup_0.4.2.exe",
                               QCryptographicHash::hash("x", QCryptographicHash::Sha256)));
    EXPECT_FALSE(DigestMatches(file.Sha256, "tgx_0.4.2.zip", digest)) << "a malformed digest gives no record";
    EXPECT_FALSE(DigestMatches(file.Sha256, "other.exe", digest));
}

TEST(VersionFile, EmptyAndVersionlessFiles)
{
    const VersionFile empty = ReadVersionFile("");
    EXPECT_FALSE(empty.HasVersion);
    EXPECT_FALSE(empty.HasSetup);
    EXPECT_TRUE(empty.Lines.isEmpty());

    const VersionFile versionless = ReadVersionFile("t|Only news\n\nsetup|a.exe\n");
    EXPECT_FALSE(versionless.HasVersion);
    EXPECT_EQ(versionless.InfoLines, QStringList{"Only news"});
    // A file with no version record leaves a version that composes to 0.
    EXPECT_EQ(versionless.Version.Composed(), 0);
}

TEST(VersionFile, BadFilesAreRefusedWithAClearMessage)
{
    struct Case
    {
        QByteArray data;
        QString message;
    } cases[] = {
        {"version|1.2\n",
         "The version file names no valid version: \"1.2\" is not a version of four whole numbers."},
        {"version|a.b.c.d\n",
         "The version file names no valid version: \"a.b.c.d\" is not a version of four whole numbers."},
        {"version|1.2.3.4.5\n",
         "The version file names no valid version: \"1.2.3.4.5\" is not a version of four whole numbers."},
        {QByteArray("version|1.0.0.0\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 27),
         "The version file is not a text file."},
        {"t|\xff\xfe broken\n", "The version file is not a text file."},
        {"t|" + QByteArray(10 * 1024 * 1024, 'x') + "\n", "The version file is larger than 1024 KB."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedText([&] { ReadVersionFile(c.data); }), c.message) << c.data.left(20).toStdString();

    // A long line that is no version record is only long.
    const VersionFile longLine = ReadVersionFile("t|" + QByteArray(500 * 1024, 'x') + "\nversion|0.5.0.0\n");
    EXPECT_EQ(longLine.Version.Text(), "0.5.0.0");
}

} // namespace
