#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>

namespace tgx::test {

// Whether some pixel of `picture` has `colour`, each channel within `tolerance`: for frames that
// OpenGL drew, whose shading rounds a little differently from one renderer to the next.
inline bool ShowsColour(const QImage& picture, const QColor& colour, int tolerance = 3)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace tgx::test
