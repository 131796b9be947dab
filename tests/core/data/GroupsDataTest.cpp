// The shipped tile groups (groups.dat), read with the program's own readers and checked against
// the shipped catalogue.
#include "ShippedData.h"
#include "pack/Group.h"
#include "pack/ImageItem.h"

#include <QSet>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace tgx;
using namespace tgx::test;

// Collects every catalogued path, then requires more than 20 group sections. Each section's path
// must be in the catalogue, the reader must have recorded no Fault for it, and it must hold at
// least one group. The section's Line is printed to locate a bad path.
TEST(ShippedGroups, EverySectionBelongsToACataloguedImageAndReadsCleanly)
{
    QSet<QString> paths;
    for (const CatalogueImage& image : ShippedCatalogue())
        paths.insert(image.RelPath);
    ASSERT_GT(ShippedGroups().Sections.size(), 20);
    for (const GroupSection& section : ShippedGroups().Sections) {
        EXPECT_TRUE(paths.contains(section.RelPath))
            << "line " << section.Line << ": " << section.RelPath.toStdString();
        EXPECT_TRUE(section.Fault.isEmpty()) << section.Fault.toStdString();
        EXPECT_FALSE(section.Groups.isEmpty()) << section.RelPath.toStdString();
    }
}

// Checks every image's groups: each name must be non-empty and unique within the image, and each
// group must have at least one tile. Every tile entry must be a number from 0 up to the image's
// tile count, with no repeats within the group. More than 100 groups must be found across all
// images.
TEST(ShippedGroups, EveryGroupTileExistsInItsImage)
{
    int groups = 0;
    for (const CatalogueImage& image : ShippedCatalogue()) {
        SCOPED_TRACE(image.RelPath.toStdString());
        QSet<QString> names;
        for (const GroupRecord& record : ShippedGroups().GroupsOf(image.RelPath)) {
            SCOPED_TRACE(record.Name.toStdString());
            EXPECT_FALSE(record.Name.isEmpty());
            EXPECT_FALSE(names.contains(record.Name)) << "group name twice in one image";
            names.insert(record.Name);
            TGroup group;
            // The record's tile entries are handed to Init as one string joined with '|'.
            group.Init(record.Name, record.Tiles.join(QLatin1Char('|')));
            ASSERT_GT(group.TileCount(), 0);
            std::set<int> seen;
            for (int j = 0; j < group.TileCount(); ++j) {
                const int tile = group.TileIndex(j); // raises for an entry that is not a number
                EXPECT_GE(tile, 0);
                EXPECT_LT(tile, image.Tiles.size());
                // std::set::insert returns false in .second when the number is already present,
                // which marks a tile listed twice in one group.
                EXPECT_TRUE(seen.insert(tile).second) << "tile " << tile << " twice";
            }
            ++groups;
        }
    }
    // A floor on the total, so a groups file that yields nothing cannot pass every loop vacuously.
    EXPECT_GT(groups, 100);
}

// Each case names tiles that a group must contain and the group's exact size. The names may be a
// subset: "Double Chest" lists four names but must hold six tiles, and "Wool" lists four of
// sixteen.
TEST(ShippedGroups, HoldTheSetsAnArtistEditsTogether)
{
    struct Case
    {
        const char* relPath;
        const char* group;
        std::set<std::string> tiles; // names of the tiles the group must hold (it may hold more)
        int count;                   // its exact size
    };
    const Case cases[] = {
        {"terrain.png", "Wooden Door", {"Wooden Door (top)", "Wooden Door (bottom)"}, 2},
        {"terrain.png", "Iron Door", {"Iron Door (top)", "Iron Door (bottom)"}, 2},
        {"terrain.png",
         "Bed",
         {"Bed (foot top)", "Bed (head top)", "Bed (foot end)", "Bed (foot side)", "Bed (head side)",
          "Bed (head end)"},
         6},
        {"terrain.png", "Chest", {"Chest (top) / Emerald Block", "Chest (side)", "Chest (front)"}, 3},
        {"terrain.png",
         "Double Chest",
         {"Double Chest (front left) / Beacon", "Double Chest (front right)", "Double Chest (back left)",
          "Double Chest (back right)"},
         6},
        {"terrain.png",
         "Furnace",
         {"Furnace (front)", "Furnace (front lit)", "Furnace (side)", "Furnace (top)"},
         4},
        {"terrain.png", "Dispenser", {"Dispenser (front)", "Furnace (side)", "Furnace (top)"}, 3},
        {"terrain.png",
         "Pumpkin",
         {"Pumpkin (top)", "Pumpkin (side)", "Pumpkin (face)", "Jack o'Lantern (face)"},
         4},
        {"terrain.png", "Cactus", {"Cactus (top)", "Cactus (side)", "Cactus (bottom)"}, 3},
        {"terrain.png",
         "Rails",
         {"Rail", "Rail (curved)", "Powered Rail (off)", "Powered Rail (on)", "Detector Rail"},
         5},
        {"terrain.png", "Redstone Dust", {"Redstone Dust (cross)", "Redstone Dust (line)"}, 4},
        {"terrain.png", "Wool", {"White Wool", "Black Wool", "Orange Wool", "Light Gray Wool"}, 16},
        {"gui/items.png",
         "Diamond Tools",
         {"Diamond Sword", "Diamond Shovel", "Diamond Pickaxe", "Diamond Axe", "Diamond Hoe"},
         5},
        {"gui/items.png",
         "Iron Armour",
         {"Iron Helmet", "Iron Chestplate", "Iron Leggings", "Iron Boots"},
         4},
        {"gui/items.png", "Dyes", {"Ink Sac", "Rose Red", "Bone Meal", "Lapis Lazuli"}, 16},
        {"mob/char.png",
         "Head",
         {"Head (top)", "Head (bottom)", "Head (right)", "Head (front)", "Head (left)", "Head (back)"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relPath) + " " + c.group);
        const CatalogueImage& image = ShippedImage(c.relPath);
        const QList<GroupRecord> records = ShippedGroups().GroupsOf(image.RelPath);
        const GroupRecord* found = nullptr;
        // If two groups shared a name the last match would win, but the test above rejects
        // duplicate names within an image.
        for (const GroupRecord& record : records)
            if (record.Name == c.group)
                found = &record;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Tiles.size(), c.count);
        std::set<std::string> names;
        for (const QString& entry : found->Tiles)
            names.insert(image.Tiles.value(entry.toInt()).Name.toStdString());
        for (const std::string& name : c.tiles)
            EXPECT_TRUE(names.count(name)) << name;
        // Only four wool names are listed, so every tile in the group is also checked to carry
        // "Wool".
        if (std::string(c.group) == "Wool") {
            for (const std::string& name : names)
                EXPECT_NE(name.find("Wool"), std::string::npos) << name;
        }
    }
}

// Builds an image item with only its path set and loads its groups from the shipped file. It
// selects the named tile and checks the name of the group that GroupOfCurrentTile picks. Because
// the first group holding a tile wins, the order of groups in groups.dat decides each expected
// answer.
TEST(ShippedGroups, CtrlClickOnATileSelectsItsOwnGroupFirst)
{
    // A tile in several groups selects the first one that holds it.
    struct Case
    {
        const char* relPath;
        const char* tile;
        const char* group;
    };
    const Case cases[] = {
        {"terrain.png", "Oak Planks", "Planks"},
        {"terrain.png", "Furnace (side)", "Furnace"},
        {"terrain.png", "Chest (top) / Emerald Block", "Chest"},
        {"terrain.png", "Chest (side)", "Chest"},
        {"terrain.png", "Redstone Torch (on)", "Redstone Torch"},
        {"terrain.png", "Redstone Ore", "Ores"},
        {"terrain.png", "Wooden Door (bottom)", "Wooden Door"},
        {"gui/items.png", "Diamond Sword", "Diamond Tools"},
        {"gui/items.png", "Diamond Helmet", "Diamond Armour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relPath) + " " + c.tile);
        const CatalogueImage& catalogued = ShippedImage(c.relPath);
        TImageItem image;
        image.RelPath = catalogued.RelPath;
        image.LoadGroups(ShippedGroups());
        // TileNumber returns -1 for a name that is not in the catalogue. The ASSERT on CurrentTile
        // below stops the case if no valid tile was selected.
        image.SetCurrentTile(TileNumber(catalogued, c.tile));
        ASSERT_GE(image.CurrentTile, 0);
        const int group = image.GroupOfCurrentTile();
        ASSERT_TRUE(image.IsValidGroup(group));
        EXPECT_EQ(image.GetGroup(group).Name.toStdString(), c.group);
    }
}
