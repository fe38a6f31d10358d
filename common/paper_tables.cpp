// Paper sizes per paper source, print modes and ink codes of the printer.
#include "common/paper_tables.h"

#include <iterator>

namespace {

// Tables laid out as the printer's tables are printed, one row a line.
// clang-format off
// Lengths in dots at 360 dpi: name, code, width, height, printable width, printable height.
const paper_size_row roll_rows[13] = {
    {"Letter Roll Paper",             1, 3060, 3960, 2976, 3876},
    {"A4 Roll Paper Portrait",        9, 2976, 4209, 2892, 4125},
    {"A4 Roll Paper Landscape",     256, 4209, 2976, 4125, 2892},
    {"A3 Roll Paper Portrait",        8, 4209, 5953, 4125, 5869},
    {"A3 Roll Paper Landscape",     256, 5953, 4209, 5869, 4125},
    {"A2 Roll Paper Portrait",      257, 5953, 8419, 5869, 8335},
    {"ANSI B Roll Paper Portrait",  262, 3960, 6120, 3876, 6036},
    {"ANSI B Roll Paper Landscape", 256, 6120, 3960, 6036, 3876},
    {"ANSI C Roll Paper Portrait",  261, 6120, 7920, 6036, 7836},
    {"ARCH A Roll Paper Portrait",  256, 3240, 4320, 3156, 4236},
    {"ARCH A Roll Paper Landscape", 256, 4320, 3240, 4236, 3156},
    {"ARCH B Roll Paper Portrait",  256, 4320, 6480, 4236, 6396},
    {"UserDefined",                 256,    0,    0,    0,    0},
};

const paper_size_row save_roll_rows[9] = {
    {"Letter Save Roll Paper",   1, 3060, 3960, 2976, 3960},
    {"A4 Save Roll Paper",       9, 2976, 4209, 2892, 4209},
    {"A3 Save Roll Paper",       8, 4209, 5953, 4125, 5953},
    {"A2 Save Roll Paper",     257, 5953, 8419, 5869, 8419},
    {"ANSI B Save Roll Paper", 262, 3960, 6120, 3876, 6120},
    {"ANSI C Save Roll Paper", 261, 6120, 7920, 6036, 7920},
    {"ARCH A Save Roll Paper", 256, 3240, 4320, 3156, 4320},
    {"ARCH B Save Roll Paper", 256, 4320, 6480, 4236, 6480},
    {"UserDefined",            256,    0,    0,    0,    0},
};

const paper_size_row borderless_roll_rows[11] = {
    {"Letter Roll Borderless Portrait",  256, 3060, 3988, 3144, 3988},
    {"A4 Roll Borderless Portrait",      256, 2976, 4238, 3060, 4238},
    {"A4 Roll Borderless Landscape",     256, 4209, 3005, 4293, 3005},
    {"A3 Roll Borderless Portrait",      256, 4209, 5981, 4293, 5981},
    {"A3 Roll Borderless Landscape",     256, 5953, 4238, 6037, 4238},
    {"A2 Roll Borderless Portrait",      256, 5953, 8447, 6037, 8447},
    {"ANSI B Roll Borderless Landscape", 256, 6120, 3988, 6204, 3988},
    {"ANSI C Roll Borderless Portrait",  256, 6120, 7948, 6204, 7948},
    {"ARCH A Roll Borderless Landscape", 256, 4320, 3268, 4404, 3268},
    {"ARCH B Roll Borderless Portrait",  256, 4320, 6508, 4404, 6508},
    {"UserDefined",                      256,    0,    0,    0,    0},
};

const paper_size_row manual_feed_rows[9] = {
    {"Letter Manual Feed",   1, 3060, 3960, 2976, 3720},
    {"A4 Manual Feed",       9, 2976, 4209, 2892, 3969},
    {"A3 Manual Feed",       8, 4209, 5953, 4125, 5713},
    {"A2 Manual Feed",     257, 5953, 8419, 5869, 8179},
    {"ANSI B Manual Feed", 262, 3960, 6120, 3876, 5880},
    {"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7680},
    {"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4080},
    {"ARCH B Manual Feed", 256, 4320, 6480, 4236, 6240},
    {"UserDefined",        256,    0,    0,    0,    0},
};

const paper_size_row paper_tray_rows[9] = {
    {"Letter Paper Tray",   1, 3060, 3960, 2976, 3720},
    {"A4 Paper Tray",       9, 2976, 4209, 2892, 3969},
    {"A3 Paper Tray",       8, 4209, 5953, 4125, 5713},
    {"A2 Paper Tray",     257, 5953, 8419, 5869, 8179},
    {"ANSI B Paper Tray", 262, 3960, 6120, 3876, 5880},
    {"ANSI C Paper Tray", 261, 6120, 7920, 6036, 7680},
    {"ARCH A Paper Tray", 256, 3240, 4320, 3156, 4080},
    {"ARCH B Paper Tray", 256, 4320, 6480, 4236, 6240},
    {"UserDefined",       256,    0,    0,    0,    0},
};

// Print modes by mode row (2 x paper kind, plus 1 above 360 dpi). Columns:
// c0 media type, c1, c2 colour code, c3 ink colour set, c4 and c5 resolution,
// c6, c7, c8 print direction, c9, c10 monochrome colour correction, c11 to c16
// not read by the driver.
// Colour output, Color8Mode 0.
const print_mode_row color_rows[16] = {
    {{   1,  7,  1,  1,  360,  360,  720,  360,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 0
    {{   1,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 1
    {{ 332,  7,  1,  1,  360,  360,  720,  360,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 2
    {{ 332,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 3
    {{   1,  7,  1,  1,  360,  360,  360,  360,  0,  1,   2,  1024,   1,  100,  0,  0,  0}},  // 4
    {{   1,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 5
    {{ 305,  7,  1,  1,  360,  360,  360,  360,  1,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 6
    {{ 305,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 7
    {{ 318,  7,  1,  1,  360,  360,  360,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 8
    {{ 318,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 9
    {{ 306,  7,  1,  1,  360,  360,  360,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 10
    {{ 306,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 11
    {{ 274,  7,  1,  1,  360,  360,  360,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 12
    {{ 274,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 13
    {{ 330,  7,  1,  1,  360,  360,  360,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 14
    {{ 330,  7,  1,  1,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 15
};

// Colour output, Color8Mode on.
const print_mode_row color_color8_rows[22] = {
    {{   1,  7,  9,  9,  360,  360,  360,  360,  1,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 0
    {{   1,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 1
    {{ 332,  7,  9,  9,  360,  360,  720,  360,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 2
    {{ 332,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 3
    {{   1,  7,  9,  9,  360,  360,  360,  360,  0,  1,   2,  1024,   1,  100,  0,  0,  0}},  // 4
    {{   1,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 5
    {{ 305,  7,  9,  9,  360,  360,  360,  360,  1,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 6
    {{ 305,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 7
    {{ 318,  7,  9,  9,  360,  360,  720,  360,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 8
    {{ 318,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 9
    {{ 306,  7,  9,  9,  360,  360,  720,  360,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 10
    {{ 306,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 11
    {{ 274,  7,  9,  9,  360,  360,  720,  360,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 12
    {{ 274,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   2,  100,  0,  0,  0}},  // 13
    {{ 330,  7,  9,  9,  360,  360,  720,  360,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 14
    {{ 330,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   1,  100,  0,  0,  0}},  // 15
    {{ 360,  7,  9,  9,  360,  360,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 16
    {{ 360,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 17
    {{ 307,  7,  9,  9,  360,  360,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 18
    {{ 307,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 19
    {{ 308,  7,  9,  9,  360,  360,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 20
    {{ 308,  7,  9,  9,  720,  720,  720,  720,  3,  2,   2,  1024,   3,  100,  0,  0,  0}},  // 21
};

// Monochrome output, Color8Mode 0.
const print_mode_row monochrome_rows[16] = {
    {{   1,  7,  1,  0,  360,  360,  720,  360,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 0
    {{   1,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 1
    {{ 332,  7,  1,  0,  360,  360,  720,  360,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 2
    {{ 332,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 3
    {{   1,  7,  1,  0,  360,  360,  360,  360,  0,  1,   0,  1024,   1,  100,  0,  0,  0}},  // 4
    {{   1,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 5
    {{ 305,  7,  1,  0,  360,  360,  360,  360,  1,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 6
    {{ 305,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 7
    {{ 318,  7,  1,  0,  360,  360,  360,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 8
    {{ 318,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 9
    {{ 306,  7,  1,  0,  360,  360,  360,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 10
    {{ 306,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 11
    {{ 274,  7,  1,  0,  360,  360,  360,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 12
    {{ 274,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 13
    {{ 330,  7,  1,  0,  360,  360,  360,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 14
    {{ 330,  7,  1,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 15
};

// Monochrome output, Color8Mode on.
const print_mode_row monochrome_color8_rows[22] = {
    {{   1,  7,  9,  0,  360,  360,  360,  360,  1,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 0
    {{   1,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 1
    {{ 332,  7,  9,  0,  360,  360,  720,  360,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 2
    {{ 332,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 3
    {{   1,  7,  9,  0,  360,  360,  360,  360,  0,  1,   0,  1024,   1,  100,  0,  0,  0}},  // 4
    {{   1,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 5
    {{ 305,  7,  9,  0,  360,  360,  360,  360,  1,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 6
    {{ 305,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 7
    {{ 318,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 8
    {{ 318,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 9
    {{ 306,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 10
    {{ 306,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 11
    {{ 274,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 12
    {{ 274,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   2,  100,  0,  0,  0}},  // 13
    {{ 330,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 14
    {{ 330,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   1,  100,  0,  0,  0}},  // 15
    {{ 360,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 16
    {{ 360,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 17
    {{ 307,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 18
    {{ 307,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 19
    {{ 308,  7,  9,  0,  360,  360,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 20
    {{ 308,  7,  9,  0,  720,  720,  720,  720,  3,  2,   0,  1024,   3,  100,  0,  0,  0}},  // 21
};
// clang-format on

}  // namespace

const paper_size_table paper_size_tables[paper_source::count] = {
    {roll_rows, static_cast<int>(std::size(roll_rows))},
    {save_roll_rows, static_cast<int>(std::size(save_roll_rows))},
    {borderless_roll_rows, static_cast<int>(std::size(borderless_roll_rows))},
    {manual_feed_rows, static_cast<int>(std::size(manual_feed_rows))},
    {paper_tray_rows, static_cast<int>(std::size(paper_tray_rows))},
};

const paper_size_row* find_paper_size_row(int source, int index) {
  if (source < 0 || source >= paper_source::count) return nullptr;
  const paper_size_table& table = paper_size_tables[source];
  if (index < 0 || index >= table.row_count) return nullptr;
  return &table.rows[index];
}

const print_mode_table print_mode_tables[print_mode_table_index::count] = {
    {color_rows, static_cast<int>(std::size(color_rows))},
    {color_color8_rows, static_cast<int>(std::size(color_color8_rows))},
    {monochrome_rows, static_cast<int>(std::size(monochrome_rows))},
    {monochrome_color8_rows, static_cast<int>(std::size(monochrome_color8_rows))},
};

const print_mode_table& select_print_mode_table(bool color_output, bool color8_mode) {
  if (color_output) {
    return print_mode_tables[color8_mode ? print_mode_table_index::color_color8 : print_mode_table_index::color];
  }
  return print_mode_tables[color8_mode ? print_mode_table_index::monochrome_color8
                                       : print_mode_table_index::monochrome];
}

const std::uint16_t ink_record_template[4] = {1, 11, 11, 0};
