// The owner-drawn colour lists: eight fixed colours and an other-colours item
// that opens the colour dialog of color.dll, whose answer indexes color_index_table.
#pragma once

#include <cstdint>

#include "afxwin.h"
#include "ui/color_table.h"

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
  CString text;                  // text of the selected item, exchanged with the list
  std::int32_t color = 0;        // the row's colour as an item value
  std::int32_t custom_item = 0;  // other-colours item once the list is filled
};

// Resets list to the nine items, the other-colours item carrying color, and
// selects by color; text receives the selected item's name.
void fill_color_combo(CColorComboBox& list, std::int32_t color, CString& text);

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
