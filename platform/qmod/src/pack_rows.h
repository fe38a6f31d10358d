// QMOD1's row packing, apart so that a test can run the plain form and the
// chosen one on the same rows.
#pragma once

#include <cstdint>

// `count` pixels of 4 bytes (red, green, blue, a dropped byte) into 3 bytes each.
void pack_rgb_plain(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out);

// The same with the fastest form the processor runs.
void pack_rgb(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out);
