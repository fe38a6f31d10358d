// QMOD1's packing of the driver's 4-byte RGB pixels into the stream's 3-byte
// ones: a plain form and the form the processor's SSSE3 allows.
#include "pack_rows.h"

#include <tmmintrin.h>

#include <cstring>

namespace {

// Source pixels are 4 bytes, red, green, blue and a byte the stream drops;
// the module runs on little-endian x86 only, so a 32-bit load holds red low.
std::uint32_t load_word(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void store_word(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

void pack_rgb_plain(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out) {
  const std::uint8_t* const end = in + 4 * std::size_t{count};
  // Four pixels into three words at a time.
  for (; end - in >= 16; in += 16, out += 12) {
    const std::uint32_t w0 = load_word(in), w1 = load_word(in + 4), w2 = load_word(in + 8), w3 = load_word(in + 12);
    store_word(out, (w0 & 0xFFFFFFu) | (w1 << 24));
    store_word(out + 4, ((w1 >> 8) & 0xFFFFu) | (w2 << 16));
    store_word(out + 8, ((w2 >> 16) & 0xFFu) | (w3 << 8));
  }
  for (; in < end; in += 4, out += 3) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
  }
}

namespace {

__attribute__((target("default"))) void pack_rgb_chosen(const std::uint8_t* in, std::uint32_t count,
                                                        std::uint8_t* out) {
  pack_rgb_plain(in, count, out);
}

// With SSSE3: sixteen pixels into three 16-byte stores at a time.
__attribute__((target("ssse3"))) void pack_rgb_chosen(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out) {
  const __m128i drop_fourth = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  std::uint32_t i = 0;
  for (; i + 16 <= count; i += 16, in += 64, out += 48) {
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), drop_fourth);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), drop_fourth);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32)), drop_fourth);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 48)), drop_fourth);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  pack_rgb_plain(in, count - i, out);
}

}  // namespace

void pack_rgb(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out) { pack_rgb_chosen(in, count, out); }
