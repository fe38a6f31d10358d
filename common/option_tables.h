// Choices the custom-properties dialog offers from lists, with the values the
// device sends to the printer. Names are in the build's code page; each table
// ends in a row with an empty name, and a list's item index is the row index.
#pragma once

#include <cstdint>

constexpr int option_name_size = 60;

struct option_row {
  char name[option_name_size];  // zero-terminated; some names end in a blank
  std::int32_t value;
};
static_assert(sizeof(option_row) == 64, "option rows are a 60-byte name and an int32");

// Rows include the end row.
extern const option_row gamma_table[4];  // value: gamma times 100
extern const option_row color_correct_table[3];
extern const option_row cut_method_table[5];
extern const option_row platen_gap_table[6];
extern const option_row eject_roller_table[5];

// Papers of the paper list, by cartridge; the row index is the paper index.
extern const char matte_black_media_names[9][option_name_size];
extern const char photo_black_media_names[12][option_name_size];

// Rows before the end row.
int option_row_count(const option_row* table);
int media_name_count(const char (*names)[option_name_size]);

// Fills a list (ResetContent, AddString, SetCurSel) with the names up to the
// end row and selects the stored row.
template <class List>
void fill_list(List& list, const option_row* table, int selected_row) {
  list.ResetContent();
  for (const option_row* row = table; row->name[0] != '\0'; ++row) list.AddString(row->name);
  list.SetCurSel(selected_row);
}

template <class List>
void fill_list(List& list, const char (*names)[option_name_size], int selected_row) {
  list.ResetContent();
  for (const char(*name)[option_name_size] = names; (*name)[0] != '\0'; ++name) list.AddString(*name);
  list.SetCurSel(selected_row);
}
