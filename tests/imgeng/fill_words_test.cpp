// The engine's fill streams large fills past the caches: it gives the same
// words as the plain fill, and touches none beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fill_words.h"

namespace {

TEST(ImageEngineFill, StreamedFillMatchesThePlainFill) {
  constexpr std::size_t streamed = std::size_t{1} << 20;  // from here on the fill streams
  for (std::size_t n : {std::size_t{0}, std::size_t{5}, streamed - 1, streamed, streamed + 13})
    for (std::size_t start : {0u, 1u, 3u}) {
      std::vector<std::uint32_t> fast(n + 8, 0xABABABABu), plain(fast);
      ie_internal::fill_words(fast.data() + start, n, 0x00C0FFEEu);
      ie_internal::fill_words_plain(plain.data() + start, n, 0x00C0FFEEu);
      EXPECT_EQ(fast, plain) << n << " words from word " << start;
    }
}

}  // namespace
