// QMOD1's packing of 4-byte pixels: the form the processor chooses gives the
// same bytes as the plain form, which a processor without SSSE3 runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pack_rows.h"

namespace {

TEST(QmodPackRows, ChosenFormMatchesThePlainForm) {
  for (std::uint32_t n : {0u, 1u, 3u, 4u, 5u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 49u, 1001u})
    for (std::size_t start : {0u, 4u, 12u}) {
      std::vector<std::uint8_t> in(start + 4 * std::size_t{n} + 16);
      std::uint32_t seed = n;
      for (auto& b : in) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
      }
      std::vector<std::uint8_t> chosen(3 * std::size_t{n} + 16, 0xAB), plain(chosen);
      pack_rgb(in.data() + start, n, chosen.data());
      pack_rgb_plain(in.data() + start, n, plain.data());
      EXPECT_EQ(chosen, plain) << n << " pixels from byte " << start;
      // Only the packed bytes are written.
      for (std::size_t k = 3 * std::size_t{n}; k < chosen.size(); ++k) ASSERT_EQ(chosen[k], 0xAB) << n;
      if (n > 0) {
        EXPECT_EQ(plain[0], in[start]);
        EXPECT_EQ(plain[3 * std::size_t{n} - 1], in[start + 4 * std::size_t{n} - 2]);
      }
    }
}

}  // namespace
