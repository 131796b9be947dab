#include "image/Selection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tgx {

Selection::Selection(QSize imageSize)
{
    reset(imageSize);
}

void Selection::reset(QSize imageSize)
{
    m_size = imageSize.isValid() && !imageSize.isEmpty() ? imageSize : QSize(0, 0);
    m_mask.assign(size_t(m_size.width()) * size_t(m_size.height()), 0);
    m_bounds = QRect();
}

void Selection::clear()
{
    if (!m_bounds.isEmpty())
        std::fill(m_mask.begin(), m_mask.end(), uint8_t(0));
    m_bounds = QRect();
}

void Selection::selectAll()
{
    std::fill(m_mask.begin(), m_mask.end(), uint8_t(1));
    m_bounds = m_mask.empty() ? QRect() : QRect(QPoint(0, 0), m_size);
}

void Selection::selectRect(const QRect& area)
{
    clear();
    addRect(area);
}

void Selection::addRect(const QRect& area)
{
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
    std::vector<uint8_t> region;
    const QRect bounds = flood(bitmap, seed, tolerance, region);
    if (bounds.isEmpty()) {
        clear();
        return;
    }
    m_mask.swap(region);
    m_bounds = bounds;
}

void Selection::addWand(const Bitmap& bitmap, QPoint seed, int tolerance)
{
    std::vector<uint8_t> region;
    const QRect bounds = flood(bitmap, seed, tolerance, region);
    if (bounds.isEmpty())
        return;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const size_t row = size_t(y) * size_t(m_size.width());
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            m_mask[row + size_t(x)] |= region[row + size_t(x)];
    }
    m_bounds = m_bounds.isEmpty() ? bounds : m_bounds.united(bounds);
}

// First every pixel is marked as near the seed's colour or not (one straight pass the compiler can
// vectorise), then a scan-line flood walks the near pixels: each popped seed grows to a whole run of
// its row, and the rows above and below that run are searched for the starts of further runs.
QRect Selection::flood(const Bitmap& bitmap, QPoint seed, int tolerance, std::vector<uint8_t>& region) const
{
    if (bitmap.size() != m_size || !bitmap.valid(seed.x(), seed.y()))
        return QRect();
    const int width = m_size.width();
    const int height = m_size.height();
    constexpr uint8_t Near = 1, Taken = 2; // and 0: too far from the seed's colour
    region.resize(m_mask.size());
    const uint32_t target = bitmap.pixel(seed.x(), seed.y());
    const int tr = RedOf(target), tg = GreenOf(target), tb = BlueOf(target), ta = AlphaOf(target);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bitmap.scanLine(y));
        uint8_t* out = region.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int dr = std::abs(p[4 * x] - tr), dg = std::abs(p[4 * x + 1] - tg);
            const int db = std::abs(p[4 * x + 2] - tb), da = std::abs(p[4 * x + 3] - ta);
            out[x] = uint8_t((dr <= tolerance) & (dg <= tolerance) & (db <= tolerance) & (da <= tolerance));
        }
    }

    int minX = seed.x(), maxX = seed.x(), minY = seed.y(), maxY = seed.y();
    std::vector<QPoint> stack;
    stack.push_back(seed);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        uint8_t* row = region.data() + size_t(p.y()) * size_t(width);
        if (row[p.x()] != Near)
            continue;
        int left = p.x();
        while (left > 0 && row[left - 1] == Near)
            --left;
        int right = p.x();
        while (right + 1 < width && row[right + 1] == Near)
            ++right;
        std::memset(row + left, Taken, size_t(right - left + 1));
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());

        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const uint8_t* next = region.data() + size_t(ny) * size_t(width);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool open = next[x] == Near;
                if (open && !inRun)
                    stack.push_back(QPoint(x, ny));
                inRun = open;
            }
        }
    }
    for (uint8_t& v : region)
        v = uint8_t(v == Taken);
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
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
