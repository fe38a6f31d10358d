// The colour lists' values and the colour dialog's table, against the sample
// rows and rules of the colour list description.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "ui/color_table.h"

namespace {

// Checks the colour dialog's table, the list's item values and swatches, and the lookup from a
// colour to its table index, each against literal values written out here. The expected numbers
// are not derived from the tables under test, so a changed entry shows as a failure. Colours have
// red in the low byte, and the tests share only constants, so they can run in any order.
struct indexed_color {
  int index;
  std::int32_t value;
};

// Rows given as a check of the table's rule, its greys and its fixed colours.
constexpr indexed_color sample_rows[] = {
    {0, 0xFFFFFF},   {1, 0x0000FF},   {2, 0x00FFFF},   {3, 0x00FF00},   {4, 0xFFFF00},   {5, 0xFF0000},
    {6, 0xFF00FF},   {7, 0x000000},   {8, 0xFEFEFE},   {9, 0xFDFDFD},   {10, 0x0101FF},  {11, 0x7F7FFF},
    {12, 0x0000A5},  {13, 0x5252A5},  {14, 0x00007F},  {15, 0x3F3F7F},  {16, 0x00004C},  {17, 0x26264C},
    {18, 0x000026},  {19, 0x131326},  {20, 0x003FFF},  {21, 0x7F9FFF},  {248, 0x090026}, {249, 0x171326},
    {250, 0x545454}, {251, 0x767676}, {252, 0x989898}, {253, 0xBABABA}, {254, 0xDCDCDC}, {255, 0xFCFCFC},
};

// Entries stored off the rule.
constexpr indexed_color listed_exceptions[] = {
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

constexpr std::int32_t basic_values[8] = {0, 0xFF, 0xFFFF, 0xFF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};

TEST(ColorIndexTable, HoldsTheSampleRowsAndTheListedExceptions) {
  // Index 10 stands in both lists with the same value, so a change to that entry has to be made in
  // each.
  for (const indexed_color& row : sample_rows)
    EXPECT_EQ(color_index_table[row.index], row.value) << "index " << row.index;
  for (const indexed_color& row : listed_exceptions)
    EXPECT_EQ(color_index_table[row.index], row.value) << "index " << row.index;
}

// Unique values give a colour one place in the table. Entry 10 shows how a near-basic colour stays
// apart: it holds 0x0101FF, while pure red, 0x0000FF, is entry 1.
TEST(ColorIndexTable, NoEntryFromEightOnIsABasicValueAndNoValueRepeats) {
  const std::set<std::int32_t> basic(std::begin(basic_values), std::end(basic_values));
  std::set<std::int32_t> seen;
  for (int index = 0; index < color_index_count; ++index) {
    if (index >= 8) {
      EXPECT_EQ(basic.count(color_index_table[index]), 0u) << "index " << index;
    }
    // insert reports false in second when the value is already in the set.
    EXPECT_TRUE(seen.insert(color_index_table[index]).second) << "index " << index << " repeats";
  }
}

TEST(ColorItems, WhiteCarriesZeroAndBlackFullValueWhileTheirSwatchesLookAsNamed) {
  for (int position = 0; position < 8; ++position) EXPECT_EQ(basic_item_values[position], basic_values[position]);
  constexpr COLORREF swatches[8] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};
  for (int position = 0; position < 8; ++position) EXPECT_EQ(swatch_table[position], swatches[position]);
}

// A plain search of the table would get white and black wrong: 0x000000 is stored at entry 7 but
// must give 0, and 0xFFFFFF is stored at entry 0 but must give 7. A colour in no entry also gives
// 0, so that result alone does not tell white from "not found".
TEST(ColorToIndex, MapsBasicValuesToFixedEntriesAndOthersToTheirFirstEntry) {
  const struct {
    std::int32_t color;
    int index;
  } cases[] = {
      {0x000000, 0},  // white's value: the white entry
      {0xFFFFFF, 7},  // black's value: the black entry
      {0x0000FF, 1},
      {0x00FFFF, 2},
      {0x00FF00, 3},
      {0xFFFF00, 4},
      {0xFF0000, 5},
      {0xFF00FF, 6},
      {0x7F7FFF, 11},
      {0xFEFEFE, 8},
      {0xFCFCFC, 255},
      {0x0101FF, 10},
      {0x123456, 0},  // in no entry
      {-1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(color_to_index(c.color), c.index) << std::hex << c.color;
}

}  // namespace
