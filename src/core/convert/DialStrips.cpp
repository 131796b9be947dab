/*
 * Draws compass and clock animation strips whose frames are side x side squares stacked downward,
 * frame n with its top at n * side. The compass copies the icon's top square into each frame and
 * paints a needle on a 16 x 16 grid scaled to the icon. The clock recolours the icon's dial pixels
 * from the dial picture, sampled under a rotation.
 */
#include "convert/DialStrips.h"

#include <cmath>

namespace tgx {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Paints the cell (x, y) of the 16 x 16 grid over a frame of side `side` with its top at `top`.
void PaintCell(Bitmap& strip, int top, int side, int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x > 15 || y > 15)
        return;
    // Integer scaling fits the grid to any side: with side 32, cell 3 covers pixels 6 and 7.
    const int x0 = x * side / 16, x1 = (x + 1) * side / 16;
    const int y0 = y * side / 16, y1 = (y + 1) * side / 16;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            strip.setPixel(px, top + py, colour);
}

} // namespace

Bitmap BuildCompassStrip(const Bitmap& icon)
{
    const int side = icon.width();
    Bitmap strip(side, side * CompassFrames);
    const uint32_t grey = Rgba(100, 100, 100);
    const uint32_t red = Rgba(255, 20, 20);
    for (int frame = 0; frame < CompassFrames; ++frame) {
        const int top = frame * side;
        strip.draw(icon.copy(QRect(0, 0, side, side)), QPoint(0, top));
        const double angle = 2.0 * Pi * frame / CompassFrames;
        const double sine = std::sin(angle), cosine = std::cos(angle);
        // The short cross bar, then the needle: grey behind the pivot, red ahead of it.
        for (int i = -4; i <= 4; ++i) {
            const int x = int(8.5 + cosine * i * 0.3);
            const int y = int(7.5 - sine * i * 0.3 * 0.5);
            PaintCell(strip, top, side, x, y, grey);
        }
        // At frame 0 (sine 0) the needle is column 8, rows int(7.5 - 1.2) = 6 to int(7.5 + 2.4) =
        // 9. The red cells for i >= 0 are painted after the grey ones and cover them where they
        // share a cell.
        for (int i = -8; i <= 16; ++i) {
            const int x = int(8.5 + sine * i * 0.3);
            const int y = int(7.5 + cosine * i * 0.3 * 0.5);
            PaintCell(strip, top, side, x, y, i >= 0 ? red : grey);
        }
    }
    return strip;
}

Bitmap BuildClockStrip(const Bitmap& icon, const Bitmap& dial)
{
    const int side = icon.width();
    Bitmap strip(side, side * ClockFrames);
    // A null dial leaves every frame a plain copy of the icon; a dial that is not square is
    // sampled in its top-left square.
    const int dialSide = dial.isNull() ? 0 : std::min(dial.width(), dial.height());
    for (int frame = 0; frame < ClockFrames; ++frame) {
        const int top = frame * side;
        const double angle = 2.0 * Pi * frame / ClockFrames;
        const double sine = std::sin(angle), cosine = std::cos(angle);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint32_t colour = icon.pixel(x, y);
                const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
                if (dialSide > 0 && r == b && g == 0 && b > 0) {
                    // u (mirrored) and v place the pixel in -0.5..0.5 around the icon's centre;
                    // rotating them by the frame's angle and scaling by dialSide picks the dial
                    // pixel.
                    const double u = -(double(x) / (side - 1) - 0.5);
                    const double v = double(y) / (side - 1) - 0.5;
                    int dx = int(std::floor((u * cosine + v * sine + 0.5) * dialSide)) % dialSide;
                    int dy = int(std::floor((v * cosine - u * sine + 0.5) * dialSide)) % dialSide;
                    // The % operator keeps the sign of a negative value, so dialSide is added once
                    // more: -1 with dialSide 16 gives 15.
                    dx = (dx + dialSide) % dialSide;
                    dy = (dy + dialSide) % dialSide;
                    const uint32_t d = dial.pixel(dx, dy);
                    // The icon's red scales each dial channel: at 255 the dial colour is kept, at
                    // 128 it is about halved. Alpha comes from the dial.
                    colour = Rgba(uint8_t(RedOf(d) * r / 255), uint8_t(GreenOf(d) * r / 255),
                                  uint8_t(BlueOf(d) * r / 255), AlphaOf(d));
                }
                strip.setPixel(x, top + y, colour);
            }
        }
    }
    return strip;
}

} // namespace tgx
