// Headless windows, dialogs from template resources, and the controls' state.
#include "windows.h"
#include "win32_platform.h"

#include <strings.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct window_object {
  std::string class_name;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT place{};  // in the parent's client coordinates, pixels
  HWND parent = nullptr;
  int id = 0;
  std::vector<HWND> children;
  DLGPROC proc = nullptr;
  bool visible = false;
  bool enabled = true;
  bool ended = false;
  INT_PTR end_result = 0;
  int check = BST_UNCHECKED;
  int range_min = 0;
  int range_max = 100;
  int position = 0;
  int step = 10;
};

// Never destroyed: windows may still be destroyed from other static
// destructors while the process ends.
std::set<window_object*>& windows() {
  static auto* live = new std::set<window_object*>;
  return *live;
}

window_object* object_of(HWND window) {
  auto* w = reinterpret_cast<window_object*>(window);
  return windows().count(w) ? w : nullptr;
}

HWND handle_of(window_object* w) { return reinterpret_cast<HWND>(w); }

win32::window_observer& observer() {
  static win32::window_observer fn = nullptr;
  return fn;
}

void notify(HWND window, UINT message) {
  if (observer()) observer()(window, message);
}

HWND active_window = nullptr;

bool is_progress(const window_object* w) {
  return ::strcasecmp(w->class_name.c_str(), "msctls_progress32") == 0;
}

LRESULT progress_message(window_object* w, UINT message, WPARAM wparam, LPARAM lparam) {
  auto clamp = [w](int v) { return v < w->range_min ? w->range_min : v > w->range_max ? w->range_max : v; };
  switch (message) {
    case PBM_SETRANGE: {
      LRESULT old = MAKELPARAM(static_cast<WORD>(w->range_min), static_cast<WORD>(w->range_max));
      w->range_min = LOWORD(static_cast<DWORD>(lparam));
      w->range_max = HIWORD(static_cast<DWORD>(lparam));
      w->position = clamp(w->position);
      return old;
    }
    case PBM_SETRANGE32: {
      LRESULT old = MAKELPARAM(static_cast<WORD>(w->range_min), static_cast<WORD>(w->range_max));
      w->range_min = static_cast<int>(wparam);
      w->range_max = static_cast<int>(lparam);
      w->position = clamp(w->position);
      return old;
    }
    case PBM_SETPOS: {
      int old = w->position;
      w->position = clamp(static_cast<int>(wparam));
      return old;
    }
    case PBM_DELTAPOS: {
      int old = w->position;
      w->position = clamp(w->position + static_cast<int>(wparam));
      return old;
    }
    case PBM_SETSTEP: {
      int old = w->step;
      w->step = static_cast<int>(wparam);
      return old;
    }
    case PBM_STEPIT: {
      int old = w->position;
      w->position += w->step;
      // Past the end the bar starts over, as the common control does.
      if (w->position > w->range_max) w->position = w->range_min + (w->position - w->range_max);
      if (w->position > w->range_max) w->position = w->range_min;
      return old;
    }
    case PBM_GETPOS: return w->position;
    case PBM_GETRANGE: return wparam ? w->range_min : w->range_max;
    default: return 0;
  }
}

// Dialog templates as the resource compiler writes them (tools/rc/dialogs.py).
struct template_reader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool ok = true;

  template <typename T>
  T number() {
    T v{};
    if (end - p < static_cast<long>(sizeof(T))) {
      ok = false;
      return v;
    }
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    return v;
  }
  std::string text() {
    const std::uint8_t* z = static_cast<const std::uint8_t*>(std::memchr(p, 0, static_cast<std::size_t>(end - p)));
    if (!z) {
      ok = false;
      return std::string();
    }
    std::string s(reinterpret_cast<const char*>(p), static_cast<std::size_t>(z - p));
    p = z + 1;
    return s;
  }
};

// Dialog units of the template font to pixels.
int dlu_x(int v) { return v * 3 / 2; }
int dlu_y(int v) { return v * 13 / 8; }

HWND make_window(DWORD ex_style, const std::string& cls, const std::string& text, DWORD style, RECT place,
                 HWND parent, int id) {
  auto* w = new window_object;
  w->class_name = cls;
  w->text = text;
  w->style = style;
  w->ex_style = ex_style;
  w->place = place;
  w->parent = parent;
  w->id = id;
  w->visible = (style & WS_VISIBLE) != 0;
  w->enabled = (style & WS_DISABLED) == 0;
  windows().insert(w);
  if (window_object* p = object_of(parent)) p->children.push_back(handle_of(w));
  return handle_of(w);
}

void destroy(window_object* w) {
  std::vector<HWND> children;
  children.swap(w->children);  // each child unlinks itself from this list
  for (HWND child : children)
    if (window_object* c = object_of(child)) destroy(c);
  windows().erase(w);
  if (window_object* p = object_of(w->parent)) {
    auto& siblings = p->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (*it == handle_of(w)) {
        siblings.erase(it);
        break;
      }
  }
  if (active_window == handle_of(w)) active_window = nullptr;
  delete w;
}

}  // namespace

namespace win32 {

void set_window_observer(window_observer fn) { observer() = fn; }

bool window_state(HWND window, window_info& out) {
  window_object* w = object_of(window);
  if (!w) return false;
  out.class_name = w->class_name;
  out.text = w->text;
  out.style = w->style;
  out.place = w->place;
  out.id = w->id;
  out.visible = w->visible;
  out.enabled = w->enabled;
  out.ended = w->ended;
  out.end_result = w->end_result;
  out.range_min = w->range_min;
  out.range_max = w->range_max;
  out.position = w->position;
  out.step = w->step;
  out.children = w->children;
  return true;
}

std::size_t live_window_count() { return windows().size(); }

}  // namespace win32

extern "C" {

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE, LPVOID) {
  if (!class_name || IS_INTRESOURCE(class_name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (parent && !object_of(parent)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  int id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<UINT_PTR>(menu_or_id)) : 0;
  HWND w = make_window(ex_style, class_name, title ? title : "", style, RECT{x, y, x + width, y + height},
                       parent, id);
  notify(w, 0);
  return w;
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                               LPARAM init_param) {
  if (!IS_INTRESOURCE(template_name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(template_name));
  win32::resource_view view;
  if (!win32::find_resource(instance, win32::RES_DIALOG, id, view)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  template_reader r{view.data, view.data + view.size};
  DWORD style = r.number<DWORD>();
  DWORD ex_style = r.number<DWORD>();
  short x = r.number<short>(), y = r.number<short>(), cx = r.number<short>(), cy = r.number<short>();
  std::string caption = r.text();
  r.text();  // font face
  r.number<WORD>();  // font size
  WORD count = r.number<WORD>();
  if (!r.ok) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  HWND dialog = make_window(ex_style, "#32770", caption, style,
                            RECT{dlu_x(x), dlu_y(y), dlu_x(x + cx), dlu_y(y + cy)}, nullptr, 0);
  object_of(dialog)->parent = owner;
  for (WORD i = 0; i < count && r.ok; ++i) {
    int cid = r.number<int>();
    std::string cls = r.text();
    std::string text = r.text();
    DWORD cstyle = r.number<DWORD>();
    DWORD cex = r.number<DWORD>();
    short bx = r.number<short>(), by = r.number<short>(), bw = r.number<short>(), bh = r.number<short>();
    if (!r.ok) break;
    make_window(cex, cls, text, cstyle | WS_CHILD,
                RECT{dlu_x(bx), dlu_y(by), dlu_x(bx + bw), dlu_y(by + bh)}, dialog, cid);
  }
  if (!r.ok) {
    destroy(object_of(dialog));
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  window_object* d = object_of(dialog);
  d->proc = proc;
  notify(dialog, 0);
  if (proc) proc(dialog, WM_INITDIALOG, 0, init_param);
  return object_of(dialog) ? dialog : nullptr;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  window_object* w = object_of(dialog);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  w->ended = true;
  w->end_result = result;
  w->visible = false;
  notify(dialog, WM_CLOSE);
  return TRUE;
}

BOOL WINAPI DestroyWindow(HWND window) {
  window_object* w = object_of(window);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (w->proc) w->proc(window, WM_DESTROY, 0, 0);
  if ((w = object_of(window))) {
    notify(window, WM_DESTROY);
    destroy(w);
  }
  return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return object_of(window) ? TRUE : FALSE; }

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = object_of(window);
  if (!w) return 0;
  LRESULT result = 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      result = TRUE;
      break;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || wparam == 0) return 0;
      std::size_t n = w->text.size() < wparam - 1 ? w->text.size() : wparam - 1;
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case BM_GETCHECK: return w->check;
    case BM_SETCHECK: w->check = static_cast<int>(wparam); break;
    default:
      if (is_progress(w) && message > WM_USER && message <= PBM_GETPOS) {
        result = progress_message(w, message, wparam, lparam);
        break;
      }
      if (w->proc) return w->proc(window, message, wparam, lparam);
      return 0;
  }
  notify(window, message);
  return result;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!object_of(window)) return FALSE;
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  return TRUE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (size <= 0) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND window) {
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  window_object* d = object_of(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children)
    if (window_object* c = object_of(child); c && c->id == id) return child;
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
  window_object* w = object_of(window);
  return w ? w->id : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextA(item, buffer, size)) : 0;
}

HWND WINAPI GetParent(HWND window) {
  window_object* w = object_of(window);
  return w ? w->parent : nullptr;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
  window_object* w = object_of(window);
  if (!w) return FALSE;
  BOOL was = w->visible;
  w->visible = command != SW_HIDE;
  notify(window, 0);
  return was;
}

BOOL WINAPI IsWindowVisible(HWND window) {
  window_object* w = object_of(window);
  return w && w->visible ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
  window_object* w = object_of(window);
  if (!w) return FALSE;
  BOOL was_disabled = !w->enabled;
  w->enabled = enable != FALSE;
  return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
  window_object* w = object_of(window);
  return w && w->enabled ? TRUE : FALSE;
}

HWND WINAPI GetActiveWindow() { return active_window; }

HWND WINAPI SetActiveWindow(HWND window) {
  HWND old = active_window;
  active_window = object_of(window) ? window : nullptr;
  return old;
}

BOOL WINAPI GetWindowRect(HWND window, RECT* rect) {
  window_object* w = object_of(window);
  if (!w || !rect) return FALSE;
  *rect = w->place;
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  window_object* w = object_of(window);
  if (!w) return FALSE;
  w->place = RECT{x, y, x + width, y + height};
  return TRUE;
}

}  // extern "C"
