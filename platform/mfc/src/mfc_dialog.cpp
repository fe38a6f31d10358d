// Dialogs, the standard controls and the file dialog of the class library.
#include "afxcmn.h"
#include "afxdlgs.h"
#include "afxwin.h"
#include "win32_platform.h"
#include "win32_ui.h"

#include <cstring>

void afx_free_temporary_windows();
void afx_free_temporary_gdi();

namespace {

// Only WM_INITDIALOG is answered here; FALSE for the rest leaves them to the default dialog
// handling. The object is found because attach_created() has already tied it to the window. A
// window without a CDialog gets TRUE, which lets the system set the first focus.
INT_PTR CALLBACK AfxDlgProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
  return dialog ? dialog->OnInitDialog() : TRUE;
}

// The dialog object takes its window as the window is created.
void attach_created(HWND window, void* context) { static_cast<CDialog*>(context)->SubclassWindow(window); }

// Temporary objects of the library go when the program falls idle outside any
// modal run, as they go in the host's own message loop.
void free_temporaries() {
  // Code further up the stack that opened the modal dialog may still hold a pointer to a temporary
  // object, so nothing is freed until the last modal run has ended.
  if (!win32::modal_dialogs().empty()) return;
  afx_free_temporary_windows();
  afx_free_temporary_gdi();
}

// Unloading the library takes the handler back, so that the loop never calls
// into code that is gone.
struct idle_registration {
  idle_registration() { win32::add_idle_handler(&free_temporaries); }
  ~idle_registration() { win32::remove_idle_handler(&free_temporaries); }
} registration;

}  // namespace

// ---- Dialogs

CDialog::CDialog() : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr), m_nModalResult(-1) {}
// The id is cut to 16 bits because a resource id travels in the low word of a pointer: 0x10066
// would name template 0x66. The help id keeps the full value.
CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(static_cast<WORD>(template_id))),
      m_nIDHelp(template_id),
      m_pParentWnd(parent),
      m_nModalResult(-1) {}
CDialog::CDialog(LPCTSTR template_name, CWnd* parent)
    : m_lpszTemplateName(template_name), m_nIDHelp(0), m_pParentWnd(parent), m_nModalResult(-1) {}
// The window is destroyed only while the permanent map still ties it to this object. By now the
// derived parts are gone, so messages sent during the destruction no longer reach a derived
// class's overrides.
CDialog::~CDialog() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

// The dialog manager sends Enter and Escape as IDOK and IDCANCEL commands, so these two entries
// serve the keys as well as the buttons.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

HWND CDialog::PreModal() {
  // A parent object without a window is passed over; the main window comes next, then the calling
  // thread's active window. The result can still be null, which DoModal() allows for.
  if (m_pParentWnd && m_pParentWnd->m_hWnd) return m_pParentWnd->m_hWnd;
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) return main->m_hWnd;
  return ::GetActiveWindow();
}

BOOL CDialog::Create(LPCTSTR template_name, CWnd* parent) {
  if (template_name) m_lpszTemplateName = template_name;
  if (parent) m_pParentWnd = parent;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  // The hook must be in place before the creation call, since WM_INITDIALOG arrives inside it and
  // AfxDlgProc() needs the object attached by then. It is removed straight afterwards so that
  // windows created later are not attached to this dialog.
  win32::hook_window_create(&attach_created, this);
  HWND h = CreateDialogParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, AfxDlgProc, 0);
  win32::hook_window_create(nullptr, nullptr);
  // A window alone is not enough: success also requires that this object is the one holding its
  // handle.
  return h != nullptr && m_hWnd == h;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  return Create(MAKEINTRESOURCEA(static_cast<WORD>(template_id)), parent);
}

INT_PTR CDialog::DoModal() {
  HWND owner = PreModal();
  // The owner is enabled again only if this call disabled it. In a nested run whose owner an outer
  // dialog has already disabled, it stays disabled until the outer run ends.
  bool enable_owner = owner && ::IsWindowEnabled(owner);
  if (enable_owner) ::EnableWindow(owner, FALSE);
  // Resets the result of an earlier run, so a dialog that can't be created returns -1.
  m_nModalResult = -1;
  win32::hook_window_create(&attach_created, this);
  HWND h = CreateDialogParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, AfxDlgProc, 0);
  win32::hook_window_create(nullptr, nullptr);
  if (h && ::IsWindow(h)) {
    ::ShowWindow(h, SW_SHOW);
    // The value returned by the loop replaces whatever EndDialog() stored in the member.
    m_nModalResult = static_cast<int>(win32::run_modal_loop(h));
    // The window may already be gone when the loop returns, hence the test before destroying it.
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
  if (enable_owner) ::EnableWindow(owner, TRUE);
  return m_nModalResult;
}

// UpdateData(FALSE) carries the members' values into the controls. If that fails the dialog ends
// with -1 instead of opening half filled. TRUE leaves the first focus to the system; an override
// that sets the focus itself returns FALSE.
BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  ::EndDialog(m_hWnd, result);
}

void CDialog::OnOK() {
  // UpdateData(TRUE) reads the controls back into the members. When it fails, for instance because
  // a value doesn't validate, the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Ends without UpdateData(), so edits in the controls never reach the members by this path.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd) ::SetFocus(control->m_hWnd);
}
void CDialog::SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }
// This is the raw reply, not a bare id: the id is in the low word and DC_HASDEFID in the high
// word. With IDOK as the default it is 0x534B0001; take LOWORD for the id.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }

// ---- Controls

int CButton::GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) { ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
// The reply is a bit mask, so test single bits rather than comparing the whole: a checked button
// that has the focus gives 1 + 8 = 9.
UINT CButton::GetState() const { return static_cast<UINT>(::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0)); }
void CButton::SetState(BOOL highlight) { ::SendMessageA(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(highlight), 0); }

// The limit holds for what the user enters; text already in the control or set by the program is
// not shortened.
void CEdit::LimitText(int count) { ::SendMessageA(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(count), 0); }
void CEdit::SetLimitText(UINT count) { ::SendMessageA(m_hWnd, EM_SETLIMITTEXT, count, 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
// Both positions are packed into 16 bits each, so long texts need the overload with two
// references, which receives 32-bit values.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETSEL, 0, 0)); }
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::SetSel(DWORD selection, BOOL no_scroll) {
  // The casts to short keep the sign, so that a packed -1 survives: 0xFFFF0000 becomes start 0 and
  // end -1, which selects everything. Without them the end would be 65535. Positions in this form
  // therefore reach only to 32767.
  SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), no_scroll);
}
void CEdit::SetSel(int start, int end, BOOL no_scroll) {
  ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!no_scroll) ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}
void CEdit::ReplaceSel(LPCTSTR text, BOOL can_undo) {
  ::SendMessageA(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(can_undo), reinterpret_cast<LPARAM>(text));
}
BOOL CEdit::SetReadOnly(BOOL read_only) {
  return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(read_only), 0));
}

int CComboBox::GetCount() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)); }
int CComboBox::GetCurSel() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)); }
// Index -1 clears the selection, and the reply is then CB_ERR although nothing failed. A selection
// made this way sends the parent no CBN_SELCHANGE.
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}
// An invalid index yields CB_ERR, which as a DWORD_PTR has all bits set and can't be told from
// stored data of -1.
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// The buffer must hold GetLBTextLen(index) + 1 characters, as the control writes the terminator
// and is told no size.
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  int n = GetLBTextLen(index);
  // An invalid index gives CB_ERR (-1). Leaving here keeps a negative length away from the buffer
  // call and hands the caller an empty text.
  if (n < 0) {
    text.Empty();
    return;
  }
  GetLBText(index, text.GetBufferSetLength(n));
  // The length is already known, so it is set directly rather than measured again.
  text.ReleaseBuffer(n);
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
}
// In a sorted list the new item may land anywhere, so use the returned index for SetItemData(). A
// negative reply means failure.
int CComboBox::AddString(LPCTSTR text) {
  return static_cast<int>(::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
// Index -1 appends. Unlike AddString(), this doesn't sort the item into place even in a sorted
// list.
int CComboBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
// The reply is the number of items left, not the deleted index; items after the deleted one move
// down by one.
int CComboBox::DeleteString(UINT index) { return static_cast<int>(::SendMessageA(m_hWnd, CB_DELETESTRING, index, 0)); }
void CComboBox::ResetContent() { ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0); }
// Matches the beginning of an item and ignores case. The search starts after start_after and wraps
// round to the top; -1 searches from the first item.
int CComboBox::FindString(int start_after, LPCTSTR text) const {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(start_after), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int start_after, LPCTSTR text) const {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start_after), reinterpret_cast<LPARAM>(text)));
}
// Finds by beginning, as FindString() does, and selects the match. Without a match the reply is
// CB_ERR and the selection stays as it was.
int CComboBox::SelectString(int start_after, LPCTSTR text) {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(start_after), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::ShowDropDown(BOOL show) { ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(show), 0); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)); }
// Index -1 addresses the selection field rather than an item of the list.
int CComboBox::SetItemHeight(int index, UINT height) {
  return static_cast<int>(
      ::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}
int CComboBox::GetItemHeight(int index) const {
  return static_cast<int>(::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
}
BOOL CComboBox::LimitText(int count) {
  return static_cast<BOOL>(::SendMessageA(m_hWnd, CB_LIMITTEXT, static_cast<WPARAM>(count), 0));
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Calls all items equal; a sorted owner-drawn box without strings needs an override to get a
// meaningful order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// Turns owner-draw messages passed back to the control into calls of the four handlers above. TRUE
// marks them as handled. Only the comparison has an answer to deliver, so the other cases leave
// *result untouched.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam)); return TRUE;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam)); return TRUE;
    case WM_COMPAREITEM: *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lparam)); return TRUE;
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lparam)); return TRUE;
    default: return CWnd::OnChildNotify(message, wparam, lparam, result);
  }
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
void CSliderCtrl::GetRange(int& min_position, int& max_position) const {
  min_position = GetRangeMin();
  max_position = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int min_position, BOOL redraw) {
  ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), min_position);
}
void CSliderCtrl::SetRangeMax(int max_position, BOOL redraw) {
  ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max_position);
}
// The lower end is set without redrawing, so the control is painted at most once, after both ends
// are in place.
void CSliderCtrl::SetRange(int min_position, int max_position, BOOL redraw) {
  ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, min_position);
  ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max_position);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)); }
void CSliderCtrl::SetPos(int position) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, position); }
void CSliderCtrl::SetTicFreq(int frequency) {
  ::SendMessageA(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}
int CSliderCtrl::GetNumTics() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETNUMTICS, 0, 0)); }
void CSliderCtrl::ClearTics(BOOL redraw) { ::SendMessageA(m_hWnd, TBM_CLEARTICS, static_cast<WPARAM>(redraw), 0); }
// Returns the previous page size, which lets a caller put it back later; SetLineSize() does the
// same for the line size.
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0)); }

// ---- File dialog

CCommonDialog::CCommonDialog(CWnd* parent) : CDialog(static_cast<UINT>(0), parent) {}

CFileDialog::CFileDialog(BOOL open_file_dialog, LPCTSTR default_ext, LPCTSTR file_name, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_ofn{}, m_bOpenFileDialog(open_file_dialog), m_szFileTitle{}, m_szFileName{} {
  // m_ofn starts zeroed, so the fields not set here count as absent. Its text pointers lead into
  // this object's own members, so a bytewise copy of the structure would still refer to this
  // object's buffers.
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  if (default_ext) {
    m_strDefExt = default_ext;
    // The structure keeps only a pointer, so m_strDefExt must stay unchanged for as long as m_ofn
    // is in use.
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  // An overlong name is cut to fit. With no name the zeroed buffer is an empty text, and the
  // dialog opens without a suggestion.
  if (file_name) std::snprintf(m_szFileName, sizeof m_szFileName, "%s", file_name);
  if (filter) {
    // "Words|*.ext||" becomes the pairs of NUL-terminated texts of the dialog.
    int n = static_cast<int>(std::strlen(filter));
    // The extra character takes in the terminator, which belongs to the list. For "Words|*.ext||"
    // n is 13: the bars at 5, 11 and 12 become NULs, and index 13 is already one. The NULs at 11
    // and 12 end the last pattern and the list. Measuring the text again would shorten it to
    // "Words".
    LPTSTR p = m_strFilter.GetBufferSetLength(n + 1);
    std::memcpy(p, filter, static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
      if (p[i] == '|') p[i] = '\0';
    m_ofn.lpstrFilter = m_strFilter.GetString();
  }
}

CFileDialog::~CFileDialog() = default;

// Uses the system's file dialog instead of a template and the modal loop of CDialog; only the
// choice of owner is shared. The chosen path arrives in m_szFileName through m_ofn. IDCANCEL
// covers a failed call as well as a cancelled one.
INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = PreModal();
  BOOL ok = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  // Without a backslash ReverseFind() gives -1, and Mid(0) returns the whole text. In
  // "C:\maps\a.b.txt" the last one is at 7, so the name starts at 8: "a.b.txt".
  return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // The last dot decides: "a.b.txt" gives "txt", without the dot. A name with no dot has an empty
  // extension.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

// Worked out from the path rather than read from m_szFileTitle. Only the last extension goes, so
// "a.b.txt" gives "a.b".
CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('\\');
  // The closing backslash is left out: "C:\maps\a.b.txt" gives "C:\maps". A bare file name has no
  // folder and gives an empty text.
  return slash < 0 ? CString() : path.Left(slash);
}
