// Paper sizes per paper source, print modes and ink codes of the printer.
// Constant data shared by the device's job records and the printer description
// files; defined in common/paper_tables.cpp, which needs nothing but the
// standard library.
#pragma once

#include <cstdint>

// One paper size; lengths in dots at 360 dots per inch.
struct paper_size_row {
  char name[60];      // English, zero-filled; "UserDefined" for a size the host gives
  std::int32_t code;  // the printer's paper code
  std::int32_t width;
  std::int32_t height;
  std::int32_t printable_width;
  std::int32_t printable_height;
};
static_assert(sizeof(paper_size_row) == 80, "paper-size rows are 80 bytes");

namespace paper_source {
constexpr int roll = 0;
constexpr int save_roll = 1;
constexpr int borderless_roll = 2;
constexpr int manual_feed = 3;
constexpr int paper_tray = 4;
constexpr int count = 5;
}  // namespace paper_source

struct paper_size_table {
  const paper_size_row* rows;
  int row_count;  // 13, 9, 11, 9, 9; the last row is "UserDefined"
};

// Indexed by paper source.
extern const paper_size_table paper_size_tables[paper_source::count];

// Row of a paper source's table; null when source or index lies outside.
const paper_size_row* find_paper_size_row(int source, int index);

// Columns c0 to c16 of one print mode.
constexpr int print_mode_columns = 17;
struct print_mode_row {
  std::int32_t c[print_mode_columns];
};
static_assert(sizeof(print_mode_row) == 68, "print-mode rows are 17 int32");

struct print_mode_table {
  const print_mode_row* rows;
  int row_count;  // 16 with Color8Mode 0, 22 with Color8Mode on
};

// Order of print_mode_tables.
namespace print_mode_table_index {
constexpr int color = 0;              // colour output, Color8Mode 0
constexpr int color_color8 = 1;       // colour output, Color8Mode on
constexpr int monochrome = 2;         // monochrome output, Color8Mode 0
constexpr int monochrome_color8 = 3;  // monochrome output, Color8Mode on
constexpr int count = 4;
}  // namespace print_mode_table_index

extern const print_mode_table print_mode_tables[print_mode_table_index::count];

// The table for a colour output and a Color8Mode (any non-zero value is on).
const print_mode_table& select_print_mode_table(bool color_output, bool color8_mode);

// Ink codes; the ink record points at element 0 (photo black, Color8Mode on),
// 1 (matte black, Color8Mode on) or 2 (Color8Mode 0), and reads on from there.
extern const std::uint16_t ink_record_template[4];
