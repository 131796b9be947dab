/*
 * Computes the reflected CRC-32 with a 256-entry table built on the first call.
 */
#include "image/Crc32.h"

#include <array>

namespace tgx {

namespace {

std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t previous)
{
    static const std::array<uint32_t, 256> table = MakeTable();
    // The inversion before and after lets calls be chained: Crc32(b, nb, Crc32(a, na)) equals the
    // CRC of a followed by b.
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace tgx
