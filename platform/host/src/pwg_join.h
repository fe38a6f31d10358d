// Joins PWG Raster streams written one after another into one stream: the
// plotter output of this machine is a PWG file, and a copy replayed from a
// spool file begins with the synchronization word again. At each page end a
// further synchronization word is dropped, so that the pages of every copy
// follow the first stream's word. Data that does not begin as a PWG stream
// passes unchanged, as the data of a real print module would.
#pragma once

#include <cstddef>
#include <cstdint>

class pwg_join {
 public:
  // Receives, in order, the pieces that go on to the file.
  using sink = void (*)(void* context, const std::uint8_t* data, std::size_t size);
  // Hands on what of the bytes goes to the file: most often all of them, in
  // one piece, straight from the bytes given.
  void feed(const std::uint8_t* bytes, std::size_t count, sink out, void* context);
  // What is still held back at the end of the document.
  void finish(sink out, void* context);

 private:
  enum class state { stream_start, header, line_start, runs, page_end, pass };

  static constexpr std::size_t sync_size = 4;
  static constexpr std::size_t header_size = 1796;

  std::size_t scan_lines(const std::uint8_t* bytes, std::size_t count);
  void start_page();

  state m_state = state::stream_start;
  std::uint8_t m_held[sync_size] = {};  // the start of a stream or of what follows a page
  std::size_t m_held_count = 0;
  std::uint8_t m_header[header_size] = {};  // the page header being read
  std::size_t m_header_count = 0;
  std::uint32_t m_rows_left = 0;    // rows of the page still to come
  std::uint32_t m_unit = 1;         // bytes of one pixel in the runs
  std::uint32_t m_line_units = 0;   // pixels of a line
  std::uint32_t m_units_left = 0;   // pixels of the line still to come
  std::uint32_t m_line_repeat = 1;  // rows the current line stands for
  std::uint32_t m_skip = 0;         // bytes of the current run still to pass
};
