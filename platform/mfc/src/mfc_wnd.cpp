// Windows of the class library: handle maps, the window procedure that routes
// messages through the message maps, owner-draw reflection and data exchange.
#include "afxcmn.h"
#include "afxwin.h"
#include "win32_ui.h"

#include <strings.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Notifications from the controls of this window are not dispatched while its
// data exchange runs, as in the real library.
HWND lockout_window = nullptr;

// Windows that have a lasting object, entered by Attach. A handle has one entry at most, and the
// map does not own the objects. It is allocated and not deleted, so destructors of static window
// objects can still use it.
std::map<HWND, CWnd*>& permanent_map() {
  static auto* m = new std::map<HWND, CWnd*>;
  return *m;
}

// Wrappers that CWnd::FromHandle makes for windows without a lasting object. The map owns them,
// until Attach replaces one or afx_free_temporary_windows drops them all.
std::map<HWND, CWnd*>& temporary_map() {
  static auto* m = new std::map<HWND, CWnd*>;
  return *m;
}

// Carries the WM_NOTIFY header and result through the untyped extra argument of OnCmdMsg. It lives
// on the stack of OnNotify, so a handler must not keep a pointer to it.
struct notify_extra {
  LRESULT* result;
  NMHDR* header;
};

}  // namespace

// Temporary objects go when the outermost modal run ends.
void afx_free_temporary_windows() {
  std::map<HWND, CWnd*> temps;
  // The shared map is emptied before the destructors run, so that a lookup made meanwhile cannot
  // return a wrapper being deleted.
  temps.swap(temporary_map());
  for (auto& [h, w] : temps) {
    // The wrapper does not own its window; with a null handle ~CWnd leaves the window alone.
    w->m_hWnd = nullptr;
    delete w;
  }
}

// ---- Message maps

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }
// The root of the map chain: a single end marker stops the entry loop, and the null base stops the
// walk over the classes.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void*) {
  // The high word of code tells the two kinds apart: OnNotify puts WM_NOTIFY there, and anything
  // else is treated as a command.
  UINT message = HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY ? WM_NOTIFY : WM_COMMAND;
  WORD notification = LOWORD(static_cast<DWORD>(code));
  // Goes from the most derived class to its bases. The first entry that matches and has a
  // signature handled here wins, so a derived class's entry hides one of its base.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      // Notification codes are compared by their low 16 bits, because negative ones such as
      // NM_CLICK (-2) arrive shortened to 0xFFFE. An entry covers the ids from nID to nLastID,
      // both included.
      if (e->nMessage != message || LOWORD(e->nCode) != notification || id < e->nID || id > e->nLastID) continue;
      switch (e->nSig) {
        case AfxSigCmd_v: (this->*(e->pfn))(); return TRUE;
        case AfxSigCmd_RANGE: (this->*afx_handler<void (CCmdTarget::*)(UINT)>(e->pfn))(id); return TRUE;
        // The notify cases need extra to point to a notify_extra; the command cases do not touch
        // it.
        case AfxSigNotify_v: {
          auto* n = static_cast<notify_extra*>(extra);
          (this->*afx_handler<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(n->header, n->result);
          return TRUE;
        }
        case AfxSigNotify_RANGE: {
          auto* n = static_cast<notify_extra*>(extra);
          (this->*afx_handler<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(id, n->header, n->result);
          return TRUE;
        }
        // Leaves the switch only, so the search goes on with the next entry.
        default: break;
      }
    }
  }
  return FALSE;
}

// ---- The window procedure of the class library's windows

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* w = CWnd::FromHandlePermanent(window);
  // Messages may arrive when no object is attached, for example after Detach; they get the
  // system's default handling.
  if (!w) return DefWindowProcA(window, message, wparam, lparam);
  // A handler can cause further messages to this window before it returns. Saving the current
  // message here and restoring it below lets Default pass on the right one after such a nested
  // call.
  UINT last_message = w->m_lastMessage;
  WPARAM last_wparam = w->m_lastWParam;
  LPARAM last_lparam = w->m_lastLParam;
  w->m_lastMessage = message;
  w->m_lastWParam = wparam;
  w->m_lastLParam = lparam;
  LRESULT result = w->WindowProc(message, wparam, lparam);
  // WM_NCDESTROY is the last message a window receives, so the link to the object is cut here.
  if (message == WM_NCDESTROY) {
    // The window is gone: the object lets go of it.
    auto it = permanent_map().find(window);
    // The handler may have detached or deleted the object, so w is only compared until the map
    // confirms that it still belongs to this window.
    if (it != permanent_map().end() && it->second == w) {
      permanent_map().erase(it);
      w->m_hWnd = nullptr;
      w->m_pfnSuper = nullptr;
      // Called last, with the map entry and handle already cleared, so an override may delete the
      // object. Nothing touches w afterwards.
      w->PostNcDestroy();
    }
    return result;
  }
  // If the object was detached or deleted while handling the message, its fields must not be
  // written.
  if (CWnd::FromHandlePermanent(window) == w) {
    w->m_lastMessage = last_message;
    w->m_lastWParam = last_wparam;
    w->m_lastLParam = last_lparam;
  }
  return result;
}

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

CWnd::~CWnd() {
  // Destroys the window only if this object is its lasting one; a wrapper from FromHandle just
  // goes away.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // The handle is copied because WM_NCDESTROY, sent during DestroyWindow, sets m_hWnd to null
    // through AfxWndProc. The lookup that follows removes the entry if that did not happen.
    // Overrides in derived classes are no longer reached at this point.
    HWND h = m_hWnd;
    ::DestroyWindow(h);
    auto it = permanent_map().find(h);
    if (it != permanent_map().end() && it->second == this) permanent_map().erase(it);
    m_hWnd = nullptr;
  }
}

CWnd::operator HWND() const { return m_hWnd; }
HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

BOOL CWnd::Attach(HWND window) {
  // Keeps the rule of one window per object and one lasting object per window.
  if (!window || m_hWnd || permanent_map().count(window)) return FALSE;
  auto t = temporary_map().find(window);
  if (t != temporary_map().end()) {
    // A temporary wrapper would be a second object for the same window, so it is dropped. Pointers
    // obtained earlier from FromHandle or GetDlgItem for this window are invalid afterwards.
    t->second->m_hWnd = nullptr;
    delete t->second;
    temporary_map().erase(t);
  }
  m_hWnd = window;
  permanent_map()[window] = this;
  return TRUE;
}

// Cuts the link but leaves the window and its procedure as they are; UnsubclassWindow also puts
// the former procedure back.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto it = permanent_map().find(h);
    if (it != permanent_map().end() && it->second == this) permanent_map().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND window) {
  // Attaching comes before the procedure is exchanged, so that AfxWndProc finds the object from
  // its first message on.
  if (!IsWindow(window) || !Attach(window)) return FALSE;
  // The handle is already valid here, but messages do not yet reach this object through the new
  // procedure.
  PreSubclassWindow();
  auto old =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // If AfxWndProc was installed already, storing it as the former procedure would make
  // DefWindowProc call back into it without end.
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND item = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // Must come before Detach, which clears the handle needed here.
  if (m_hWnd && m_pfnSuper) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  auto it = permanent_map().find(window);
  return it == permanent_map().end() ? nullptr : it->second;
}

// Prefers the lasting object and otherwise returns a wrapper, creating it on first use. A wrapper
// is not subclassed, so messages do not pass through it, and callers must not store the pointer.
CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  if (CWnd* p = FromHandlePermanent(window)) return p;
  auto& temps = temporary_map();
  auto it = temps.find(window);
  if (it != temps.end()) return it->second;
  // A temporary object of the control's own class, so that the usual
  // (CComboBox*)GetDlgItem(id) reaches an object of that class.
  char cls[64] = "";
  GetClassNameA(window, cls, sizeof cls);
  CWnd* w = nullptr;
  // Window class names ignore case, hence strcasecmp. A class not listed here gets a plain CWnd,
  // and casting that to a control class would be wrong.
  if (::strcasecmp(cls, "ComboBox") == 0)
    w = new CComboBox;
  else if (::strcasecmp(cls, "Edit") == 0)
    w = new CEdit;
  else if (::strcasecmp(cls, "Button") == 0)
    w = new CButton;
  else if (::strcasecmp(cls, "Static") == 0)
    w = new CStatic;
  else if (::strcasecmp(cls, "msctls_trackbar32") == 0)
    w = new CSliderCtrl;
  else
    w = new CWnd;
  w->m_hWnd = window;
  temps[window] = w;
  return w;
}

BOOL CWnd::Create(LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  CREATESTRUCT cs{};
  cs.lpszClass = class_name;
  cs.lpszName = window_name;
  cs.style = static_cast<LONG>(style);
  cs.x = rect.left;
  cs.y = rect.top;
  // Turns edges into a size: left 10 and right 110 give a width of 100.
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  // For a child window, the menu field carries the control id.
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  // An override may change any field of cs, including the class and the extended style, which is
  // zero otherwise; returning FALSE cancels the creation. The call below therefore reads its
  // values from cs and not from the arguments.
  if (!PreCreateWindow(cs)) return FALSE;
  HWND h = CreateWindowExA(cs.dwExStyle,
                           cs.lpszClass,
                           cs.lpszName,
                           static_cast<DWORD>(cs.style),
                           cs.x,
                           cs.y,
                           cs.cx,
                           cs.cy,
                           cs.hwndParent,
                           cs.hMenu,
                           AfxGetInstanceHandle(),
                           nullptr);
  // The object is attached after CreateWindowExA returns, so messages sent during creation, such
  // as WM_CREATE, do not reach its message map.
  return h && SubclassWindow(h);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // The object is detached while this call runs, when WM_NCDESTROY arrives, and PostNcDestroy may
  // delete it, so do not use members afterwards.
  return ::DestroyWindow(m_hWnd);
}

void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // Whatever the message map does not handle goes on to the former procedure or the system.
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // For a subclassed control this is what keeps its built-in behaviour; without a former procedure
  // the system default applies.
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return ::DefWindowProcA(m_hWnd, message, wparam, lparam);
}

// Passes on the message as it arrived. Values that a handler changed in its own arguments are not
// seen.
LRESULT CWnd::Default() { return DefWindowProc(m_lastMessage, m_lastWParam, m_lastLParam); }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  *result = 0;
  if (message == WM_COMMAND) {
    // FALSE sends the command on to DefWindowProc by way of WindowProc.
    if (!OnCommand(wparam, lparam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    return header && header->hwndFrom && OnNotify(wparam, lparam, result);
  }
  // These two go straight to the child's object. WM_DRAWITEM and WM_MEASUREITEM take the message
  // map instead, where OnDrawItem and OnMeasureItem reflect them.
  if (message == WM_DELETEITEM || message == WM_COMPAREITEM) {
    if (ReflectChildNotify(message, wparam, lparam, result)) return TRUE;
    return FALSE;
  }
  // The nSig of an entry says which function type the stored pointer really has. An entry whose
  // signature does not fit its handler would be called with the wrong arguments.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message) continue;
      switch (e->nSig) {
        // The low word of wparam is the scroll code and the high word the position. For the
        // window's own scroll bars lparam is null, and so is the object passed.
        case AfxSig_vwwW:
          (this->*afx_handler<void (CWnd::*)(UINT, UINT, CScrollBar*)>(e->pfn))(
              LOWORD(static_cast<DWORD>(wparam)),
              HIWORD(static_cast<DWORD>(wparam)),
              // The control's own object, as the library hands it (a slider is no scroll bar).
              reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lparam))));
          return TRUE;
        case AfxSig_bHELPINFO:
          *result = (this->*afx_handler<BOOL (CWnd::*)(HELPINFO*)>(e->pfn))(reinterpret_cast<HELPINFO*>(lparam));
          return TRUE;
        case AfxSig_vDRAWITEM:
          (this->*afx_handler<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(e->pfn))(
              static_cast<int>(wparam), reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
          *result = TRUE;
          return TRUE;
        case AfxSig_vMEASUREITEM:
          (this->*afx_handler<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(e->pfn))(
              static_cast<int>(wparam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
          *result = TRUE;
          return TRUE;
        // The handler returns nothing, so the result stays at the 0 set at the start.
        case AfxSig_vv: (this->*afx_handler<void (CWnd::*)()>(e->pfn))(); return TRUE;
        case AfxSig_lwl:
          *result = (this->*afx_handler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wparam, lparam);
          return TRUE;
        default: break;
      }
    }
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(static_cast<DWORD>(wparam));
  int code = HIWORD(static_cast<DWORD>(wparam));
  HWND control = reinterpret_cast<HWND>(lparam);
  // A control sends its handle in lparam; menus and accelerators send null there.
  if (control) {
    if (lockout_window == m_hWnd) return TRUE;  // eaten while the data exchange runs
    if (id == 0) return FALSE;
  } else {
    // An accelerator arrives with 1 in the high word and a menu command with 0. Setting 0 for both
    // lets one command entry serve them.
    code = 0;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  // The notification counts as handled while the exchange runs; the result keeps the 0 set by
  // OnWndMsg.
  if (lockout_window == m_hWnd) return TRUE;
  notify_extra extra{result, header};
  UINT id = static_cast<UINT>(header->idFrom);
  // Packs the code into the low word and WM_NOTIFY into the high word, the form OnCmdMsg takes
  // apart: NM_CLICK (-2) becomes 0x004EFFFE.
  return OnCmdMsg(
      id, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_NOTIFY))), &extra, nullptr);
}

// A control class that draws or measures its own items overrides this and returns TRUE; FALSE
// leaves the message to the parent.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Hands an item message sent to the parent back to the control it concerns. Returns FALSE if the
// control has no lasting object or that object declines.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  HWND child = nullptr;
  switch (message) {
    case WM_DRAWITEM: child = reinterpret_cast<LPDRAWITEMSTRUCT>(lparam)->hwndItem; break;
    case WM_MEASUREITEM:
      // The measure structure holds no window handle, so the control is looked up by its id.
      child = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam)->CtlID));
      break;
    case WM_DELETEITEM: child = reinterpret_cast<LPDELETEITEMSTRUCT>(lparam)->hwndItem; break;
    case WM_COMPAREITEM: child = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lparam)->hwndItem; break;
    default: break;
  }
  // Temporary wrappers are skipped: they are of the stock classes and carry no override from the
  // program.
  CWnd* c = child ? FromHandlePermanent(child) : nullptr;
  LRESULT ignored = 0;
  return c && c->OnChildNotify(message, wparam, lparam, result ? result : &ignored);
}

// Handlers that a derived class replaces. Calling the base version from an override passes the
// original message on for default processing.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  LRESULT result = 0;
  // The control gets the first chance. Its result value is dropped here, as OnWndMsg reports TRUE
  // for this message in either case.
  if (ReflectChildNotify(WM_DRAWITEM, static_cast<WPARAM>(draw->CtlID), reinterpret_cast<LPARAM>(draw), &result))
    return;
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
  LRESULT result = 0;
  // Works for controls attached before the message arrives; otherwise the parent's default
  // handling decides.
  if (ReflectChildNotify(WM_MEASUREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(measure), &result)) return;
  Default();
}

// These entries are the fallback for derived classes without their own. OnHelpInfo and OnDestroy
// have no entry here, so they run through the map only if a derived class lists them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CWnd::UpdateData(BOOL save_and_validate) {
  CDataExchange dx(this, save_and_validate);
  // The former value is kept because an exchange can start inside another one; setting null at the
  // end would lift the outer window's lockout too early.
  HWND old_lockout = lockout_window;
  lockout_window = m_hWnd;
  BOOL ok = FALSE;
  try {
    // A failed check leaves by exception, so the exchanges after it do not run, while variables
    // already stored keep their new values.
    DoDataExchange(&dx);
    ok = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the user has been told
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
  }
  // Reached on success and after both handlers, so the window's notifications are dispatched
  // again.
  lockout_window = old_lockout;
  return ok;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return ::SendMessageA(m_hWnd, message, wparam, lparam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return ::PostMessageA(m_hWnd, message, wparam, lparam);
}
// Returns a temporary wrapper if no object is attached to the control, so fetch it anew instead of
// keeping it.
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* window) const { *window = ::GetDlgItem(m_hWnd, id); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextA(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowTextA(m_hWnd, buffer, size); }
void CWnd::GetWindowText(CString& text) const {
  // The reported length can exceed the real one, hence ReleaseBuffer below, which cuts the text at
  // its terminator. The size passed includes that terminator.
  int n = ::GetWindowTextLengthA(m_hWnd);
  ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(n), n + 1);
  text.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, LPTSTR buffer, int size) const {
  return static_cast<int>(::GetDlgItemTextA(m_hWnd, id, buffer, size));
}
int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  // Emptied first, so a missing control gives an empty text and 0 instead of the former content.
  text.Empty();
  if (!item) return 0;
  int n = ::GetWindowTextLengthA(item);
  ::GetWindowTextA(item, text.GetBufferSetLength(n), n + 1);
  text.ReleaseBuffer();
  return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL is_signed) { ::SetDlgItemInt(m_hWnd, id, value, is_signed); }
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL is_signed) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, is_signed);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first_id, int last_id, int check_id) {
  ::CheckRadioButton(m_hWnd, first_id, last_id, check_id);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::SendDlgItemMessageA(m_hWnd, id, message, wparam, lparam);
}
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
// MoveWindow takes a size, so the edges are subtracted; rect must not be null.
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  // Without a caption the application's name is shown.
  if (!caption) caption = AfxGetAppName();
  return ::MessageBoxA(m_hWnd, text, caption, type);
}

// Pair with ReleaseDC. That gives back the handle but leaves the wrapper in the temporary map, so
// the pointer must not be used for drawing afterwards.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

// ---- Data exchange

CDataExchange::CDataExchange(CWnd* dialog, BOOL save_and_validate)
    : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog), m_hWndLastControl(nullptr), m_bEditLastControl(FALSE) {}

// Finds the control for an exchange and remembers it, so that Fail can return the focus to it. A
// missing control throws, so callers need not test for null.
HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (!control) {
    win32::ui_report("data exchange: no control with id " + std::to_string(id));
    AfxThrowNotSupportedException();
  }
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  // Has to follow PrepareCtrl, which clears this flag.
  m_bEditLastControl = TRUE;
  return control;
}

// Does not return: the exception ends the exchange, and UpdateData turns it into FALSE. Callers
// show their message first, since that exception is not reported again.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects the whole text, ready to be typed over.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

// Sets a control's text only when it changes, as the library does.
void set_text_if_changed(HWND control, const char* text) {
  int n = ::GetWindowTextLengthA(control);
  // One extra byte takes the terminator and is removed again before the comparison, which would
  // otherwise see a different length.
  std::string old(static_cast<std::size_t>(n) + 1, '\0');
  ::GetWindowTextA(control, &old[0], n + 1);
  old.resize(static_cast<std::size_t>(n));
  if (old != text) ::SetWindowTextA(control, text);
}

CString window_text(HWND control) {
  CString text;
  int n = ::GetWindowTextLengthA(control);
  // An empty control also gets the larger buffer; ReleaseBuffer then cuts the result to an empty
  // text.
  if (n <= 0) n = 255;  // a drop-down list may not know its length
  ::GetWindowTextA(control, text.GetBufferSetLength(n), n + 1);
  text.ReleaseBuffer();
  return text;
}

CString format_prompt(const char* pattern, const char* one, const char* two = nullptr) {
  std::string s = pattern;
  // Replaces the first occurrence of each mark: with "1" and "10", "between %1 and %2" becomes
  // "between 1 and 10". A null value leaves its mark in place.
  for (auto [mark, value] : {std::pair<const char*, const char*>{"%1", one}, {"%2", two}}) {
    if (!value) continue;
    std::size_t p = s.find(mark);
    if (p != std::string::npos) s.replace(p, 2, value);
  }
  return CString(s.c_str());
}

}  // namespace

void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // The exchange runs repeatedly in both directions, but a control can be attached just once.
  if (control.m_hWnd) return;  // bound by the first exchange
  HWND h = dx->PrepareCtrl(id);
  // Attach refuses a window that already has a lasting object, so binding two variables to one
  // control ends here.
  if (!control.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // Reads the text straight into the caller's string, so the former value is gone even if a
    // later check fails.
    int n = ::GetWindowTextLengthA(control);
    ::GetWindowTextA(control, value.GetBufferSetLength(n), n + 1);
    value.ReleaseBuffer();
  } else {
    set_text_if_changed(control, value);
  }
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CString text = window_text(control);
    int parsed = 0;
    char extra = 0;
    // The extra character detects trailing input: "12" converts one item and passes, "12a" and "12
    // " convert two, and an empty text converts none. Leading spaces are accepted.
    if (std::sscanf(text, "%d%c", &parsed, &extra) != 1) {
      AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
      // Throws, so value keeps its former number when the text is rejected.
      dx->Fail();
    }
    value = parsed;
  } else {
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    set_text_if_changed(control, text);
  }
}

void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
  } else {
    // Check states run from 0 to 2: unchecked, checked and indeterminate. Another value is reset
    // to 0 in the caller's variable too.
    if (value < 0 || value > 2) value = 0;
    ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// Treats a run of radio buttons as one number. id must name the first button of the group, and the
// others must follow it in the dialog's window order.
void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  HWND dialog = dx->m_pDlgWnd->m_hWnd;
  // Stays -1 if no button of the group is checked.
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND c = first; c; c = ::GetWindow(c, GW_HWNDNEXT), ++index) {
    // The next control with WS_GROUP starts another group. The first button is exempt, because it
    // normally carries that style itself.
    if (c != first && (::GetWindowLongA(c, GWL_STYLE) & WS_GROUP)) break;
    DWORD type = static_cast<DWORD>(::GetWindowLongA(c, GWL_STYLE)) & BS_TYPEMASK;
    // Other controls inside the group are neither read nor changed.
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  (void)dialog;
}

// Loading selects the first entry that begins with value, ignoring case, so "Ab" may pick "Abc".
// Use DDX_CBStringExact if the whole entry must match.
void AFXAPI DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = window_text(control);
  } else if (::SendMessageA(
                 control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
             CB_ERR) {
    ::SetWindowTextA(control, value);  // ignored by a drop-down list
  }
}

void AFXAPI DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = window_text(control);
    return;
  }
  // Starting at -1 searches the list from its beginning. The match covers the whole entry but
  // ignores case.
  LRESULT i =
      ::SendMessageA(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (i == CB_ERR)
    ::SetWindowTextA(control, value);
  else
    ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// No selection is -1 in both directions: it is what CB_GETCURSEL returns then, and loading it
// clears the selection.
void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The slider limits a loaded position to its range, so set the range before the exchange loads the
// value.
void AFXAPI DDX_Slider(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageA(control, TBM_GETPOS, 0, 0));
  else
    ::SendMessageA(control, TBM_SETPOS, TRUE, value);
}

// Call right after the DDX_Text of the same control, because it acts on the last control prepared.
// Saving rejects a text that is too long: with count 5, "abcde" passes and "abcdef" fails. Loading
// limits what can be typed into the edit control.
void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bSaveAndValidate && value.GetLength() > count) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", count);
    AfxMessageBox(format_prompt("Please enter no more than %1 characters.", number), MB_ICONEXCLAMATION);
    dx->Fail();
  }
  if (!dx->m_bSaveAndValidate && dx->m_hWndLastControl && dx->m_bEditLastControl)
    ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}

void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int min_value, int max_value) {
  // Both bounds are allowed values, and nothing is checked while loading. Call it after the
  // exchange of the same control, so that Fail returns the focus to the right one.
  if (!dx->m_bSaveAndValidate || (value >= min_value && value <= max_value)) return;
  char low[16], high[16];
  std::snprintf(low, sizeof low, "%d", min_value);
  std::snprintf(high, sizeof high, "%d", max_value);
  AfxMessageBox(format_prompt("Please enter an integer between %1 and %2.", low, high), MB_ICONEXCLAMATION);
  dx->Fail();
}
