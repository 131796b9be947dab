#pragma once

#include <cstddef>
#include <cstdint>

namespace tgx {

// The CRC-32 of PNG chunks and ZIP entries (polynomial 0xEDB88320).
uint32_t Crc32(const unsigned char* data, size_t size, uint32_t previous = 0);

} // namespace tgx
