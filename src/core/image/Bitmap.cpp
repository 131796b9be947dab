/*
 * Stores pictures as a flat pixel vector and copies rectangles between them row by row; every
 * rectangle is clipped to the picture first, so memcpy stays inside both buffers.
 */
#include "image/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace tgx {

Bitmap::Bitmap(int width, int height)
{
    *this = Uninitialized(width, height);
    // For a side below 1 the vector is empty and the fill does nothing.
    fill(0u);
}

Bitmap Bitmap::Uninitialized(int width, int height)
{
    Bitmap bitmap;
    if (width <= 0 || height <= 0)
        return bitmap;
    bitmap.m_pixels.resize(size_t(width) * size_t(height));
    bitmap.m_width = width;
    bitmap.m_height = height;
    return bitmap;
}

void Bitmap::fill(uint32_t rgba)
{
    std::fill(m_pixels.begin(), m_pixels.end(), rgba);
}

Bitmap Bitmap::copy(const QRect& area) const
{
    // Example: area (-2,1) with size 5x3 on a 4x4 picture clips to (0,1) with size 3x3.
    const QRect clipped = area.intersected(rect());
    if (clipped.isEmpty())
        return Bitmap();
    Bitmap result = Uninitialized(clipped.width(), clipped.height());
    for (int y = 0; y < clipped.height(); ++y)
        std::memcpy(result.scanLine(y), scanLine(clipped.y() + y) + clipped.x(),
                    size_t(clipped.width()) * sizeof(uint32_t));
    return result;
}

void Bitmap::draw(const Bitmap& source, QPoint topLeft)
{
    const QRect target = QRect(topLeft, source.size()).intersected(rect());
    if (target.isEmpty())
        return;
    // Offsets into the source for the clipped part. Example: a 5x5 source at (-2,1) on a 4x4
    // picture gives target (0,1) with size 3x3, read from source column 2, row 0.
    const int sx = target.x() - topLeft.x();
    const int sy = target.y() - topLeft.y();
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(scanLine(target.y() + y) + target.x(), source.scanLine(sy + y) + sx,
                    size_t(target.width()) * sizeof(uint32_t));
}

bool Bitmap::operator==(const Bitmap& other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
}

} // namespace tgx
