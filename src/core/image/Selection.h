#pragma once

#include "image/Bitmap.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace tgx {

// The selected pixels of a picture: a per-pixel mask over the picture's size.
class Selection
{
public:
    Selection() = default;
    explicit Selection(QSize imageSize);

    QSize imageSize() const { return m_size; }
    // Changes the picture size and clears the selection.
    void reset(QSize imageSize);

    // Nothing selected.
    void clear();
    void selectAll();
    // Replaces the selection by `area` (clipped to the picture).
    void selectRect(const QRect& area);
    // Adds `area` (clipped to the picture) to the selection.
    void addRect(const QRect& area);
    // Replaces the selection by the 4-connected region around `seed` whose colours lie within
    // `tolerance` of the seed's colour (each of red, green, blue and alpha). A seed outside the
    // picture, or a picture of another size than the selection's, selects nothing.
    void selectWand(const Bitmap& bitmap, QPoint seed, int tolerance = 15);
    // Adds such a region to the selection.
    void addWand(const Bitmap& bitmap, QPoint seed, int tolerance = 15);

    bool isEmpty() const { return m_bounds.isEmpty(); }
    // True when every pixel of the picture is selected.
    bool isAll() const;
    // The smallest rectangle around every selected pixel; empty when nothing is selected.
    QRect boundingRect() const { return m_bounds; }
    // False outside the picture.
    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_size.width() && y < m_size.height() &&
               m_mask[size_t(y) * size_t(m_size.width()) + size_t(x)] != 0;
    }
    bool contains(QPoint p) const { return contains(p.x(), p.y()); }
    // True when the selection is exactly its bounding rectangle.
    bool isRectangle() const;
    // One byte per pixel, row-major, non-zero where selected.
    const uint8_t* mask() const { return m_mask.data(); }

    bool operator==(const Selection& other) const { return m_size == other.m_size && m_mask == other.m_mask; }
    bool operator!=(const Selection& other) const { return !(*this == other); }

private:
    void fillRect(const QRect& area);
    // Clears the mask inside the bounds but outside `keep` (nothing is selected outside the
    // bounds); the bounds are left for the caller to set.
    void clearOutside(const QRect& keep);

    QSize m_size;
    std::vector<uint8_t> m_mask;
    QRect m_bounds;
};

} // namespace tgx
