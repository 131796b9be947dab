/*
 * Tests the text helpers: field splitting, left padding, path edits, boolean text and colour text.
 * Colours are packed with red in the low byte, so ColorToHex(255) is FF0000 and
 * HexToColor("0000FF") is 255 * 65536.
 */
#include "app/Utils.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace tgx;

TEST(Utils, SplitStringFields)
{
    struct Case {
        QString text;
        QChar sep;
        QStringList fields;
    };
    const Case cases[] = {
        {"edt|a|b|true", '|', {"edt", "a", "b", "true"}},
        {"a||b", '|', {"a", "", "b"}},
        {"a|", '|', {"a", ""}},
        {"  a  |\tb \r", '|', {"a", "b"}},
        {"", '|', {}},
        {"img,gui\\items.png", ',', {"img", "gui\\items.png"}},
        {"no separator", '|', {"no separator"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, c.sep), c.fields) << c.text.toStdString();
}

TEST(Utils, PadLeftAndPaths)
{
    EXPECT_EQ(PadLeft("7", 2, '0'), "07");
    // PadLeft also cuts longer text to the width, keeping the leftmost characters, so '123'
    // becomes '12'.
    EXPECT_EQ(PadLeft("123", 2, '0'), "12");
    EXPECT_EQ(PadLeft("10", 2, '0'), "10");
    EXPECT_EQ(IncludeBackslash("/x"), "/x/");
    EXPECT_EQ(IncludeBackslash("/x/"), "/x/");
    EXPECT_EQ(IncludeBackslash(""), "");
    EXPECT_EQ(RemoveExtension("pack.zip"), "pack");
    EXPECT_EQ(RemoveExtension("my.zip.files.zip"), "my.zip.files");
    EXPECT_EQ(RemoveExtension("pack"), "pack");
    // Only a dot in the last path part counts as an extension.
    EXPECT_EQ(RemoveExtension("/a.b/pack"), "/a.b/pack");
    EXPECT_EQ(ExtractFileName("/a/b/my pack.zip"), "my pack.zip");
}

TEST(Utils, BooleanText)
{
    for (const char* t : {"true", "True", "TRUE"})
        EXPECT_TRUE(TextToBool(t)) << t;
    // Only 'true', in any case, reads as true; '1', 'yes' and near misses do not.
    for (const char* t : {"1", "yes", "", "truee"})
        EXPECT_FALSE(TextToBool(t)) << t;
    EXPECT_EQ(BoolToText(true), "true");
    EXPECT_EQ(BoolToText(false), "false");
}

TEST(Utils, ColourText)
{
    EXPECT_EQ(ColorToHex(255), "FF0000");
    EXPECT_EQ(ColorToHex(MakeColor(0x12, 0xab, 0x0c)), "12AB0C");
    EXPECT_EQ(HexToColor("00ff00"), 255u * 256u);
    EXPECT_EQ(HexToColor("0000FF"), 255u * 65536u);
    EXPECT_EQ(HexToColor(ColorToHex(0x00C0FFEE)), 0x00C0FFEEu);
    // A value with any bit set above the low 24 throws Error.
    EXPECT_THROW(ColorToHex(0x80000005u), Error);
    // HexToColor wants exactly six hex digits, so short text, signs, spaces and a 0x prefix all
    // throw.
    for (const char* bad : {"zz0000", "00zz00", "0000zz", "fff", "", "-1-1-1", "+F+F+F", " F F F", "0x0000"})
        EXPECT_THROW(HexToColor(bad), Error) << bad;
}
