/*
 * Builds PNG files in memory for tests, in two ways. MakePng drives libpng's writer from a
 * PngRecipe: it packs the samples into rows, turns the palette and transparency into libpng's
 * structs, and collects the output in a QByteArray through a write callback. The other helpers
 * assemble files by hand, giving each chunk a big-endian length and a zlib CRC-32 over its type
 * and data. PngChunkClaiming instead writes a length field that the bytes after it do not match,
 * and adds no CRC. The row, palette and alpha vectors must outlive Write, because libpng reads
 * them while it writes.
 */
#include "PngTestFiles.h"

#include <csetjmp>
#include <png.h>
#include <stdexcept>
#include <zlib.h>

namespace tgx::test {

namespace {

// libpng's write callback: the io pointer is the QByteArray that MakePng passes to
// png_set_write_fn, so each block libpng emits is added to the end of that array.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The output is held in memory, so there is nothing to flush.
void NoFlush(png_structp)
{
}

// Gives the number of samples per pixel. A palette pixel holds one index, so it counts as one
// sample, and any colour type not listed gives 4.
int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs samples into PNG rows: several per byte below 8 bits, big-endian pairs at 16 bits.
std::vector<std::vector<png_byte>> PackRows(const PngRecipe& r)
{
    // Counts samples, not bytes: an RGB row 5 pixels wide holds 15.
    const int perRow = Channels(r.colorType) * r.width;
    std::vector<std::vector<png_byte>> rows(size_t(r.height));
    for (int y = 0; y < r.height; ++y) {
        std::vector<png_byte>& row = rows[size_t(y)];
        // Rounds the row up to whole bytes: 15 samples at 2 bits are 30 bits, which gives 4 bytes.
        // The zero fill matters because samples below 8 bits are ORed into the row.
        row.assign(size_t((perRow * r.bitDepth + 7) / 8), 0);
        for (int i = 0; i < perRow; ++i) {
            // at() throws std::out_of_range when samples holds fewer values than channels x width
            // x height.
            const uint16_t v = r.samples.at(size_t(y * perRow + i));
            if (r.bitDepth == 16) {
                row[size_t(2 * i)] = png_byte(v >> 8);
                row[size_t(2 * i + 1)] = png_byte(v & 0xFF);
            } else if (r.bitDepth == 8) {
                row[size_t(i)] = png_byte(v);
            } else {
                // Below 8 bits the first sample takes the highest bits of its byte. At 2 bits,
                // sample 1 starts at bit 2 and is shifted by 8 - 2 - 2 = 4, so it fills bits 5 and
                // 4.
                const int bit = i * r.bitDepth;
                row[size_t(bit / 8)] |= png_byte(v << (8 - r.bitDepth - bit % 8));
            }
        }
    }
    return rows;
}

bool Write(png_structp png, png_infop info, const PngRecipe& r, std::vector<png_bytep>* rowPointers,
           std::vector<png_color>* palette, std::vector<png_byte>* alpha, png_color_16* transparent)
{
    // libpng's default error handling long-jumps back here. Returning false lets MakePng free both
    // structs before it throws.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(r.width), png_uint_32(r.height), r.bitDepth, r.colorType,
                 r.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette->empty())
        png_set_PLTE(png, info, palette->data(), int(palette->size()));
    // tRNS takes one form or the other: alpha for each palette entry, or a single transparent
    // colour.
    if (!alpha->empty())
        png_set_tRNS(png, info, alpha->data(), int(alpha->size()), nullptr);
    if (r.hasTransparentColour)
        png_set_tRNS(png, info, nullptr, 0, transparent);
    png_write_info(png, info);
    // Called after png_write_info, this makes png_write_image emit the seven Adam7 passes from the
    // full rows it is given.
    if (r.interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, rowPointers->data());
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray MakePng(const PngRecipe& r)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, NoFlush);

    std::vector<std::vector<png_byte>> rows = PackRows(r);
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
        rowPointers.push_back(row.data());
    std::vector<png_color> palette;
    for (uint32_t c : r.palette)
        palette.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
    std::vector<png_byte> alpha(r.paletteAlpha.begin(), r.paletteAlpha.end());
    png_color_16 transparent{};
    transparent.gray = r.transparent[0];
    transparent.red = r.transparent[0];
    transparent.green = r.transparent[1];
    transparent.blue = r.transparent[2];

    // Write runs only after every buffer it points into is filled, and those buffers live until
    // MakePng returns.
    const bool ok = Write(png, info, r, &rowPointers, &palette, &alpha, &transparent);
    // The structs are freed on both success and failure, before any exception leaves.
    png_destroy_write_struct(&png, &info);
    if (!ok)
        throw std::runtime_error("libpng could not write the test picture");
    return out;
}

namespace {

// Writes the most significant byte first, as PNG fields require: 16 becomes 00 00 00 10.
void AppendBigEndian(QByteArray& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

QByteArray PngSignature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    // The length counts only the data. The CRC that follows covers the type and the data, not the
    // length.
    AppendBigEndian(out, uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    AppendBigEndian(out,
                    uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return out;
}

QByteArray PngHeaderChunk(uint32_t width, uint32_t height)
{
    QByteArray data;
    // The 13 bytes of IHDR data are width, height and then the five fixed bytes.
    AppendBigEndian(data, width);
    AppendBigEndian(data, height);
    data.append(QByteArray("\x08\x06\x00\x00\x00", 5)); // 8-bit RGBA, no interlace
    return PngChunk("IHDR", data);
}

QByteArray PngChunkClaiming(const char* type, uint32_t statedLength, const QByteArray& data)
{
    QByteArray out;
    // Nothing ties the stated length to data.size(), so a reader that trusts it looks for bytes
    // the file does not have.
    AppendBigEndian(out, statedLength);
    return out + QByteArray(type, 4) + data;
}

QByteArray MakePngHeaderOnly(uint32_t width, uint32_t height)
{
    // The file has no IDAT and no IEND chunk.
    return PngSignature() + PngHeaderChunk(width, height);
}

} // namespace tgx::test
