// The standard controls: buttons, edits, combo boxes, trackbars and progress
// bars, with the notifications the real controls send, in their order.
#include "commctrl.h"
#include "win32_ui.h"
#include "window_object.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace win32 {

namespace {

// The combo's drop button and the edge of its selection field, in pixels.
constexpr int drop_button_width = 17;
constexpr int combo_edge = 3;

// The lower bound is tested first, so a value under lo gives lo even if hi is smaller still.
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool owner_drawn(const window_object* w) { return (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn combo without CBS_HASSTRINGS keeps only a data value for each item. This must be
// asked before lparam is read as a string, since for such a combo it is the value itself.
bool has_strings(const window_object* w) { return !owner_drawn(w) || (w->style & CBS_HASSTRINGS) != 0; }
// The low two bits hold the combo type as a number, not as separate flags, so they are compared as
// a whole: CBS_DROPDOWNLIST is 3, which contains the bits of both other types.
bool is_drop_list(const window_object* w) { return (w->style & 3) == CBS_DROPDOWNLIST; }

// ---- Buttons

bool is_auto_radio(const window_object* w) {
  return w && w->kind == window_kind::button && button_type(w->style) == BS_AUTORADIOBUTTON;
}

// Unchecks the other auto radio buttons of the button's group.
void uncheck_group(HWND button) {
  window_object* w = object_of(button);
  window_object* d = w ? object_of(w->parent) : nullptr;
  if (!d) return;
  // A copy, because the messages sent below can run other code while the list is walked.
  std::vector<HWND> kids = d->children;
  auto it = std::find(kids.begin(), kids.end(), button);
  if (it == kids.end()) return;
  std::size_t i = static_cast<std::size_t>(it - kids.begin());
  // A group runs from a child with WS_GROUP up to the next such child. With children A (group), B,
  // C, D (group) and button C at 2, first goes back to 0 and last stops at 3, so A and B are the
  // candidates.
  std::size_t first = i;
  while (first > 0 && !(object_of(kids[first])->style & WS_GROUP)) --first;
  std::size_t last = i + 1;
  while (last < kids.size() && !(object_of(kids[last])->style & WS_GROUP)) ++last;
  for (std::size_t j = first; j < last; ++j) {
    window_object* c = object_of(kids[j]);
    // Unchecking does not lead back into uncheck_group, which BM_SETCHECK calls only for
    // BST_CHECKED, so this does not recurse.
    if (j != i && is_auto_radio(c) && c->check != BST_UNCHECKED) SendMessageA(kids[j], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// ---- Edits

int text_length(const window_object* w) { return static_cast<int>(w->text.size()); }

// The stored selection may lie past the end after the text became shorter. The substr calls in
// replace_selection rely on 0 <= start <= end <= length.
void order_selection(window_object* w) {
  int n = text_length(w);
  w->sel_start = clamp(w->sel_start, 0, n);
  w->sel_end = clamp(w->sel_end, 0, n);
  if (w->sel_start > w->sel_end) std::swap(w->sel_start, w->sel_end);
}

// Replaces the selection, raising EN_UPDATE then EN_CHANGE; false when the
// limit refused the text (EN_MAXTEXT).
bool replace_selection(HWND edit, const std::string& with, bool honour_limit) {
  window_object* w = object_of(edit);
  if (!w) return false;
  order_selection(w);
  // The limit applies to the resulting length in bytes: with 10 bytes of text, 4 of them selected,
  // and a limit of 8, at most 2 bytes may go in. Longer text is refused whole, not cut to fit.
  int kept = text_length(w) - (w->sel_end - w->sel_start);
  std::string insert = with;
  if (honour_limit && kept + static_cast<int>(insert.size()) > w->limit) {
    notify_parent(edit, EN_MAXTEXT);
    return false;
  }
  // Nothing would change, so no notification is raised, as for a backspace at the start of the
  // text.
  if (insert.empty() && w->sel_start == w->sel_end) return true;
  w->text = w->text.substr(0, static_cast<std::size_t>(w->sel_start)) + insert +
            w->text.substr(static_cast<std::size_t>(w->sel_end));
  w->sel_start = w->sel_end = w->sel_start + static_cast<int>(insert.size());
  w->modified = true;
  w->invalid = true;
  notify(edit, WM_SETTEXT);
  notify_parent(edit, EN_UPDATE);
  // The parent may destroy the edit while it handles EN_UPDATE, so the handle is looked up again.
  if (object_of(edit)) notify_parent(edit, EN_CHANGE);
  return true;
}

// The start of the character before position (double-byte aware).
int previous_char(const window_object* w, int position) {
  UINT cp = GetACP();
  // The scan starts at the beginning because a trail byte can have the value of a lead byte, so
  // going backwards is ambiguous. For one single byte, then a pair, and position 3, i goes 0, 1, 3
  // and the result is 1.
  int i = 0, last = 0;
  while (i < position) {
    last = i;
    i = IsDBCSLeadByteEx(cp, static_cast<BYTE>(w->text[static_cast<std::size_t>(i)])) && i + 1 < position ? i + 2
                                                                                                          : i + 1;
  }
  return last;
}

// At the end of the text the position comes back unchanged, so Delete there selects nothing. The
// result is capped at the length in case a lead byte comes last.
int next_char(const window_object* w, int position) {
  if (position >= text_length(w)) return position;
  UINT cp = GetACP();
  bool lead = IsDBCSLeadByteEx(cp, static_cast<BYTE>(w->text[static_cast<std::size_t>(position)]));
  return std::min(text_length(w), position + (lead ? 2 : 1));
}

// ---- Combo boxes

int find_item(const window_object* w, int start_after, const char* text, bool exact) {
  if (!text || !*text) return static_cast<int>(CB_ERR);
  int n = static_cast<int>(w->items.size());
  if (n == 0) return static_cast<int>(CB_ERR);
  std::size_t len = std::strlen(text);
  // The search starts after the given item and wraps, looking at that item last: with 4 items and
  // start_after 1 the order is 2, 3, 0, 1. A value of -1 or one out of range starts at item 0.
  int start = start_after < 0 || start_after >= n ? 0 : start_after + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    const std::string& t = w->items[static_cast<std::size_t>(i)].text;
    bool match =
        exact ? ::strcasecmp(t.c_str(), text) == 0 : t.size() >= len && ::strncasecmp(t.c_str(), text, len) == 0;
    if (match) return i;
  }
  return static_cast<int>(CB_ERR);
}

// Tells the owner about an item that is about to go, so it must run while the item is still in the
// list. Items with zero data are passed over. The owner may destroy the combo here, so callers
// look up the object again.
void delete_item_notice(HWND combo, int index) {
  window_object* w = object_of(combo);
  if (!w || !w->parent) return;
  const list_item& item = w->items[static_cast<std::size_t>(index)];
  if (item.data == 0) return;
  DELETEITEMSTRUCT d{ODT_COMBOBOX, static_cast<UINT>(w->id), static_cast<UINT>(index), combo, item.data};
  SendMessageA(w->parent, WM_DELETEITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&d));
}

// With a width of 100 and a field height of 16 the result is 3, 3, 80, 19. The max keeps right
// from falling below left in a very narrow combo.
RECT field_rect(const window_object* w) {
  LONG width = w->place.right - w->place.left;
  return RECT{combo_edge,
              combo_edge,
              std::max<LONG>(combo_edge, width - combo_edge - drop_button_width),
              combo_edge + w->field_height};
}

// Rows follow one pixel below the field's lower edge. With a field height of 16 and an item height
// of 13, item 0 starts at 6 + 16 + 1 = 23 and item 2 at 49.
RECT list_item_rect(const window_object* w, int index) {
  LONG width = w->place.right - w->place.left;
  LONG top = 2 * combo_edge + w->field_height + 1 + index * w->item_height;
  return RECT{1, top, width - 1, top + w->item_height};
}

// Sends the owner the WM_DRAWITEM of one item (index -1: none).
void send_draw_item(HWND combo, int index, UINT action, UINT state, bool field) {
  window_object* w = object_of(combo);
  if (!w || !w->parent || !owner_drawn(w)) return;
  if (!w->enabled) state |= ODS_DISABLED;
  if (field) state |= ODS_COMBOBOXEDIT;
  // With no valid item the owner still gets the message, with itemID -1 and zero data, so that it
  // can paint an empty field.
  bool valid = index >= 0 && index < static_cast<int>(w->items.size());
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(w->id);
  d.itemID = valid ? static_cast<UINT>(index) : static_cast<UINT>(-1);
  d.itemAction = action;
  d.itemState = state;
  d.hwndItem = combo;
  d.rcItem = field ? field_rect(w) : list_item_rect(w, valid ? index : 0);
  d.itemData = valid ? w->items[static_cast<std::size_t>(index)].data : 0;
  // Taken before the message goes out; afterwards only handles are used, so the combo may
  // disappear while its owner draws.
  HWND parent = w->parent;
  d.hDC = GetDC(combo);
  SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(d.CtlID), reinterpret_cast<LPARAM>(&d));
  ReleaseDC(combo, d.hDC);
}

void measure_items(HWND combo) {
  window_object* w = object_of(combo);
  if (!w || !w->parent || !owner_drawn(w)) return;
  // Item -1 asks for the height of the selection field and item 0 for the rows, which all share
  // one height. The preset 13 stands if the parent leaves the structure alone.
  for (int item : {-1, 0}) {
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, static_cast<UINT>(w->id), static_cast<UINT>(item), 0, 13, 0};
    SendMessageA(w->parent, WM_MEASUREITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&m));
    if (!(w = object_of(combo))) return;
    (item < 0 ? w->field_height : w->item_height) = static_cast<int>(m.itemHeight);
  }
}

// ---- Trackbars

void send_notify(HWND control, UINT code, NMHDR* header, LRESULT* result) {
  window_object* w = object_of(control);
  *result = 0;
  if (!w || !w->parent) return;
  // The header may be the first member of a larger structure, as in NMCUSTOMDRAW, and the parent
  // gets that whole structure through the same address. Without a parent the result stays 0, which
  // asks for no further stages.
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(w->id);
  header->code = code;
  *result = SendMessageA(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(header));
}

void scroll_notice(HWND trackbar, WORD code, int position) {
  window_object* w = object_of(trackbar);
  if (!w || !w->parent) return;
  UINT message = (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // Only the low 16 bits of the position fit in the message, so -1 arrives as 0xFFFF. TBM_GETPOS
  // gives the full value.
  SendMessageA(w->parent, message, MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(trackbar));
}

// One custom-draw cycle, as the trackbar paints itself.
void paint_trackbar(HWND trackbar) {
  window_object* w = object_of(trackbar);
  if (!w) return;
  HDC dc = GetDC(trackbar);
  NMCUSTOMDRAW cd{};
  cd.hdc = dc;
  GetClientRect(trackbar, &cd.rc);
  cd.uItemState = (GetFocus() == trackbar ? CDIS_FOCUS : 0) | (w->enabled ? 0 : CDIS_DISABLED);
  cd.dwDrawStage = CDDS_PREPAINT;
  LRESULT answer = 0;
  send_notify(trackbar, NM_CUSTOMDRAW, &cd.hdr, &answer);
  // The answer to the first stage decides what follows: CDRF_NOTIFYITEMDRAW brings the three
  // parts, CDRF_NOTIFYPOSTPAINT the closing stage. Each part's own answer decides only about that
  // part's post-paint.
  if (object_of(trackbar) && (answer & CDRF_NOTIFYITEMDRAW)) {
    for (DWORD_PTR part : {TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB}) {
      cd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.dwItemSpec = part;
      LRESULT item_answer = 0;
      send_notify(trackbar, NM_CUSTOMDRAW, &cd.hdr, &item_answer);
      // Leaves the loop rather than the function, so the device context is still released below.
      if (!object_of(trackbar)) break;
      if (item_answer & CDRF_NOTIFYPOSTPAINT) {
        cd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        send_notify(trackbar, NM_CUSTOMDRAW, &cd.hdr, &item_answer);
      }
    }
  }
  if (object_of(trackbar) && (answer & CDRF_NOTIFYPOSTPAINT)) {
    cd.dwDrawStage = CDDS_POSTPAINT;
    cd.dwItemSpec = 0;
    send_notify(trackbar, NM_CUSTOMDRAW, &cd.hdr, &answer);
  }
  ReleaseDC(trackbar, dc);
}

}  // namespace

void control_created(HWND control) {
  window_object* w = object_of(control);
  if (!w) return;
  if (w->kind == window_kind::combo) {
    w->text.clear();
    // Heights are asked for at creation, since the field and row rectangles are computed from
    // them.
    measure_items(control);
  }
  if (w->kind == window_kind::trackbar) {
    w->range_max = 100;
    w->page_size = 20;
  }
}

void paint_window(HWND window) {
  window_object* w = object_of(window);
  if (!w) return;
  // Cleared before painting, so that a change made by the parent while it draws marks the window
  // for another paint.
  w->invalid = false;
  if (w->kind == window_kind::trackbar) paint_trackbar(window);
  if (w->kind == window_kind::combo && owner_drawn(w)) {
    // The field shows the focus highlight only while the list is closed; when it is dropped,
    // combo_choose highlights the current row instead.
    UINT state = GetFocus() == window && !w->dropped ? ODS_FOCUS | ODS_SELECTED : 0;
    send_draw_item(window, w->selection, ODA_DRAWENTIRE, state, true);
  }
}

void draw_combo_item(HWND combo, int item, UINT item_state, bool selection_field) {
  send_draw_item(combo, item, ODA_DRAWENTIRE, item_state, selection_field);
}

LRESULT CALLBACK button_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  switch (message) {
    case BM_GETCHECK: return w->check;
    case BM_SETCHECK:
      w->check = static_cast<int>(wparam);
      w->invalid = true;
      notify(window, message);
      // The clicked button is already checked when the others are cleared, so the group is not
      // seen without a checked button in between.
      if (is_auto_radio(w) && wparam == BST_CHECKED) uncheck_group(window);
      return 0;
    case BM_GETSTATE: return w->check | (GetFocus() == window ? BST_FOCUS : 0);
    case BM_SETSTATE: return 0;
    // Only the low word, which holds the button's own style, is replaced. Window styles such as
    // WS_GROUP are in the high word and must survive, because uncheck_group depends on them.
    case BM_SETSTYLE: w->style = (w->style & 0xFFFF0000u) | (static_cast<DWORD>(wparam) & 0xFFFF); return 0;
    case BM_CLICK: {
      if (!w->enabled) return 0;
      DWORD type = button_type(w->style);
      if (type == BS_GROUPBOX) return 0;
      SetFocus(window);
      // Moving the focus sends messages to the program, which may destroy the button.
      if (!(w = object_of(window))) return 0;
      // The state changes before BN_CLICKED goes out, so a handler that reads BM_GETCHECK sees the
      // new value. The three-state form goes 0, 1, 2 and back to 0. Push buttons match none of
      // these types and only send the click.
      if (type == BS_AUTOCHECKBOX)
        SendMessageA(window, BM_SETCHECK, w->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      if (type == BS_AUTO3STATE) SendMessageA(window, BM_SETCHECK, (w->check + 1) % 3, 0);
      if (type == BS_AUTORADIOBUTTON) SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
      notify_parent(window, BN_CLICKED);
      return 0;
    }
    case WM_SETFOCUS:
      if (w->style & BS_NOTIFY) notify_parent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & BS_NOTIFY) notify_parent(window, BN_KILLFOCUS);
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK edit_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT:
      // Not limited; the caret goes to the start; both notifications follow.
      w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      w->sel_start = w->sel_end = 0;
      w->modified = false;
      // Drops a lead byte that was waiting for its trail byte, so it cannot join a character typed
      // into the new text.
      w->pending_lead = -1;
      w->invalid = true;
      notify(window, message);
      // A multi-line edit sends neither notification here, though replace_selection sends both for
      // any edit.
      if (!(w->style & ES_MULTILINE)) {
        notify_parent(window, EN_UPDATE);
        if (object_of(window)) notify_parent(window, EN_CHANGE);
      }
      return TRUE;
    case EM_LIMITTEXT:
      // Zero lifts the limit to the largest value. Text already longer than a new limit is not
      // cut; the limit only matters for later insertions.
      w->limit = wparam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wparam, 0x7FFFFFFE));
      return 0;
    case EM_GETLIMITTEXT: return w->limit;
    case EM_SETSEL: {
      int n = text_length(w);
      int start = static_cast<int>(wparam), end = static_cast<int>(lparam);
      if (start == -1) {
        w->sel_start = w->sel_end;  // removes the selection, the caret stays
        return 0;
      }
      // So 0 and -1 select the whole text, which edit_type uses. Reversed ends are put in order
      // below: 5 and 2 become 2 to 5.
      if (end == -1) end = n;
      w->sel_start = clamp(start, 0, n);
      w->sel_end = clamp(end, 0, n);
      order_selection(w);
      w->invalid = true;
      return 0;
    }
    case EM_GETSEL:
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = static_cast<DWORD>(w->sel_start);
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = static_cast<DWORD>(w->sel_end);
      // The packed result holds 16 bits for each end; the two pointers receive the full values.
      return MAKELRESULT(static_cast<WORD>(w->sel_start), static_cast<WORD>(w->sel_end));
    case EM_REPLACESEL: replace_selection(window, lparam ? reinterpret_cast<const char*>(lparam) : "", true); return 0;
    case EM_SCROLLCARET: return TRUE;
    case EM_GETMODIFY: return w->modified;
    case EM_SETMODIFY: w->modified = wparam != 0; return 0;
    case EM_SETREADONLY: w->read_only = wparam != 0; return TRUE;
    case WM_CHAR: {
      if (w->read_only) return 0;
      BYTE ch = static_cast<BYTE>(wparam);
      // The second byte of a pair is taken before the other tests, since a trail byte may look
      // like an ordinary letter. Both bytes go in with one call, so the limit accepts or refuses
      // the character as a whole and the parent is notified once.
      if (w->pending_lead >= 0) {
        std::string pair{static_cast<char>(w->pending_lead), static_cast<char>(ch)};
        w->pending_lead = -1;
        replace_selection(window, pair, true);
        return 0;
      }
      if (ch == VK_BACK) {
        order_selection(w);
        // Without a selection the character before the caret is selected, both bytes of a pair
        // included, and then removed like any selection.
        if (w->sel_start == w->sel_end) w->sel_start = previous_char(w, w->sel_start);
        replace_selection(window, "", false);
        return 0;
      }
      // Other control characters are ignored, Enter and Tab among them, so typing adds no line
      // break even to a multi-line edit.
      if (ch < 0x20) return 0;
      if (IsDBCSLeadByteEx(GetACP(), ch)) {
        w->pending_lead = ch;
        return 0;
      }
      // Concerns typing only: WM_SETTEXT and EM_REPLACESEL do not look at ES_NUMBER.
      if ((w->style & ES_NUMBER) && (ch < '0' || ch > '9')) {
        MessageBeep(0);
        return 0;
      }
      replace_selection(window, std::string(1, static_cast<char>(ch)), true);
      return 0;
    }
    case WM_KEYDOWN:
      if (wparam == VK_DELETE && !w->read_only) {
        order_selection(w);
        if (w->sel_start == w->sel_end) w->sel_end = next_char(w, w->sel_end);
        replace_selection(window, "", false);
      }
      return 0;
    case WM_SETFOCUS: notify_parent(window, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify_parent(window, EN_KILLFOCUS); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK combo_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  int count = static_cast<int>(w->items.size());
  // The cast to int makes a WPARAM of -1 negative, so it is refused like an index past the end.
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      list_item item;
      if (has_strings(w))
        item.text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      else
        item.data = static_cast<ULONG_PTR>(lparam);
      int at = count;
      // An explicit insert ignores CBS_SORT; a negative index appends, and one above count is
      // refused.
      if (message == CB_INSERTSTRING) {
        int i = static_cast<int>(wparam);
        if (i > count) return CB_ERR;
        at = i < 0 ? count : i;
      } else if ((w->style & CBS_SORT) && has_strings(w)) {
        at = 0;
        // Stops at the first item that sorts after the new one, ignoring case, so equal texts keep
        // the order in which they were added. Adding "b" to "a", "C" gives index 1.
        while (at < count && ::strcasecmp(w->items[static_cast<std::size_t>(at)].text.c_str(), item.text.c_str()) <= 0)
          ++at;
      }
      w->items.insert(w->items.begin() + at, item);
      // The selection stays on its item: with item 2 selected, an insert at 1 makes it 3. With no
      // selection, -1 is below any index and stays.
      if (w->selection >= at) ++w->selection;
      return at;
    }
    case CB_DELETESTRING: {
      if (!valid(wparam)) return CB_ERR;
      int i = static_cast<int>(wparam);
      delete_item_notice(window, i);
      if (!(w = object_of(window))) return CB_ERR;
      w->items.erase(w->items.begin() + i);
      // Deleting the selected item leaves no selection, and a later selection moves down by one.
      // The parent gets no CBN_SELCHANGE for it.
      if (w->selection == i)
        w->selection = -1;
      else if (w->selection > i)
        --w->selection;
      w->invalid = true;
      return static_cast<LRESULT>(w->items.size());
    }
    case CB_RESETCONTENT:
      // All notices go out before anything is removed, so each index still matches its item.
      for (int i = 0; i < count; ++i) {
        delete_item_notice(window, i);
        if (!(w = object_of(window))) return CB_ERR;
      }
      w->items.clear();
      w->selection = -1;
      w->invalid = true;
      return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return w->selection;
    case CB_SETCURSEL:
      w->invalid = true;
      // Passing -1 is the way to clear the selection, and CB_ERR is then the normal answer. No
      // CBN_SELCHANGE is sent, since the change comes from the program and not from the user.
      if (!valid(wparam)) {
        w->selection = -1;
        return CB_ERR;
      }
      w->selection = static_cast<int>(wparam);
      return w->selection;
    case CB_GETLBTEXT: {
      if (!valid(wparam)) return CB_ERR;
      const list_item& item = w->items[wparam];
      if (!has_strings(w)) {
        if (lparam) std::memcpy(reinterpret_cast<void*>(lparam), &item.data, sizeof item.data);
        return sizeof item.data;
      }
      // The message carries no buffer size, so the caller must allow for CB_GETLBTEXTLEN plus 1.
      // The null is copied but not counted in the result.
      if (lparam) std::memcpy(reinterpret_cast<char*>(lparam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case CB_GETLBTEXTLEN:
      if (!valid(wparam)) return CB_ERR;
      return has_strings(w) ? static_cast<LRESULT>(w->items[wparam].text.size()) : sizeof(ULONG_PTR);
    case CB_GETITEMDATA: return valid(wparam) ? static_cast<LRESULT>(w->items[wparam].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!valid(wparam)) return CB_ERR;
      w->items[wparam].data = static_cast<ULONG_PTR>(lparam);
      return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return find_item(
          w, static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      // Matches the start of the item text, ignoring case. If nothing matches, the selection stays
      // as it was.
      int i = find_item(w, static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), false);
      if (i < 0) return CB_ERR;
      w->selection = i;
      w->invalid = true;
      return i;
    }
    case CB_SHOWDROPDOWN:
      // Asking for the state the list is already in sends nothing. Closing it this way counts as a
      // cancel, while a choice in combo_choose ends with CBN_SELENDOK.
      if (wparam && !w->dropped) {
        notify_parent(window, CBN_DROPDOWN);
        if ((w = object_of(window))) w->dropped = true;
      } else if (!wparam && w->dropped) {
        notify_parent(window, CBN_SELENDCANCEL);
        if ((w = object_of(window))) w->dropped = false;
        if (w) notify_parent(window, CBN_CLOSEUP);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE: return w->dropped;
    case CB_SETITEMHEIGHT:
      (static_cast<int>(wparam) < 0 ? w->field_height : w->item_height) = static_cast<int>(lparam);
      w->invalid = true;
      return CB_OKAY;
    case CB_GETITEMHEIGHT: return static_cast<int>(wparam) < 0 ? w->field_height : w->item_height;
    case CB_LIMITTEXT: return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // A drop-down list has no text of its own and answers with the selected item's, or with an
      // empty string if nothing is selected or the items hold only data.
      if (!is_drop_list(w)) return DefWindowProcA(window, message, wparam, lparam);
      std::string text =
          w->selection >= 0 && has_strings(w) ? w->items[static_cast<std::size_t>(w->selection)].text : "";
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || wparam == 0) return 0;
      // wparam is the buffer size with the null: for "Wednesday" and 5 the caller gets "Wedn" and
      // the result 4.
      std::size_t n = std::min<std::size_t>(text.size(), wparam - 1);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT:
      if (is_drop_list(w)) return CB_ERR;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_SETFOCUS: notify_parent(window, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify_parent(window, CBN_KILLFOCUS); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK trackbar_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  switch (message) {
    case TBM_GETPOS: return w->position;
    case TBM_GETRANGEMIN: return w->range_min;
    case TBM_GETRANGEMAX: return w->range_max;
    case TBM_SETPOS: {
      int old = w->position;
      // The max covers a range whose end is below its start: with 10 to 0 the position is held at
      // 10. No scroll message is sent, so a handler may set the position without calling itself
      // again.
      w->position = clamp(static_cast<int>(lparam), w->range_min, std::max(w->range_min, w->range_max));
      if (wparam && w->position != old) w->invalid = true;
      return 0;
    }
    case TBM_SETRANGE:
      // The casts to short keep the sign: a low word of 0xFFF6 becomes -10.
      w->range_min = static_cast<short>(LOWORD(static_cast<DWORD>(lparam)));
      w->range_max = static_cast<short>(HIWORD(static_cast<DWORD>(lparam)));
      w->position = clamp(w->position, w->range_min, std::max(w->range_min, w->range_max));
      if (wparam) w->invalid = true;
      return 0;
    case TBM_SETRANGEMIN:
      w->range_min = static_cast<int>(lparam);
      if (w->position < w->range_min) w->position = w->range_min;
      if (wparam) w->invalid = true;
      return 0;
    case TBM_SETRANGEMAX:
      w->range_max = static_cast<int>(lparam);
      if (w->position > w->range_max) w->position = w->range_max;
      if (wparam) w->invalid = true;
      return 0;
    case TBM_SETTICFREQ:
      // Kept at 1 or more, because TBM_GETNUMTICS divides by it.
      w->tic_frequency = static_cast<int>(wparam) > 0 ? static_cast<int>(wparam) : 1;
      w->invalid = true;
      return 0;
    case TBM_GETNUMTICS:
      if (w->style & TBS_NOTICKS) return 0;
      if (!(w->style & TBS_AUTOTICKS)) return 2;
      // One tick at the start, one for each full step, and one for the end if the steps miss it. A
      // range of 0 to 100 with frequency 30 gives 3 + 1 + 1 = 5: 0, 30, 60, 90 and 100.
      return (w->range_max - w->range_min) / w->tic_frequency + 1 +
             ((w->range_max - w->range_min) % w->tic_frequency ? 1 : 0);
    case TBM_CLEARTICS:
      if (wparam) w->invalid = true;
      return 0;
    case TBM_SETPAGESIZE: {
      int old = w->page_size;
      w->page_size = static_cast<int>(lparam);
      return old;
    }
    case TBM_GETPAGESIZE: return w->page_size;
    case TBM_SETLINESIZE: {
      int old = w->line_size;
      w->line_size = static_cast<int>(lparam);
      return old;
    }
    case TBM_GETLINESIZE: return w->line_size;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK progress_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  // Reads the range when called, so PBM_SETRANGE can store the new limits first and then bring the
  // position inside them.
  auto clamp_position = [w](int v) { return clamp(v, w->range_min, w->range_max); };
  LRESULT result = 0;
  switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
      // The old range is packed for the return value before it is overwritten.
      result = MAKELPARAM(static_cast<WORD>(w->range_min), static_cast<WORD>(w->range_max));
      // PBM_SETRANGE carries both ends as unsigned 16-bit halves of lparam; PBM_SETRANGE32 has a
      // full signed value in each parameter.
      w->range_min = message == PBM_SETRANGE ? LOWORD(static_cast<DWORD>(lparam)) : static_cast<int>(wparam);
      w->range_max = message == PBM_SETRANGE ? HIWORD(static_cast<DWORD>(lparam)) : static_cast<int>(lparam);
      w->position = clamp_position(w->position);
      break;
    case PBM_SETPOS:
      result = w->position;
      w->position = clamp_position(static_cast<int>(wparam));
      break;
    case PBM_DELTAPOS:
      result = w->position;
      w->position = clamp_position(w->position + static_cast<int>(wparam));
      break;
    case PBM_SETSTEP:
      result = w->step;
      w->step = static_cast<int>(wparam);
      break;
    case PBM_STEPIT:
      result = w->position;
      // With a range of 0 to 100, position 95 and step 10, the sum 105 wraps to 5.
      w->position += w->step;
      // Past the end the bar starts over, as the common control does.
      if (w->position > w->range_max) w->position = w->range_min + (w->position - w->range_max);
      // A step larger than the range can still be past the end after wrapping: in 0 to 10,
      // position 5 and step 30 give 35, then 25, so the bar restarts at the minimum.
      if (w->position > w->range_max) w->position = w->range_min;
      break;
    case PBM_GETPOS: return w->position;
    case PBM_GETRANGE: return wparam ? w->range_min : w->range_max;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
  // Reached only by messages that set or move something; the two queries return directly and are
  // not notified.
  notify(window, message);
  return result;
}

void combo_choose(HWND combo, int index) {
  SetFocus(combo);
  window_object* w = object_of(combo);
  if (!w) return;
  notify_parent(combo, CBN_DROPDOWN);
  // Each notification may run code that destroys the combo, so the object is fetched again after
  // each one before it is used.
  if (!(w = object_of(combo))) return;
  w->dropped = true;
  // The dropped list paints its items, the current one highlighted.
  for (int i = 0; i < static_cast<int>(w->items.size()); ++i) {
    send_draw_item(combo, i, ODA_DRAWENTIRE, i == w->selection ? ODS_SELECTED | ODS_FOCUS : 0, false);
    if (!(w = object_of(combo))) return;
  }
  // Stored before CBN_SELCHANGE, so that a handler asking for CB_GETCURSEL gets the new item. The
  // notification is sent even if the same item was chosen again.
  w->selection = index;
  w->invalid = true;
  notify_parent(combo, CBN_SELCHANGE);
  if (!object_of(combo)) return;
  notify_parent(combo, CBN_SELENDOK);
  if (!(w = object_of(combo))) return;
  // The list counts as closed only between CBN_SELENDOK and CBN_CLOSEUP, so a CBN_SELCHANGE
  // handler still finds it dropped.
  w->dropped = false;
  notify_parent(combo, CBN_CLOSEUP);
}

void edit_type(HWND edit, const std::string& text) {
  // The user clicks into the edit before typing: the loop falls idle in
  // between, so the control that lost the focus repaints before the first
  // character (its paint may set the edit's text, which puts the caret at 0).
  SetFocus(edit);
  process_pending();
  if (!object_of(edit)) return;
  // The old text is selected, so the first character typed replaces it. For an empty text a single
  // Delete clears the edit.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (text.empty()) {
    SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
    return;
  }
  // A long text takes a while: the user may stop the run in between.
  for (char c : text) {
    if (!object_of(edit) || script_interrupted()) return;
    // Sent byte by byte, so the text must already be in the code page; edit_proc puts the two
    // bytes of a double-byte character together again.
    SendMessageA(edit, WM_CHAR, static_cast<BYTE>(c), 1);
  }
}

void trackbar_drag(HWND trackbar, const std::vector<int>& positions) {
  SetFocus(trackbar);
  window_object* w = object_of(trackbar);
  if (!w) return;
  for (int p : positions) {
    if (!(w = object_of(trackbar))) return;
    int to = clamp(p, w->range_min, std::max(w->range_min, w->range_max));
    // A position equal to the current one after clamping sends nothing, as a thumb that does not
    // move.
    if (to == w->position) continue;
    // Set before the notice, so a handler that reads TBM_GETPOS gets the new position.
    w->position = to;
    scroll_notice(trackbar, TB_THUMBTRACK, to);
    // The thumb is redrawn at once while it is dragged.
    if (object_of(trackbar)) paint_window(trackbar);
  }
  if (!(w = object_of(trackbar))) return;
  // The release is reported even if the thumb did not move: TB_THUMBPOSITION with the final
  // position, then TB_ENDTRACK, then NM_RELEASEDCAPTURE. Each step first checks that the trackbar
  // still exists.
  scroll_notice(trackbar, TB_THUMBPOSITION, w->position);
  if (!object_of(trackbar)) return;
  scroll_notice(trackbar, TB_ENDTRACK, 0);
  if (!object_of(trackbar)) return;
  NMHDR header{};
  LRESULT result = 0;
  send_notify(trackbar, NM_RELEASEDCAPTURE, &header, &result);
  if ((w = object_of(trackbar))) w->invalid = true;
}

}  // namespace win32
