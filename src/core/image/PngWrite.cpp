/*
 * Encodes a Bitmap into PNG bytes held in memory, through libpng. EncodePngData creates the libpng
 * structures, sends libpng's output to a QByteArray through WriteToMemory, and hands WriteImage
 * one row pointer per scan line of the bitmap. libpng reports a failure through OnWriteError,
 * which copies the message into the shared WriteContext and jumps back to the setjmp in
 * WriteImage. EncodePngData then frees the structures and raises Error with that message.
 */
#include "image/PngWrite.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

namespace tgx {

namespace {

struct WriteContext
{
    // The buffer that WriteToMemory appends every encoded byte to; EncodePngData owns it.
    QByteArray* out = nullptr;
    char error[256] = {};
};

void OnWriteError(png_structp png, png_const_charp message)
{
    auto* context = static_cast<WriteContext*>(png_get_error_ptr(png));
    std::snprintf(context->error, sizeof(context->error), "%s", message ? message : "unknown error");
    // Does not return: control goes back to the setjmp in WriteImage, which then returns false.
    png_longjmp(png, 1);
}

void OnWriteWarning(png_structp, png_const_charp)
{
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count)
{
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    context->out->append(reinterpret_cast<const char*>(data), qsizetype(count));
}

// Output goes straight into memory, so there is nothing to flush.
void FlushMemory(png_structp)
{
}

// All libpng calls that may fail; nothing here needs a destructor, as libpng leaves by longjmp.
bool WriteImage(png_structp png, png_infop info, const Bitmap* bitmap, bool withAlpha, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(bitmap->width()), png_uint_32(bitmap->height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows stay four bytes per pixel in memory; for RGB output libpng strips the byte that follows
    // red, green and blue.
    if (!withAlpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // drops the fourth byte of every pixel
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

bool IsOpaque(const Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* row = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            if (AlphaOf(row[x]) != 255)
                return false;
    }
    return true;
}

QByteArray EncodePngData(const Bitmap& bitmap, PngChannels channels, const QString& nameForErrors)
{
    const QString name =
        nameForErrors.isEmpty() ? QCoreApplication::translate("PngWrite", "the picture") : nameForErrors;
    if (bitmap.isNull())
        throw Error(QCoreApplication::translate("PngWrite",
                                                "Could not write the PNG image \"%1\": the picture is empty")
                        .arg(name));

    QByteArray out;
    WriteContext context;
    context.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnWriteError, OnWriteWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // If either structure fails, memory has run out; whatever was created is freed before raising.
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw Error(
            QCoreApplication::translate("PngWrite", "Could not write the PNG image \"%1\": out of memory")
                .arg(name));
    }
    png_set_write_fn(png, &context, WriteToMemory, FlushMemory);

    std::vector<png_bytep> rows(size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(reinterpret_cast<const unsigned char*>(bitmap.scanLine(y)));
    // Rgba always keeps alpha. Automatic keeps it as soon as one pixel is not fully opaque, for
    // example a single pixel with alpha 254.
    const bool withAlpha = channels == PngChannels::Rgba || !IsOpaque(bitmap);
    const bool ok = WriteImage(png, info, &bitmap, withAlpha, rows.data());
    // Freed on success and failure alike, before any Error is raised; the message survives in
    // context.
    png_destroy_write_struct(&png, &info);
    if (!ok)
        throw Error(QCoreApplication::translate("PngWrite", "Could not write the PNG image \"%1\": %2")
                        .arg(name, QString::fromUtf8(context.error)));
    return out;
}

} // namespace tgx
