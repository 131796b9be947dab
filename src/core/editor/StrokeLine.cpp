#include "editor/StrokeLine.h"

#include <cstdlib>

namespace tgx {

// Produces the pixels of a gap-free line between two stroke points, using integer error steps so
// that each step moves x, y or both by one.
std::vector<QPoint> StrokeLine(QPoint from, QPoint to)
{
    // Bresenham: every step moves one pixel along the longer axis.
    std::vector<QPoint> points;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    points.reserve(size_t(std::max(dx, -dy)));
    int error = dx + dy;
    int x = from.x(), y = from.y();
    // Example: from (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2. The steps give (1,0),
    // (2,1) and (3,1): three points, the count reserved above.
    while (x != to.x() || y != to.y()) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
        points.emplace_back(x, y);
    }
    return points;
}

} // namespace tgx
