// The headless window objects, shared by the files of the windowing stand-in.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace win32 {

enum class window_kind { other, dialog, button, edit, combo, static_text, trackbar, progress };

struct list_item {
  std::string text;
  ULONG_PTR data = 0;
};

struct window_object {
  std::string class_name;
  window_kind kind = window_kind::other;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT place{};           // in the parent's client coordinates, pixels
  HWND parent = nullptr;  // the parent of a child, the owner of a popup
  int id = 0;
  unsigned long serial = 0;  // creation order
  std::vector<HWND> children;
  WNDPROC wndproc = nullptr;
  DLGPROC dlgproc = nullptr;
  LONG_PTR user_data = 0;
  LONG_PTR dialog_result = 0;  // DWLP_MSGRESULT
  LONG_PTR dialog_user = 0;    // DWLP_USER
  int template_id = 0;
  DWORD help_id = 0;
  int default_id = IDOK;
  bool visible = false;
  bool enabled = true;
  bool ended = false;
  INT_PTR end_result = 0;
  bool invalid = false;
  // buttons
  int check = BST_UNCHECKED;
  // progress bars and trackbars
  int range_min = 0;
  int range_max = 100;
  int position = 0;
  int step = 10;
  int tic_frequency = 1;
  int page_size = 20;
  int line_size = 1;
  // edits
  int sel_start = 0;
  int sel_end = 0;
  int limit = 30000;
  bool modified = false;
  bool read_only = false;
  int pending_lead = -1;  // first byte of a double-byte character being typed
  // combo boxes
  std::vector<list_item> items;
  int selection = -1;
  bool dropped = false;
  int field_height = 13;
  int item_height = 13;
  // pixels of the client area, made on first drawing
  std::vector<COLORREF> pixels;
};

window_object* object_of(HWND window);
HWND handle_of(window_object* w);
// The observer hook of win32_platform.h.
void notify(HWND window, UINT message);
// Sends WM_COMMAND with a notification code to the parent of a control.
void notify_parent(HWND control, WORD code);
// Window procedures of the control classes (controls.cpp).
LRESULT CALLBACK button_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK edit_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK combo_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK trackbar_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK progress_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Runs when a control has been created (owner-drawn lists measure their items).
void control_created(HWND control);
// Paints a window that was invalidated (owner draw, custom draw).
void paint_window(HWND window);
// The user's actions on controls (controls.cpp), for the script runner.
void combo_choose(HWND combo, int index);
void edit_type(HWND edit, const std::string& text);
void trackbar_drag(HWND trackbar, const std::vector<int>& positions);
// The pixel surface of a window's client area (made on demand).
std::vector<COLORREF>* window_surface(HWND window, int& width, int& height);
// Sends the messages PostMessageA queued.
void deliver_posted_messages();
// The live windows in creation order.
std::vector<HWND> all_windows();
// Deletes the device-context objects of a destroyed window (gdi.cpp).
void forget_window_dcs(HWND window);
// Button type of a style.
inline DWORD button_type(DWORD style) { return style & BS_TYPEMASK; }

}  // namespace win32
