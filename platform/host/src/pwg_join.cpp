// Joining PWG Raster streams at their page ends.
#include "pwg_join.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t sync_word[4] = {'R', 'a', 'S', '2'};

// Fields of the page header, big-endian, at their offsets in the header.
constexpr std::size_t height_offset = 376;
constexpr std::size_t bits_per_pixel_offset = 388;
constexpr std::size_t bytes_per_line_offset = 392;

// Run control bytes: below it a repeated pixel, above it literal pixels, and
// the byte itself ends the line in white.
constexpr std::uint8_t clear_to_end = 128;

std::uint32_t big_endian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

void pwg_join::start_page() {
  m_rows_left = big_endian(m_header + height_offset);
  const std::uint32_t bits = big_endian(m_header + bits_per_pixel_offset);
  m_unit = std::max<std::uint32_t>(1, (bits + 7) / 8);
  m_line_units = big_endian(m_header + bytes_per_line_offset) / m_unit;
  // A page without rows or without pixels carries no run data.
  m_state = m_rows_left == 0 || m_line_units == 0 ? state::page_end : state::line_start;
}

// Passes over the lines of a page, run by run, in one loop: this is where a
// document's bytes go. Answers the bytes taken; stops at the page's end.
std::size_t pwg_join::scan_lines(const std::uint8_t* bytes, std::size_t count) {
  std::size_t at = 0;
  std::uint32_t skip = m_skip;
  std::uint32_t units_left = m_units_left;
  bool line_open = m_state == state::runs;
  while (at < count) {
    if (!line_open) {
      m_line_repeat = std::uint32_t{bytes[at++]} + 1;
      units_left = m_line_units;
      skip = 0;
      line_open = true;
      continue;
    }
    if (skip > 0) {
      const std::size_t n = std::min<std::size_t>(count - at, skip);
      at += n;
      skip -= static_cast<std::uint32_t>(n);
    } else {
      const std::uint8_t control = bytes[at++];
      if (control == clear_to_end) {
        units_left = 0;
      } else if (control < clear_to_end) {
        skip = m_unit;
        units_left -= std::min(units_left, std::uint32_t{control} + 1);
      } else {
        const std::uint32_t units = std::min(units_left, 257u - control);
        skip = units * m_unit;
        units_left -= units;
      }
    }
    if (skip == 0 && units_left == 0) {
      line_open = false;
      m_rows_left -= std::min(m_rows_left, m_line_repeat);
      if (m_rows_left == 0) break;
    }
  }
  m_skip = skip;
  m_units_left = units_left;
  m_state = m_rows_left == 0 ? state::page_end : line_open ? state::runs : state::line_start;
  return at;
}

void pwg_join::feed(const std::uint8_t* bytes, std::size_t count, sink out, void* context) {
  // Bytes pass from span on, unless held back at a stream's or page's end.
  std::size_t span = 0;
  std::size_t at = 0;
  const auto pass_span = [&](std::size_t end) {
    if (end > span) out(context, bytes + span, end - span);
    span = end;
  };
  while (at < count) {
    switch (m_state) {
      case state::pass: at = count; break;
      case state::stream_start:
      case state::page_end: {
        // Four bytes decide: a synchronization word, or what follows it.
        if (m_held_count == 0) pass_span(at);
        m_held[m_held_count++] = bytes[at++];
        span = at;
        if (m_held_count < sync_size && std::memcmp(m_held, sync_word, m_held_count) == 0) break;
        const bool sync = m_held_count == sync_size && std::memcmp(m_held, sync_word, sync_size) == 0;
        const bool first = m_state == state::stream_start;
        if (first && !sync) {
          m_state = state::pass;
        } else if (!sync) {
          // The next page's header has begun.
          std::memcpy(m_header, m_held, m_held_count);
          m_header_count = m_held_count;
          m_state = state::header;
        } else {
          m_state = state::header;
          m_header_count = 0;
        }
        // The first stream keeps its word; a later one's word is dropped.
        if (first || !sync) out(context, m_held, m_held_count);
        m_held_count = 0;
        if (m_state == state::header && m_header_count == header_size) start_page();
        break;
      }
      case state::header: {
        const std::size_t n = std::min(count - at, header_size - m_header_count);
        std::memcpy(m_header + m_header_count, bytes + at, n);
        m_header_count += n;
        at += n;
        if (m_header_count == header_size) start_page();
        break;
      }
      case state::line_start:
      case state::runs: at += scan_lines(bytes + at, count - at); break;
    }
  }
  if (m_held_count == 0) pass_span(count);
}

void pwg_join::finish(sink out, void* context) {
  if (m_held_count > 0) out(context, m_held, m_held_count);
  m_held_count = 0;
}
