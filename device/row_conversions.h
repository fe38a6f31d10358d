// The device's row loops that have a fast form: their plain forms, which a
// processor without the fast instructions runs, named so that a test can run
// both on the same rows.
#pragma once

#include <cstdint>

// `n` page pixels of 4 bytes into the hand-over's RGB words (fourth byte 0),
// with SSE2 and plainly.
void convert_rgb_colour(const std::uint8_t* store, std::int32_t n, std::uint8_t* out);
void convert_rgb_colour_plain(const std::uint8_t* store, std::int32_t n, std::uint8_t* out);

// The same into grey words (the weighted mean of red, green and blue).
void convert_rgb_grey(const std::uint8_t* store, std::int32_t n, std::uint8_t* out);
void convert_rgb_grey_plain(const std::uint8_t* store, std::int32_t n, std::uint8_t* out);

// One row of host RGB pixels into page order with the three substitution
// rows, with AVX2 where the processor has it, and plainly.
void convert_rgb_row(const std::uint8_t* in, std::uint32_t* out, std::int32_t count, const std::uint32_t* compare,
                     const std::uint32_t* swap);
void convert_rgb_row_plain(const std::uint8_t* in, std::uint32_t* out, std::int32_t count, const std::uint32_t* compare,
                           const std::uint32_t* swap);
