#include "image/PngIo.h"

#include "image/PngWrite.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>
#include <vector>
#include <zlib.h>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are stored as R, G, B, A bytes in a uint32_t");

namespace tgx {

namespace {

constexpr int SignatureSize = 8;
constexpr int HeaderSize = SignatureSize + 8 + 13 + 4; // signature, IHDR length and type, IHDR data, CRC
// Deflate turns one byte into at most 1032: a 258-byte match costs at least two bits.
constexpr quint64 MaxDeflateRatio = 1032;

// What the libpng callbacks share with the code that drives them. Only trivially destructible
// members, since libpng leaves a failing call by longjmp.
struct ReadContext
{
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    char error[256] = {};
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* context = static_cast<ReadContext*>(png_get_error_ptr(png));
    if (context)
        std::snprintf(context->error, sizeof(context->error), "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp)
{
    // Warnings (an unknown ancillary chunk, a bad CRC in an ancillary chunk) do not stop reading.
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* context = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (count > context->size - context->position)
        png_error(png, "the file is truncated");
    std::memcpy(out, context->data + context->position, count);
    context->position += count;
}

// Chunks of any length that the program never uses: text, suggested palettes, calibration, scale,
// colour profile and Exif data. libpng allocates, and for most of them clears, the length a chunk
// states before reading it, so a few bytes claiming 2 GiB of text would cost 2 GiB of memory.
// Skipped chunks are read past in small pieces, and a file that ends early fails at once.
void SkipUnusedChunks(png_structp png)
{
    static const png_byte unused[] = "tEXt\0zTXt\0iTXt\0sPLT\0pCAL\0sCAL\0iCCP\0eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, int(sizeof(unused) / 5));
}

struct HeaderInfo
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    quint64 pixelDataBytes = 0; // the pixels as the file packs them, before compression
};

// Reads up to the first image data and sets the transformations that turn any PNG into 8-bit RGBA.
// Returns false with context.error set on failure. Holds nothing that needs a destructor.
bool ReadHeaderAndSetTransforms(png_structp png, png_infop info, HeaderInfo* header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // The side limit is checked below with a clearer message; libpng's own stays out of the way.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    SkipUnusedChunks(png);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    if (header->width > png_uint_32(MaxImageSide) || header->height > png_uint_32(MaxImageSide))
        return true; // refused by the caller before anything is allocated

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const quint64 bitsPerRow = quint64(header->width) * quint64(bitDepth) * png_get_channels(png, info);
    header->pixelDataBytes = quint64(header->height) * ((bitsPerRow + 7) / 8);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(header->width) * 4) {
        std::snprintf(static_cast<ReadContext*>(png_get_error_ptr(png))->error, 256,
                      "unsupported pixel layout");
        return false;
    }
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

QString ReadFailure(const QString& name, const QString& reason)
{
    return QCoreApplication::translate("PngIo", "Could not read the PNG image \"%1\": %2").arg(name, reason);
}

void CheckSides(quint64 width, quint64 height, const QString& name)
{
    if (width == 0 || height == 0)
        throw Error(ReadFailure(name, QCoreApplication::translate("PngIo", "the picture has no pixels")));
    if (width > quint64(MaxImageSide) || height > quint64(MaxImageSide))
        throw Error(ReadFailure(name, QCoreApplication::translate(
                                          "PngIo", "the picture is %1 x %2 pixels, more than %3 on a side")
                                          .arg(width)
                                          .arg(height)
                                          .arg(MaxImageSide)));
}

// The bytes of all image data chunks, as far as the file holds them.
quint64 ImageDataBytes(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    quint64 total = 0;
    qsizetype at = SignatureSize;
    while (data.size() - at >= 8) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
            total += std::min<quint64>(length, quint64(data.size() - at - 8));
        at += 12 + qsizetype(length);
    }
    return total;
}

class PngReader
{
public:
    PngReader()
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_context, OnPngError, OnPngWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    Bitmap decode(const QByteArray& data, const QString& name)
    {
        if (!m_png || !m_info)
            throw Error(ReadFailure(name, QCoreApplication::translate("PngIo", "out of memory")));
        m_context.data = reinterpret_cast<const unsigned char*>(data.constData());
        m_context.size = size_t(data.size());
        png_set_read_fn(m_png, &m_context, ReadFromMemory);

        HeaderInfo header;
        if (!ReadHeaderAndSetTransforms(m_png, m_info, &header))
            throw Error(ReadFailure(name, QString::fromUtf8(m_context.error)));
        CheckSides(header.width, header.height, name);
        // A file whose image data could not hold its pixels even at deflate's best is refused
        // before the picture is allocated.
        if (ImageDataBytes(data) * MaxDeflateRatio < header.pixelDataBytes)
            throw Error(ReadFailure(
                name, QCoreApplication::translate("PngIo", "the image data is too short for %1 x %2 pixels")
                          .arg(header.width)
                          .arg(header.height)));

        Bitmap bitmap;
        std::vector<png_bytep> rows;
        try {
            // Not cleared: a successful read writes every pixel (libpng fails on a short image
            // stream), and the memory of rows a damaged stream never delivers is never touched.
            bitmap = Bitmap::Uninitialized(int(header.width), int(header.height));
            rows.resize(header.height);
        } catch (const std::bad_alloc&) {
            throw Error(
                ReadFailure(name, QCoreApplication::translate("PngIo", "not enough memory for %1 x %2 pixels")
                                      .arg(header.width)
                                      .arg(header.height)));
        }
        for (png_uint_32 y = 0; y < header.height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(bitmap.scanLine(int(y)));
        if (!ReadRows(m_png, m_info, rows.data()))
            throw Error(ReadFailure(name, QString::fromUtf8(m_context.error)));
        return bitmap;
    }

private:
    ReadContext m_context;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

} // namespace

bool IsPngData(const QByteArray& data)
{
    return data.size() >= SignatureSize &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, SignatureSize) == 0;
}

Bitmap DecodePng(const QByteArray& data, const QString& nameForErrors)
{
    // The header is checked as the size reader checks it, so that both agree on every file: libpng
    // alone would pass over unknown chunks standing before the header chunk.
    DecodePngSize(data, nameForErrors);
    PngReader reader;
    return reader.decode(data, nameForErrors);
}

Bitmap ReadPng(const QString& path)
{
    return DecodePng(ReadFileBytes(path), path);
}

QSize DecodePngSize(const QByteArray& data, const QString& nameForErrors)
{
    if (!IsPngData(data))
        throw Error(
            ReadFailure(nameForErrors, QCoreApplication::translate("PngIo", "the file is not a PNG image")));
    if (data.size() < HeaderSize)
        throw Error(
            ReadFailure(nameForErrors, QCoreApplication::translate("PngIo", "the file is truncated")));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const unsigned char* chunk = bytes + SignatureSize;
    if (qFromBigEndian<quint32>(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        throw Error(
            ReadFailure(nameForErrors, QCoreApplication::translate("PngIo", "the header chunk is missing")));
    const quint32 storedCrc = qFromBigEndian<quint32>(chunk + 8 + 13);
    if (storedCrc != quint32(crc32(0L, chunk + 4, 4 + 13)))
        throw Error(
            ReadFailure(nameForErrors, QCoreApplication::translate("PngIo", "the header is damaged")));
    const quint32 width = qFromBigEndian<quint32>(chunk + 8);
    const quint32 height = qFromBigEndian<quint32>(chunk + 12);
    CheckSides(width, height, nameForErrors);
    return QSize(int(width), int(height));
}

QSize ReadPngSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QCoreApplication::translate("PngIo", "Cannot read \"%1\": %2").arg(path, file.errorString()));
    return DecodePngSize(file.read(HeaderSize), path);
}

QByteArray EncodePng(const Bitmap& bitmap)
{
    return EncodePngData(bitmap, PngChannels::Automatic, QString());
}

void WritePng(const QString& path, const Bitmap& bitmap)
{
    WriteFileAtomic(path, EncodePngData(bitmap, PngChannels::Automatic, path));
}

} // namespace tgx
