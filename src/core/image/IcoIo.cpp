/*
 * Reads and writes Windows icon files. Writing builds a six-byte directory, one sixteen-byte entry
 * and an image: an uncompressed 32-bit DIB, or a PNG from EncodePngData once a side reaches 256.
 * Reading checks the directory, picks the entry with the most pixels and bounds-checks its offset
 * and size against the file. It then hands those bytes to DecodePng or DecodeDib32, depending on
 * whether they carry a PNG signature. Failures raise Error with text built by ReadFailure around
 * the file name.
 */
#include "image/IcoIo.h"

#include "image/PngIo.h"
#include "image/PngWrite.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QtEndian>

namespace tgx {

namespace {

constexpr int DirectorySize = 6;
constexpr int EntrySize = 16;
constexpr int DibHeaderSize = 40;

// Little-endian order: 0x1234 gives bytes 0x34 then 0x12, and PutLe32 writes the low half first.
void PutLe16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void PutLe32(QByteArray& out, quint32 value)
{
    PutLe16(out, quint16(value & 0xFFFF));
    PutLe16(out, quint16(value >> 16));
}

QString ReadFailure(const QString& name, const QString& reason)
{
    return QCoreApplication::translate("IcoIo", "Could not read the icon \"%1\": %2").arg(name, reason);
}

// An uncompressed 32-bit entry: BITMAPINFOHEADER, bottom-up BGRA rows, then the AND mask.
Bitmap DecodeDib32(const unsigned char* data, qsizetype size, const QString& name)
{
    if (size < DibHeaderSize)
        throw Error(ReadFailure(name, QCoreApplication::translate("IcoIo", "the icon entry is truncated")));
    const qint32 width = qFromLittleEndian<qint32>(data + 4);
    const qint32 doubleHeight = qFromLittleEndian<qint32>(data + 8);
    const quint16 bitCount = qFromLittleEndian<quint16>(data + 14);
    const quint32 compression = qFromLittleEndian<quint32>(data + 16);
    // The pixels start after the header size the entry itself declares, which must be at least 40.
    const quint32 headerSize = qFromLittleEndian<quint32>(data);
    if (bitCount != 32 || compression != 0)
        throw Error(ReadFailure(
            name, QCoreApplication::translate("IcoIo", "only 32-bit and PNG icon entries can be read")));
    // The stored height counts the colour rows and the mask rows together: 32 means 16 rows of
    // pixels.
    const qint32 height = doubleHeight / 2;
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide)
        throw Error(
            ReadFailure(name, QCoreApplication::translate("IcoIo", "the icon entry has an invalid size")));
    const qint64 pixelBytes = qint64(width) * height * 4;
    // The AND mask is never read, so only the colour rows must fit: a 16x16 entry with a 40-byte
    // header needs 40 + 1024 bytes.
    if (headerSize < DibHeaderSize || qint64(headerSize) + pixelBytes > size)
        throw Error(ReadFailure(name, QCoreApplication::translate("IcoIo", "the icon entry is truncated")));
    Bitmap bitmap(width, height);
    const unsigned char* pixels = data + headerSize;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up: with height 16, output row 0 reads stored row 15.
        const unsigned char* row = pixels + qint64(height - 1 - y) * width * 4;
        uint32_t* out = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = Rgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
    }
    return bitmap;
}

// An uncompressed 32-bit entry: BITMAPINFOHEADER with the doubled height, bottom-up BGRA rows,
// then an all-zero AND mask (alpha decides), rows padded to 32 bits.
QByteArray EncodeDib32(const Bitmap& bitmap)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    // A mask row holds one bit per pixel, padded to 4 bytes: width 16 gives 4 bytes and width 33
    // gives 8.
    const int maskRowBytes = ((width + 31) / 32) * 4;
    QByteArray out;
    out.reserve(DibHeaderSize + width * height * 4 + maskRowBytes * height);
    PutLe32(out, DibHeaderSize);
    PutLe32(out, quint32(width));
    // The height is doubled to count the mask rows, matching the halving in DecodeDib32.
    PutLe32(out, quint32(height * 2));
    PutLe16(out, 1);  // planes
    PutLe16(out, 32); // bits per pixel
    PutLe32(out, 0);  // no compression
    // The image size counts colour and mask bytes together: 16x16 gives 1024 + 64.
    PutLe32(out, quint32(width * height * 4 + maskRowBytes * height));
    for (int i = 0; i < 4; ++i)
        PutLe32(out, 0); // resolution and palette fields
    // Colour rows are written bottom-up and need no padding, since each pixel takes 4 bytes.
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            out.append(char((p >> 16) & 0xFF)); // blue
            out.append(char((p >> 8) & 0xFF));  // green
            out.append(char(p & 0xFF));         // red
            out.append(char(p >> 24));          // alpha
        }
    }
    out.append(QByteArray(maskRowBytes * height, '\0'));
    return out;
}

} // namespace

QByteArray EncodeIco(const Bitmap& bitmap, const QString& nameForErrors)
{
    // Small pictures are stored uncompressed, as icons usually are; from 256 pixels on a side the
    // entry holds a PNG, the only form that can say such a size.
    const bool large = bitmap.width() >= 256 || bitmap.height() >= 256;
    const QByteArray image = large ? EncodePngData(bitmap, PngChannels::Rgba, nameForErrors) : EncodeDib32(bitmap);
    QByteArray out;
    PutLe16(out, 0); // reserved
    PutLe16(out, 1); // icon
    PutLe16(out, 1); // one entry
    // Sides of 256 and more are written as 0; the PNG inside holds the true size.
    out.append(char(large && bitmap.width() >= 256 ? 0 : bitmap.width()));
    // In a large picture a side under 256 is still written as is: 300x100 gives bytes 0 and 100.
    out.append(char(large && bitmap.height() >= 256 ? 0 : bitmap.height()));
    out.append(char(0)); // no palette
    out.append(char(0)); // reserved
    PutLe16(out, 1);     // colour planes
    PutLe16(out, 32);    // bits per pixel
    PutLe32(out, quint32(image.size()));
    // The image starts straight after the directory and its single entry, at byte 22.
    PutLe32(out, quint32(DirectorySize + EntrySize));
    out.append(image);
    return out;
}

void WriteIco(const QString& path, const Bitmap& bitmap)
{
    WriteFileAtomic(path, EncodeIco(bitmap, path));
}

Bitmap DecodeIco(const QByteArray& data, const QString& nameForErrors)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // The first two 16-bit words must be reserved 0 and type 1.
    if (data.size() < DirectorySize || qFromLittleEndian<quint16>(bytes) != 0 ||
        qFromLittleEndian<quint16>(bytes + 2) != 1)
        throw Error(
            ReadFailure(nameForErrors, QCoreApplication::translate("IcoIo", "the file is not an icon")));
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    // All count entries must fit in the data before any of them is read.
    if (count == 0 || data.size() < DirectorySize + qsizetype(count) * EntrySize)
        throw Error(ReadFailure(nameForErrors,
                                QCoreApplication::translate("IcoIo", "the icon directory is damaged")));

    // The entry with the most pixels; a stored side of 0 means 256.
    int best = -1;
    int bestArea = -1;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + DirectorySize + i * EntrySize;
        const int w = entry[0] == 0 ? 256 : entry[0];
        const int h = entry[1] == 0 ? 256 : entry[1];
        // The strict comparison keeps the first of several entries with equal area.
        if (w * h > bestArea) {
            bestArea = w * h;
            best = i;
        }
    }
    const unsigned char* entry = bytes + DirectorySize + best * EntrySize;
    const quint32 size = qFromLittleEndian<quint32>(entry + 8);
    const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
    // Comparing size against data.size() - offset, after offset has been checked, avoids the sum
    // offset + size overflowing quint32.
    if (offset > quint32(data.size()) || size > quint32(data.size()) - offset)
        throw Error(ReadFailure(
            nameForErrors, QCoreApplication::translate("IcoIo", "the icon entry lies outside the file")));
    const QByteArray image = data.mid(qsizetype(offset), qsizetype(size));
    // The choice is made by the entry's content, not by the bit count stated in its directory
    // entry.
    if (IsPngData(image))
        return DecodePng(image, nameForErrors);
    return DecodeDib32(reinterpret_cast<const unsigned char*>(image.constData()), image.size(),
                       nameForErrors);
}

Bitmap ReadIco(const QString& path)
{
    return DecodeIco(ReadFileBytes(path), path);
}

} // namespace tgx
