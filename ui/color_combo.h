// The owner-drawn colour lists: eight fixed colours and an other-colours item
// that opens the colour dialog of color.dll, whose answer indexes color_index_table.
//
// Colour values are laid out like a COLORREF (red in bits 0-7). The white item
// carries 0 and the black item 0xFFFFFF; a colour adopted from the colour
// dialog is its table entry, unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "afxwin.h"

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

class CColorComboBox : public CComboBox {
 public:
  CColorComboBox() = default;
  ~CColorComboBox() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  std::int32_t m_color = -1;  // swatch of the other-colours item; -1 draws white
};

// One substitution list of the custom-properties dialog and what it shows.
struct color_row {
  CColorComboBox list;
  CString text;                // text of the selected item, exchanged with the list
  std::int32_t color = 0;      // the row's colour as an item value
  std::int32_t custom_item = 0;  // other-colours item once the list is filled
};

// Resets list to the nine items, the other-colours item carrying color, and
// selects by color; text receives the selected item's name.
void fill_color_combo(CColorComboBox& list, std::int32_t color, CString& text);

// color_index_table index of a colour value: the basic values map to 0 to 7,
// any other value to its first entry from 1 on, 0 when it is not there.
int color_to_index(std::int32_t color);

// Selects the item of a basic item value; any other value leaves the selection.
void select_color_item(CColorComboBox& list, std::int32_t color);

// What the close-up of one list changes in its dialog, beyond the row itself.
struct color_close_up {
  CWnd& dialog;                    // owner of the colour dialog's device context
  std::int32_t& row_custom_color;  // the row's colour chosen in this opening, -1 for none
  std::int32_t& custom_color;      // the dialog's working copy
  HMODULE& color_dll;              // loaded on first use, never freed
};

// The list was closed up: adopts the selected item's value as the row's colour
// and, on the other-colours item, runs the colour dialog. The caller has
// checked that the row is served (its key item was found at opening).
void close_up_color_row(color_row& row, const color_close_up& context);
