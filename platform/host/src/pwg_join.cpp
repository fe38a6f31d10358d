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

void pwg_join::end_line(std::uint32_t lines) {
  m_rows_left -= std::min(m_rows_left, lines);
  m_state = m_rows_left == 0 ? state::page_end : state::line_start;
}

const std::vector<std::uint8_t>& pwg_join::feed(const std::uint8_t* bytes, std::size_t count) {
  std::vector<std::uint8_t>& out = m_out;
  out.clear();
  std::size_t at = 0;
  while (at < count) {
    switch (m_state) {
      case state::pass:
        out.insert(out.end(), bytes + at, bytes + count);
        return out;
      case state::stream_start:
      case state::page_end: {
        // Four bytes decide: a synchronization word, or what follows it.
        m_held[m_held_count++] = bytes[at++];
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
        if (first || !sync) out.insert(out.end(), m_held, m_held + m_held_count);
        m_held_count = 0;
        if (m_state == state::header && m_header_count == header_size) start_page();
        break;
      }
      case state::header: {
        const std::size_t n = std::min(count - at, header_size - m_header_count);
        std::memcpy(m_header + m_header_count, bytes + at, n);
        out.insert(out.end(), bytes + at, bytes + at + n);
        m_header_count += n;
        at += n;
        if (m_header_count == header_size) start_page();
        break;
      }
      case state::line_start:
        m_line_repeat = std::uint32_t{bytes[at]} + 1;
        out.push_back(bytes[at++]);
        m_units_left = m_line_units;
        m_skip = 0;
        m_state = state::runs;
        break;
      case state::runs: {
        if (m_skip > 0) {
          const std::size_t n = std::min<std::size_t>(count - at, m_skip);
          out.insert(out.end(), bytes + at, bytes + at + n);
          at += n;
          m_skip -= static_cast<std::uint32_t>(n);
          if (m_skip == 0 && m_units_left == 0) end_line(m_line_repeat);
          break;
        }
        const std::uint8_t control = bytes[at];
        out.push_back(bytes[at++]);
        if (control == clear_to_end) {
          end_line(m_line_repeat);
          break;
        }
        const std::uint32_t units = std::min(m_units_left, control < clear_to_end ? 1u : 257u - control);
        const std::uint32_t covered = control < clear_to_end ? std::uint32_t{control} + 1 : units;
        m_skip = units * m_unit;
        m_units_left -= std::min(m_units_left, covered);
        if (m_skip == 0 && m_units_left == 0) end_line(m_line_repeat);
        break;
      }
    }
  }
  return out;
}

const std::vector<std::uint8_t>& pwg_join::finish() {
  m_out.assign(m_held, m_held + m_held_count);
  m_held_count = 0;
  return m_out;
}
