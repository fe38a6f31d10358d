// Headless windows, dialogs from template resources, window procedures and the
// default handling of messages.
#include "windows.h"
#include "win32_platform.h"
#include "win32_ui.h"
#include "window_object.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using win32::window_kind;
using win32::window_object;

// Never destroyed: windows may still be destroyed from other static
// destructors while the process ends.
std::map<window_object*, bool>& windows() {
  static auto* live = new std::map<window_object*, bool>;
  return *live;
}

// Gives creation order, which the map of windows cannot, being sorted by address.
unsigned long next_serial = 1;

win32::window_observer& observer() {
  static win32::window_observer fn = nullptr;
  return fn;
}

// Both are plain handles that destroy clears, so neither outlives its window.
HWND active_window = nullptr;
HWND focus_window = nullptr;

// A one-time hook: make_window clears it as it calls it for the next window created.
win32::create_hook pending_hook = nullptr;
void* pending_hook_context = nullptr;

// The parameters are stored as plain numbers, so memory that lparam points to must still exist
// when the message is delivered.
struct posted_message {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};
std::deque<posted_message>& posted() {
  static auto* queue = new std::deque<posted_message>;
  return *queue;
}

// Class names compare without regard to case, as in Win32. An unknown class is accepted as other
// and gets the default window procedure.
window_kind kind_of_class(const std::string& cls) {
  const char* c = cls.c_str();
  if (::strcasecmp(c, "#32770") == 0) return window_kind::dialog;
  if (::strcasecmp(c, "Button") == 0) return window_kind::button;
  if (::strcasecmp(c, "Edit") == 0) return window_kind::edit;
  if (::strcasecmp(c, "ComboBox") == 0) return window_kind::combo;
  if (::strcasecmp(c, "Static") == 0) return window_kind::static_text;
  if (::strcasecmp(c, "msctls_trackbar32") == 0) return window_kind::trackbar;
  if (::strcasecmp(c, "msctls_progress32") == 0) return window_kind::progress;
  return window_kind::other;
}

WNDPROC class_proc(window_kind kind) {
  switch (kind) {
    case window_kind::dialog: return DefDlgProcA;
    case window_kind::button: return win32::button_proc;
    case window_kind::edit: return win32::edit_proc;
    case window_kind::combo: return win32::combo_proc;
    case window_kind::trackbar: return win32::trackbar_proc;
    case window_kind::progress: return win32::progress_proc;
    default: return DefWindowProcA;
  }
}

// Dialog templates as the resource compiler writes them (tools/rc/dialogs.py).
struct template_reader {
  // The cursor moves from p to end. Once ok turns false it stays so, which lets callers read
  // several fields and test once, before they use the values.
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool ok = true;

  template <typename T>
  T number() {
    T v{};
    // A number that does not fit leaves the cursor where it is and yields zero.
    if (end - p < static_cast<long>(sizeof(T))) {
      ok = false;
      return v;
    }
    // Copied bytewise because numbers follow strings of varying length and may be unaligned.
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    return v;
  }
  std::string text() {
    // The search is limited to the remaining bytes, so a string without its terminator fails
    // instead of running past the template.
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
// Win32 takes a quarter of the character width and an eighth of its height as units, here for a 6
// by 13 cell. Division drops the fraction: 14 units high give 182 / 8 = 22 pixels.
int dlu_y(int v) { return v * 13 / 8; }

// Creates, registers and links a window, then runs the pending hook. It sends no messages itself;
// callers follow with control_created and, for dialogs, WM_INITDIALOG.
HWND make_window(DWORD ex_style, const std::string& cls, const std::string& text, DWORD style, RECT place, HWND parent,
                 int id) {
  auto* w = new window_object;
  w->class_name = cls;
  w->kind = kind_of_class(cls);
  w->text = text;
  w->style = style;
  w->ex_style = ex_style;
  w->place = place;
  w->parent = parent;
  w->id = id;
  w->serial = next_serial++;
  w->visible = (style & WS_VISIBLE) != 0;
  w->enabled = (style & WS_DISABLED) == 0;
  w->wndproc = class_proc(w->kind);
  w->invalid = true;
  if (w->kind == window_kind::edit) w->read_only = (style & ES_READONLY) != 0;
  if (w->kind == window_kind::button) w->default_id = 0;
  // Registration must come before the hook, since object_of knows a window only by its entry here.
  windows()[w] = true;
  // Only a WS_CHILD window joins the parent's list and is destroyed with it. A popup merely
  // remembers its owner in the same parent field.
  if ((style & WS_CHILD) != 0)
    if (window_object* p = win32::object_of(parent)) p->children.push_back(win32::handle_of(w));
  HWND handle = win32::handle_of(w);
  if (pending_hook) {
    // Copied and cleared before the call, so a window created inside the hook does not trigger it
    // again, and the hook may install another for later.
    win32::create_hook hook = pending_hook;
    pending_hook = nullptr;
    hook(handle, pending_hook_context);
  }
  return handle;
}

// Frees a window and its whole subtree. The caller has already sent this window its WM_DESTROY and
// WM_NCDESTROY; the children get theirs here.
void destroy(window_object* w) {
  std::vector<HWND> children;
  children.swap(w->children);  // each child unlinks itself from this list
  for (HWND child : children)
    if (window_object* c = win32::object_of(child)) {
      HWND h = win32::handle_of(c);
      SendMessageA(h, WM_DESTROY, 0, 0);
      // A handler may destroy the child itself, so the handle is looked up again after each
      // message rather than trusting the old pointer.
      if ((c = win32::object_of(h))) SendMessageA(h, WM_NCDESTROY, 0, 0);
      if ((c = win32::object_of(h))) destroy(c);
    }
  HWND handle = win32::handle_of(w);
  // From here on object_of refuses the handle, though the memory is freed only at the end.
  windows().erase(w);
  if (window_object* p = win32::object_of(w->parent)) {
    auto& siblings = p->children;
    auto it = std::find(siblings.begin(), siblings.end(), handle);
    if (it != siblings.end()) siblings.erase(it);
  }
  if (active_window == handle) active_window = nullptr;
  if (focus_window == handle) focus_window = nullptr;
  auto& queue = posted();
  // Handles are addresses, and a later window could be given the same one; it must not receive
  // messages meant for this window.
  queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const posted_message& m) { return m.window == handle; }),
              queue.end());
  win32::forget_window_dcs(handle);
  delete w;
}

bool is_top_level(const window_object* w) { return (w->style & WS_CHILD) == 0; }

// The first visible, enabled control with a tab stop.
HWND first_tab_stop(window_object* dialog) {
  for (HWND child : dialog->children) {
    window_object* c = win32::object_of(child);
    if (c && (c->style & WS_TABSTOP) && c->visible && c->enabled) return child;
  }
  return nullptr;
}

// The reason for the last refused dialog, readable through last_dialog_failure. It becomes empty
// once a template has been read completely.
std::string& dialog_failure() {
  static auto* why = new std::string;
  return *why;
}

// Creates the dialog and its controls from a template and sends WM_INITDIALOG.
HWND create_dialog(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init_param, bool modal) {
  // Every refusal happens before the first window is made, so there is nothing to undo.
  auto refuse = [](DWORD error, std::string why) -> HWND {
    SetLastError(error);
    dialog_failure() = std::move(why);
    return nullptr;
  };
  // A number passed as a name has only its low 16 bits set. A null name therefore counts as number
  // 0 and goes on to the lookup.
  if (!IS_INTRESOURCE(template_name))
    return refuse(
        ERROR_RESOURCE_NAME_NOT_FOUND,
        std::string("dialog \"") + (template_name ? template_name : "") + "\": templates are named by number");
  UINT tid = static_cast<UINT>(reinterpret_cast<UINT_PTR>(template_name));
  const std::string name = "dialog " + std::to_string(tid);
  win32::resource_view view;
  if (!win32::find_resource(instance, win32::RES_DIALOG, tid, view))
    return refuse(ERROR_RESOURCE_NAME_NOT_FOUND, name + ": the module holds no such template");
  template_reader r{view.data, view.data + view.size};
  DWORD style = r.number<DWORD>();
  DWORD ex_style = r.number<DWORD>();
  // The declarators are evaluated from left to right, which keeps the reads in template order.
  short x = r.number<short>(), y = r.number<short>(), cx = r.number<short>(), cy = r.number<short>();
  std::string caption = r.text();
  r.text();          // font face
  r.number<WORD>();  // font size
  WORD count = r.number<WORD>();
  // The count may be used only after this test, because a failed read yields zero.
  if (!r.ok) return refuse(ERROR_RESOURCE_DATA_NOT_FOUND, name + ": its template ends inside its header");
  struct control_template {
    int id;
    std::string cls, text;
    DWORD style, ex_style, help_id;
    RECT place;
  };
  std::vector<control_template> controls;
  // All controls are read before any window exists, so a truncated template never leaves a
  // half-built dialog.
  for (WORD i = 0; i < count && r.ok; ++i) {
    control_template c;
    c.id = r.number<int>();
    c.cls = r.text();
    c.text = r.text();
    c.style = r.number<DWORD>();
    c.ex_style = r.number<DWORD>();
    c.help_id = r.number<DWORD>();
    short bx = r.number<short>(), by = r.number<short>(), bw = r.number<short>(), bh = r.number<short>();
    // The far edges are converted, not the sizes, so neighbours that touch in dialog units touch
    // in pixels. With bx = 1 and bw = 1 the edges are 1 and 3, a width of 2, where converting the
    // width alone would give 1.
    c.place = RECT{dlu_x(bx), dlu_y(by), dlu_x(bx + bw), dlu_y(by + bh)};
    controls.push_back(c);
  }
  // The control that failed was still added, so the size is its number counted from one: a break
  // in the third of five reports "control 3 of 5".
  if (!r.ok)
    return refuse(ERROR_RESOURCE_DATA_NOT_FOUND,
                  name + ": its template ends inside control " + std::to_string(controls.size()) + " of " +
                      std::to_string(count));
  dialog_failure().clear();
  // Shown once initialised, as the dialog manager does.
  HWND dialog = make_window(ex_style,
                            "#32770",
                            caption,
                            style & ~WS_VISIBLE,
                            RECT{dlu_x(x), dlu_y(y), dlu_x(x + cx), dlu_y(y + cy)},
                            owner,
                            0);
  // This pointer holds only while the handle is live, hence the repeated object_of tests below,
  // after steps that can run other code.
  window_object* d = win32::object_of(dialog);
  d->template_id = static_cast<int>(tid);
  d->dlgproc = proc;
  for (const control_template& c : controls) {
    if (!win32::object_of(dialog)) return nullptr;
    // WS_CHILD is forced on, since without it the control would not enter the dialog's list and
    // GetDlgItem could not find it.
    HWND control = make_window(c.ex_style, c.cls, c.text, c.style | WS_CHILD, c.place, dialog, c.id);
    win32::object_of(control)->help_id = c.help_id;
    // The last button with the default style decides the dialog's default id; with none it stays
    // IDOK.
    if (win32::object_of(control)->kind == window_kind::button && win32::button_type(c.style) == BS_DEFPUSHBUTTON)
      d->default_id = c.id;
    win32::control_created(control);
  }
  if (!win32::object_of(dialog)) return nullptr;
  win32::notify(dialog, 0);
  HWND first = first_tab_stop(d);
  // Sent when all controls exist, so the dialog procedure can fill them. A nonzero result asks for
  // the focus to be set here; zero means the procedure has placed it itself. Without a dialog
  // procedure DefDlgProcA answers TRUE.
  LRESULT focus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init_param);
  if (!win32::object_of(dialog)) return nullptr;
  if (focus && first && win32::object_of(first)) {
    SetFocus(first);
    // The whole text is selected, as Win32 does for an edit that receives the initial focus, so
    // typing replaces it.
    if (win32::object_of(first) && win32::object_of(first)->kind == window_kind::edit)
      SendMessageA(first, EM_SETSEL, 0, -1);
  }
  // A modal dialog is shown whatever its template says; a modeless one only if the template had
  // WS_VISIBLE.
  if (win32::object_of(dialog) && (modal || (style & WS_VISIBLE))) ShowWindow(dialog, SW_SHOW);
  return win32::object_of(dialog) ? dialog : nullptr;
}

}  // namespace

namespace win32 {

// The check on which all handle use here rests: the address is looked up, not read, so null, stale
// and foreign values yield null. The result holds until the window is destroyed, which any message
// sent may cause.
window_object* object_of(HWND window) {
  auto* w = reinterpret_cast<window_object*>(window);
  return w && windows().count(w) ? w : nullptr;
}

HWND handle_of(window_object* w) { return reinterpret_cast<HWND>(w); }

void notify(HWND window, UINT message) {
  if (observer()) observer()(window, message);
}

void notify_parent(HWND control, WORD code) {
  window_object* w = object_of(control);
  if (!w || !w->parent) return;
  // Win32 packs the control id into the low word and the code into the high word, with the
  // control's handle as lparam. Only the low 16 bits of the id travel.
  SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code), reinterpret_cast<LPARAM>(control));
}

std::vector<HWND> all_windows() {
  // A snapshot in order of serial; windows may die while the caller walks it, so each handle needs
  // its own check.
  std::vector<window_object*> list;
  for (auto& [w, live] : windows()) list.push_back(w);
  std::sort(list.begin(), list.end(), [](window_object* a, window_object* b) { return a->serial < b->serial; });
  std::vector<HWND> out;
  for (window_object* w : list) out.push_back(handle_of(w));
  return out;
}

// Gives the pixels row storage of width times height, or null for a dead window. The pointer is
// good until the window is resized or destroyed.
std::vector<COLORREF>* window_surface(HWND window, int& width, int& height) {
  window_object* w = object_of(window);
  if (!w) return nullptr;
  // Each side is held between 0 and 4096, so a reversed rectangle gives an empty surface and a
  // width of 5000 becomes 4096.
  width = std::max<LONG>(0, std::min<LONG>(4096, w->place.right - w->place.left));
  height = std::max<LONG>(0, std::min<LONG>(4096, w->place.bottom - w->place.top));
  std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A change in the number of pixels discards the drawing and fills the surface with the dialog
  // face colour.
  if (w->pixels.size() != n) w->pixels.assign(n, GetSysColor(COLOR_3DFACE));
  return &w->pixels;
}

void hook_window_create(create_hook hook, void* context) {
  // For a dialog the hook receives the dialog itself, as it is made before its controls. A second
  // call before then replaces the first hook.
  pending_hook = hook;
  pending_hook_context = context;
}

std::string last_dialog_failure() { return dialog_failure(); }

int dialog_template_id(HWND dialog) {
  window_object* w = object_of(dialog);
  return w ? w->template_id : 0;
}

void set_window_observer(window_observer fn) { observer() = fn; }

// Copies the state out, so the result stays usable after the window is gone. For a dead window out
// is left untouched.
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

void deliver_posted_messages() {
  // Messages posted while these are delivered wait for the next round.
  std::deque<posted_message> now;
  now.swap(posted());
  for (const posted_message& m : now)
    if (object_of(m.window)) SendMessageA(m.window, m.message, m.wparam, m.lparam);
}

}  // namespace win32

extern "C" {

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu_or_id, HINSTANCE, LPVOID) {
  // A class given by number is refused, because classes are known here by their names alone.
  if (!class_name || IS_INTRESOURCE(class_name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (parent && !win32::object_of(parent)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Win32 uses one parameter for two things: the id of a child, or the menu of a top-level window,
  // which is ignored here.
  int id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<UINT_PTR>(menu_or_id)) : 0;
  HWND w = make_window(ex_style, class_name, title ? title : "", style, RECT{x, y, x + width, y + height}, parent, id);
  win32::control_created(w);
  // Setting up the control can run handlers that destroy it, and then the caller gets null rather
  // than a dead handle.
  if (!win32::object_of(w)) return nullptr;
  win32::notify(w, 0);
  return w;
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init_param) {
  return create_dialog(instance, template_name, owner, proc, init_param, false);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init_param) {
  // Remembers whether this call disables the owner. An owner already disabled, say by an outer
  // dialog, stays disabled afterwards.
  bool enable_owner = owner && IsWindowEnabled(owner);
  if (enable_owner) EnableWindow(owner, FALSE);
  HWND dialog = create_dialog(instance, template_name, owner, proc, init_param, true);
  // The result stays -1 when the dialog could not be created; last_dialog_failure may then give
  // the reason.
  INT_PTR result = -1;
  if (dialog) {
    result = win32::run_modal_loop(dialog);
    DestroyWindow(dialog);
  }
  if (enable_owner) EnableWindow(owner, TRUE);
  return result;
}

// Only marks the dialog as ended and hides it. DialogBoxParamA destroys it after run_modal_loop
// returns, so a handler that calls this still has a live window to work with.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  window_object* w = win32::object_of(dialog);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  w->ended = true;
  w->end_result = result;
  w->visible = false;
  win32::notify(dialog, WM_CLOSE);
  return TRUE;
}

// Tells the window, then the observer, then the window again, and lets destroy free the subtree.
// The children still exist while the window's own handlers run. Any of these steps may destroy the
// window, so each looks it up anew.
BOOL WINAPI DestroyWindow(HWND window) {
  window_object* w = win32::object_of(window);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SendMessageA(window, WM_DESTROY, 0, 0);
  if (win32::object_of(window)) win32::notify(window, WM_DESTROY);
  if (win32::object_of(window)) SendMessageA(window, WM_NCDESTROY, 0, 0);
  if ((w = win32::object_of(window))) destroy(w);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return win32::object_of(window) ? TRUE : FALSE; }

// A direct call that returns when the procedure does; a dead window yields 0. The object is not
// touched after the call, since the procedure may have freed it.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = win32::object_of(window);
  if (!w || !w->wndproc) return 0;
  return w->wndproc(window, message, wparam, lparam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!win32::object_of(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Waits here until deliver_posted_messages runs; destroying the window first removes it.
  posted().push_back({window, message, wparam, lparam});
  return TRUE;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND item = GetDlgItem(dialog, id);
  // A missing control gives 0 as well, so the result alone cannot tell it from a real 0.
  return item ? SendMessageA(item, message, wparam, lparam) : 0;
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return proc ? proc(window, message, wparam, lparam) : 0;
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = win32::object_of(window);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      w->invalid = true;
      win32::notify(window, message);
      // SetWindowTextA takes a nonzero result as success.
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || wparam == 0) return 0;
      // The size in wparam includes the terminator: with 4 and the text "hello", "hel" is copied
      // and 3 returned.
      std::size_t n = std::min<std::size_t>(w->text.size(), wparam - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_HELP: {
      // Passed on to the parent of a child, the owner of a top-level window.
      HWND up = w->parent;
      // Each window without its own handling passes the request one step up, until there is no
      // live parent or owner left.
      return up && win32::object_of(up) ? SendMessageA(up, WM_HELP, wparam, lparam) : 0;
    }
    case WM_CLOSE: DestroyWindow(window); return 0;
    default: return 0;
  }
}

// Offers each message to the dialog procedure first and falls back to the dialog defaults below
// when it returns zero or is absent.
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  window_object* w = win32::object_of(dialog);
  if (!w) return 0;
  if (w->dlgproc) {
    // Cleared before each call, so a DWLP_MSGRESULT set for an earlier message is not returned for
    // this one.
    w->dialog_result = 0;
    INT_PTR handled = w->dlgproc(dialog, message, wparam, lparam);
    if (!(w = win32::object_of(dialog))) return handled;
    if (handled) {
      // For these messages the procedure's return value is itself the answer, such as a brush for
      // WM_CTLCOLOREDIT. For others it only means "handled", and the answer is what was stored
      // under DWLP_MSGRESULT, or 0.
      switch (message) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: return handled;
        default: return w->dialog_result;
      }
    }
  }
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    // The high word DC_HASDEFID tells the caller that the low word is an id; a plain 0 means there
    // is no default button.
    case DM_GETDEFID: return w->default_id ? MAKELRESULT(static_cast<WORD>(w->default_id), DC_HASDEFID) : 0;
    case DM_SETDEFID: w->default_id = static_cast<int>(wparam); return TRUE;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      // Closing a dialog counts as pressing Cancel: the command is posted, and the dialog
      // procedure decides what becomes of the window. The handle is null if there is no such
      // button.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    default: return DefWindowProcA(dialog, message, wparam, lparam);
  }
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  window_object* w = win32::object_of(window);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  bool dialog = w->kind == window_kind::dialog;
  // These offsets have a meaning only for dialogs, so for other windows they fall through to the
  // switch and are refused as unknown.
  if (dialog && index == DWLP_MSGRESULT) return w->dialog_result;
  if (dialog && index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dlgproc);
  if (dialog && index == DWLP_USER) return w->dialog_user;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->wndproc);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

// Returns the former value. That may be 0 on success too, so a failure shows only in the last
// error.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  window_object* w = win32::object_of(window);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Read before the change, through the same index rules as the getter.
  LONG_PTR old = GetWindowLongPtrA(window, index);
  bool dialog = w->kind == window_kind::dialog;
  if (dialog && index == DWLP_MSGRESULT) {
    w->dialog_result = value;
  } else if (dialog && index == DWLP_DLGPROC) {
    w->dlgproc = reinterpret_cast<DLGPROC>(value);
  } else if (dialog && index == DWLP_USER) {
    w->dialog_user = value;
  } else {
    switch (index) {
      case GWLP_WNDPROC: w->wndproc = reinterpret_cast<WNDPROC>(value); break;
      case GWLP_ID: w->id = static_cast<int>(value); break;
      // Only the stored style changes. The visible and enabled flags were taken from it at
      // creation, and ShowWindow and EnableWindow change them from then on.
      case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
      case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); break;
      case GWLP_USERDATA: w->user_data = value; break;
      default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
  }
  return old;
}

// The value is narrowed to LONG, so pointers belong in the Ptr form.
LONG WINAPI GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size) {
  window_object* w = win32::object_of(window);
  if (!w || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator, and a longer name is cut to fit.
  std::size_t n = std::min<std::size_t>(w->class_name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, w->class_name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!win32::object_of(window)) return FALSE;
  // Goes through the window procedure, not straight to the text, so that a control or a replaced
  // procedure can react.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
  // Tested before the conversion to the unsigned WPARAM, where -1 would become an enormous buffer
  // size.
  if (size <= 0) return 0;
  return static_cast<int>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

// Searches the direct children in creation order; of several with the same id the first wins.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
  window_object* d = win32::object_of(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children)
    if (window_object* c = win32::object_of(child); c && c->id == id) return child;
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
  window_object* w = win32::object_of(window);
  return w ? w->id : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  // Emptied first, so the caller has a valid empty string even if the control does not exist.
  if (buffer && size > 0) buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextA(item, buffer, size)) : 0;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // Enough for the longest result, "-2147483648", which takes 11 characters and a terminator.
  char text[16];
  if (is_signed)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

// Accepts digits with spaces around them and, if signed, a leading minus. Every failure returns 0,
// so only translated tells a failure from a real zero.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char text[64];
  if (translated) *translated = FALSE;
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (is_signed && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so v is at most 4294967295 before the next multiplication and the
    // 64-bit value cannot wrap.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  // Anything but spaces after the digits fails the whole text, so "12a" is not read as 12.
  if (*p) return 0;
  // The negative range reaches one further: "-2147483648" passes and "2147483648" does not.
  if (is_signed && (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // Negated in unsigned arithmetic, which is defined for the whole range: "-5" gives 4294967291,
  // which reads as -5 once converted to int.
  return negative ? static_cast<UINT>(0u - static_cast<UINT>(v)) : static_cast<UINT>(v);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  window_object* d = win32::object_of(dialog);
  if (!d) return FALSE;
  // Walks a copy, because a handler of BM_SETCHECK may change the list of children.
  for (HWND child : std::vector<HWND>(d->children)) {
    int id = GetDlgCtrlID(child);
    // Both ends of the range are included. A check_id outside it leaves every button of the range
    // unchecked.
    if (id >= first_id && id <= last_id)
      SendMessageA(child, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  window_object* d = win32::object_of(dialog);
  if (!d || d->children.empty()) return nullptr;
  auto& kids = d->children;
  auto it = std::find(kids.begin(), kids.end(), control);
  // A control that is not a direct child, null included, starts at the first child.
  if (it == kids.end()) return kids.front();
  std::size_t i = static_cast<std::size_t>(it - kids.begin());
  // The group: from the control with WS_GROUP at or before i to the next one.
  std::size_t first = i;
  while (first > 0 && !(win32::object_of(kids[first])->style & WS_GROUP)) --first;
  // One past the end of the group. With no WS_GROUP after the control the group runs to the last
  // child.
  std::size_t last = i + 1;
  while (last < kids.size() && !(win32::object_of(kids[last])->style & WS_GROUP)) ++last;
  std::size_t n = last - first;
  for (std::size_t step = 1; step < n; ++step) {
    // Wraps within the group. For places 2 to 5, n is 4: the next after 5 is 2 + (3 + 1) % 4 = 2,
    // and the one before 2 is 2 + (0 + 4 - 1) % 4 = 5. Adding n first keeps the unsigned
    // subtraction from going below zero.
    std::size_t j = previous ? first + (i - first + n - step) % n : first + (i - first + step) % n;
    window_object* c = win32::object_of(kids[j]);
    if (c->visible && c->enabled) return kids[j];
  }
  // No other member can be used, so the selection stays where it is.
  return control;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  window_object* d = win32::object_of(dialog);
  if (!d || d->children.empty()) return nullptr;
  auto& kids = d->children;
  auto it = std::find(kids.begin(), kids.end(), control);
  std::size_t n = kids.size();
  // For a control not in the list the start is chosen so that the first step lands on the first
  // child going forward, or on the last going back.
  std::size_t i = it == kids.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(it - kids.begin());
  // Runs to n inclusive, so the control itself is tried last and is returned when it is the only
  // usable tab stop.
  for (std::size_t step = 1; step <= n; ++step) {
    std::size_t j = previous ? (i + n - step) % n : (i + step) % n;
    window_object* c = win32::object_of(kids[j]);
    if ((c->style & WS_TABSTOP) && c->visible && c->enabled) return kids[j];
  }
  return nullptr;
}

HWND WINAPI GetParent(HWND window) {
  window_object* w = win32::object_of(window);
  // For a popup this is the owner, since both share one field.
  return w ? w->parent : nullptr;
}

HWND WINAPI GetWindow(HWND window, UINT relation) {
  window_object* w = win32::object_of(window);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return is_top_level(w) ? w->parent : nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  window_object* p = win32::object_of(w->parent);
  // Only children have siblings here; top-level windows are in no list.
  if (!p || is_top_level(w)) return nullptr;
  auto& kids = p->children;
  auto it = std::find(kids.begin(), kids.end(), window);
  if (relation == GW_HWNDNEXT) return it + 1 < kids.end() ? *(it + 1) : nullptr;
  if (relation == GW_HWNDPREV) return it != kids.begin() ? *(it - 1) : nullptr;
  return nullptr;
}

// There is no desktop object, so null stands for it.
HWND WINAPI GetDesktopWindow() { return nullptr; }

BOOL WINAPI IsChild(HWND parent, HWND window) {
  // The walk stops at a top-level window, so a popup is not a child of its owner, and a window is
  // not its own child.
  for (window_object* w = win32::object_of(window); w && !is_top_level(w); w = win32::object_of(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  BOOL was = w->visible;
  w->visible = command != SW_HIDE;
  // Becoming visible marks the window and its direct children for painting; showing a visible
  // window again does not.
  if (w->visible && !was) {
    w->invalid = true;
    for (HWND child : w->children)
      if (window_object* c = win32::object_of(child)) c->invalid = true;
  }
  // The focus may not stay inside a hidden subtree. It is dropped without a WM_KILLFOCUS.
  if (!w->visible && focus_window && (focus_window == window || IsChild(window, focus_window))) focus_window = nullptr;
  win32::notify(window, 0);
  return was;
}

BOOL WINAPI IsWindowVisible(HWND window) {
  // Every ancestor up to the top-level window must be visible; the state of an owner does not
  // matter.
  for (window_object* w = win32::object_of(window); w; w = is_top_level(w) ? nullptr : win32::object_of(w->parent))
    if (!w->visible) return FALSE;
  return win32::object_of(window) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  // The result tells whether the window was disabled before, not whether the call succeeded.
  BOOL was_disabled = !w->enabled;
  bool now = enable != FALSE;
  if (w->enabled != now) {
    w->enabled = now;
    w->invalid = true;
    if (!now && focus_window == window) focus_window = nullptr;
    // Sent only on a real change, after the flag is set, so the handler sees the new state.
    SendMessageA(window, WM_ENABLE, now, 0);
  }
  return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
  window_object* w = win32::object_of(window);
  // Looks at the window's own flag only, not at its ancestors.
  return w && w->enabled ? TRUE : FALSE;
}

HWND WINAPI SetFocus(HWND window) {
  HWND old = focus_window;
  if (window && !win32::object_of(window)) return nullptr;
  // Focusing the window that already has the focus sends nothing, which also ends a repeated call
  // from its own WM_SETFOCUS handler.
  if (window == old) return old;
  // Set before either message, so GetFocus already gives the new window inside the handlers.
  focus_window = window;
  if (old && win32::object_of(old)) {
    win32::object_of(old)->invalid = true;
    SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  // The WM_KILLFOCUS handler may have destroyed this window or moved the focus elsewhere; then it
  // must not be told that it gained it.
  if (window && win32::object_of(window) && focus_window == window) {
    win32::object_of(window)->invalid = true;
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND WINAPI GetFocus() { return focus_window; }

HWND WINAPI GetActiveWindow() { return active_window; }

HWND WINAPI SetActiveWindow(HWND window) {
  HWND old = active_window;
  // A dead or null handle leaves no window active.
  active_window = win32::object_of(window) ? window : nullptr;
  return old;
}

BOOL WINAPI GetWindowRect(HWND window, RECT* rect) {
  window_object* w = win32::object_of(window);
  if (!w || !rect) return FALSE;
  *rect = w->place;
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, RECT* rect) {
  window_object* w = win32::object_of(window);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->place.right - w->place.left, w->place.bottom - w->place.top};
  return TRUE;
}

// Adds the places of the window and its ancestors up to the top-level one. For a child at (10, 20)
// in a dialog at (100, 50), the point (1, 2) becomes (111, 72).
BOOL WINAPI ClientToScreen(HWND window, POINT* point) {
  if (!point) return FALSE;
  for (window_object* w = win32::object_of(window); w; w = is_top_level(w) ? nullptr : win32::object_of(w->parent)) {
    point->x += w->place.left;
    point->y += w->place.top;
  }
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND window, POINT* point) {
  if (!point) return FALSE;
  // Subtracts exactly what ClientToScreen adds, so the two undo each other as long as no window
  // moves between them.
  for (window_object* w = win32::object_of(window); w; w = is_top_level(w) ? nullptr : win32::object_of(w->parent)) {
    point->x -= w->place.left;
    point->y -= w->place.top;
  }
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  // Stored as edges, not sizes. No message is sent, and the pixels adapt at the next
  // window_surface call.
  w->place = RECT{x, y, x + width, y + height};
  w->invalid = true;
  return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect) {
  if (!win32::object_of(dialog) || !rect) return FALSE;
  *rect = RECT{dlu_x(rect->left), dlu_y(rect->top), dlu_x(rect->right), dlu_y(rect->bottom)};
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND window, const RECT*, BOOL) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  // The whole window is marked, whatever rectangle is given; painting waits for a call such as
  // UpdateWindow.
  w->invalid = true;
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  // A hidden window is skipped and keeps its mark, so it can still be painted once it is visible.
  if (w->invalid && IsWindowVisible(window)) win32::paint_window(window);
  return TRUE;
}

BOOL WINAPI SetWindowContextHelpId(HWND window, DWORD context_id) {
  window_object* w = win32::object_of(window);
  if (!w) return FALSE;
  w->help_id = context_id;
  return TRUE;
}

DWORD WINAPI GetWindowContextHelpId(HWND window) {
  window_object* w = win32::object_of(window);
  return w ? w->help_id : 0;
}

BOOL WINAPI MessageBeep(UINT) { return TRUE; }

// No key is held down in a headless session.
short WINAPI GetKeyState(int) { return 0; }

}  // extern "C"
