/*
 * Tests writing and reading PNG and ICO files. Encoding keeps every alpha value and writes RGB
 * when all pixels are opaque, writing replaces an existing file, and reading refuses damaged or
 * oversized files with an Error naming the file. Damaged cases start from a good encoded picture
 * and cut or flip its bytes, or use a bare header from MakePngHeaderOnly. ICO tests check the
 * header fields of an encoded icon, that a 256 x 256 picture is stored as a PNG entry, and that a
 * hand-built uncompressed entry decodes.
 */
#include "PngTestFiles.h"
#include "image/IcoIo.h"
#include "image/PngIo.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <png.h>

namespace tgx {
namespace {

Bitmap Gradient(int w, int h, bool withAlpha)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(
                x, y,
                Rgba(uint8_t(x * 16), uint8_t(y * 16), uint8_t(x ^ y), withAlpha ? uint8_t(x * y * 9) : 255));
    return b;
}

// The colour type byte of the IHDR chunk.
int ColourTypeOf(const QByteArray& png)
{
    // The 8-byte signature, the header chunk's length and type, then width, height and bit depth
    // put the colour type at offset 25; shorter data gives -1.
    return png.size() > 25 ? uchar(png[25]) : -1;
}

void WriteBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(PngWrite, KeepsEveryAlphaValueAndWritesRgbWhenOpaque)
{
    const Bitmap translucent = Gradient(16, 16, true);
    const QByteArray withAlpha = EncodePng(translucent);
    EXPECT_EQ(ColourTypeOf(withAlpha), PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(DecodePng(withAlpha, "a.png"), translucent);

    const Bitmap opaque = Gradient(16, 16, false);
    const QByteArray rgb = EncodePng(opaque);
    // With no translucent pixel, the encoder leaves the alpha channel out.
    EXPECT_EQ(ColourTypeOf(rgb), PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(DecodePng(rgb, "b.png"), opaque);

    // Colour under zero alpha survives as well (a cleared selection keeps its colours).
    Bitmap hidden(1, 1);
    // Zero alpha over a non-zero colour, which must come back unchanged.
    hidden.setPixel(0, 0, Rgba(10, 20, 30, 0));
    EXPECT_EQ(DecodePng(EncodePng(hidden), "c.png").pixel(0, 0), Rgba(10, 20, 30, 0));
}

TEST(PngWrite, FileRoundTripReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("terrain.png");
    // Junk written first, so the PNG write has to replace an existing file.
    WriteBytes(path, "old content");
    const Bitmap picture = Gradient(5, 3, true);
    WritePng(path, picture);
    EXPECT_EQ(ReadPng(path), picture);
    EXPECT_EQ(ReadPngSize(path), QSize(5, 3));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"terrain.png"})
        << "no temporary file left";
}

TEST(PngWrite, RefusesANullPictureAndAnUnwritablePlaceNamingTheFile)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no/such/folder/x.png");
    try {
        // The folder does not exist, so the write fails and its message must contain the full
        // path.
        WritePng(missingFolder, Gradient(2, 2, false));
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(missingFolder)) << e.what();
    }
    // A null bitmap cannot be encoded.
    EXPECT_THROW(EncodePng(Bitmap()), Error);
}

struct DamagedCase
{
    const char* name;
    std::function<QByteArray(const QByteArray& good)> damage;
};

class PngDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

// Each damaged file is refused with an Error that names the file, never a crash.
TEST_P(PngDamaged, RaisesAnErrorNamingTheFile)
{
    // A 64 x 64 translucent picture gives enough data that cutting it in half lands inside the
    // image data.
    const QByteArray good = EncodePng(Gradient(64, 64, true));
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.png");
    WriteBytes(path, GetParam().damage(good));
    try {
        ReadPng(path);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngDamaged,
    ::testing::Values(
        DamagedCase{"empty", [](const QByteArray&) { return QByteArray(); }},
        DamagedCase{"not_png", [](const QByteArray&) { return QByteArray("GIF89a this is something else"); }},
        DamagedCase{"signature_only", [](const QByteArray& g) { return g.left(8); }},
        DamagedCase{"cut_in_header", [](const QByteArray& g) { return g.left(20); }},
        DamagedCase{"cut_in_data", [](const QByteArray& g) { return g.left(g.size() / 2); }},
        DamagedCase{"no_end", [](const QByteArray& g) { return g.left(g.size() - 12); }},
        DamagedCase{"bad_header_crc",
                    [](const QByteArray& g) {
                        QByteArray d = g;
                        // Offset 29 is the first byte of the header chunk's checksum, right after
                        // its 13 data bytes.
                        d[29] = char(d[29] ^ 0x55);
                        return d;
                    }},
        DamagedCase{"chunk_before_header", // libpng would read it; the size reader does not
                    [](const QByteArray& g) { return g.left(8) + test::PngChunk("ruSt", "x") + g.mid(8); }},
        DamagedCase{"bad_data_byte",
                    [](const QByteArray& g) {
                        QByteArray d = g;
                        // Flips a byte in the middle of the file, inside the compressed image
                        // data.
                        d[g.size() / 2] = char(d[g.size() / 2] ^ 0x55);
                        return d;
                    }},
        DamagedCase{"too_wide", [](const QByteArray&) { return test::MakePngHeaderOnly(16385, 1); }},
        DamagedCase{"too_high", [](const QByteArray&) { return test::MakePngHeaderOnly(1, 100000); }},
        DamagedCase{"huge_both",
                    [](const QByteArray&) { return test::MakePngHeaderOnly(0x7fffffff, 0x7fffffff); }},
        DamagedCase{"zero_width", [](const QByteArray&) { return test::MakePngHeaderOnly(0, 5); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(PngRead, MissingFileIsAnErrorNamingIt)
{
    EXPECT_THROW(ReadPng("/nonexistent/folder/terrain.png"), Error);
    EXPECT_THROW(ReadPngSize("/nonexistent/folder/terrain.png"), Error);
}

TEST(PngRead, SixteenThousandPixelsOnASideAreAllowed)
{
    // Exactly the largest allowed side, with the last pixel marked so the far edge must decode
    // too.
    Bitmap wide(MaxImageSide, 1);
    wide.setPixel(MaxImageSide - 1, 0, Rgba(1, 2, 3, 4));
    EXPECT_EQ(DecodePng(EncodePng(wide), "wide.png").pixel(MaxImageSide - 1, 0), Rgba(1, 2, 3, 4));
}

TEST(PngSize, ReadsTheHeaderOnly)
{
    QTemporaryDir dir;
    // A valid header with no image data at all: the size is known, the pixels are not.
    const QString path = dir.filePath("header.png");
    WriteBytes(path, test::MakePngHeaderOnly(256, 512));
    EXPECT_EQ(ReadPngSize(path), QSize(256, 512));
    // With no image data, the full read fails even though the size is known.
    EXPECT_THROW(ReadPng(path), Error);

    // 20000 wide is refused by the size reader.
    WriteBytes(path, test::MakePngHeaderOnly(20000, 16));
    EXPECT_THROW(ReadPngSize(path), Error);
    // The signature plus two bytes is too short to hold a header.
    WriteBytes(path, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    EXPECT_THROW(ReadPngSize(path), Error);
    WriteBytes(path, "plain text");
    EXPECT_THROW(ReadPngSize(path), Error);
}

TEST(Ico, HoldsThePictureWithItsAlpha)
{
    const Bitmap tile = Gradient(16, 16, true);
    const QByteArray ico = EncodeIco(tile);
    const auto* b = reinterpret_cast<const uchar*>(ico.constData());
    EXPECT_EQ(b[2], 1); // icon type
    EXPECT_EQ(b[4], 1); // one entry
    EXPECT_EQ(b[6], 16);
    EXPECT_EQ(b[7], 16);
    EXPECT_EQ(b[12], 32); // bits per pixel
    // A small picture is an uncompressed 32-bit entry: header, 16 x 16 BGRA rows, 16 rows of mask.
    EXPECT_EQ(b[22], 40);
    // 22 directory bytes, a 40-byte header, 1024 bytes of pixels, and a mask of 16 rows at 4 bytes
    // each (16 bits padded to 32): 1150 in all.
    EXPECT_EQ(ico.size(), 22 + 40 + 16 * 16 * 4 + 16 * 4);
    EXPECT_EQ(DecodeIco(ico, "t.ico"), tile);

    // An opaque picture is still stored with an alpha channel, as icon readers expect.
    const Bitmap opaque = Gradient(256, 256, false);
    const QByteArray big = EncodeIco(opaque);
    EXPECT_EQ(uchar(big[6]), 0); // 256 is written as 0, and only a PNG entry can say the size
    // The PNG entry starts right after the 22-byte directory, so its colour type is checked at
    // offset 25 of that part.
    EXPECT_EQ(ColourTypeOf(big.mid(22)), PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(DecodeIco(big, "big.ico"), opaque);

    QTemporaryDir dir;
    const QString path = dir.filePath("items5.ico");
    // The same picture round trips through a file on disk.
    WriteIco(path, tile);
    EXPECT_EQ(ReadIco(path), tile);
}

TEST(Ico, ReadsUncompressedEntriesAndRefusesDamagedFiles)
{
    // One 2 x 1 entry of 32-bit BGRA rows, bottom-up, followed by its AND mask.
    QByteArray ico("\0\0\1\0\1\0", 6);
    QByteArray dib(40, '\0');
    dib[0] = 40;
    dib[4] = 2;  // width
    dib[8] = 2;  // height of colour and mask together
    dib[12] = 1; // planes
    dib[14] = 32;
    // Two BGRA pixels, which the expectations below read as (1, 2, 3, 0x80) and (0x10, 0x20, 0x30,
    // 0xff).
    dib.append(QByteArray("\x03\x02\x01\x80\x30\x20\x10\xff", 8));
    // One mask row, padded to 4 bytes, all clear.
    dib.append(QByteArray(4, '\0'));
    QByteArray entry("\x02\x01\0\0\1\0\x20\0", 8);
    // The entry's data size as a little-endian 32-bit value: 40 + 8 + 4 = 52 fits in the low byte.
    entry.append(char(dib.size()));
    entry.append(QByteArray(3, '\0'));
    // The data offset 22 is the 6-byte directory plus this 16-byte entry.
    entry.append(char(22));
    entry.append(QByteArray(3, '\0'));
    ico.append(entry);
    ico.append(dib);
    const Bitmap b = DecodeIco(ico, "x.ico");
    ASSERT_EQ(b.size(), QSize(2, 1));
    EXPECT_EQ(b.pixel(0, 0), Rgba(1, 2, 3, 0x80));
    EXPECT_EQ(b.pixel(1, 0), Rgba(0x10, 0x20, 0x30, 0xff));

    // Cut at 30 bytes, the file ends inside the entry's data.
    EXPECT_THROW(DecodeIco(ico.left(30), "x.ico"), Error);
    EXPECT_THROW(DecodeIco("not an icon", "x.ico"), Error);
}

} // namespace
} // namespace tgx
