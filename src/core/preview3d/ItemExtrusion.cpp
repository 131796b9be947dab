/*
 * Turns a sprite into coloured quads that form one-pixel-deep boxes. Each pixel whose alpha passes
 * ItemAlphaLimit gets a front and a back quad, and gets an edge quad only toward a neighbour that
 * is transparent or off the sprite, so edges shared by two opaque pixels are never emitted. Quad
 * colours are the pixel colours, passed through TintedPixel when a tint is given.
 */
#include "preview3d/ItemExtrusion.h"

#include "preview3d/BiomeTint.h"

#include <algorithm>

namespace tgx {

namespace {

// Pixels off the sprite count as transparent, which is what makes the sprite's border get edge
// faces.
bool Opaque(const Bitmap& sprite, int x, int y)
{
    return sprite.valid(x, y) && AlphaOf(sprite.pixel(x, y)) > ItemAlphaLimit;
}

} // namespace

bool IsItemSheet(const QString& relPath)
{
    return relPath == QLatin1String("gui/items.png");
}

ExtrudedItem ExtrudeSprite(const Bitmap& sprite, std::optional<Rgb> tint)
{
    ExtrudedItem item;
    item.Width = sprite.width();
    item.Height = sprite.height();
    // A null sprite gives no quads, with Width and Height as the sprite reports them.
    if (sprite.isNull())
        return item;
    // The longer side spans one unit: a 16x16 sprite gives s = 1/16, with x from -0.5 to 0.5 and y
    // from -0.5 to 0.5. A 16x8 sprite gives top 0, so it spans y -0.5 to 0 and still stands on the
    // floor.
    const float s = 1.0f / float(std::max(sprite.width(), sprite.height()));
    const float left = -0.5f * s * float(sprite.width());
    const float top = -0.5f + s * float(sprite.height());
    // The depth is one pixel, split evenly about z = 0.
    const float zf = 0.5f * s, zb = -0.5f * s;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            if (!Opaque(sprite, x, y))
                continue;
            uint32_t pixel = sprite.pixel(x, y);
            if (tint)
                pixel = TintedPixel(pixel, *tint);
            const Rgb colour{RedOf(pixel), GreenOf(pixel), BlueOf(pixel)};
            const float x0 = left + s * float(x), x1 = x0 + s;
            // Image rows run downwards while y runs up, so row 0 is the top row of quads.
            const float y1 = top - s * float(y), y0 = y1 - s;
            const auto add = [&](FaceSide side, std::array<Vec3, 4> corners) {
                item.Quads.push_back({corners, colour, side});
            };
            // Corners counter-clockwise as seen from outside the pixel's box.
            add(SideFront, {{{x0, y0, zf}, {x1, y0, zf}, {x1, y1, zf}, {x0, y1, zf}}});
            add(SideBack, {{{x1, y0, zb}, {x0, y0, zb}, {x0, y1, zb}, {x1, y1, zb}}});
            if (!Opaque(sprite, x - 1, y))
                add(SideLeft, {{{x0, y0, zb}, {x0, y0, zf}, {x0, y1, zf}, {x0, y1, zb}}});
            if (!Opaque(sprite, x + 1, y))
                add(SideRight, {{{x1, y0, zf}, {x1, y0, zb}, {x1, y1, zb}, {x1, y1, zf}}});
            if (!Opaque(sprite, x, y - 1))
                add(SideTop, {{{x0, y1, zf}, {x1, y1, zf}, {x1, y1, zb}, {x0, y1, zb}}});
            if (!Opaque(sprite, x, y + 1))
                add(SideBottom, {{{x0, y0, zb}, {x1, y0, zb}, {x1, y0, zf}, {x0, y0, zf}}});
        }
    }
    return item;
}

} // namespace tgx
