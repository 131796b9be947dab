/*
 * Checks which files may become textures, reads a PNG's colour type straight from its header
 * bytes, and turns a bitmap into bottom-up RGBA rows for upload.
 */
#include "preview3d/TextureSource.h"

#include <cstring>

namespace tgx {

bool IsTextureFileName(const QString& fileName)
{
    return fileName.right(4).compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0;
}

int PngColorType(const QByteArray& data)
{
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), bit depth (1), colour type.
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // Too short a buffer, a wrong signature or a first chunk other than IHDR all give -1.
    if (data.size() < 26 || std::memcmp(data.constData(), signature, 8) != 0 ||
        std::memcmp(data.constData() + 12, "IHDR", 4) != 0)
        return -1;
    return uint8_t(data[25]);
}

std::vector<uint8_t> BottomUpRgba(const Bitmap& picture)
{
    std::vector<uint8_t> bytes(picture.byteCount());
    const size_t rowBytes = size_t(picture.width()) * 4;
    // Rows are copied whole in reverse order: with a height of 16, row 0 lands at row 15.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(bytes.data() + size_t(picture.height() - 1 - y) * rowBytes, picture.scanLine(y),
                    rowBytes);
    return bytes;
}

} // namespace tgx
