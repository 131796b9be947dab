#include "image/WandFlood.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tgx {

namespace {

constexpr uint64_t AllBits = ~uint64_t(0);

// Whether pixels lie within the tolerance of the seed's colour in each of red, green, blue and
// alpha. Per channel the near values form the range low .. low + span, so one byte subtraction
// and one comparison test a channel; the bounds are kept four times over, as the bytes of four
// pixels lie in memory, so that a block of pixels is tested as plain bytes.
class NearColour
{
public:
    NearColour(uint32_t seed, int tolerance)
    {
        uint8_t bytes[4];
        std::memcpy(bytes, &seed, 4);
        for (int i = 0; i < 16; ++i) {
            const int value = bytes[i % 4];
            const int low = std::max(0, value - tolerance);
            m_low[i] = uint8_t(low);
            m_span[i] = uint8_t(std::min(255, value + tolerance) - low);
        }
    }

    // Bit k set when pixel k of the 64 is near.
    uint64_t bits64(const uint32_t* pixels) const
    {
#if defined(__SSE2__)
        return sse2Bits64(pixels);
#else
        return plainBits64(pixels);
#endif
    }

    // The same in plain code (which the compiler still turns into vector code for the fixed
    // counts); it also serves the last, partial block of a row, so both ways are tested.
    uint64_t plainBits64(const uint32_t* pixels) const
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
        uint8_t inRange[256];
        for (int block = 0; block < 256; block += 16)
            for (int i = 0; i < 16; ++i)
                inRange[block + i] = uint8_t(bytes[block + i] - m_low[i]) <= m_span[i] ? 0xFF : 0;
        uint8_t flags[64];
        for (int k = 0; k < 64; ++k) {
            uint32_t channels;
            std::memcpy(&channels, inRange + 4 * k, 4);
            flags[k] = uint8_t(channels == AllChannels);
        }
        // Eight 0/1 bytes become eight bits with one multiplication.
        uint64_t bits = 0;
        for (int g = 0; g < 8; ++g)
            bits |= ((qFromLittleEndian<quint64>(flags + 8 * g) * 0x0102040810204080ull) >> 56) << (8 * g);
        return bits;
    }

private:
#if defined(__SSE2__)
    // Four pixels at a time: a byte is in range where min(byte - low, span) is byte - low; a
    // pixel is near where all four of its bytes are.
    uint64_t sse2Bits64(const uint32_t* pixels) const
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_low));
        const __m128i span = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_span));
        const __m128i all = _mm_set1_epi32(-1);
        uint64_t bits = 0;
        for (int k = 0; k < 16; ++k) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * k));
            const __m128i offset = _mm_sub_epi8(four, low);
            const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset);
            const __m128i near = _mm_cmpeq_epi32(inRange, all);
            bits |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(near))) << (4 * k);
        }
        return bits;
    }
#endif

    static constexpr uint32_t AllChannels = 0xFFFFFFFFu;
    uint8_t m_low[16] = {};
    uint8_t m_span[16] = {};
};

// Rows of bits: column x is bit x % 64 of word x / 64. A row holds its words in pairs, the open
// bits (near pixels not yet taken) and the taken bits of the same 64 columns, so that taking a
// run writes to the memory its search has just read. Bits past the picture's width stay clear.
uint64_t& OpenWord(uint64_t* row, int i)
{
    return row[2 * i];
}
uint64_t& TakenWord(uint64_t* row, int i)
{
    return row[2 * i + 1];
}

// Fills the row's open bits with its near pixels and clears its taken bits, 64 pixels at a time.
void ClassifyRow(const uint32_t* pixels, int width, const NearColour& near, uint64_t* row)
{
    for (int base = 0; base < width; base += 64) {
        const int count = std::min(64, width - base);
        uint64_t bits = 0;
        if (count == 64) {
            bits = near.bits64(pixels + base);
        } else {
            // The last, partial block: its missing pixels are made up and cut off.
            uint32_t tail[64] = {};
            std::copy(pixels + base, pixels + width, tail);
            bits = near.plainBits64(tail) & (AllBits >> (64 - count));
        }
        OpenWord(row, base >> 6) = bits;
        TakenWord(row, base >> 6) = 0;
    }
}

bool IsOpen(uint64_t* row, int x)
{
    return (OpenWord(row, x >> 6) >> (x & 63)) & 1u;
}

// The first column at or after x (inside the picture) that is not open; at most the width.
int FirstClosed(uint64_t* row, int x, int width)
{
    const int words = (width + 63) / 64;
    int i = x >> 6;
    uint64_t closed = ~OpenWord(row, i) & (AllBits << (x & 63));
    while (closed == 0) {
        if (++i == words)
            return width;
        closed = ~OpenWord(row, i);
    }
    return std::min(width, i * 64 + __builtin_ctzll(closed));
}

// The first column of the run of open pixels that holds x.
int RunStart(uint64_t* row, int x)
{
    int i = x >> 6;
    uint64_t closed = ~OpenWord(row, i) & ((uint64_t(2) << (x & 63)) - 1); // bits 0 .. x % 64
    while (closed == 0) {
        if (i == 0)
            return 0;
        closed = ~OpenWord(row, --i);
    }
    return i * 64 + (63 - __builtin_clzll(closed)) + 1;
}

// The first open column from x to last; last + 1 when there is none.
int FirstOpen(uint64_t* row, int x, int last)
{
    if (x > last)
        return last + 1;
    int i = x >> 6;
    uint64_t open = OpenWord(row, i) & (AllBits << (x & 63));
    while (open == 0) {
        if (++i > last >> 6)
            return last + 1;
        open = OpenWord(row, i);
    }
    return std::min(last + 1, i * 64 + __builtin_ctzll(open));
}

// Moves columns first .. last from open to taken.
void Take(uint64_t* row, int first, int last)
{
    for (int i = first >> 6; i <= last >> 6; ++i) {
        uint64_t bits = AllBits;
        if (i == first >> 6)
            bits &= AllBits << (first & 63);
        if (i == last >> 6)
            bits &= AllBits >> (63 - (last & 63));
        OpenWord(row, i) &= ~bits;
        TakenWord(row, i) |= bits;
    }
}

// Eight bits as eight bytes of 0 or 1, in memory order.
const std::array<uint64_t, 256>& SpreadBits()
{
    static const std::array<uint64_t, 256> table = [] {
        std::array<uint64_t, 256> spread{};
        for (int value = 0; value < 256; ++value) {
            uint8_t bytes[8];
            for (int k = 0; k < 8; ++k)
                bytes[k] = uint8_t((value >> k) & 1);
            std::memcpy(&spread[size_t(value)], bytes, 8);
        }
        return spread;
    }();
    return table;
}

// A run of columns left .. right on row y still to be entered, reached from row y - dy.
struct Span
{
    int left;
    int right;
    int y;
    int dy;
};

} // namespace

WandRegion::WandRegion(const Bitmap& bitmap, QPoint seed, int tolerance)
    : m_width(bitmap.width()), m_words((bitmap.width() + 63) / 64)
{
    if (bitmap.valid(seed.x(), seed.y()) && tolerance >= 0)
        flood(bitmap, seed, tolerance);
}

WandRegion::~WandRegion() = default;

// A span flood: each run of open pixels is found a word at a time, taken whole, and the row
// beyond it is queued; where the run reaches past the span that led to it, the row it came from
// is queued for the overhang only. A row's colours are compared once, when the flood first
// reaches it, so a click on a small area of a large picture reads little of it.
void WandRegion::flood(const Bitmap& bitmap, QPoint seed, int tolerance)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    const size_t rowWords = size_t(2 * m_words);
    m_bits.reset(new uint64_t[rowWords * size_t(height)]);
    std::vector<uint8_t> compared(size_t(height), 0);
    const NearColour near(bitmap.pixel(seed.x(), seed.y()), tolerance);

    int minX = seed.x(), maxX = seed.x(), minY = seed.y(), maxY = seed.y();
    // Spans are entered a generation at a time: the flood moves as one front, so the spans
    // entered one after the other tend to lie on the same rows, whose bits are then at hand.
    std::vector<Span> current;
    std::vector<Span> next{{seed.x(), seed.x(), seed.y(), 1}, {seed.x(), seed.x(), seed.y() - 1, -1}};
    while (!next.empty()) {
        current.swap(next);
        next.clear();
        for (const Span& span : current) {
            if (span.y < 0 || span.y >= height)
                continue;
            uint64_t* row = m_bits.get() + size_t(span.y) * rowWords;
            if (!compared[size_t(span.y)]) {
                ClassifyRow(bitmap.scanLine(span.y), width, near, row);
                compared[size_t(span.y)] = 1;
            }
            int x = span.left;
            int start = x; // first column of the run being taken
            if (IsOpen(row, x)) {
                start = RunStart(row, x);
                if (start < x)
                    next.push_back({start, x - 1, span.y - span.dy, -span.dy});
            }
            while (x <= span.right) {
                x = FirstClosed(row, x, width);
                if (x > start) {
                    Take(row, start, x - 1);
                    minX = std::min(minX, start);
                    maxX = std::max(maxX, x - 1);
                    minY = std::min(minY, span.y);
                    maxY = std::max(maxY, span.y);
                    next.push_back({start, x - 1, span.y + span.dy, span.dy});
                    if (x - 1 > span.right)
                        next.push_back({span.right + 1, x - 1, span.y - span.dy, -span.dy});
                }
                x = FirstOpen(row, x + 1, span.right);
                start = x;
            }
        }
    }
    // The region is connected, so each row from its top to its bottom holds some of it and was
    // compared: the bits of those rows are all set.
    m_bounds = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

// Walks the bounds eight columns at a time; `combine` gets the mask's eight bytes (or fewer at
// the right edge of the picture) and the region's eight bytes of 0 or 1.
template <typename Combine> void WandRegion::copyInto(uint8_t* mask, Combine combine) const
{
    if (m_bounds.isEmpty())
        return;
    const std::array<uint64_t, 256>& spread = SpreadBits();
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        uint64_t* row = m_bits.get() + size_t(y) * size_t(2 * m_words);
        uint8_t* out = mask + size_t(y) * size_t(m_width);
        for (int x = m_bounds.left() & ~7; x <= m_bounds.right(); x += 8) {
            const uint64_t region = spread[uint8_t(TakenWord(row, x >> 6) >> (x & 63))];
            if (x + 8 <= m_width) {
                uint64_t bytes;
                std::memcpy(&bytes, out + x, 8);
                bytes = combine(bytes, region);
                std::memcpy(out + x, &bytes, 8);
            } else {
                uint8_t bytes[8] = {};
                std::memcpy(bytes, out + x, size_t(m_width - x));
                uint64_t all;
                std::memcpy(&all, bytes, 8);
                all = combine(all, region);
                std::memcpy(out + x, &all, size_t(m_width - x));
            }
        }
    }
}

void WandRegion::addTo(uint8_t* mask) const
{
    copyInto(mask, [](uint64_t present, uint64_t region) { return present | region; });
}

void WandRegion::writeTo(uint8_t* mask) const
{
    // Columns of the first and last group outside the bounds are 0 in the region and, as
    // required, in the mask, so writing whole groups keeps them 0.
    copyInto(mask, [](uint64_t, uint64_t region) { return region; });
}

} // namespace tgx
