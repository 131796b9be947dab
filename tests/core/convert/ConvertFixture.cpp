/*
 * Builds the inputs and the checks shared by the pack conversion tests. Atlases are painted so
 * that every cell has its own flat colour from CellColour. DrawnOldPack packs both atlases with a
 * few other files into an old-layout archive. After a conversion, EntryImage and IsFlat tell
 * whether a tile arrived whole and in its cell's colour, and Mentions searches the report's lines.
 */
#include "ConvertFixture.h"

#include "image/PngIo.h"

#include <QMap>

namespace tgx::test {

const ConvertTables& ShippedTables()
{
    // As a function-local static, the tables are loaded from the test data folder on first use and
    // shared by every later call.
    static const ConvertTables tables = ConvertTables::Load(QStringLiteral(TGX_TEST_DATA_DIR));
    return tables;
}

uint32_t CellColour(int atlas, int column, int row)
{
    // Cells are numbered row by row from 0 to 255. Red counts up and blue counts down across the
    // atlas, while green tells the atlases apart. For example, terrain cell 5,1 has index 21 and
    // is Rgba(21, 40, 234, 255).
    const int index = row * 16 + column;
    return Rgba(uint8_t(index), uint8_t(40 + atlas * 100), uint8_t(255 - index), 255);
}

Bitmap FlatAtlas(int atlas, int side)
{
    Bitmap image(16 * side, 16 * side);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, CellColour(atlas, x / side, y / side));
    return image;
}

Bitmap FlatPicture(int width, int height, uint32_t colour)
{
    Bitmap picture(width, height);
    picture.fill(colour);
    return picture;
}

QByteArray Png(const Bitmap& bitmap)
{
    return EncodePng(bitmap);
}

Bitmap EntryImage(const QMap<QString, QByteArray>& entries, const QString& name)
{
    if (!entries.contains(name))
        return Bitmap();
    // A PNG that fails to decode is treated like a missing entry, so a check sees a null bitmap
    // instead of an exception.
    try {
        return DecodePng(entries.value(name), name);
    } catch (...) {
        return Bitmap();
    }
}

bool IsFlat(const Bitmap& bitmap, uint32_t colour)
{
    if (bitmap.isNull())
        return false;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) != colour)
                return false;
    return true;
}

ZipEntries DrawnOldPack(int side)
{
    // The non-atlas files let tests see how each layout carries, renames or drops them.
    return {
        {QStringLiteral("pack.txt"), QByteArray("Flat \"colours\"\nsecond line\n")},
        {QStringLiteral("pack.png"), Png(FlatPicture(8, 8, Rgba(1, 2, 3)))},
        {QStringLiteral("terrain.png"), Png(FlatAtlas(0, side))},
        {QStringLiteral("gui/items.png"), Png(FlatAtlas(1, side))},
        {QStringLiteral("mob/pig.png"), Png(FlatPicture(8, 4, Rgba(9, 9, 9)))},
        {QStringLiteral("misc/dial.png"), Png(FlatPicture(side, side, Rgba(0, 0, 200)))},
        {QStringLiteral("readme.txt"), QByteArray("hello")},
    };
}

bool Mentions(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return true;
    return false;
}

} // namespace tgx::test
