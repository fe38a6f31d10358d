// Device contexts and GDI objects of the class library.
#include "afxwin.h"

#include <map>

namespace {

// Wrappers made by CDC::FromHandle, keyed by device context handle. The map is allocated once and
// not deleted, so it still exists while static objects are being destroyed. Its entries stay until
// afx_free_temporary_gdi runs.
std::map<HDC, CDC*>& temporary_dcs() {
  static auto* m = new std::map<HDC, CDC*>;
  return *m;
}

// Holds one wrapper per GDI handle, whatever its C++ type, which is why temporary_object may have
// to replace an entry.
std::map<HGDIOBJ, CGdiObject*>& temporary_objects() {
  static auto* m = new std::map<HGDIOBJ, CGdiObject*>;
  return *m;
}

// A temporary object of a derived type for a handle.
template <typename T, typename H>
T* temporary_object(H handle) {
  // A null handle gives a null wrapper, so the select methods below return null when the system
  // call returns null.
  if (!handle) return nullptr;
  HGDIOBJ key = handle;
  auto& temps = temporary_objects();
  auto it = temps.find(key);
  if (it != temps.end()) {
    // The entry is reused if it is a T or derived from T: a CBrush made earlier also serves a
    // later CGdiObject::FromHandle for the same handle.
    if (auto* t = dynamic_cast<T*>(it->second)) return t;
    // The entry has another type, so it is replaced. Clearing the handle first keeps the wrapper's
    // destructor from deleting the GDI object itself. Pointers handed out earlier for this handle
    // are invalid from here on.
    it->second->m_hObject = nullptr;
    delete it->second;
    temps.erase(it);
  }
  auto* t = new T;
  t->m_hObject = key;
  temps[key] = t;
  return t;
}

}  // namespace

void afx_free_temporary_gdi() {
  std::map<HDC, CDC*> dcs;
  // Taking the entries out first leaves the shared map empty while the destructors run, so a
  // lookup made meanwhile cannot find a wrapper that is being deleted.
  dcs.swap(temporary_dcs());
  for (auto& [h, dc] : dcs) {
    // The wrappers do not own their handles. With the handle cleared, the destructor has nothing
    // to delete.
    dc->m_hDC = dc->m_hAttribDC = nullptr;
    delete dc;
  }
  std::map<HGDIOBJ, CGdiObject*> objects;
  objects.swap(temporary_objects());
  for (auto& [h, o] : objects) {
    // Without this, ~CGdiObject would call DeleteObject on a handle that belongs to someone else.
    o->m_hObject = nullptr;
    delete o;
  }
}

// ---- GDI objects

CGdiObject::CGdiObject() : m_hObject(nullptr) {}
// An object owns whatever handle it holds at this point. Call Detach first if the handle must
// outlive the object.
CGdiObject::~CGdiObject() { DeleteObject(); }
CGdiObject::operator HGDIOBJ() const { return m_hObject; }
HGDIOBJ CGdiObject::GetSafeHandle() const { return m_hObject; }
// Refuses a null handle and refuses to overwrite one already held. The Create methods below pass
// their new handle through here, so they need an object that is still empty.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  return TRUE;
}
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach empties the member before the system call, so the destructor does not delete the same
  // handle a second time, even if this call fails.
  return ::DeleteObject(Detach());
}
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObjectA(m_hObject, size, out); }
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return temporary_object<CGdiObject>(object); }

CBrush::CBrush() = default;
CBrush::CBrush(COLORREF colour) {
  // A constructor cannot return FALSE, so failure is thrown; CreateSolidBrush reports it by its
  // result instead.
  if (!CreateSolidBrush(colour)) AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
CBrush::operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return temporary_object<CBrush>(brush); }

BOOL CPalette::CreatePalette(LPLOGPALETTE palette) { return Attach(::CreatePalette(palette)); }
CPalette::operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
// For a palette, GetObject writes the number of entries as a WORD. A failed call returns 0, and so
// does this method.
int CPalette::GetEntryCount() {
  WORD n = 0;
  return ::GetObjectA(m_hObject, sizeof n, &n) ? n : 0;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) {
  return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF colour) const {
  return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), colour);
}
CPalette* CPalette::FromHandle(HPALETTE palette) { return temporary_object<CPalette>(palette); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  // A null dc is passed on as a null handle instead of being dereferenced.
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
CBitmap::operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return temporary_object<CBitmap>(bitmap); }

CFont::operator HFONT() const { return static_cast<HFONT>(m_hObject); }
CFont* CFont::FromHandle(HFONT font) { return temporary_object<CFont>(font); }

// ---- Device contexts

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr) {}
// Deletes the context only if it is owned. Attach sets m_owned, while FromHandle and CClientDC
// store the handle directly and leave the flag alone, because their contexts must not go to
// DeleteDC.
CDC::~CDC() {
  if (m_hDC && m_owned) ::DeleteDC(Detach());
}
CDC::operator HDC() const { return m_hDC; }
HDC CDC::GetSafeHdc() const { return m_hDC; }
// Takes ownership: from here the destructor deletes the context unless Detach is called. Output
// and attribute handles start out the same.
BOOL CDC::Attach(HDC dc) {
  if (!dc || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = dc;
  m_owned = true;
  return TRUE;
}
HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  m_owned = false;
  return h;
}
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
// Deletes whatever context is held, without looking at m_owned, unlike the destructor.
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}
// Repeated calls with one handle return the same wrapper until the temporary objects are freed, so
// callers must neither delete the pointer nor keep it for long.
CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto& temps = temporary_dcs();
  auto it = temps.find(dc);
  if (it != temps.end()) return it->second;
  auto* d = new CDC;
  // Set directly and not through Attach, which would mark the context as owned.
  d->m_hDC = d->m_hAttribDC = dc;
  temps[dc] = d;
  return d;
}
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
// Queries such as this one, the text metrics and the colour getters read m_hAttribDC, while
// drawing and selection use m_hDC.
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
// Returns the object that was selected before, so that the caller can select it back. The result
// is a temporary wrapper for that handle, not the caller's own C++ object, even if one exists. The
// typed overloads work the same way.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CPalette* CDC::SelectPalette(CPalette* palette, BOOL force_background) {
  HPALETTE h = palette ? static_cast<HPALETTE>(palette->m_hObject) : nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, h, force_background));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
// Leaves the context's background colour set to the given colour.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  // As the library does it: an opaque empty text in the background colour.
  ::SetBkColor(m_hDC, colour);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
}
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
BOOL CDC::TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, text, count, &s);
  return CSize(s);
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
// Measures with the output context, whereas GetTextExtent uses the attribute context. If the
// measurement fails, both return the size 0 by 0.
CSize CDC::GetOutputTextExtent(const CString& text) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &s);
  return CSize(s);
}
BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hAttribDC, metrics); }
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

// A null window asks GetDC for the context of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) AfxThrowResourceException();
  m_hDC = m_hAttribDC = dc;
}
CClientDC::~CClientDC() {
  // A context from GetDC must be released, not deleted. Detach clears the handle before ~CDC runs,
  // so the base destructor finds nothing left to do.
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
