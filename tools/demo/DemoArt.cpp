/*
 * Draws the demo's pictures pixel by pixel into a Bitmap, using a built-in 5 x 7 letter table.
 * DrawTile turns a name into a colour with NameColour and a letter with FirstLetter. DrawBlock
 * then fills the area, lays the style's pattern and a border over it, and prints the letter with
 * DrawText. Every rectangle goes through FillRect, which clips it to the bitmap, and Shade derives
 * the pattern, border and shadow tones from the one base colour.
 */
#include "DemoArt.h"

#include <QHash>
#include <algorithm>

namespace tgx::demo {

namespace {

// 5 x 7 block letters: seven rows of five bits, the top bit is the left column.
struct Glyph
{
    char ch;
    uint8_t rows[7];
};

// GlyphFor falls back to index 36 by position, so the '?' entry must keep that index.
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},
};

// The input is upper-cased first, so 'a' draws as 'A'. Anything with no entry draws as '?',
// including characters outside Latin-1, because toLatin1 gives 0 for them.
const Glyph& GlyphFor(QChar c)
{
    const char wanted = char(c.toUpper().toLatin1());
    for (const Glyph& g : kGlyphs)
        if (g.ch == wanted)
            return g;
    return kGlyphs[36]; // '?'
}

// Each colour channel becomes v * percent / 100, clamped to 0..255, and alpha is kept: a channel
// of 200 gives 255 at 140 and 90 at 45.
uint32_t Shade(uint32_t colour, int percent)
{
    auto channel = [percent](int v) { return uint8_t(std::clamp(v * percent / 100, 0, 255)); };
    return Rgba(channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)), AlphaOf(colour));
}

// Clipping first lets callers pass areas that reach past the edges; an area wholly outside the
// bitmap draws nothing.
void FillRect(Bitmap& bitmap, const QRect& area, uint32_t colour)
{
    const QRect r = area & bitmap.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            bitmap.setPixel(x, y, colour);
}

// Only ASCII letters and digits count: "leather cap" gives 'L', and an empty name gives '?'.
QChar FirstLetter(const QString& name)
{
    for (QChar c : name)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            return c.toUpper();
    return QLatin1Char('?');
}

} // namespace

// Each shift changes the hash, so one name gets a different colour in each archive. Strong is
// 150..239, middle 70..159 and weak 20..69, each read from different bits of the hash.
uint32_t NameColour(const QString& name, int shift)
{
    const uint hash = qHash(name, 0x7465u) + uint(shift) * 0x9E3779B9u;
    // Pleasant, saturated colours: one strong channel, one middle, one weak.
    const int strong = 150 + int(hash % 90);
    const int middle = 70 + int((hash >> 8) % 90);
    const int weak = 20 + int((hash >> 16) % 50);
    // The top byte picks one of the six orders of the three levels over red, green and blue.
    switch ((hash >> 24) % 6) {
    case 0:
        return Rgba(uint8_t(strong), uint8_t(middle), uint8_t(weak));
    case 1:
        return Rgba(uint8_t(strong), uint8_t(weak), uint8_t(middle));
    case 2:
        return Rgba(uint8_t(middle), uint8_t(strong), uint8_t(weak));
    case 3:
        return Rgba(uint8_t(weak), uint8_t(strong), uint8_t(middle));
    case 4:
        return Rgba(uint8_t(middle), uint8_t(weak), uint8_t(strong));
    default:
        return Rgba(uint8_t(weak), uint8_t(middle), uint8_t(strong));
    }
}

// The chequer has 8 x 8 cells. A cell whose x / 8 + y / 8 is even takes the 115% shade, so (0, 0)
// is light and (8, 0) is base.
void FillBackground(Bitmap& bitmap, uint32_t base)
{
    const uint32_t light = Shade(base, 115);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, ((x / 8 + y / 8) % 2) ? base : light);
}

// Each set glyph bit becomes a scale x scale square, with the leftmost column testing bit 16.
// Letters advance 6 * scale: at scale 2 a letter is 10 x 14 pixels and the next starts 12 pixels
// on. A newline draws as '?'.
void DrawText(Bitmap& bitmap, int x, int y, const QString& text, int scale, uint32_t colour)
{
    for (QChar c : text) {
        const Glyph& glyph = GlyphFor(c);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph.rows[row] & (16 >> col))
                    FillRect(bitmap, QRect(x + col * scale, y + row * scale, scale, scale), colour);
        x += 6 * scale;
    }
}

void DrawTile(Bitmap& bitmap, const QRect& area, const QString& name, TileStyle style, int hueShift)
{
    DrawBlock(bitmap, area, FirstLetter(name), style, NameColour(name, hueShift));
}

// The order matters: fill, then pattern, then the border over the pattern's outer pixels, then the
// letter over everything.
void DrawBlock(Bitmap& bitmap, const QRect& area, QChar letter, TileStyle style, uint32_t colour)
{
    if (area.isEmpty())
        return;
    FillRect(bitmap, area, colour);
    switch (style) {
    case TileStyle::Plain:
        break;
    case TileStyle::Bevel: {
        // Edges are an eighth of the shorter side, at least 1, so a 16 x 16 block gets 2 pixels.
        // Bottom and right are filled last, so they win the shared corners.
        const int edge = std::max(1, std::min(area.width(), area.height()) / 8);
        FillRect(bitmap, QRect(area.left(), area.top(), area.width(), edge), Shade(colour, 140));
        FillRect(bitmap, QRect(area.left(), area.top(), edge, area.height()), Shade(colour, 125));
        FillRect(bitmap, QRect(area.left(), area.bottom() - edge + 1, area.width(), edge), Shade(colour, 60));
        FillRect(bitmap, QRect(area.right() - edge + 1, area.top(), edge, area.height()), Shade(colour, 70));
        break;
    }
    case TileStyle::Stripes: {
        // A pixel is darkened when (dx + dy) % period is below period / 2. A 32 x 32 block has
        // period 8, giving diagonal bands 4 pixels wide.
        const int period = std::max(4, std::min(area.width(), area.height()) / 4);
        const uint32_t dark = Shade(colour, 75);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (((x - area.left()) + (y - area.top())) % period < period / 2)
                    bitmap.setPixel(x, y, dark);
        break;
    }
    case TileStyle::Dots: {
        // Dots sit on a grid of step starting half a step in, each a step / 3 square pulled back
        // by step / 6. A 32 x 32 block gives step 8 and 2 x 2 dots starting at (3, 3).
        const int step = std::max(4, std::min(area.width(), area.height()) / 4);
        const uint32_t dot = Shade(colour, 150);
        for (int y = area.top() + step / 2; y <= area.bottom(); y += step)
            for (int x = area.left() + step / 2; x <= area.right(); x += step)
                FillRect(bitmap,
                         QRect(x - step / 6, y - step / 6, std::max(1, step / 3), std::max(1, step / 3)),
                         dot);
        break;
    }
    }
    // A dark border, then the letter, as large as fits with a one-pixel margin.
    const uint32_t border = Shade(colour, 45);
    FillRect(bitmap, QRect(area.left(), area.top(), area.width(), 1), border);
    FillRect(bitmap, QRect(area.left(), area.bottom(), area.width(), 1), border);
    FillRect(bitmap, QRect(area.left(), area.top(), 1, area.height()), border);
    FillRect(bitmap, QRect(area.right(), area.top(), 1, area.height()), border);
    // A 32 x 32 block gives min(28 / 5, 28 / 7) = 4, so a 20 x 28 letter sits 6 pixels from the
    // left and 2 from the top. A block under 9 wide or 11 tall gets no letter.
    const int scale = std::min((area.width() - 4) / 5, (area.height() - 4) / 7);
    if (scale < 1)
        return;
    const int x = area.left() + (area.width() - 5 * scale) / 2;
    const int y = area.top() + (area.height() - 7 * scale) / 2;
    const QString text(letter);
    // The shadow is drawn first, offset by half the scale (at least 1 pixel), so the near-white
    // letter covers all of it but a lower-right fringe.
    DrawText(bitmap, x + std::max(1, scale / 2), y + std::max(1, scale / 2), text, scale, Shade(colour, 30));
    DrawText(bitmap, x, y, text, scale, Rgba(250, 250, 245));
}

// The margin is side / 16: a side of 128 gives an 8-pixel margin and a 112 x 112 block, whose
// letter is drawn at scale 15.
Bitmap DrawPackIcon(int side, QChar letter, uint32_t colour, TileStyle style)
{
    Bitmap icon(side, side);
    FillRect(icon, icon.rect(), Rgba(30, 33, 38));
    const int margin = side / 16;
    DrawBlock(icon, QRect(margin, margin, side - 2 * margin, side - 2 * margin), letter, style, colour);
    return icon;
}

} // namespace tgx::demo
