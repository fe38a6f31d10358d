// The device's row loops with a fast form give the same bytes as their plain
// forms, which a processor without the fast instructions runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "device/row_conversions.h"

namespace {

// Bytes that vary without a pattern the loops could line up with.
std::vector<std::uint8_t> varied_bytes(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

// Lengths on either side of every block the fast forms take, and a long row;
// each from a start that is not on a 16-byte boundary as well.
const std::int32_t lengths[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1001};
const std::size_t starts[] = {0, 4, 12};

TEST(DeviceRowForms, RgbRowsToTheHandOverMatchThePlainForms) {
  using conversion = void (*)(const std::uint8_t*, std::int32_t, std::uint8_t*);
  const struct {
    const char* name;
    conversion fast, plain;
  } forms[] = {{"colour", convert_rgb_colour, convert_rgb_colour_plain},
               {"grey", convert_rgb_grey, convert_rgb_grey_plain}};
  for (const auto& form : forms)
    for (std::int32_t n : lengths)
      for (std::size_t start : starts) {
        const std::vector<std::uint8_t> row = varied_bytes(start + 4 * std::size_t(n) + 16, std::uint32_t(n));
        std::vector<std::uint8_t> fast(4 * std::size_t(n) + 8, 0xAB), plain(fast);
        form.fast(row.data() + start, n, fast.data());
        form.plain(row.data() + start, n, plain.data());
        EXPECT_EQ(fast, plain) << form.name << ", " << n << " pixels from byte " << start;
      }
}

// Host pixels have red high; the substitution rows hold page colours, red low.
std::uint32_t page_colour(std::uint32_t host) {
  return ((host & 0xFFu) << 16) | (host & 0xFF00u) | ((host >> 16) & 0xFFu);
}

TEST(DeviceRowForms, SubstitutedRgbRowsMatchThePlainForm) {
  // A few colours repeat, so that every substitution row and none match.
  const std::uint32_t host_colours[] = {0x00FF0000u, 0x12345678u, 0xFF00FF00u, 0x000000FFu, 0x80808080u};
  const std::uint32_t compare[] = {page_colour(0x00FF0000u), page_colour(0x00345678u), page_colour(0x000000FFu)};
  const std::uint32_t unused[] = {~0u, page_colour(0x00345678u), ~0u};
  const std::uint32_t swap[] = {0x000000FFu, 0x00FFFFFFu, 0x00010203u};
  for (const std::uint32_t* rows : {compare, unused})
    for (std::int32_t n : lengths) {
      const std::vector<std::uint8_t> noise = varied_bytes(std::size_t(n), 7u + std::uint32_t(n));
      std::vector<std::uint8_t> in(4 * std::size_t(n));
      for (std::int32_t j = 0; j < n; ++j) {
        const std::uint32_t v = host_colours[noise[std::size_t(j)] % 5];
        for (int k = 0; k < 4; ++k) in[4 * std::size_t(j) + std::size_t(k)] = std::uint8_t(v >> (8 * k));
      }
      std::vector<std::uint32_t> fast(std::size_t(n) + 2, 0xABABABABu), plain(fast);
      convert_rgb_row(in.data(), fast.data(), n, rows, swap);
      convert_rgb_row_plain(in.data(), plain.data(), n, rows, swap);
      EXPECT_EQ(fast, plain) << n << " pixels";
    }
}

}  // namespace
