/*
 * Tests IniFile against small files written into a temporary directory. Reads match section and
 * key names without regard to case and fall back to the caller's default when either is absent. A
 * write changes a key where it stands, adds a new key at the end of its section and adds a new
 * section at the end of the text. Saving keeps comments, blank lines and the file's own line ends.
 */
#include "app/IniFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tgx;

namespace {

QString WriteText(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("t.cfg"));
    test::WriteFile(path, text);
    return path;
}

} // namespace

TEST(IniFile, ReadsIgnoringCaseWithDefaults)
{
    QTemporaryDir dir;
    // The spaces around the key and the value are trimmed, so ' /games/mc/ ' reads back as
    // '/games/mc/'.
    const IniFile ini(WriteText(dir, "; comment\n[PATHS]\nMineCraft = /games/mc/ \n[Options]\nflag=0\nnum=12\n"
                                     "bad=x1\nneg=-3\n"));
    EXPECT_EQ(ini.readString("paths", "minecraft", "d"), "/games/mc/");
    EXPECT_EQ(ini.readString("paths", "missing", "d"), "d");
    EXPECT_EQ(ini.readString("nosection", "minecraft", "d"), "d");
    EXPECT_FALSE(ini.readBool("options", "flag", true));
    // Any whole number other than 0 reads as true, so num=12 gives true even with false as the
    // default.
    EXPECT_TRUE(ini.readBool("options", "num", false));
    EXPECT_TRUE(ini.readBool("options", "bad", true)) << "not a whole number: the default";
    EXPECT_EQ(ini.readInteger("options", "neg", 10), -3);
    // The same text that gave the bool default also gives the integer default, since x1 is not a
    // whole number.
    EXPECT_EQ(ini.readInteger("options", "bad", 10), 10);
}

TEST(IniFile, WriteReplacesInPlaceAndKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString path = WriteText(dir, "[Paths]\r\n; keep me\r\nMINECRAFT=old\r\nother=1\r\n\r\n"
                                        "[Debug]\r\nintedt=1\r\n");
    IniFile ini(path);
    ini.writeString("paths", "minecraft", "new");
    ini.writeString("Paths", "imageeditor", "gimp");
    ini.writeBool("Options", "checkforupdates", true);
    ini.save();
    EXPECT_EQ(test::ReadFile(path),
              QByteArray("[Paths]\r\n; keep me\r\nMINECRAFT=new\r\nother=1\r\nimageeditor=gimp\r\n"
                         "\r\n[Debug]\r\nintedt=1\r\n[Options]\r\ncheckforupdates=1\r\n"));
}

TEST(IniFile, MissingFileStartsEmpty)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("none.cfg"));
    EXPECT_EQ(ini.readString("a", "b", "def"), "def");
    ini.writeInteger("A", "b", 5);
    // Without a file, text() uses LF ends, and the new section keeps the case it was written with.
    EXPECT_EQ(ini.text(), "[A]\nb=5\n");
}
