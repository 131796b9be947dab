/*
 * Tests the shipped conversion tables. Every named atlas cell and every animation must have a path
 * in the 1.6 resource layout, and sample renames of each kind must map as expected in both
 * directions. A bad line in a table file must make Load throw an Error that names both the file
 * and the line.
 */
#include "ConvertFixture.h"
#include "platform/Error.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {

using test::ShippedTables;

// Every file the atlases are cut into has a place in a resource pack, so an old pack loses no named
// tile on its way to 1.6 and every such tile can come back.
TEST(ConvertTablesTest, EveryNamedTileHasAResourcePackPath)
{
    const ConvertTables& tables = ShippedTables();
    // These lower bounds keep the loops below from passing on a nearly empty table.
    ASSERT_GT(tables.terrain.size(), 200u);
    ASSERT_GT(tables.items.size(), 180u);
    for (const auto& [names, folder] : {std::make_pair(&tables.terrain, QStringLiteral("textures/blocks/")),
                                        std::make_pair(&tables.items, QStringLiteral("textures/items/"))}) {
        for (const AtlasName& cell : *names) {
            // Forward maps an old path to its list of new paths, and an empty list means the path
            // is unknown. The first entry must name a real file.
            const QStringList paths = ConvertTables::Forward(tables.paths16, folder + cell.name + ".png");
            ASSERT_FALSE(paths.isEmpty()) << cell.name.toStdString();
            EXPECT_FALSE(paths[0].isEmpty()) << cell.name.toStdString();
        }
    }
    for (const AnimationFile& animation : tables.animations)
        EXPECT_FALSE(
            ConvertTables::Forward(tables.paths16, "textures/blocks/" + animation.name + ".png").isEmpty())
            << animation.name.toStdString();
}

// The facts the conversions depend on, one per kind of rule.
TEST(ConvertTablesTest, KnownRenames)
{
    const ConvertTables& tables = ShippedTables();
    const QStringList logTop = ConvertTables::Forward(tables.paths16, "textures/blocks/tree_top.png");
    // One old tile maps to four new files, one for each wood's log top.
    EXPECT_EQ(logTop.size(), 4);
    EXPECT_TRUE(logTop.contains("textures/blocks/log_birch_top.png"));
    EXPECT_EQ(ConvertTables::Forward(tables.paths16, "textures/blocks/stonebrick.png"),
              QStringList{"textures/blocks/cobblestone.png"});
    EXPECT_EQ(ConvertTables::Forward(tables.paths16, "mob/pig.png"),
              QStringList{"textures/entity/pig/pig.png"});
    EXPECT_EQ(ConvertTables::Forward(tables.paths16, "art/kz.png"),
              QStringList{"textures/painting/paintings_kristoffer_zetterstrand.png"});
    // Glyph pages follow a pattern: the text after glyph_ is carried into the new name.
    EXPECT_EQ(ConvertTables::Forward(tables.paths16, "font/glyph_3A.png"),
              QStringList{"textures/font/unicode_page_3A.png"});
    // A known file with no counterpart maps to a list holding one empty path. This is unlike the
    // empty list an unknown path gets, as checked on the next line.
    EXPECT_EQ(ConvertTables::Forward(tables.paths16, "misc/dial.png"), QStringList{QString()});
    // A slash inside the glyph part stops the pattern from matching.
    EXPECT_TRUE(ConvertTables::Forward(tables.paths16, "font/glyph_/x.png").isEmpty());
    // Backward runs the same table in the other direction.
    EXPECT_EQ(ConvertTables::Backward(tables.paths16, "textures/font/unicode_page_3A.png"),
              QStringList{"font/glyph_3A.png"});
    // paths113 maps the flattened layout's paths back to the 1.6 names.
    EXPECT_EQ(ConvertTables::Forward(tables.paths113, "textures/block/stone.png"),
              QStringList{"textures/blocks/stone.png"});
    // The decided potato cells: 6,7 the baked potato, 7,7 the raw one.
    for (const AtlasName& cell : tables.items) {
        if (cell.name == "potatoBaked") {
            // column * 100 + row packs both coordinates into one number, so 607 is column 6, row
            // 7.
            EXPECT_EQ(cell.column * 100 + cell.row, 607);
        } else if (cell.name == "potato") {
            EXPECT_EQ(cell.column * 100 + cell.row, 707);
        }
    }
}

TEST(ConvertTablesTest, BadLineIsNamed)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/convert");
    // All five table files are copied, so Load can fail only on the appended line.
    for (const QString name : {"terrain.txt", "items.txt", "paths16.txt", "paths113.txt", "animations.txt"})
        QFile::copy(QStringLiteral(TGX_TEST_DATA_DIR) + "convert/" + name, dir.path() + "/convert/" + name);
    QFile file(dir.path() + "/convert/items.txt");
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Column 16 is one past the last column of the 16-column grid, which runs 0 to 15.
    file.write("16,0 beyond\n");
    file.close();
    try {
        ConvertTables::Load(dir.path());
        // Reaching this line means Load accepted a cell outside the grid.
        FAIL() << "a cell beyond the grid was read";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains("items.txt")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("16,0 beyond")) << error.message().toStdString();
    }
}

} // namespace tgx
