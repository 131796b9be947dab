/*
 * Tests ConvertPack end to end. Each test writes a zip and converts it to the split, 1.6 resource
 * or old layout with the shipped tables. It then reads back both the output entries and the
 * report. Tiles are checked by colour and size, so a tile that lands in the wrong cell or is
 * scaled wrongly shows up at once. Report sections (tiles, renamed, carried, built, notCarried)
 * are searched by substring.
 */
#include "ConvertFixture.h"
#include "image/PngIo.h"
#include "platform/Error.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {

using namespace test;

namespace {

// Each test gets a fresh temporary directory. The output is always out.zip, so a second Convert in
// one test overwrites the first output.
class PackConvertTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

    // Writes `entries` as an archive, converts it and returns the output's entries.
    QMap<QString, QByteArray> Convert(const ZipEntries& entries, PackLayout target,
                                      ConvertReport* report = nullptr, const QString& name = "in.zip")
    {
        // The report is copied out only when a pointer is given, and exceptions from ConvertPack
        // pass straight to the test.
        MakeZip(Path(name), entries);
        const ConvertReport done = ConvertPack(Path(name), Path("out.zip"), target, ShippedTables());
        if (report)
            *report = done;
        return ReadZip(Path("out.zip"));
    }

    QTemporaryDir m_dir;
};

// Atlas 0 means terrain and any other number means items, the same numbering CellColour uses.
const std::vector<AtlasName>& Atlas(int atlas)
{
    return atlas == 0 ? ShippedTables().terrain : ShippedTables().items;
}

bool IsDial(const QString& name)
{
    // The compass and the clock are built as animation strips rather than cut as tiles, so the
    // tile checks skip them.
    return name == "compass" || name == "clock";
}

} // namespace

// Each named tile becomes its own file, at the pack's tile size, in its cell's colour.
TEST_F(PackConvertTest, SplitLayoutHasEveryNamedTile)
{
    ConvertReport report;
    // Tiles are 4 pixels here, so each atlas is 64 by 64.
    const auto out = Convert(DrawnOldPack(4), PackLayout::Split15, &report);
    for (int atlas = 0; atlas < 2; ++atlas) {
        for (const AtlasName& cell : Atlas(atlas)) {
            if (IsDial(cell.name))
                continue;
            // In the split layout, tiles are plain files under textures/blocks or textures/items,
            // with no assets prefix.
            const QString name = (atlas ? "textures/items/" : "textures/blocks/") + cell.name + ".png";
            const Bitmap tile = EntryImage(out, name);
            EXPECT_EQ(tile.width(), 4) << name.toStdString();
            EXPECT_TRUE(IsFlat(tile, CellColour(atlas, cell.column, cell.row))) << name.toStdString();
        }
    }
    // Once cut into tiles, the atlases themselves are not copied.
    EXPECT_FALSE(out.contains("terrain.png"));
    EXPECT_FALSE(out.contains("gui/items.png"));
    for (const char* kept : {"pack.txt", "pack.png", "mob/pig.png", "readme.txt", "misc/dial.png"})
        EXPECT_TRUE(out.contains(kept)) << kept;
    // Terrain cell 5,1 is reported under its single split name, tree_top.
    EXPECT_TRUE(Mentions(report.tiles, "terrain.png 5,1 -> textures/blocks/tree_top.png"));
    EXPECT_TRUE(Mentions(report.carried, "mob/pig.png"));
    // The carrot stages also serve the potatoes.
    EXPECT_TRUE(IsFlat(EntryImage(out, "textures/blocks/potatoes_1.png"), CellColour(0, 9, 12)));
    // The drawn tiles the pack has no strips for are named.
    for (const QString drawn : {"water.png", "lava_flow.png", "portal.png", "fire_0.png"})
        EXPECT_TRUE(
            Mentions(report.notCarried, "textures/blocks/" + drawn + ": the old game drew it by program"))
            << drawn.toStdString();
    // The compass and the clock are built as strips with frame lists.
    EXPECT_EQ(EntryImage(out, "textures/items/compass.png").height(), 4 * 32);
    // At 4 pixels a tile, the compass stacks 32 frames and the clock 64.
    EXPECT_EQ(EntryImage(out, "textures/items/clock.png").height(), 4 * 64);
    // A frame list has one line per frame in the form index*duration.
    EXPECT_TRUE(out.value("textures/items/compass.txt").startsWith("0*1\n1*1\n"));
    EXPECT_TRUE(Mentions(report.built, "textures/items/compass.png: built: 32 frames"));
    EXPECT_TRUE(Mentions(report.built, "misc/dial.png turned behind it"));
}

// One old tile may become several files; the others move to their new paths.
TEST_F(PackConvertTest, ResourcePackHasEveryNewName)
{
    ConvertReport report;
    // Tiles are 2 pixels this time, so a mistake in the tile size shows as well.
    const auto out = Convert(DrawnOldPack(2), PackLayout::Resource16, &report);
    for (int atlas = 0; atlas < 2; ++atlas) {
        const QString folder = atlas ? "textures/items/" : "textures/blocks/";
        for (const AtlasName& cell : Atlas(atlas)) {
            if (IsDial(cell.name))
                continue;
            // Every new name of a cell must hold that cell's colour, so a tile with several names
            // is written to each of them.
            for (const QString& path :
                 ConvertTables::Forward(ShippedTables().paths16, folder + cell.name + ".png"))
                EXPECT_TRUE(IsFlat(EntryImage(out, "assets/minecraft/" + path),
                                   CellColour(atlas, cell.column, cell.row)))
                    << path.toStdString();
        }
    }
    for (const QString wood : {"oak", "birch", "spruce", "jungle"})
        EXPECT_TRUE(out.contains("assets/minecraft/textures/blocks/log_" + wood + "_top.png"));
    EXPECT_TRUE(out.contains("assets/minecraft/textures/entity/pig/pig.png"));
    EXPECT_TRUE(out.contains("pack.png"));
    // pack.txt does not survive in this layout; its first line becomes the description in
    // pack.mcmeta, with pack_format 1.
    EXPECT_FALSE(out.contains("pack.txt"));
    const QJsonObject pack =
        QJsonDocument::fromJson(out.value("pack.mcmeta")).object().value("pack").toObject();
    EXPECT_EQ(pack.value("pack_format").toInt(), 1);
    // Only the first line is used, and the quotes are kept as written.
    EXPECT_EQ(pack.value("description").toString(), "Flat \"colours\"");
    EXPECT_TRUE(out.contains("assets/minecraft/textures/items/compass.png.mcmeta"));
    EXPECT_TRUE(Mentions(report.renamed, "mob/pig.png -> assets/minecraft/textures/entity/pig/pig.png"));
    // misc/dial.png forwards to an empty path, so it is dropped and named. readme.txt has no entry
    // in the tables and is dropped the same way.
    EXPECT_TRUE(Mentions(report.notCarried, "misc/dial.png: no such file in the target version"));
    EXPECT_TRUE(Mentions(report.notCarried, "readme.txt: no such file in the target version"));
    EXPECT_TRUE(
        Mentions(report.tiles, "terrain.png 5,1 -> assets/minecraft/textures/blocks/log_jungle_top.png"));
}

// Strips of frames: named strips at the root or in anim/, numbered strips with their properties,
// the flowing ones doubled, and one whose height is no multiple of its width.
TEST_F(PackConvertTest, StripsBecomeFramesWithFrameLists)
{
    ZipEntries entries = DrawnOldPack(4);
    // Three 4-pixel frames in blues of 50, 100 and 150.
    Bitmap water(4, 12);
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                water.setPixel(x, f * 4 + y, Rgba(0, 0, uint8_t(50 * (f + 1))));
    // Named strips may sit at the root or under anim/. The number in custom_terrain_N or
    // custom_item_N is the cell index in that atlas, so 1 is stone.
    entries.append({"custom_water_still.png", Png(water)});
    entries.append({"anim/custom_lava_flowing.png", Png(water)});
    entries.append({"anim/custom_portal.png", Png(FlatPicture(4, 6, Rgba(1, 1, 1)))});
    entries.append({"anim/custom_terrain_1.png", Png(water)});
    // tile.N picks the frames and duration.N their lengths; a frame without a duration gets 1,
    // giving 2*5 then 0*1.
    entries.append({"anim/custom_terrain_1.properties", QByteArray("tile.0=2\nduration.0=5\ntile.1=0\n")});
    entries.append({"anim/custom_item_250.png", Png(water)}); // record_11
    // Item cell 255 has no name in the tables.
    entries.append({"anim/custom_item_255.png", Png(water)});

    ConvertReport report;
    auto out = Convert(entries, PackLayout::Split15, &report);
    // A still strip is copied unchanged, with one tick per frame.
    EXPECT_EQ(EntryImage(out, "textures/blocks/water.png"), water);
    EXPECT_EQ(out.value("textures/blocks/water.txt"), "0*1\n1*1\n2*1\n");
    const Bitmap lava = EntryImage(out, "textures/blocks/lava_flow.png");
    // The flowing strip is doubled in size: 4x12 becomes 8x24, three 8-pixel frames that each keep
    // their colour.
    ASSERT_EQ(lava.size(), QSize(8, 24));
    EXPECT_EQ(lava.pixel(7, 7), water.pixel(0, 0));
    EXPECT_EQ(lava.pixel(7, 15), water.pixel(0, 4));
    // The numbered strip replaces the stone tile.
    EXPECT_EQ(EntryImage(out, "textures/blocks/stone.png"), water);
    EXPECT_EQ(out.value("textures/blocks/stone.txt"), "2*5\n0*1\n");
    EXPECT_EQ(EntryImage(out, "textures/items/record_11.png"), water);
    // The numbered strip and its properties are consumed rather than carried as extra files.
    EXPECT_FALSE(out.contains("anim/custom_terrain_1.png"));
    EXPECT_FALSE(out.contains("anim/custom_terrain_1.properties"));
    EXPECT_TRUE(Mentions(
        report.notCarried,
        "anim/custom_portal.png: a strip of frames whose height (6) is not a multiple of its width (4)"));
    EXPECT_TRUE(Mentions(report.notCarried, "anim/custom_item_255.png: no such tile in the target version"));
    EXPECT_TRUE(Mentions(report.renamed, "custom_water_still.png -> textures/blocks/water.png (3 frames"));
    // With a strip supplied, water.png is no longer listed as drawn by program.
    EXPECT_FALSE(Mentions(report.notCarried, "textures/blocks/water.png"));

    // Converting again overwrites out.zip and the report, now to the resource layout, where frame
    // lists become .mcmeta JSON instead of .txt.
    out = Convert(entries, PackLayout::Resource16, &report);
    EXPECT_EQ(EntryImage(out, "assets/minecraft/textures/blocks/water_still.png"), water);
    const QJsonObject stone =
        QJsonDocument::fromJson(out.value("assets/minecraft/textures/blocks/stone.png.mcmeta")).object();
    // Compact JSON fixes key order and spacing, so the frame list compares as text: index 2 for 5
    // ticks, then index 0 for 1.
    EXPECT_EQ(QJsonDocument(stone.value("animation").toObject()).toJson(QJsonDocument::Compact),
              R"({"frames":[{"index":2,"time":5},{"index":0,"time":1}]})");
    EXPECT_FALSE(out.contains("assets/minecraft/textures/blocks/stone.txt"));
}

// old -> 1.6 -> old gives every tile that has a 1.6 name back in its place.
TEST_F(PackConvertTest, RoundTripKeepsEveryNamedTile)
{
    // First leg, old to resource. The output is renamed so the second leg's output cannot
    // overwrite it.
    Convert(DrawnOldPack(4), PackLayout::Resource16);
    ASSERT_TRUE(QFile::rename(Path("out.zip"), Path("resource.zip")));
    ConvertReport report;
    ASSERT_NO_THROW(
        report = ConvertPack(Path("resource.zip"), Path("back.zip"), PackLayout::Old, ShippedTables()));
    const auto back = ReadZip(Path("back.zip"));
    for (int atlas = 0; atlas < 2; ++atlas) {
        const Bitmap image = EntryImage(back, atlas ? "gui/items.png" : "terrain.png");
        // The 4-pixel tiles come back as a 64-pixel atlas, the size they were drawn at.
        ASSERT_EQ(image.width(), 64);
        for (const AtlasName& cell : Atlas(atlas)) {
            if (IsDial(cell.name))
                continue; // built as strips: the first frame carries the drawn needle or dial
            EXPECT_TRUE(IsFlat(image.copy(QRect(cell.column * 4, cell.row * 4, 4, 4)),
                               CellColour(atlas, cell.column, cell.row)))
                << cell.name.toStdString();
        }
    }
    // pack.txt is rebuilt from the description as one line with a final line end.
    EXPECT_EQ(back.value("pack.txt"), "Flat \"colours\"\n");
    EXPECT_TRUE(back.contains("mob/pig.png"));
    EXPECT_TRUE(back.contains("pack.png"));
    // Of the four log tops, the oak name is reported as filling cell 5,1.
    EXPECT_TRUE(
        Mentions(report.tiles, "assets/minecraft/textures/blocks/log_oak_top.png -> terrain.png 5,1"));
    // The four log tops are copies of one tile: nothing is lost, nothing named.
    EXPECT_FALSE(Mentions(report.notCarried, "log_birch_top.png"));
    // Frame lists have no place in the old layout, so the compass .mcmeta is named as lost.
    EXPECT_TRUE(Mentions(report.notCarried, "compass.png.mcmeta: the old layout has no frame lists"));
}

// A resource pack of the flattened layout, with tiles of two sizes and a strip of frames.
TEST_F(PackConvertTest, FlattenedLayoutImportsAtTheLargestTileSize)
{
    // A two-frame 8x16 strip whose top frame is colour 5 and bottom frame colour 7, so the cell
    // must show only the first frame.
    Bitmap strip = FlatPicture(8, 16, Rgba(7, 7, 7));
    strip.draw(FlatPicture(8, 8, Rgba(5, 5, 5)), QPoint(0, 0));
    ConvertReport report;
    const auto out =
        Convert({{"pack.mcmeta", R"({"pack":{"pack_format":4,"description":[{"text":"New "},"pack"]}})"},
                 {"assets/minecraft/textures/block/stone.png", Png(strip)},
                 {"assets/minecraft/textures/block/dirt.png", Png(FlatPicture(4, 4, Rgba(3, 3, 3)))},
                 {"assets/minecraft/textures/block/oak_planks.png", Png(FlatPicture(4, 4, Rgba(3, 3, 3)))},
                 {"assets/minecraft/textures/block/noteblock.png", Png(FlatPicture(4, 4, Rgba(6, 6, 6)))},
                 {"assets/minecraft/textures/block/jukebox_side.png", Png(FlatPicture(4, 4, Rgba(8, 8, 8)))},
                 {"assets/minecraft/textures/block/gravel.png", Png(FlatPicture(4, 6, Rgba(3, 3, 3)))},
                 {"assets/minecraft/textures/item/apple.png", Png(FlatPicture(4, 4, Rgba(4, 4, 4)))},
                 {"assets/minecraft/textures/entity/pig/pig.png", Png(FlatPicture(4, 4, Rgba(4, 4, 4)))}},
                PackLayout::Old, &report);
    const Bitmap terrain = EntryImage(out, "terrain.png");
    // The largest tile is 8 pixels, so terrain is 16 * 8 = 128 wide, and the 4-pixel tiles are
    // stretched to fit.
    ASSERT_EQ(terrain.width(), 128);
    // Stone is cell 1,0 at x 8, and dirt is cell 2,0 at x 16.
    EXPECT_TRUE(IsFlat(terrain.copy(QRect(8, 0, 8, 8)), Rgba(5, 5, 5)));  // stone, first frame
    EXPECT_TRUE(IsFlat(terrain.copy(QRect(16, 0, 8, 8)), Rgba(3, 3, 3))); // dirt, stretched
    EXPECT_TRUE(IsFlat(EntryImage(out, "gui/items.png").copy(QRect(40, 0, 4, 4)), Rgba(4, 4, 4)));
    EXPECT_EQ(out.value("pack.txt"), "New pack\n");
    EXPECT_TRUE(out.contains("mob/pig.png"));
    EXPECT_TRUE(Mentions(report.tiles, "stone.png -> terrain.png 1,0 (first of 2 frames)"));
    EXPECT_TRUE(Mentions(report.tiles, "dirt.png -> terrain.png 2,0 (stretched from 4 to 8 pixels)"));
    // oak_planks has no old name at all.
    EXPECT_TRUE(Mentions(report.notCarried, "oak_planks.png: no such file in the old version"));
    // Two different pictures for one cell: the first of the table's names fills it, the other is named.
    EXPECT_TRUE(IsFlat(terrain.copy(QRect(80, 32, 8, 8)), Rgba(8, 8, 8)));
    EXPECT_TRUE(Mentions(report.notCarried,
                         "noteblock.png: the old layout has one tile for it (terrain.png 10,4), "
                         "filled from assets/minecraft/textures/block/jukebox_side.png"));
    // gravel is 4x6, so it is dropped as a strip whose height is not a multiple of its width.
    EXPECT_TRUE(
        Mentions(report.notCarried, "gravel.png: a strip of frames whose height (6) is not a multiple"));
}

// Wrong inputs: the input itself as output, a pack of the wrong kind, a damaged archive.
TEST_F(PackConvertTest, RefusesWithoutTouchingTheInput)
{
    MakeZip(Path("in.zip"), DrawnOldPack(2));
    const QByteArray before = ReadFile(Path("in.zip"));
    // Returns the Error's message, or a marker text when nothing was thrown, so a failed check
    // prints a readable value.
    const auto message = [&](const QString& output, PackLayout target) {
        try {
            ConvertPack(Path("in.zip"), output, target, ShippedTables());
        } catch (const Error& error) {
            return error.message();
        }
        return QStringLiteral("<nothing raised>");
    };
    EXPECT_TRUE(message(Path("in.zip"), PackLayout::Split15).contains("written over itself"));
    // A path spelled differently with ./ still counts as the same file.
    EXPECT_TRUE(message(Path("./in.zip"), PackLayout::Resource16).contains("written over itself"));
    // The old target needs a resource pack as input, so the old pack is refused.
    EXPECT_TRUE(message(Path("out.zip"), PackLayout::Old).contains("is no resource pack"));
    // None of the refusals changes the input or leaves an output file behind.
    EXPECT_EQ(ReadFile(Path("in.zip")), before);
    EXPECT_FALSE(QFileInfo::exists(Path("out.zip")));

    // Half an archive must raise Error and still write no output.
    WriteFile(Path("broken.zip"), before.left(before.size() / 2));
    EXPECT_THROW(ConvertPack(Path("broken.zip"), Path("out.zip"), PackLayout::Split15, ShippedTables()),
                 Error);
    EXPECT_FALSE(QFileInfo::exists(Path("out.zip")));
}

} // namespace tgx
