// The engine's fill of pixel words, apart so that a test can run the plain
// form and the streamed one on the same words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ie_internal {

// `n` words from `words` on take `value`.
void fill_words_plain(std::uint32_t* words, std::size_t n, std::uint32_t value);

// The same; a large fill is streamed past the caches with SSE2.
void fill_words(std::uint32_t* words, std::size_t n, std::uint32_t value);

}  // namespace ie_internal
