/*
 * Tests the catalogue and groups parsers. ParseCatalogueLine turns one line into an Image, Tile or
 * Other record, and each error it throws names the line number it was given. Grid numbers must
 * parse exactly as QString::toInt reads a decimal integer. ParseImageList attaches each tile to
 * the image line above it. ParseGroups reads img ... imgstop sections, and GroupsOf reports a bad
 * section only for the image it belongs to.
 */
#include "pack/CatalogueFile.h"

#include "app/DataLines.h"
#include "pack/GroupsFile.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

// One table row for LineForms. relPath, columns and rows are checked only when kind is Image.
struct LineCase
{
    const char* line;
    CatalogueLine::Kind kind;
    const char* relPath; // images
    int columns;
    int rows;
};

TEST(CatalogueFile, LineForms)
{
    // Lowercase "root" as the folder adds no prefix, while "Root" stays a folder. Four fields give
    // a square grid and five give columns then rows. Blanks around fields are trimmed, and ";"
    // marks a comment only as the very first character.
    const LineCase cases[] = {
        {"img,gui,items.png,16", CatalogueLine::Image, "gui/items.png", 16, 16},
        {"img,root,terrain.png,16", CatalogueLine::Image, "terrain.png", 16, 16},
        {"img,misc,foo.png,4,2", CatalogueLine::Image, "misc/foo.png", 4, 2},
        {" img , misc , foo.png , 4 , 2 ", CatalogueLine::Image, "misc/foo.png", 4, 2},
        // six or more fields: field 4 is ignored, the grid is square
        {"img,misc,foo.png,4,2,extra", CatalogueLine::Image, "misc/foo.png", 4, 4},
        {"img,Root,x.png,3", CatalogueLine::Image, "Root/x.png", 3, 3},
        {"", CatalogueLine::Other, "", 0, 0},
        {";img,root,terrain.png,16", CatalogueLine::Other, "", 0, 0},
        // a ";" after a blank is no comment: the line is split and its first field is no kind
        {" ;img,root,terrain.png,16", CatalogueLine::Other, "", 0, 0},
        {"image,root,terrain.png,16", CatalogueLine::Other, "", 0, 0},
        {"   ", CatalogueLine::Other, "", 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const CatalogueLine line = ParseCatalogueLine(QString::fromUtf8(c.line), 1);
        EXPECT_EQ(line.kind, c.kind);
        if (c.kind == CatalogueLine::Image) {
            EXPECT_EQ(line.image.RelPath, QString::fromUtf8(c.relPath));
            EXPECT_EQ(line.image.Columns, c.columns);
            EXPECT_EQ(line.image.Rows, c.rows);
        }
    }
    // The tile fields come in the order GridW, GridH, GridX, GridY, then the name.
    const CatalogueLine tile = ParseCatalogueLine(QStringLiteral("tile,2,1,3,0,double stone slab"), 1);
    ASSERT_EQ(tile.kind, CatalogueLine::Tile);
    EXPECT_EQ(tile.tile.GridW, 2);
    EXPECT_EQ(tile.tile.GridH, 1);
    EXPECT_EQ(tile.tile.GridX, 3);
    EXPECT_EQ(tile.tile.GridY, 0);
    EXPECT_EQ(tile.tile.Name, QStringLiteral("double stone slab"));
}

TEST(CatalogueFile, BadRecordsNameTheLine)
{
    // The bad lines are: no count, a non-numeric count, a trailing empty field, too few tile
    // fields, a non-numeric tile field, and a tile with no name.
    const char* bad[] = {"img,root,terrain.png", "img,root,terrain.png,sixteen",
                         "img,root,t.png,16,",   "tile,1,1,0",
                         "tile,1,1,0,x,name",    "tile,1,1,0,0"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            ParseCatalogueLine(QString::fromUtf8(line), 7);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("line 7"))) << e.message().toStdString();
        }
    }
}

// Grid values are read as Qt reads a decimal integer, signs, leading zeros and limits included.
TEST(CatalogueFile, GridValuesReadAsDecimalIntegers)
{
    // The list includes values toInt accepts (a sign, leading zeros, the int limits) and values it
    // refuses (overflow, a hex prefix, an inner space, non-ASCII characters).
    const char* values[] = {"16",        "0",          "007",        "+5",         "-1",
                            "999999999", "1000000000", "2147483647", "2147483648", "-2147483648",
                            "1x",        "0x10",       "1 6",        "\xd9\xa1",   "\xef\xbc\x91"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const QString text = QString::fromUtf8(value);
        bool valid = false;
        const int expected = text.toInt(&valid, 10);
        // The parser either returns toInt's value or throws, and it throws exactly when toInt
        // reports the text invalid.
        try {
            const CatalogueLine line = ParseCatalogueLine(QStringLiteral("img,root,a.png,") + text, 1);
            EXPECT_TRUE(valid);
            EXPECT_EQ(line.image.Columns, expected);
        } catch (const Error&) {
            EXPECT_FALSE(valid);
        }
    }
}

TEST(CatalogueFile, TilesBelongToTheImageAboveThem)
{
    // Both CRLF and LF endings are split. The orphan tile has no image above it and is not
    // attached to either image.
    const QStringList lines = SplitDataLines("tile,1,1,0,0,orphan\r\n"
                                             "img,root,terrain.png,16\r\n"
                                             "tile,1,1,0,0,grass\n"
                                             "; comment\n"
                                             "img,gui,items.png,16\n"
                                             "tile,1,1,1,0,bow\n");
    const QList<CatalogueImage> images = ParseImageList(lines);
    ASSERT_EQ(images.size(), 2);
    ASSERT_EQ(images[0].Tiles.size(), 1);
    EXPECT_EQ(images[0].Tiles[0].Name, QStringLiteral("grass"));
    EXPECT_EQ(images[0].Line, 2);
    ASSERT_EQ(images[1].Tiles.size(), 1);
    EXPECT_EQ(images[1].Tiles[0].Name, QStringLiteral("bow"));
}

GroupsFile Groups(const char* text)
{
    return ParseGroups(SplitDataLines(text));
}

TEST(GroupsFileTest, SectionsGiveEachImageItsGroups)
{
    // A backslash in an image path matches a forward slash. Fields after the image name or the
    // tile list are ignored, and tile numbers are trimmed. Lines outside sections are skipped, and
    // a second section for the same image appends its groups.
    const GroupsFile file = Groups("; comment before\n"
                                   "img,gui\\items.png\n"
                                   "a,1|2\n"
                                   "b, 3 \n"
                                   "imgstop\n"
                                   "between sections\n"
                                   "\n"
                                   "img,terrain.png,ignored\n"
                                   "pair, 97 | 113 ,ignored\n"
                                   "imgstop\n"
                                   "img,gui/items.png\n"
                                   "c,4\n"
                                   "imgstop\n");
    const QList<GroupRecord> items = file.GroupsOf(QStringLiteral("gui/items.png"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].Name, QStringLiteral("a"));
    EXPECT_EQ(items[0].Tiles, (QStringList{"1", "2"}));
    EXPECT_EQ(items[1].Tiles, (QStringList{"3"}));
    EXPECT_EQ(items[2].Name, QStringLiteral("c")); // a second section adds further groups
    const QList<GroupRecord> terrain = file.GroupsOf(QStringLiteral("terrain.png"));
    ASSERT_EQ(terrain.size(), 1);
    EXPECT_EQ(terrain[0].Tiles, (QStringList{"97", "113"}));
    // letter case counts
    EXPECT_TRUE(
        Groups("img,GUI\\items.png\na,1\nimgstop\n").GroupsOf(QStringLiteral("gui/items.png")).isEmpty());
    EXPECT_TRUE(file.GroupsOf(QStringLiteral("particles.png")).isEmpty());
}

TEST(GroupsFileTest, SectionWithoutImgstopTakesTheLastLine)
{
    // A section with no imgstop runs to the last line, so both groups count.
    const GroupsFile file = Groups("img,terrain.png\na,1\nb,2");
    EXPECT_EQ(file.GroupsOf(QStringLiteral("terrain.png")).size(), 2);
}

TEST(GroupsFileTest, BadGroupLineFailsOnlyItsOwnImage)
{
    // A line without a comma and an empty line inside a section both fail, but only when GroupsOf
    // asks for that image. Other images still parse.
    const GroupsFile file = Groups("img,unlisted.png\nno comma here\nimgstop\n"
                                   "img,terrain.png\na,1\n\nimgstop\n"
                                   "img,gui/items.png\na,1\nimgstop\n");
    EXPECT_THROW(file.GroupsOf(QStringLiteral("unlisted.png")), Error);
    EXPECT_THROW(file.GroupsOf(QStringLiteral("terrain.png")), Error); // an empty line inside a section
    EXPECT_EQ(file.GroupsOf(QStringLiteral("gui/items.png")).size(), 1);
}

} // namespace
} // namespace tgx
