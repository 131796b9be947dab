// The shipped image catalogue (imagelist.dat) and image tree list (deftexturelist.dat), read with
// the program's own readers.
#include "ShippedData.h"
#include "app/DataLines.h"
#include "app/Utils.h"

#include <QRect>
#include <QSet>
#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::test;

namespace {

// Returns the text after the last '/': "gui/items.png" gives "items.png". A path with no slash
// makes lastIndexOf return -1, so mid starts at 0 and the whole path comes back unchanged, as with
// "terrain.png".
QString FileNameOf(const QString& relPath)
{
    return relPath.mid(relPath.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// Builds one "<category>|<image>" key per image from the tree list and one from the catalogue,
// then compares the two lists in order. In the tree list, an entry beginning with '-' opens a
// category and each later plain entry belongs to it. On the catalogue side the key is the category
// plus the file name with ".png" removed.
TEST(ShippedCatalogue, TreeListAndCatalogueAgreeImageForImageInTheSameOrder)
{
    const QList<CatalogueImage>& images = ShippedCatalogue();
    QStringList fromTree; // "<category>|<image>"
    QString category;
    QSet<QString> categoriesSeen;
    for (const QString& entry : ShippedTreeList()) {
        // A dash entry such as "-root" makes "root" the category for every image entry that
        // follows, until the next dash entry.
        if (entry.startsWith(QLatin1Char('-'))) {
            category = entry.mid(1);
            // The tree makes one row per category entry: a category listed twice gives two rows.
            EXPECT_FALSE(categoriesSeen.contains(category))
                << "category listed twice: " << category.toStdString();
            categoriesSeen.insert(category);
        } else {
            // An image entry before the first dash has no category to pair with, and its key would
            // start with "|". ASSERT ends the test here rather than comparing keys that are
            // already wrong.
            ASSERT_FALSE(category.isEmpty()) << "image before any category: " << entry.toStdString();
            fromTree.append(category + "|" + entry);
        }
    }
    QStringList fromCatalogue;
    for (const CatalogueImage& image : images) {
        // chopped(4) below removes four characters whatever they are, so it leaves the bare image
        // name only when the file name ends in ".png".
        EXPECT_TRUE(image.FileName.endsWith(".png")) << image.RelPath.toStdString();
        fromCatalogue.append(image.Category + "|" + image.FileName.chopped(4));
    }
    // Two empty or equally truncated lists would compare equal, so the catalogue must first prove
    // it holds more than 100 images.
    ASSERT_GT(fromCatalogue.size(), 100);
    // QStringList equality compares element by element, so an image out of order fails just like a
    // missing or extra one.
    EXPECT_EQ(fromTree, fromCatalogue);
}

// Keeps one set of relative paths and one of file names. Each image is checked before it is
// inserted, so the first copy passes and every later copy of the same path or the same bare name
// fails. For example, "a/x.png" and "b/x.png" would clash on "x.png".
TEST(ShippedCatalogue, NoImageTwiceAndNoFileNameTwice)
{
    // The pack window finds an image by its file name (the tree, switching images), so two images
    // with one file name in different folders would show the first one's tiles for both.
    QSet<QString> paths, names;
    for (const CatalogueImage& image : ShippedCatalogue()) {
        EXPECT_FALSE(paths.contains(image.RelPath)) << image.RelPath.toStdString();
        EXPECT_FALSE(names.contains(FileNameOf(image.RelPath))) << image.RelPath.toStdString();
        paths.insert(image.RelPath);
        names.insert(FileNameOf(image.RelPath));
    }
}

// For every image, checks a positive grid and at least one tile. Each tile needs a unique,
// non-empty name with no surrounding spaces, and its rectangle must lie inside Columns x Rows.
TEST(ShippedCatalogue, EveryImageHasNamedTilesInsideItsGrid)
{
    for (const CatalogueImage& image : ShippedCatalogue()) {
        SCOPED_TRACE(image.RelPath.toStdString());
        // These are ASSERTs so that the bound checks further down never run against a zero-sized
        // grid.
        ASSERT_GT(image.Columns, 0);
        ASSERT_GT(image.Rows, 0);
        // The window selects tile 0 of every image it shows.
        ASSERT_FALSE(image.Tiles.isEmpty());
        QSet<QString> names;
        for (const CatalogueTile& tile : image.Tiles) {
            SCOPED_TRACE(tile.Name.toStdString());
            EXPECT_FALSE(tile.Name.isEmpty());
            // Comparing with trimmed() rejects any leading or trailing whitespace in a name.
            EXPECT_EQ(tile.Name, tile.Name.trimmed());
            EXPECT_FALSE(names.contains(tile.Name)) << "tile name twice in one image";
            names.insert(tile.Name);
            EXPECT_GT(tile.GridW, 0);
            EXPECT_GT(tile.GridH, 0);
            EXPECT_GE(tile.GridX, 0);
            EXPECT_GE(tile.GridY, 0);
            // The end may equal Columns because the cells run from GridX to GridX + GridW - 1. On
            // a 16-column image, GridX 14 with GridW 2 ends at 16 and passes, while GridW 3 would
            // fail.
            EXPECT_LE(tile.GridX + tile.GridW, image.Columns);
            EXPECT_LE(tile.GridY + tile.GridH, image.Rows);
        }
    }
}

// Reads imagelist.dat raw and splits each record on commas. An "img" record must have 4 or 5
// fields, and every other record must be a "tile" with exactly 6. A comma inside a name adds a
// field, so the count catches it.
TEST(ShippedCatalogue, RecordsHaveExactlyTheirFieldsSoNoNameHoldsAComma)
{
    // A "," in a tile name would cut the name short without any error from the reader.
    const QStringList lines = ReadDataLines(ShippedDataDir() + "imagelist.dat");
    int records = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Blank lines and lines starting with ';' are neither checked nor counted as records.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The trace gives the 1-based position of the line in the list that ReadDataLines
        // returned.
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const QStringList fields = SplitString(line, QLatin1Char(','));
        // value(0) returns an empty string when there are no fields, so any line that is not "img"
        // falls through to the "tile" checks and fails there.
        if (fields.value(0) == "img") {
            EXPECT_TRUE(fields.size() == 4 || fields.size() == 5) << line.toStdString();
        } else {
            EXPECT_EQ(fields.value(0), "tile") << line.toStdString();
            EXPECT_EQ(fields.size(), 6) << line.toStdString();
        }
        ++records;
    }
    // A floor on the number of records, so an empty or cut-off file cannot pass by having no lines
    // to fail.
    EXPECT_GT(records, 1000);
}

// For sheets that are full grids of single cells, checks that tile n sits at column n % columns
// and row n / columns. On terrain/moon_phases.png (4 x 2), tile 5 must be at GridX 1, GridY 1 with
// size 1 x 1.
TEST(ShippedCatalogue, CellSheetsAreFullGridsNumberedRowByRow)
{
    struct Case
    {
        const char* relPath;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {"terrain.png", 16, 16},      {"gui/items.png", 16, 16},    {"particles.png", 16, 16},
        {"font/default.png", 16, 16}, {"misc/explosion.png", 4, 4}, {"terrain/moon_phases.png", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relPath);
        const CatalogueImage& image = ShippedImage(c.relPath);
        EXPECT_EQ(image.Columns, c.columns);
        EXPECT_EQ(image.Rows, c.rows);
        // This is an ASSERT so that the loop visits exactly columns * rows tiles and never reads
        // past a short list.
        ASSERT_EQ(image.Tiles.size(), c.columns * c.rows);
        for (int n = 0; n < image.Tiles.size(); ++n) {
            const CatalogueTile& tile = image.Tiles.at(n);
            EXPECT_EQ(tile.GridX, n % c.columns) << n;
            EXPECT_EQ(tile.GridY, n / c.columns) << n;
            EXPECT_EQ(tile.GridW, 1) << n;
            EXPECT_EQ(tile.GridH, 1) << n;
        }
    }
}

TEST(ShippedCatalogue, TerrainTilesStandWhereTheGameAndTheBlockPreviewExpectThem)
{
    // The block preview builds doors, beds, chests, rails and redstone from fixed tile numbers.
    const CatalogueImage& terrain = ShippedImage("terrain.png");
    // The tree-order test keys images by category, and this pins terrain.png to "root".
    ASSERT_EQ(terrain.Category, "root");
    struct Case
    {
        int number;
        const char* name;
    };
    const Case cases[] = {
        {0, "Grass (top)"},
        {1, "Stone"},
        {3, "Grass (side)"},
        {4, "Oak Planks"},
        {5, "Stone Slab (side)"},
        {6, "Stone Slab (top)"},
        {21, "Log (top)"},
        {25, "Chest (top) / Emerald Block"},
        {26, "Chest (side)"},
        {27, "Chest (front)"},
        {41, "Double Chest (front left) / Beacon"},
        {42, "Double Chest (front right)"},
        {57, "Double Chest (back left)"},
        {58, "Double Chest (back right)"},
        {44, "Furnace (front)"},
        {46, "Dispenser (front)"},
        {64, "White Wool"},
        {81, "Wooden Door (top)"},
        {97, "Wooden Door (bottom)"},
        {82, "Iron Door (top)"},
        {98, "Iron Door (bottom)"},
        {88, "Wheat (stage 0)"},
        {95, "Wheat (stage 7)"},
        {112, "Rail (curved)"},
        {128, "Rail"},
        {119, "Pumpkin (face)"},
        {134, "Bed (foot top)"},
        {135, "Bed (head top)"},
        {152, "Bed (head end)"},
        {163, "Powered Rail (off)"},
        {164, "Redstone Dust (cross)"},
        {165, "Redstone Dust (line)"},
        {179, "Powered Rail (on)"},
        {195, "Detector Rail"},
        {205, "Water (still)"},
        {237, "Lava (still)"},
        {240, "Breaking (stage 0)"},
        {255, "Lava (flowing 4)"},
    };
    // QList::value returns a default-constructed tile for a number out of range, so a short tile
    // list fails on the name instead of reading out of bounds.
    for (const Case& c : cases)
        EXPECT_EQ(terrain.Tiles.value(c.number).Name.toStdString(), c.name) << "tile " << c.number;
}

// Pins tile numbers to names on the item, font and particle sheets. The font cases follow the
// character codes, for example 65 for "Capital A" and 97 for "Small a".
TEST(ShippedCatalogue, ItemIconsAndFontCharactersStandInTheGameOrder)
{
    struct Case
    {
        const char* relPath;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {"gui/items.png", 0, "Leather Cap"},
        {"gui/items.png", 3, "Diamond Helmet"},
        {"gui/items.png", 67, "Diamond Sword"},
        {"gui/items.png", 99, "Diamond Pickaxe"},
        {"gui/items.png", 78, "Ink Sac"},
        {"gui/items.png", 191, "Bone Meal"},
        {"gui/items.png", 240, "Music Disc 13"},
        {"gui/items.png", 250, "Music Disc 11"},
        {"font/default.png", 32, "Space"},
        {"font/default.png", 44, "Comma"},
        {"font/default.png", 48, "Digit 0"},
        {"font/default.png", 65, "Capital A"},
        {"font/default.png", 97, "Small a"},
        {"font/default.png", 92, "Backslash \\"},
        {"font/default.png", 128, "Capital C with cedilla \u00c7"},
        {"particles.png", 48, "Flame"},
        {"particles.png", 80, "Heart"},
    };
    for (const Case& c : cases) {
        const CatalogueImage& image = ShippedImage(c.relPath);
        EXPECT_EQ(image.Tiles.value(c.number).Name, QString::fromUtf8(c.name))
            << c.relPath << " " << c.number;
    }
}

// Each path is looked up with ShippedImage, which adds a test failure for any path not in the
// catalogue. The returned image itself is not used.
TEST(ShippedCatalogue, HoldsEveryImageOfAFullPack)
{
    const char* paths[] = {
        "terrain.png",
        "particles.png",
        "pack.png",
        "gui/items.png",
        "gui/gui.png",
        "gui/icons.png",
        "gui/inventory.png",
        "gui/container.png",
        "gui/crafting.png",
        "gui/furnace.png",
        "gui/trap.png",
        "gui/background.png",
        "art/kz.png",
        "font/default.png",
        "terrain/sun.png",
        "terrain/moon.png",
        "mob/char.png",
        "mob/zombie.png",
        "mob/creeper.png",
        "mob/pig.png",
        "armor/iron_1.png",
        "armor/iron_2.png",
        "item/chest.png",
        "item/largechest.png",
        "item/sign.png",
        "environment/clouds.png",
        "misc/grasscolor.png",
        "misc/foliagecolor.png",
        "title/mclogo.png",
        "achievement/bg.png",
    };
    for (const char* path : paths)
        ShippedImage(path);
}

TEST(ShippedCatalogue, PaintingsAndGuiRegionsUseTheirFineGrids)
{
    // art/kz.png: 16 units of 16 pixels; every painting of the game lies on it.
    const CatalogueImage& art = ShippedImage("art/kz.png");
    EXPECT_EQ(art.Columns, 16);
    int paintings = 0;
    // The bool adds 0 or 1, so this counts the names starting with "Painting " except "Painting
    // Back".
    for (const CatalogueTile& tile : art.Tiles)
        paintings += tile.Name.startsWith("Painting ") && tile.Name != "Painting Back";
    EXPECT_EQ(paintings, 26);
    // If TileNumber finds no match it returns -1, and value(-1) gives a default tile instead of
    // indexing out of range.
    const CatalogueTile& pointer = art.Tiles.value(TileNumber(art, "Painting Pointer"));
    // The tiles on art/kz.png are measured in units of 16 pixels, so the pointer covers 4 x 4
    // units starting at unit (0, 12).
    EXPECT_EQ(QRect(pointer.GridX, pointer.GridY, pointer.GridW, pointer.GridH), QRect(0, 12, 4, 4));

    // The window sheets: one unit per pixel of the 256 x 256 default.
    struct Case
    {
        const char* relPath;
        const char* name;
        QRect units;
    };
    const Case cases[] = {
        {"gui/gui.png", "Hotbar", QRect(0, 0, 182, 22)},
        {"gui/icons.png", "Heart", QRect(52, 0, 9, 9)},
        {"gui/inventory.png", "Inventory Window", QRect(0, 0, 176, 166)},
        {"gui/furnace.png", "Burning Flame", QRect(176, 0, 14, 14)},
        {"mob/char.png", "Head (front)", QRect(8, 8, 8, 8)},
    };
    for (const Case& c : cases) {
        const CatalogueImage& image = ShippedImage(c.relPath);
        // This is an ASSERT because at(n) below must not be called with the -1 that TileNumber
        // returns for a missing name.
        const int n = TileNumber(image, c.name);
        ASSERT_GE(n, 0) << c.relPath << " " << c.name;
        const CatalogueTile& tile = image.Tiles.at(n);
        // On these sheets one unit is one pixel of the 256 x 256 default, so the hotbar is
        // compared as 182 x 22 units at the origin.
        EXPECT_EQ(QRect(tile.GridX, tile.GridY, tile.GridW, tile.GridH), c.units)
            << c.relPath << " " << c.name;
    }
}
