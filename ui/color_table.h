// The colour values of the colour lists and the table the colour dialog indexes.
//
// Colour values are laid out like a COLORREF (red in bits 0-7). The white item
// carries 0 and the black item 0xFFFFFF; a colour adopted from the colour
// dialog is its table entry, unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "windows.h"

constexpr int color_item_count = 9;
constexpr int color_basic_item_count = 8;
constexpr int color_other_item = 8;  // position of the other-colours item
constexpr int color_index_count = 256;

// Item values of positions 0 to 7.
extern const std::int32_t basic_item_values[color_basic_item_count];
// Swatch colours of positions 0 to 7 (white and black as they look).
extern const COLORREF swatch_table[color_basic_item_count];
// The colours the colour dialog offers, by the index it answers.
extern const std::array<std::int32_t, color_index_count> color_index_table;

// color_index_table index of a colour value: the basic values map to 0 to 7,
// any other value to its first entry from 1 on, 0 when it is not there.
int color_to_index(std::int32_t color);

// Position 0 to 7 of a basic item value, -1 for any other value.
int basic_item_position(std::int32_t color);
