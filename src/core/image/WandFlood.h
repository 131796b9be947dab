#pragma once

#include "image/Bitmap.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>

namespace tgx {

// The magic wand's region: the pixels reached from a seed through left, right, up and down steps
// (never through corners) whose colours lie within a tolerance of the seed's colour in each of
// red, green, blue and alpha. Held as one bit per pixel until it is written into a selection's
// mask (one byte per pixel, row-major).
class WandRegion
{
public:
    // A seed outside the picture or a negative tolerance gives an empty region.
    WandRegion(const Bitmap& bitmap, QPoint seed, int tolerance);
    ~WandRegion();
    WandRegion(const WandRegion&) = delete;
    WandRegion& operator=(const WandRegion&) = delete;

    // The smallest rectangle around the region; empty when the region is.
    QRect bounds() const { return m_bounds; }
    // Sets the mask's bytes of the region to 1 and leaves the others.
    void addTo(uint8_t* mask) const;
    // Sets every byte of the mask inside bounds() to 1 or 0, as the region has the pixel or not.
    // Bytes outside bounds() must be 0 already; they stay 0.
    void writeTo(uint8_t* mask) const;

private:
    void flood(const Bitmap& bitmap, QPoint seed, int tolerance);
    template <typename Combine> void copyInto(uint8_t* mask, Combine combine) const;

    int m_width = 0;
    int m_words = 0; // 64-pixel words per row
    // Per row and word: the open bits (near pixels not yet taken), then the taken bits.
    std::unique_ptr<uint64_t[]> m_bits;
    QRect m_bounds;
};

} // namespace tgx
