// The owner-drawn colour lists and their colour dialog.
#include "ui/color_combo.h"

#include <cstring>

#include "common/message_ids.h"
#include "ui/dialog_state.h"

namespace {

// The two entries of color.dll the lists use, found by name.
using init_color_dll_fn = int (*)();
using do_color_dialog_fn = int (*)(CDC* dc, int current, int count, int reserved1, int reserved2);

// Runs the colour dialog of the loaded library over a memory device context
// with the display palette; answers the index chosen, or 0 when there is no dialog.
int run_color_dialog(CWnd& dialog, HMODULE color_dll, int current) {
  auto do_color_dialog = reinterpret_cast<do_color_dialog_fn>(GetProcAddress(color_dll, "DoColorDialog"));
  if (do_color_dialog == nullptr) return 0;
  CDC* window_dc = dialog.GetDC();
  CDC memory_dc;
  memory_dc.CreateCompatibleDC(window_dc);
  dialog.ReleaseDC(window_dc);
  if (display_palette != nullptr) memory_dc.SelectPalette(display_palette, FALSE);
  const int answer = do_color_dialog(&memory_dc, current, color_index_count, 0, 0);
  memory_dc.DeleteDC();
  return answer;
}

}  // namespace

CColorComboBox::~CColorComboBox() = default;

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item == nullptr || static_cast<int>(item->itemID) == -1 || item->hDC == nullptr) return;
  CDC* dc = CDC::FromHandle(item->hDC);

  CPalette* previous_palette = nullptr;
  if (display_palette != nullptr) {
    previous_palette = dc->SelectPalette(display_palette, FALSE);
    dc->RealizePalette();
  }

  // A selected item looks like any other: the list's field shows the colour.
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(GetSysColor(disabled ? COLOR_3DFACE : COLOR_WINDOW));

  const CRect rect(item->rcItem);
  const int height = rect.Height();
  const int side = height - 4;

  CString text;
  GetLBText(static_cast<int>(item->itemID), text);
  const CSize extent = dc->GetTextExtent(text);
  dc->ExtTextOut(
      rect.left + side + 5, rect.top + (height - extent.cy) / 2, ETO_OPAQUE | ETO_CLIPPED, &rect, text, nullptr);

  // The swatch follows the name, so a list filled in any language shows the
  // right colours; the other-colours item shows m_color.
  COLORREF swatch = static_cast<COLORREF>(m_color);
  for (int position = 0; position < color_basic_item_count; ++position) {
    CString name;
    name.LoadString(message_id::color_white + position);
    if (std::strcmp(name, text) == 0) {
      swatch = swatch_table[position];
      break;
    }
  }
  const CRect swatch_rect(rect.left + 2, rect.top + 2, rect.left + 2 + side, rect.bottom - 2);
  CBrush brush;
  brush.CreateSolidBrush(0x02000000 | (swatch & 0xFFFFFF));
  dc->FillRect(&swatch_rect, &brush);
  dc->FrameRect(&swatch_rect, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  brush.DeleteObject();

  if ((item->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&rect);
  if (previous_palette != nullptr) dc->SelectPalette(previous_palette, FALSE);
}

void fill_color_combo(CColorComboBox& list, std::int32_t color, CString& text) {
  list.ResetContent();
  for (int id = message_id::color_white; id <= message_id::color_other; ++id) {
    CString name;
    name.LoadString(id);
    list.AddString(name);
  }
  for (int position = 0; position < color_basic_item_count; ++position)
    list.SetItemData(position, static_cast<DWORD_PTR>(basic_item_values[position]));
  list.SetItemData(color_other_item, static_cast<DWORD_PTR>(color));

  int selected = basic_item_position(color);
  if (selected < 0) selected = color_other_item;
  list.SetCurSel(selected);
  text.LoadString(message_id::color_white + selected);
}

void select_color_item(CColorComboBox& list, std::int32_t color) {
  const int position = basic_item_position(color);
  if (position >= 0) list.SetCurSel(position);
}

void close_up_color_row(color_row& row, const color_close_up& context) {
  context.custom_color = context.row_custom_color;
  const int selected = row.list.GetCurSel();
  if (selected >= 0) row.color = static_cast<std::int32_t>(row.list.GetItemData(selected));

  if (selected == row.custom_item) {
    if (context.color_dll == nullptr) {
      // A failed load leaves the handle null, so the next close-up tries again.
      context.color_dll = LoadLibraryA("color.dll");
      if (context.color_dll != nullptr) {
        auto init = reinterpret_cast<init_color_dll_fn>(GetProcAddress(context.color_dll, "InitColorDLL"));
        if (init != nullptr) init();
      }
    }
    if (context.color_dll != nullptr) {
      const int current = color_to_index(row.color);
      const int answer = run_color_dialog(context.dialog, context.color_dll, current);
      if (answer != current && answer >= 1 && answer < color_index_count) {
        const std::int32_t adopted = color_index_table[answer];
        row.color = adopted;
        row.list.m_color = adopted;
        context.custom_color = adopted;
      }
    }
  }

  row.list.SetItemData(row.custom_item, static_cast<DWORD_PTR>(row.color));
  select_color_item(row.list, row.color);
  context.row_custom_color = context.custom_color;
}
