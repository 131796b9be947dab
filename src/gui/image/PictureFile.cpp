/*
 * Reads and writes picture files, picking a coder from the data or the file name. Reading tries
 * the program's PNG decoder, then its ICO decoder for data with the ICO header, and otherwise Qt's
 * image reader, which is refused pictures wider or taller than MaxImageSide. Writing picks ICO, a
 * Qt format or PNG from the lowercased suffix and always stores the bytes with WriteFileAtomic.
 */
#include "image/PictureFile.h"

#include "image/ClipboardTransfer.h"
#include "image/IcoIo.h"
#include "image/PngIo.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace tgx {

Bitmap ReadPictureFile(const QString& path)
{
    const QByteArray data = ReadFileBytes(path);
    if (IsPngData(data))
        return DecodePng(data, path);
    // The four-byte ICO header; only data starting with it is tried as ICO.
    if (data.startsWith(QByteArray("\0\0\1\0", 4))) {
        try {
            // A failing ICO decode falls through to Qt's reader instead of raising.
            return DecodeIco(data, path);
        } catch (const Error&) {
            // Entries of other depths are left to Qt's own reader below.
        }
    }
    QBuffer buffer;
    buffer.setData(data);
    // The suffix is the format hint; Qt can still detect the format from the data.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    const QSize size = reader.size();
    // The size comes from the header before any pixels are decoded, so an oversized picture is
    // refused without decoding it.
    if (size.width() > MaxImageSide || size.height() > MaxImageSide)
        throw Error(QCoreApplication::translate(
                        "PictureFile", "Could not read the image \"%1\": the picture is %2 x %3 pixels, more "
                                       "than %4 on a side")
                        .arg(path)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxImageSide));
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QCoreApplication::translate("PictureFile", "Could not read the image \"%1\": %2")
                        .arg(path, reader.errorString()));
    return FromQImage(image);
}

void WritePictureFile(const QString& path, const Bitmap& picture)
{
    // Lowercased, so "PIC.ICO" and "pic.ico" are written alike.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ico")) {
        WriteIco(path, picture);
        return;
    }
    const QByteArray format = suffix.toLatin1();
    // An empty, "png" or unknown suffix gives PNG; e.g. "pic.xyz" is written as PNG under that
    // name.
    if (suffix.isEmpty() || suffix == QLatin1String("png") ||
        !QImageWriter::supportedImageFormats().contains(format)) {
        WritePng(path, picture);
        return;
    }
    // Encoding goes to memory first, so the file is replaced only once the encoding has succeeded.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(ToQImage(picture)))
        throw Error(QCoreApplication::translate("PictureFile", "Could not write the image \"%1\": %2")
                        .arg(path, writer.errorString()));
    WriteFileAtomic(path, buffer.data());
}

} // namespace tgx
