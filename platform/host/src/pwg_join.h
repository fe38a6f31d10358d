// Joins PWG Raster streams written one after another into one stream: the
// plotter output of this machine is a PWG file, and a copy replayed from a
// spool file begins with the synchronization word again. At each page end a
// further synchronization word is dropped, so that the pages of every copy
// follow the first stream's word. Data that does not begin as a PWG stream
// passes unchanged, as the data of a real print module would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class pwg_join {
 public:
  // What of the bytes goes on to the file, valid until the next call.
  const std::vector<std::uint8_t>& feed(const std::uint8_t* bytes, std::size_t count);
  // What is still held back at the end of the document.
  const std::vector<std::uint8_t>& finish();

 private:
  enum class state { stream_start, header, line_start, runs, page_end, pass };

  static constexpr std::size_t sync_size = 4;
  static constexpr std::size_t header_size = 1796;

  void end_line(std::uint32_t lines);
  void start_page();

  state m_state = state::stream_start;
  std::uint8_t m_held[sync_size] = {};      // the start of a stream or of what follows a page
  std::size_t m_held_count = 0;
  std::uint8_t m_header[header_size] = {};  // the page header being read
  std::size_t m_header_count = 0;
  std::uint32_t m_rows_left = 0;            // rows of the page still to come
  std::uint32_t m_unit = 1;                 // bytes of one pixel in the runs
  std::uint32_t m_line_units = 0;           // pixels of a line
  std::uint32_t m_units_left = 0;           // pixels of the line still to come
  std::uint32_t m_line_repeat = 1;          // rows the current line stands for
  std::uint32_t m_skip = 0;                 // bytes of the current run still to pass
  std::vector<std::uint8_t> m_out;          // kept between calls for its capacity
};
