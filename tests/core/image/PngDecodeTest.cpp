/*
 * Decodes PNG data of every colour type and bit depth, with and without a transparent colour,
 * palette alpha and interlacing, and checks that each comes out as 8-bit RGBA with the expected
 * pixels. Each case is a recipe that MakePng turns into file bytes; Recipe, WithPalette and
 * WithTransparent fill its fields, and Cases pairs them with their pixels. The same bytes also go
 * to DecodePngSize, which must report the same size as the full decode.
 */
#include "PngTestFiles.h"
#include "image/PngIo.h"

#include <functional>
#include <gtest/gtest.h>
#include <png.h>

namespace tgx {
namespace {

using test::MakePng;
using test::PngRecipe;

struct DecodeCase
{
    const char* name;
    PngRecipe recipe;
    std::vector<uint32_t> expected; // as Rgba(), row-major
};

PngRecipe Recipe(int width, int height, int colorType, int bitDepth, std::vector<uint16_t> samples)
{
    PngRecipe r;
    r.width = width;
    r.height = height;
    r.colorType = colorType;
    r.bitDepth = bitDepth;
    r.samples = std::move(samples);
    return r;
}

// A palette alpha list shorter than the palette leaves the later entries without alpha of their
// own; palette_4_trns expects them opaque.
PngRecipe WithPalette(PngRecipe r, std::vector<uint32_t> palette, std::vector<uint8_t> alpha = {})
{
    r.palette = std::move(palette);
    r.paletteAlpha = std::move(alpha);
    return r;
}

// The given grey level, or RGB triple, decodes with alpha 0; unused channels stay 0.
PngRecipe WithTransparent(PngRecipe r, uint16_t a, uint16_t b = 0, uint16_t c = 0)
{
    r.hasTransparentColour = true;
    r.transparent[0] = a;
    r.transparent[1] = b;
    r.transparent[2] = c;
    return r;
}

uint32_t Grey(uint8_t v, uint8_t a = 255)
{
    return Rgba(v, v, v, a);
}

// A picture of odd size whose pixels all differ, written interlaced; the expected pixels follow from
// the same formula, so every Adam7 pass has to land in its place.
DecodeCase Interlaced(const char* name, int colorType, int bitDepth)
{
    const int w = 11, h = 9;
    PngRecipe r = Recipe(w, h, colorType, bitDepth, {});
    r.interlaced = true;
    std::vector<uint32_t> expected;
    // The count of sample values at this depth, for example 16 at 4 bits.
    const int levels = 1 << bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // One palette entry, in 0xRRGGBB form, for every possible index, so any sample has a
        // colour.
        for (int i = 0; i < levels; ++i)
            r.palette.push_back(uint32_t(i * 37 % 256) << 16 | uint32_t(i * 91 % 256) << 8 |
                                uint32_t(i * 13 % 256));
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
                // Four channels derived from the pixel index; uint8_t wraps the larger products,
                // and the expected values use the same bytes.
                const uint8_t c[4] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7)};
                for (uint8_t v : c)
                    r.samples.push_back(v);
                expected.push_back(Rgba(c[0], c[1], c[2], c[3]));
            } else if (colorType == PNG_COLOR_TYPE_GRAY) {
                // Steps through all grey levels; the expected value scales up to 8 bits, so at 1
                // bit a sample of 1 becomes 255.
                const int v = (x + y * 3) % levels;
                r.samples.push_back(uint16_t(v));
                expected.push_back(Grey(uint8_t(v * 255 / (levels - 1))));
            } else {
                // An index within the palette, whose 0xRRGGBB entry gives the expected opaque
                // colour.
                const int v = (x * 5 + y) % levels;
                r.samples.push_back(uint16_t(v));
                const uint32_t p = r.palette[size_t(v)];
                expected.push_back(Rgba(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)));
            }
        }
    }
    return {name, r, expected};
}

std::vector<DecodeCase> Cases()
{
    const int G = PNG_COLOR_TYPE_GRAY, GA = PNG_COLOR_TYPE_GRAY_ALPHA, RGB = PNG_COLOR_TYPE_RGB,
              RGBA = PNG_COLOR_TYPE_RGB_ALPHA, P = PNG_COLOR_TYPE_PALETTE;
    // Low depths scale by 255 / (levels - 1): a 2-bit 1 gives 85 and a 4-bit 1 gives 17. The
    // 16-bit samples repeat one byte, so any reduction to 8 bits gives that byte.
    return {
        {"grey_1", Recipe(2, 1, G, 1, {0, 1}), {Grey(0), Grey(255)}},
        {"grey_2", Recipe(4, 1, G, 2, {0, 1, 2, 3}), {Grey(0), Grey(85), Grey(170), Grey(255)}},
        {"grey_4", Recipe(3, 1, G, 4, {1, 8, 15}), {Grey(17), Grey(136), Grey(255)}},
        {"grey_8", Recipe(2, 2, G, 8, {0x12, 0xfe, 0, 0x80}), {Grey(0x12), Grey(0xfe), Grey(0), Grey(0x80)}},
        {"grey_16", Recipe(2, 1, G, 16, {0x1212, 0xfefe}), {Grey(0x12), Grey(0xfe)}},
        {"grey_8_trns", WithTransparent(Recipe(2, 1, G, 8, {0x40, 0x80}), 0x80), {Grey(0x40), Grey(0x80, 0)}},
        {"grey_2_trns", WithTransparent(Recipe(2, 1, G, 2, {1, 2}), 2), {Grey(85), Grey(170, 0)}},
        {"grey_alpha_8", Recipe(2, 1, GA, 8, {0x10, 0x20, 0x30, 0xff}), {Grey(0x10, 0x20), Grey(0x30)}},
        {"grey_alpha_16",
         Recipe(2, 1, GA, 16, {0x1010, 0x2020, 0x3030, 0}),
         {Grey(0x10, 0x20), Grey(0x30, 0)}},
        {"rgb_8", Recipe(2, 1, RGB, 8, {1, 2, 3, 250, 251, 252}), {Rgba(1, 2, 3), Rgba(250, 251, 252)}},
        {"rgb_16", Recipe(1, 1, RGB, 16, {0x0101, 0x8080, 0xffff}), {Rgba(1, 0x80, 0xff)}},
        {"rgb_8_trns",
         WithTransparent(Recipe(2, 1, RGB, 8, {1, 2, 3, 4, 5, 6}), 4, 5, 6),
         {Rgba(1, 2, 3), Rgba(4, 5, 6, 0)}},
        {"rgb_16_trns",
         WithTransparent(Recipe(2, 1, RGB, 16, {0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606}), 0x0404,
                         0x0505, 0x0606),
         {Rgba(1, 2, 3), Rgba(4, 5, 6, 0)}},
        {"rgba_8", Recipe(2, 1, RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 0}), {Rgba(1, 2, 3, 4), Rgba(5, 6, 7, 0)}},
        {"rgba_16", Recipe(1, 1, RGBA, 16, {0x0101, 0x0202, 0x0303, 0x7f7f}), {Rgba(1, 2, 3, 0x7f)}},
        {"palette_1",
         WithPalette(Recipe(3, 1, P, 1, {1, 0, 1}), {0xff0000, 0x00ff00}),
         {Rgba(0, 255, 0), Rgba(255, 0, 0), Rgba(0, 255, 0)}},
        {"palette_2",
         WithPalette(Recipe(4, 1, P, 2, {3, 2, 1, 0}), {0x000001, 0x000200, 0x030000, 0x040506}),
         {Rgba(4, 5, 6), Rgba(3, 0, 0), Rgba(0, 2, 0), Rgba(0, 0, 1)}},
        {"palette_4_trns",
         WithPalette(Recipe(3, 1, P, 4, {0, 1, 2}), {0x102030, 0x405060, 0x708090}, {0, 128}),
         {Rgba(0x10, 0x20, 0x30, 0), Rgba(0x40, 0x50, 0x60, 128), Rgba(0x70, 0x80, 0x90)}},
        {"palette_8",
         WithPalette(Recipe(2, 1, P, 8, {2, 1}), {0, 0x0a0b0c, 0xfffefd}),
         {Rgba(0xff, 0xfe, 0xfd), Rgba(0x0a, 0x0b, 0x0c)}},
        Interlaced("adam7_rgba_8", RGBA, 8),
        Interlaced("adam7_grey_1", G, 1),
        Interlaced("adam7_palette_4", P, 4),
    };
}

class PngDecode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(PngDecode, GivesEightBitRgba)
{
    const DecodeCase& c = GetParam();
    // The file name is only passed on for error messages.
    const Bitmap bitmap = DecodePng(MakePng(c.recipe), QStringLiteral("case.png"));
    ASSERT_EQ(bitmap.width(), c.recipe.width);
    ASSERT_EQ(bitmap.height(), c.recipe.height);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            EXPECT_EQ(bitmap.pixel(x, y), c.expected[size_t(y * bitmap.width() + x)])
                << "pixel " << x << "," << y;
    // The size read must agree with the full decode.
    EXPECT_EQ(DecodePngSize(MakePng(c.recipe), QStringLiteral("case.png")), bitmap.size());
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(AllColourTypes, PngDecode, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

} // namespace
} // namespace tgx
