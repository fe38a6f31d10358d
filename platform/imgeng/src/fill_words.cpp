// The image engine's word fill: plain, and streamed past the caches for
// large fills.
#include "fill_words.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

namespace ie_internal {

void fill_words_plain(std::uint32_t* words, std::size_t n, std::uint32_t value) { std::fill_n(words, n, value); }

// From this many words on a fill streams past the caches: filling a page
// would otherwise read every line it is about to overwrite.
constexpr std::size_t streamed_fill_words = 1u << 20;

// SSE2 is what the driver's own drawing needs as well; one version serves,
// since versions chosen at load time cannot be called from this 32-bit
// position-independent code by every compiler.
__attribute__((target("sse2"))) void fill_words(std::uint32_t* words, std::size_t n, std::uint32_t value) {
  if (n < streamed_fill_words) {
    fill_words_plain(words, n, value);
    return;
  }
  for (; reinterpret_cast<std::uintptr_t>(words) % 16 != 0; --n) *words++ = value;
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; n >= 16; n -= 16, words += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(words), four);
    _mm_stream_si128(reinterpret_cast<__m128i*>(words + 4), four);
    _mm_stream_si128(reinterpret_cast<__m128i*>(words + 8), four);
    _mm_stream_si128(reinterpret_cast<__m128i*>(words + 12), four);
  }
  _mm_sfence();
  fill_words_plain(words, n, value);
}

}  // namespace ie_internal
