// The colour values of the colour lists and the colour dialog's table.
#include "ui/color_table.h"

const std::int32_t basic_item_values[color_basic_item_count] = {
    0x000000,
    0x0000FF,
    0x00FFFF,
    0x00FF00,
    0xFFFF00,
    0xFF0000,
    0xFF00FF,
    0xFFFFFF,
};

const COLORREF swatch_table[color_basic_item_count] = {
    0xFFFFFF,
    0x0000FF,
    0x00FFFF,
    0x00FF00,
    0xFFFF00,
    0xFF0000,
    0xFF00FF,
    0x000000,
};

namespace {

constexpr std::int32_t rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

struct table_exception {
  int index;
  std::int32_t value;
};

// Entries the colour dialog's table holds off the rule: full colours whose zero
// components were raised to 1, and pale shades of 165 one step higher.
constexpr table_exception color_table_exceptions[] = {
    {10, 0x0101FF},
    {50, 0x01FFFF},
    {90, 0x01FF01},
    {130, 0xFFFF01},
    {170, 0xFF0101},
    {210, 0xFF01FF},
    {33, 0x527CA5},
    {43, 0x5291A5},
    {63, 0x52A591},
    {73, 0x52A57C},
    {113, 0x7CA552},
    {123, 0x91A552},
    {143, 0xA59152},
    {153, 0xA57C52},
    {193, 0xA5527C},
    {203, 0xA55291},
    {223, 0x9152A5},
    {233, 0x7C52A5},
};

// 0 to 7 the fixed colours, 8 and 9 near-whites, 10 to 249 24 hues in five
// shades, each full and pale, 250 to 255 greys.
constexpr std::array<std::int32_t, color_index_count> make_color_index_table() {
  std::array<std::int32_t, color_index_count> table{};
  constexpr std::int32_t fixed[8] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};
  for (int i = 0; i < 8; ++i) table[i] = fixed[i];
  table[8] = 0xFEFEFE;
  table[9] = 0xFDFDFD;
  constexpr int ramp[5] = {0, 63, 127, 191, 255};
  constexpr int shade[5] = {255, 165, 127, 76, 38};
  for (int hue = 0; hue < 24; ++hue) {
    const int k = hue % 4;
    int c[3] = {};
    switch (hue / 4) {
      case 0: c[0] = 255, c[1] = ramp[k], c[2] = 0; break;
      case 1: c[0] = ramp[4 - k], c[1] = 255, c[2] = 0; break;
      case 2: c[0] = 0, c[1] = 255, c[2] = ramp[k]; break;
      case 3: c[0] = 0, c[1] = ramp[4 - k], c[2] = 255; break;
      case 4: c[0] = ramp[k], c[1] = 0, c[2] = 255; break;
      default: c[0] = 255, c[1] = 0, c[2] = ramp[4 - k]; break;
    }
    for (int s = 0; s < 5; ++s) {
      const int v = shade[s];
      int full[3] = {};
      int pale[3] = {};
      for (int i = 0; i < 3; ++i) {
        full[i] = (2 * c[i] * v + 255) / 510;  // c * v / 255, halves up
        pale[i] = (full[i] + v) / 2;
      }
      const int index = 10 + 10 * hue + 2 * s;
      table[index] = rgb(full[0], full[1], full[2]);
      table[index + 1] = rgb(pale[0], pale[1], pale[2]);
    }
  }
  constexpr std::int32_t greys[6] = {0x545454, 0x767676, 0x989898, 0xBABABA, 0xDCDCDC, 0xFCFCFC};
  for (int i = 0; i < 6; ++i) table[250 + i] = greys[i];
  for (const table_exception& e : color_table_exceptions) table[e.index] = e.value;
  return table;
}

}  // namespace

int basic_item_position(std::int32_t color) {
  for (int position = 0; position < color_basic_item_count; ++position)
    if (basic_item_values[position] == color) return position;
  return -1;
}

// Built at compile time; the declaration in the header gives it external linkage.
constexpr std::array<std::int32_t, color_index_count> color_index_table = make_color_index_table();

int color_to_index(std::int32_t color) {
  // White's value is the white entry and black's the black entry, although
  // the table holds them the other way round.
  const int position = basic_item_position(color);
  if (position >= 0) return position;
  for (int index = 1; index < color_index_count; ++index)
    if (color_index_table[index] == color) return index;
  return 0;
}
