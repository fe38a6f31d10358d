// The class-library subset the driver uses: the application object and the
// module state, strings, windows and dialogs with message maps and data
// exchange, the standard controls, device contexts and GDI objects. A module's
// own state is current while its static initialisers run and inside every
// AFX_MAINTAIN_STATE2 scope that names it; resources load from its resource
// handle. Message-map entries take qualified handler names
// (ON_BN_CLICKED(1031, &CMyDlg::OnRestore)). Not provided: document/view,
// frames and menus, threads other than the host's, OLE, control reflection
// other than owner draw.
#pragma once

#include "windows.h"
#include "commctrl.h"

#include <cstdarg>
#include <cstring>
#include <string>

#define AFX_API __attribute__((visibility("default")))
#define AFXAPI
#define PASCAL
#define afx_msg
#ifndef _T
#define _T(text) text
#endif
using TCHAR = char;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPINT = int*;

class CWinApp;
class CWnd;
class CDC;
class CDataExchange;
class CScrollBar;
struct CCreateContext;

struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp = nullptr;
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  const char* m_lpszCurrentAppName = nullptr;
};

// ---- Objects and exceptions (thrown as pointers; the catcher calls Delete)
class AFX_API CObject {
 public:
  virtual ~CObject();
};

class AFX_API CException : public CObject {
 public:
  ~CException() override;
  void Delete();
  // The text of the failure, as ReportError shows it.
  virtual BOOL GetErrorMessage(LPTSTR text, UINT size, UINT* help_context = nullptr) const;
  virtual int ReportError(UINT type = MB_OK, UINT message_id = 0);
};
class AFX_API CUserException : public CException {};
class AFX_API CNotSupportedException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR text, UINT size, UINT* help_context = nullptr) const override;
};
class AFX_API CMemoryException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR text, UINT size, UINT* help_context = nullptr) const override;
};
class AFX_API CResourceException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR text, UINT size, UINT* help_context = nullptr) const override;
};
[[noreturn]] AFX_API void AfxThrowUserException();
[[noreturn]] AFX_API void AfxThrowNotSupportedException();
[[noreturn]] AFX_API void AfxThrowMemoryException();
[[noreturn]] AFX_API void AfxThrowResourceException();

// ---- Strings of the process's code page
class AFX_API CString {
 public:
  CString();
  CString(const CString& other);
  CString(LPCTSTR text);  // a MAKEINTRESOURCE value loads that string resource
  CString(LPCTSTR text, int length);
  CString(TCHAR ch, int repeat = 1);
  ~CString();
  CString& operator=(const CString& other);
  CString& operator=(LPCTSTR text);
  CString& operator=(TCHAR ch);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCTSTR text);
  CString& operator+=(TCHAR ch);
  operator LPCTSTR() const;
  LPCTSTR GetString() const;

  int GetLength() const;
  BOOL IsEmpty() const;
  void Empty();
  TCHAR GetAt(int index) const;
  void SetAt(int index, TCHAR ch);
  TCHAR operator[](int index) const;

  int Compare(LPCTSTR text) const;
  int CompareNoCase(LPCTSTR text) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(TCHAR ch, int start = 0) const;
  int Find(LPCTSTR text, int start = 0) const;
  int ReverseFind(TCHAR ch) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& TrimLeft();
  CString& TrimRight();
  int Replace(TCHAR old_ch, TCHAR new_ch);
  int Delete(int index, int count = 1);
  int Insert(int index, TCHAR ch);

  void Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR format, va_list args);
  // From the string table of the current resource handle; false when absent.
  BOOL LoadString(UINT id);

  // Direct access: a buffer of at least min_length characters; ReleaseBuffer
  // ends the text at new_length, or at the first zero for -1.
  LPTSTR GetBuffer(int min_length);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int new_length = -1);

 private:
  std::string m_text;
};
AFX_API CString operator+(const CString& a, const CString& b);
AFX_API CString operator+(const CString& a, LPCTSTR b);
AFX_API CString operator+(LPCTSTR a, const CString& b);
AFX_API CString operator+(const CString& a, TCHAR b);
AFX_API bool operator==(const CString& a, const CString& b);
AFX_API bool operator==(const CString& a, LPCTSTR b);
AFX_API bool operator==(LPCTSTR a, const CString& b);
AFX_API bool operator!=(const CString& a, const CString& b);
AFX_API bool operator!=(const CString& a, LPCTSTR b);
AFX_API bool operator!=(LPCTSTR a, const CString& b);
AFX_API bool operator<(const CString& a, const CString& b);

// ---- Points, sizes, rectangles
class AFX_API CPoint : public POINT {
 public:
  CPoint();
  CPoint(int x, int y);
  CPoint(POINT p);
};
class AFX_API CSize : public SIZE {
 public:
  CSize();
  CSize(int cx, int cy);
  CSize(SIZE s);
};
class AFX_API CRect : public RECT {
 public:
  CRect();
  CRect(int l, int t, int r, int b);
  CRect(const RECT& r);
  CRect(LPCRECT r);
  CRect(POINT top_left, SIZE size);
  int Width() const;
  int Height() const;
  CSize Size() const;
  CPoint TopLeft() const;
  CPoint BottomRight() const;
  CPoint CenterPoint() const;
  BOOL IsRectEmpty() const;
  BOOL PtInRect(POINT p) const;
  void SetRect(int l, int t, int r, int b);
  void SetRectEmpty();
  void CopyRect(LPCRECT r);
  BOOL EqualRect(LPCRECT r) const;
  void InflateRect(int dx, int dy);
  void DeflateRect(int dx, int dy);
  void OffsetRect(int dx, int dy);
  operator LPRECT();
  operator LPCRECT() const;
  bool operator==(const RECT& r) const;
  bool operator!=(const RECT& r) const;
};

// ---- Message maps
class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSGW = void (CWnd::*)();

// Handler signatures of the map entries
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSigCmd_v,          // void ()                             WM_COMMAND notifications
  AfxSigCmd_RANGE,      // void (UINT id)                      ON_COMMAND_RANGE, ON_CONTROL_RANGE
  AfxSigNotify_v,       // void (NMHDR*, LRESULT*)             ON_NOTIFY
  AfxSigNotify_RANGE,   // void (UINT id, NMHDR*, LRESULT*)    ON_NOTIFY_RANGE
  AfxSig_vwwW,          // void (UINT code, UINT pos, CScrollBar*)  WM_HSCROLL, WM_VSCROLL
  AfxSig_bHELPINFO,     // BOOL (HELPINFO*)                    WM_HELP
  AfxSig_vDRAWITEM,     // void (int id, LPDRAWITEMSTRUCT)     WM_DRAWITEM
  AfxSig_vMEASUREITEM,  // void (int id, LPMEASUREITEMSTRUCT)  WM_MEASUREITEM
  AfxSig_vv,            // void ()                             WM_DESTROY
  AfxSig_lwl,           // LRESULT (WPARAM, LPARAM)            ON_MESSAGE
};

// A handler of any signature stored as AFX_PMSG, and back (the entry's
// signature says which); all member pointers of these classes have one size.
template <typename F>
AFX_PMSG afx_pmsg(F f) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG));
  AFX_PMSG p;
  std::memcpy(static_cast<void*>(&p), static_cast<const void*>(&f), sizeof p);
  return p;
}
template <typename F>
F afx_handler(AFX_PMSG p) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG));
  F f;
  std::memcpy(static_cast<void*>(&f), static_cast<const void*>(&p), sizeof f);
  return f;
}

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;  // notification code (low 16 bits)
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static_assert(sizeof(ThisClass) > 0);                                           \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, AfxSig_end, nullptr }                                                           \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, 0, static_cast<WORD>(id), static_cast<WORD>(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND,                                  \
   0,                                           \
   static_cast<WORD>(id),                       \
   static_cast<WORD>(idLast),                   \
   AfxSigCmd_RANGE,                             \
   afx_pmsg(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND,                                 \
   static_cast<WORD>(wNotifyCode),             \
   static_cast<WORD>(id),                      \
   static_cast<WORD>(id),                      \
   AfxSigCmd_v,                                \
   static_cast<AFX_PMSG>(memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_COMMAND,                                               \
   static_cast<WORD>(wNotifyCode),                           \
   static_cast<WORD>(id),                                    \
   static_cast<WORD>(idLast),                                \
   AfxSigCmd_RANGE,                                          \
   afx_pmsg(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)        \
  {WM_NOTIFY,                                        \
   static_cast<WORD>(static_cast<int>(wNotifyCode)), \
   static_cast<WORD>(id),                            \
   static_cast<WORD>(id),                            \
   AfxSigNotify_v,                                   \
   afx_pmsg(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_NOTIFY,                                               \
   static_cast<WORD>(static_cast<int>(wNotifyCode)),        \
   static_cast<WORD>(id),                                   \
   static_cast<WORD>(idLast),                               \
   AfxSigNotify_RANGE,                                      \
   afx_pmsg(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
#define ON_MESSAGE(message, memberFxn) \
  {message, 0, 0, 0, AfxSig_lwl, afx_pmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},
#define ON_WM_HSCROLL() \
  {WM_HSCROLL,          \
   0,                   \
   0,                   \
   0,                   \
   AfxSig_vwwW,         \
   afx_pmsg(static_cast<void (CWnd::*)(UINT, UINT, CScrollBar*)>(&ThisClass::OnHScroll))},
#define ON_WM_VSCROLL() \
  {WM_VSCROLL,          \
   0,                   \
   0,                   \
   0,                   \
   AfxSig_vwwW,         \
   afx_pmsg(static_cast<void (CWnd::*)(UINT, UINT, CScrollBar*)>(&ThisClass::OnVScroll))},
#define ON_WM_HELPINFO() \
  {WM_HELP, 0, 0, 0, AfxSig_bHELPINFO, afx_pmsg(static_cast<BOOL (CWnd::*)(HELPINFO*)>(&ThisClass::OnHelpInfo))},
#define ON_WM_DRAWITEM() \
  {WM_DRAWITEM,          \
   0,                    \
   0,                    \
   0,                    \
   AfxSig_vDRAWITEM,     \
   afx_pmsg(static_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(&ThisClass::OnDrawItem))},
#define ON_WM_MEASUREITEM() \
  {WM_MEASUREITEM,          \
   0,                       \
   0,                       \
   0,                       \
   AfxSig_vMEASUREITEM,     \
   afx_pmsg(static_cast<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(&ThisClass::OnMeasureItem))},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, 0, 0, AfxSig_vv, afx_pmsg(static_cast<void (CWnd::*)()>(&ThisClass::OnDestroy))},

class AFX_API CCmdTarget : public CObject {
 public:
  ~CCmdTarget() override;
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();
  // Runs the map entry of a WM_COMMAND (code of the notification) or a WM_NOTIFY
  // (extra: the NMHDR* and LRESULT* of the notification); true when one ran.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handler_info);
};

class AFX_API CWinThread : public CCmdTarget {
 public:
  ~CWinThread() override;
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  CWnd* m_pMainWnd = nullptr;
};

class AFX_API CWinApp : public CWinThread {
 public:
  // Becomes the application object of the module state current at construction.
  explicit CWinApp(const char* app_name = nullptr);
  ~CWinApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  const char* m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};

// Switches to a module's own state for a scope and restores the previous state
// on every exit, exceptions included.
class AFX_API AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_previous;
};

// ---- GDI objects
class AFX_API CGdiObject : public CObject {
 public:
  CGdiObject();
  ~CGdiObject() override;  // deletes the object it holds
  HGDIOBJ m_hObject;
  operator HGDIOBJ() const;
  HGDIOBJ GetSafeHandle() const;
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int index);
  int GetObject(int size, LPVOID out) const;
  // A temporary object for a handle (freed when the modal loop falls idle).
  static CGdiObject* FromHandle(HGDIOBJ object);
};

class AFX_API CBrush : public CGdiObject {
 public:
  CBrush();
  explicit CBrush(COLORREF colour);  // throws CResourceException when it cannot be made
  BOOL CreateSolidBrush(COLORREF colour);
  operator HBRUSH() const;
  static CBrush* FromHandle(HBRUSH brush);
};

class AFX_API CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(LPLOGPALETTE palette);
  operator HPALETTE() const;
  int GetEntryCount();
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
  UINT SetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries);
  UINT GetNearestPaletteIndex(COLORREF colour) const;
  static CPalette* FromHandle(HPALETTE palette);
};

class AFX_API CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  operator HBITMAP() const;
  static CBitmap* FromHandle(HBITMAP bitmap);
};

class AFX_API CFont : public CGdiObject {
 public:
  operator HFONT() const;
  static CFont* FromHandle(HFONT font);
};

// ---- Device contexts. Text extents are measured on the attribute DC.
class AFX_API CDC : public CObject {
 public:
  CDC();
  ~CDC() override;  // deletes a DC it created or attached
  HDC m_hDC;
  HDC m_hAttribDC;
  operator HDC() const;
  HDC GetSafeHdc() const;
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  static CDC* FromHandle(HDC dc);
  int SaveDC();
  BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;

  CGdiObject* SelectStockObject(int index);
  CGdiObject* SelectObject(CGdiObject* object);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);
  CFont* SelectObject(CFont* font);
  CPalette* SelectPalette(CPalette* palette, BOOL force_background);
  UINT RealizePalette();

  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;

  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void DrawFocusRect(LPCRECT rect);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx);
  BOOL TextOut(int x, int y, LPCTSTR text, int count);
  BOOL TextOut(int x, int y, const CString& text);
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const;
  CSize GetOutputTextExtent(const CString& text) const;
  BOOL GetTextMetrics(TEXTMETRICA* metrics) const;
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF GetPixel(int x, int y) const;

 protected:
  bool m_owned = false;  // created by CreateCompatibleDC
};

// The DC of a window's client area for a scope.
class AFX_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// ---- Windows
class AFX_API CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;  // destroys a window it still holds, never a detached one
  HWND m_hWnd;
  operator HWND() const;
  HWND GetSafeHwnd() const;

  // Attaching a foreign window: the object serves it without subclassing it.
  BOOL Attach(HWND window);
  HWND Detach();
  // Routes the window's messages through this object (and its message map).
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  // The permanent object of a window, else a temporary one (freed when the
  // modal loop falls idle); null for no window.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);

  virtual BOOL Create(LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();
  virtual void DoDataExchange(CDataExchange* dx);
  virtual void PreSubclassWindow();
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
  // A control's own handling of a message its parent received for it (owner draw).
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual void PostNcDestroy();

  // Exchanges data between the members and the controls; false when a
  // validation failed (the user has been told).
  BOOL UpdateData(BOOL save_and_validate = TRUE);

  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  LRESULT Default();

  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, LPTSTR buffer, int size) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL is_signed = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first_id, int last_id, int check_id);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Handlers of the base, reached through the message maps
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* scroll_bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scroll_bar);
  afx_msg BOOL OnHelpInfo(HELPINFO* help_info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  afx_msg void OnDestroy();

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  // The window procedure the object's messages go on to (subclassing).
  WNDPROC m_pfnSuper;
  // The message being handled (Default passes it on).
  UINT m_lastMessage = 0;
  WPARAM m_lastWParam = 0;
  LPARAM m_lastLParam = 0;
  // Sends owner-draw messages back to the control object they are about.
  BOOL ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend class CDialog;
};
AFX_API LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class AFX_API CScrollBar : public CWnd {};

class AFX_API CStatic : public CWnd {};

class AFX_API CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
};

class AFX_API CEdit : public CWnd {
 public:
  void LimitText(int count = 0);
  void SetLimitText(UINT count);
  UINT GetLimitText() const;
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  void SetSel(DWORD selection, BOOL no_scroll = FALSE);
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void ReplaceSel(LPCTSTR text, BOOL can_undo = FALSE);
  BOOL SetReadOnly(BOOL read_only = TRUE);
};

class AFX_API CComboBox : public CWnd {
 public:
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetLBText(int index, LPTSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int FindString(int start_after, LPCTSTR text) const;
  int FindStringExact(int start_after, LPCTSTR text) const;
  int SelectString(int start_after, LPCTSTR text);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  BOOL LimitText(int count);

  // Owner draw: the parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and
  // WM_DELETEITEM for this list come here.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT compare);
  virtual void DeleteItem(LPDELETEITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};

// ---- Dialogs
class AFX_API CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  explicit CDialog(LPCTSTR template_name, CWnd* parent = nullptr);
  ~CDialog() override;

  // Modeless creation from the template (the resource handle's module).
  virtual BOOL Create(LPCTSTR template_name, CWnd* parent = nullptr);
  BOOL Create(UINT template_id, CWnd* parent = nullptr);
  using CWnd::Create;
  // The modal run: answers the EndDialog result (IDOK, IDCANCEL...), -1 when
  // the template is missing.
  virtual INT_PTR DoModal();
  // Base: exchanges the members towards the controls; answers true.
  virtual BOOL OnInitDialog();
  void EndDialog(int result);
  void NextDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  // Base: OnOK exchanges from the controls and ends with IDOK when that
  // succeeded; OnCancel ends with IDCANCEL.
  virtual void OnOK();
  virtual void OnCancel();
  // The owner of a modal run: the parent given, else the application's main
  // window, else the active window.
  HWND PreModal();

  LPCTSTR m_lpszTemplateName;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;
  int m_nModalResult;
};

// ---- Data exchange
class AFX_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate);
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;
  BOOL m_bEditLastControl;
  // The control of an id; a missing one throws CNotSupportedException.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Validation failed: focus back to the last control, throw CUserException.
  [[noreturn]] void Fail();
};

AFX_API void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control);
AFX_API void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value);
AFX_API void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value);
AFX_API void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value);
AFX_API void AFXAPI DDX_CBString(CDataExchange* dx, int id, CString& value);
AFX_API void AFXAPI DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
AFX_API void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index);
AFX_API void AFXAPI DDX_Slider(CDataExchange* dx, int id, int& value);
// From the controls, a text longer than count fails with the library's message
// "Please enter no more than COUNT characters."; towards them it limits the edit.
AFX_API void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
AFX_API void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int min_value, int max_value);

// ---- Application-wide functions
extern "C++" {
AFX_API AFX_MODULE_STATE* AfxGetModuleState();
// The state of the module that calls it: each module links its own copy.
AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE instance);
AFX_API CWinApp* AfxGetApp();
AFX_API const char* AfxGetAppName();
AFX_API CWnd* AfxGetMainWnd();
// The module attach and detach the loader runs for a module state.
AFX_API BOOL AfxDllAttach(AFX_MODULE_STATE* state, HINSTANCE instance);
AFX_API void AfxDllDetach(AFX_MODULE_STATE* state);
// A message box owned by the main or active window, captioned with the
// application's name.
AFX_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT help_id = 0);
AFX_API int AfxMessageBox(UINT text_id, UINT type = MB_OK, UINT help_id = UINT(-1));
}
