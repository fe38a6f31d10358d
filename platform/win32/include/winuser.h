// Windows, dialogs and controls of the Win32 stand-in, headless: every window is
// an object with its state (class, text, style, place, visibility, enabled,
// focus, check, list items and selection, edit limit and selection, trackbar and
// progress range and position), created from the module's dialog templates or
// by CreateWindowExA. Every window has a window procedure; messages are
// delivered synchronously by SendMessageA, and controls notify their parent
// with the notification codes of the real controls, in the same order. Modal
// runs take the user's actions from a script (win32_ui.h). Not provided: window
// classes of one's own (RegisterClass), menus, timers, keyboard layouts.
#pragma once

#include "wingdi.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
using WNDPROC = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Declared but not defined here, so a menu handle is its own pointer type and the compiler rejects
// passing an HWND for it without a cast.
struct HMENU__;
using HMENU = HMENU__*;

// Carries a 16-bit id in the pointer value itself: id 101 becomes the address 0x65. The result
// must never be dereferenced or passed to a string function.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id)); }
// Tells an id from a real string by its upper bits: anything at or below 0xFFFF is an id. A null
// name also answers true, as id 0, so test for null first where the two differ.
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }
// The low word fills bits 0 to 15 and the high word bits 16 to 31: MAKELPARAM(5, 0x0100) is
// 0x01000005.
inline LPARAM MAKELPARAM(WORD low, WORD high) {
  // The casts to DWORD come before the shift because a WORD would be promoted to signed int, and a
  // high word from 0x8000 up would then reach the sign bit. The unsigned value also widens with
  // zeros, so a 64-bit result is never negative.
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Builds the wparam of WM_COMMAND, with the control id low and the notification code high: id 1001
// with EN_CHANGE gives 0x030003E9.
inline WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Unlike MAKELPARAM the result is a signed 32-bit value: a high word from 0x8000 up makes it
// negative, and widening it to an LPARAM then copies the sign into the upper half.
inline LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
inline LRESULT MAKELRESULT(WORD low, WORD high) { return MAKELPARAM(low, high); }
// A 64-bit WPARAM or LPARAM is cut to its low 32 bits by the DWORD parameter. The answer is
// unsigned, so a packed coordinate of -1 comes back as 65535 until it is cast to a signed 16-bit
// type.
inline WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
inline WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }

// Window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// Occupies the top bit, so a style held in a LONG, as in CREATESTRUCTA or from GetWindowLongA, is
// negative for a popup. Cast to DWORD before comparing or shifting.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
// This is WS_BORDER and WS_DLGFRAME together. A window with a mere border also gives a nonzero
// AND, so a caption test must compare: (style & WS_CAPTION) == WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
// Has the same bit as WS_GROUP, but extended styles are a separate word (GWL_EXSTYLE, not
// GWL_STYLE), so the two must not be mixed.
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
// The low 16 bits of a style belong to the window's class: 0x80 is DS_MODALFRAME on a dialog but
// ES_AUTOHSCROLL on an edit. Know the class before reading them.
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_SETFOREGROUND = 0x200;
constexpr DWORD DS_CENTER = 0x800;

// Messages
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
// The owner answers -1, 0 or 1 for the order of the two items in the COMPAREITEMSTRUCT that lparam
// points to.
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// For the WM_CTLCOLOR messages wparam is the control's device context and lparam its window; the
// parent answers with the background brush, which must stay alive while the control uses it.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// Numbers from here on mean something different for each window class: WM_USER + 1 is PBM_SETRANGE
// to a progress bar and DM_SETDEFID to a dialog. Sending one to the wrong class gives no compile
// error.
constexpr UINT WM_USER = 0x0400;

// Virtual keys the headless input uses
constexpr int VK_BACK = 0x08;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;

// Progress bars ("msctls_progress32")
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
// PBM_SETRANGE packs both limits into the two words of lparam, so neither can exceed 16 bits; this
// form passes the low limit in wparam and the high one in lparam.
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;

// Buttons ("Button")
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
// The button kinds are numbers, not flags: BS_AUTORADIOBUTTON (9) shares bit 0 with
// BS_DEFPUSHBUTTON (1). Mask first, then compare with ==.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;
// A flag in the answer of BM_GETSTATE, beside the check state in the low two bits: 9 is a checked
// button with the focus.
constexpr int BST_FOCUS = 8;
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD BN_SETFOCUS = 6;
constexpr WORD BN_KILLFOCUS = 7;

// Edits ("Edit")
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_UPPERCASE = 0x8;
constexpr DWORD ES_LOWERCASE = 0x10;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_NOHIDESEL = 0x100;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr UINT EM_GETSEL = 0x00B0;
// wparam is the start and lparam the end, in characters; 0 and -1 select the whole text.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// The same number as EM_LIMITTEXT, so a switch can't have a case for both names.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;

// Combo boxes ("ComboBox")
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// Has the bits of both CBS_SIMPLE and CBS_DROPDOWN, so testing either alone also matches a
// drop-down list. Compare (style & 0x3) with the kind.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x20;
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
// Matters for owner-drawn combo boxes: without it the pointer given to CB_ADDSTRING is kept as the
// item's data instead of the text being stored.
constexpr DWORD CBS_HASSTRINGS = 0x200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x400;
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_OKAY = 0;
// Also the answer of CB_GETCURSEL when nothing is selected. Keep the result signed: stored in a
// UINT and widened to a 64-bit LRESULT it becomes 4294967295 and no longer equals -1.
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;

// Statics ("Static")
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_BITMAP = 0xE;
// Static kinds are numbers in the low five bits: SS_BITMAP (0xE) contains the bit of SS_RIGHT
// (0x2), so mask before comparing.
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_SUNKEN = 0x1000;

// Scroll codes of WM_HSCROLL and WM_VSCROLL
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

// Owner draw
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;
// These states combine, so test them bit by bit: 0x11 is a selected item that also has the focus.
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;
constexpr UINT ODS_FOCUS = 0x10;
constexpr UINT ODS_DEFAULT = 0x20;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

// Reaches the owner through the lparam of WM_DRAWITEM. The owner paints inside rcItem on hDC and
// leaves the objects selected into hDC as it found them.
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // (UINT)-1: no item (an empty selection field)
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The owner's answer to WM_MEASUREITEM is written into this structure, chiefly itemHeight. It has
// no window handle, so the owner tells controls apart by CtlID.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // (UINT)-1: the selection field of a combo box
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

// Comes with WM_DELETEITEM as an item goes away: the owner's chance to free what itemData points
// to.
struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// The F1 help request
constexpr int HELPINFO_WINDOW = 1;
constexpr int HELPINFO_MENUITEM = 2;
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  // An untyped handle: iContextType decides whether it is cast to HWND or HMENU.
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
using LPHELPINFO = HELPINFO*;

// Common notification header of WM_NOTIFY
struct NMHDR {
  // Control-specific notifications put this header first in a larger structure, so the receiver
  // checks code before casting lparam to the larger type.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// The members run in the reverse order of CreateWindowExA's parameters, so height comes before
// width and y before x. An initializer by position must follow that order.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;

// Window longs
constexpr int GWL_WNDPROC = -4;
constexpr int GWLP_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_ID = -12;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
constexpr int GWLP_USERDATA = -21;
// A dialog procedure returns only whether it handled a message; for most messages the actual
// result is stored here before it returns TRUE.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 4;
constexpr int DWLP_USER = 8;

// Dialog messages
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Fills the high word of DM_GETDEFID's answer when a default button exists: id 1 gives 0x534B0001.
// Check it before using the low word as an id.
constexpr WORD DC_HASDEFID = 0x534B;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// Relations of GetWindow
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// System colours
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

extern "C" {

// For a child window menu_or_id is no menu but the control id cast to HMENU, the id GetDlgItem
// looks for.
HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param);
// A modeless dialog from the template resource of instance; WM_INITDIALOG is sent
// before it returns. Null when the template is missing or malformed.
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init_param);
// A modal dialog: the owner is disabled while the run takes the script's actions;
// answers the EndDialog result, or -1 when the template is missing.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init_param);
// Ends a run of DialogBoxParamA with this result. A dialog made by CreateDialogParamA is closed
// with DestroyWindow instead.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
// The receiver runs before this returns and may send messages back, so the caller's state must be
// consistent before the call.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Queued; delivered by the modal loop before it takes the next action.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Calls the dialog's own DLGPROC, which therefore must not call it in turn, or the two recurse
// without end; a DLGPROC returns FALSE to get default handling.
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// A replacement procedure passes on what it doesn't handle through this, using the previous
// procedure that SetWindowLongPtrA returned.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Answers 32 bits only. Pointers and procedures need the LongPtr form on a 64-bit build.
LONG WINAPI GetWindowLongA(HWND window, int index);
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value);
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
// Returns the previous value, so 0 may be a failure or an old value of 0; calling SetLastError(0)
// first lets GetLastError tell them apart.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size);
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
// size counts the terminating zero: a buffer of 8 holds at most 7 characters.
int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size);
int WINAPI GetWindowTextLengthA(HWND window);
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND window);
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
// Answers 0 both for the text "0" and for text that is no number; translated tells which.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
// Answers a BST_ value, not a BOOL: a three-state box can give 2, so compare with BST_CHECKED.
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
// Clears the buttons with ids from first_id to last_id except check_id, so a group's ids must be
// contiguous.
BOOL WINAPI CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetParent(HWND window);
HWND WINAPI GetWindow(HWND window, UINT relation);
HWND WINAPI GetDesktopWindow();
BOOL WINAPI IsChild(HWND parent, HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus();
HWND WINAPI GetActiveWindow();
HWND WINAPI SetActiveWindow(HWND window);
BOOL WINAPI GetWindowRect(HWND window, RECT* rect);
BOOL WINAPI GetClientRect(HWND window, RECT* rect);
BOOL WINAPI ClientToScreen(HWND window, POINT* point);
BOOL WINAPI ScreenToClient(HWND window, POINT* point);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Converts dialog units in place: a quarter of the base character width and an eighth of its
// height. With a 6 x 13 cell, 40 x 16 units become 60 x 26 pixels.
BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect);
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI UpdateWindow(HWND window);
BOOL WINAPI SetWindowContextHelpId(HWND window, DWORD context_id);
DWORD WINAPI GetWindowContextHelpId(HWND window);
BOOL WINAPI MessageBeep(UINT type);
// The key is down when the high bit is set, which makes the short negative.
short WINAPI GetKeyState(int key);

// Device contexts of windows (wingdi.h has the drawing)
HDC WINAPI GetDC(HWND window);
HDC WINAPI GetWindowDC(HWND window);
// Pairs with GetDC and GetWindowDC; a context from CreateCompatibleDC goes to DeleteDC instead.
int WINAPI ReleaseDC(HWND window, HDC dc);
HWND WINAPI WindowFromDC(HDC dc);

// Rectangles and the drawing of winuser
BOOL WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(RECT* rect);
BOOL WINAPI CopyRect(RECT* dst, const RECT* src);
// Moves all four sides outwards: {10, 10, 20, 20} by 2 and 3 becomes {8, 7, 22, 23}. Negative
// amounts shrink it.
BOOL WINAPI InflateRect(RECT* rect, int dx, int dy);
BOOL WINAPI OffsetRect(RECT* rect, int dx, int dy);
BOOL WINAPI IsRectEmpty(const RECT* rect);
// Left and top are inside, right and bottom outside: {0, 0, 10, 10} holds (9, 9) but not (10, 10).
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
BOOL WINAPI IntersectRect(RECT* dst, const RECT* a, const RECT* b);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Draws by XOR, so a second call with the same rectangle removes the frame.
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
DWORD WINAPI GetSysColor(int index);
// The brush belongs to the system; the caller must not pass it to DeleteObject.
HBRUSH WINAPI GetSysColorBrush(int index);

}  // extern "C"
