#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace tgx::test {

// A PNG made with libpng's own writer from raw samples, in any colour type and bit depth.
struct PngRecipe
{
    int width = 1;
    int height = 1;
    int colorType = 0; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // One value per sample (channels x width x height), row-major, at the recipe's bit depth.
    std::vector<uint16_t> samples;
    // Palette entries as 0xRRGGBB and, for tRNS, alpha per entry.
    std::vector<uint32_t> palette;
    std::vector<uint8_t> paletteAlpha;
    // tRNS for grey or RGB: the transparent colour (grey uses the first value).
    bool hasTransparentColour = false;
    uint16_t transparent[3] = {0, 0, 0};
};

QByteArray MakePng(const PngRecipe& recipe);

// A PNG file whose IHDR claims `width` x `height`, with a correct CRC and no image data.
QByteArray MakePngHeaderOnly(uint32_t width, uint32_t height);

// Hand-made files: the signature, then chunks written with their length and CRC.
QByteArray PngSignature();
QByteArray PngChunk(const char* type, const QByteArray& data);
// The IHDR chunk of an 8-bit RGBA picture without interlacing.
QByteArray PngHeaderChunk(uint32_t width, uint32_t height);
// A chunk start whose length field states `statedLength` but only `data` follows, without a CRC:
// the start of a file whose chunk claims far more than the file holds.
QByteArray PngChunkClaiming(const char* type, uint32_t statedLength, const QByteArray& data);

} // namespace tgx::test
