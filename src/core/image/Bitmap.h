#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

namespace tgx {

// Leaves new elements uninitialised, so a picture that is written in full right away is not
// cleared first.
template <typename T> struct DefaultInitAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <typename U> DefaultInitAllocator(const DefaultInitAllocator<U>&) {}
    template <typename U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A picture in memory: 8-bit RGBA, row-major, no padding between rows.
// A pixel as uint32_t has red in the lowest byte and alpha in the top byte (the program's Color).
class Bitmap
{
public:
    Bitmap() = default;
    // A transparent black picture; a side below 1 gives a null bitmap.
    Bitmap(int width, int height);
    // A picture whose pixels are undefined until written: for code that writes every pixel.
    static Bitmap Uninitialized(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    QSize size() const { return QSize(m_width, m_height); }
    QRect rect() const { return QRect(0, 0, m_width, m_height); }
    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    // Bytes in memory: width x height x 4.
    size_t byteCount() const { return m_pixels.size() * sizeof(uint32_t); }

    uint8_t* bits() { return reinterpret_cast<uint8_t*>(m_pixels.data()); }
    const uint8_t* bits() const { return reinterpret_cast<const uint8_t*>(m_pixels.data()); }
    uint32_t* scanLine(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const uint32_t* scanLine(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }

    bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The pixel at (x, y); 0 outside the picture.
    uint32_t pixel(int x, int y) const { return valid(x, y) ? m_pixels[index(x, y)] : 0u; }
    // Sets the pixel at (x, y); nothing happens outside the picture.
    void setPixel(int x, int y, uint32_t rgba)
    {
        if (valid(x, y))
            m_pixels[index(x, y)] = rgba;
    }

    void fill(uint32_t rgba);
    // The part of the picture inside `area` (clipped to the picture); null when nothing is left.
    Bitmap copy(const QRect& area) const;
    // Writes `source` with its top-left corner at `topLeft`, clipped to this picture (no blending).
    void draw(const Bitmap& source, QPoint topLeft);

    bool operator==(const Bitmap& other) const;
    bool operator!=(const Bitmap& other) const { return !(*this == other); }

private:
    size_t index(int x, int y) const { return size_t(y) * size_t(m_width) + size_t(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t, DefaultInitAllocator<uint32_t>> m_pixels;
};

// Channel helpers for the RGBA pixel layout.
inline uint8_t RedOf(uint32_t c)
{
    return uint8_t(c);
}
inline uint8_t GreenOf(uint32_t c)
{
    return uint8_t(c >> 8);
}
inline uint8_t BlueOf(uint32_t c)
{
    return uint8_t(c >> 16);
}
inline uint8_t AlphaOf(uint32_t c)
{
    return uint8_t(c >> 24);
}
inline uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}

} // namespace tgx
