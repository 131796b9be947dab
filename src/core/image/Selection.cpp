/*
 * Keeps a selection as one byte per pixel plus a bounding rectangle, m_bounds. Every operation
 * keeps two rules: no pixel outside m_bounds is set, and empty bounds mean nothing is selected.
 * Because of this, clearing and testing walk only the bounds and never the whole picture.
 * clearOutside is the shared eraser, and its callers set m_bounds themselves afterwards.
 */
#include "image/Selection.h"

#include "image/WandFlood.h"

#include <algorithm>
#include <cstring>

namespace tgx {

Selection::Selection(QSize imageSize)
{
    reset(imageSize);
}

void Selection::reset(QSize imageSize)
{
    // An invalid or empty size becomes 0 x 0, so the mask is empty and no negative side enters the
    // product.
    m_size = imageSize.isValid() && !imageSize.isEmpty() ? imageSize : QSize(0, 0);
    m_mask.assign(size_t(m_size.width()) * size_t(m_size.height()), 0);
    m_bounds = QRect();
}

void Selection::clear()
{
    // An empty `keep` erases every row of the bounds.
    clearOutside(QRect());
    m_bounds = QRect();
}

void Selection::selectAll()
{
    std::fill(m_mask.begin(), m_mask.end(), uint8_t(1));
    // A 0 x 0 picture keeps empty bounds, so it still counts as nothing selected.
    m_bounds = m_mask.empty() ? QRect() : QRect(QPoint(0, 0), m_size);
}

void Selection::selectRect(const QRect& area)
{
    clear();
    addRect(area);
}

void Selection::addRect(const QRect& area)
{
    // normalized() accepts a rectangle dragged up or left, and clipping keeps fillRect's writes
    // inside the mask.
    const QRect clipped = area.normalized().intersected(QRect(QPoint(0, 0), m_size));
    if (clipped.isEmpty())
        return;
    fillRect(clipped);
    m_bounds = m_bounds.isEmpty() ? clipped : m_bounds.united(clipped);
}

void Selection::fillRect(const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(m_mask.data() + size_t(y) * size_t(m_size.width()) + size_t(area.left()), 1,
                    size_t(area.width()));
}

void Selection::selectWand(const Bitmap& bitmap, QPoint seed, int tolerance)
{
    // A mask of another size cannot be indexed by the picture's pixels.
    if (bitmap.size() != m_size) {
        clear();
        return;
    }
    const WandRegion region(bitmap, seed, tolerance);
    // The region's bounds are written whole, so only the rest of the old selection is cleared.
    clearOutside(region.bounds());
    region.writeTo(m_mask.data());
    m_bounds = region.bounds();
}

void Selection::addWand(const Bitmap& bitmap, QPoint seed, int tolerance)
{
    if (bitmap.size() != m_size)
        return;
    const WandRegion region(bitmap, seed, tolerance);
    if (region.bounds().isEmpty())
        return;
    region.addTo(m_mask.data());
    m_bounds = m_bounds.isEmpty() ? region.bounds() : m_bounds.united(region.bounds());
}

void Selection::clearOutside(const QRect& keep)
{
    if (m_bounds.isEmpty())
        return;
    const auto clearColumns = [this](int y, int left, int right) {
        if (left <= right)
            std::memset(m_mask.data() + size_t(y) * size_t(m_size.width()) + size_t(left), 0,
                        size_t(right - left + 1));
    };
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        if (keep.isEmpty() || y < keep.top() || y > keep.bottom()) {
            clearColumns(y, m_bounds.left(), m_bounds.right());
        } else {
            // Rows inside `keep` lose only the strips to its left and right. For example, bounds x
            // 0..9 with keep x 3..6 clear 0..2 and 7..9. A strip whose left lies past its right is
            // skipped.
            clearColumns(y, m_bounds.left(), std::min(m_bounds.right(), keep.left() - 1));
            clearColumns(y, std::max(m_bounds.left(), keep.right() + 1), m_bounds.right());
        }
    }
}

bool Selection::isAll() const
{
    return !m_mask.empty() && m_bounds == QRect(QPoint(0, 0), m_size) && isRectangle();
}

bool Selection::isRectangle() const
{
    if (m_bounds.isEmpty())
        return false;
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        const uint8_t* row = m_mask.data() + size_t(y) * size_t(m_size.width());
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x)
            if (!row[x])
                return false;
    }
    return true;
}

} // namespace tgx
