// CString and the small value classes of the class library.
#include "afxwin.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The largest text a string resource holds.
constexpr int max_resource_text = 4096;

}  // namespace

CString::CString() = default;
CString::CString(const CString& other) = default;
// A pointer value below 65536 is taken as a string resource id, as MAKEINTRESOURCE makes it, and
// is loaded instead of read. A failed load or a null pointer leaves the string empty.
CString::CString(LPCTSTR text) {
  if (text && IS_INTRESOURCE(text))
    LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)));
  else if (text)
    m_text = text;
}
// Copies exactly length characters, so text need not be terminated but must have that many. Null
// text or a length of zero or less gives an empty string.
CString::CString(LPCTSTR text, int length) {
  if (text && length > 0) m_text.assign(text, static_cast<std::size_t>(length));
}
CString::CString(TCHAR ch, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<std::size_t>(repeat), ch);
}
CString::~CString() = default;
CString& CString::operator=(const CString& other) = default;
// Null means empty. Unlike the constructor, this does not look for a resource id: the pointer must
// be real text.
CString& CString::operator=(LPCTSTR text) {
  m_text = text ? text : "";
  return *this;
}
CString& CString::operator=(TCHAR ch) {
  m_text.assign(1, ch);
  return *this;
}
CString& CString::operator+=(const CString& other) {
  m_text += other.m_text;
  return *this;
}
CString& CString::operator+=(LPCTSTR text) {
  if (text) m_text += text;
  return *this;
}
CString& CString::operator+=(TCHAR ch) {
  m_text += ch;
  return *this;
}
// The pointer refers to the string's own storage and becomes invalid when the string is changed or
// destroyed.
CString::operator LPCTSTR() const { return m_text.c_str(); }
LPCTSTR CString::GetString() const { return m_text.c_str(); }
int CString::GetLength() const { return static_cast<int>(m_text.size()); }
BOOL CString::IsEmpty() const { return m_text.empty(); }
void CString::Empty() { m_text.clear(); }
// An index outside the text gives a NUL character; SetAt ignores such an index.
TCHAR CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : '\0';
}
void CString::SetAt(int index, TCHAR ch) {
  if (index >= 0 && index < GetLength()) m_text[static_cast<std::size_t>(index)] = ch;
}
TCHAR CString::operator[](int index) const { return GetAt(index); }
// Null compares like an empty string. The comparison stops at the first NUL, so characters after
// an embedded one do not count, though GetLength includes them.
int CString::Compare(LPCTSTR text) const { return std::strcmp(m_text.c_str(), text ? text : ""); }
int CString::CompareNoCase(LPCTSTR text) const { return ::strcasecmp(m_text.c_str(), text ? text : ""); }

CString CString::Left(int count) const {
  // Clamping makes a negative count give an empty string and a large one the whole text: Left(9)
  // of "hello" is "hello".
  count = std::clamp(count, 0, GetLength());
  return CString(m_text.c_str(), count);
}
CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  // Starts count characters before the end: Right(2) of "hello" starts at 5 - 2 = 3 and gives
  // "lo".
  return CString(m_text.c_str() + (GetLength() - count), count);
}
// The full length is more than enough, because the other overload cuts it to what remains after
// first.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }
CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // Must follow the clamping of first, which it uses. Mid(3, 5) of "hello" leaves 5 - 3 = 2
  // characters, "lo"; first = 9 becomes 5 and gives an empty string.
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_text.c_str() + first, count);
}
int CString::Find(TCHAR ch, int start) const {
  // A start equal to the length is allowed and finds no character; in the overload below, an empty
  // search text is found there.
  if (start < 0 || start > GetLength()) return -1;
  std::size_t p = m_text.find(ch, static_cast<std::size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}
int CString::Find(LPCTSTR text, int start) const {
  if (!text || start < 0 || start > GetLength()) return -1;
  std::size_t p = m_text.find(text, static_cast<std::size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}
int CString::ReverseFind(TCHAR ch) const {
  std::size_t p = m_text.rfind(ch);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}
CString& CString::MakeUpper() {
  // The cast to unsigned char is required: toupper is undefined for negative values, which
  // characters above 127 have where char is signed.
  for (char& c : m_text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}
CString& CString::MakeLower() {
  for (char& c : m_text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}
CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[i]))) ++i;
  m_text.erase(0, i);
  return *this;
}
CString& CString::TrimRight() {
  while (!m_text.empty() && std::isspace(static_cast<unsigned char>(m_text.back()))) m_text.pop_back();
  return *this;
}
// Returns how many characters were replaced.
int CString::Replace(TCHAR old_ch, TCHAR new_ch) {
  int n = 0;
  for (char& c : m_text)
    if (c == old_ch) {
      c = new_ch;
      ++n;
    }
  return n;
}
// A count that runs past the end is cut by erase: Delete(4, 10) on "abcdef" leaves "abcd" and
// returns 4. An index outside the text changes nothing.
int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0)
    m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return GetLength();
}
int CString::Insert(int index, TCHAR ch) {
  // A negative index inserts at the front, and one past the end appends.
  index = std::clamp(index, 0, GetLength());
  m_text.insert(m_text.begin() + index, ch);
  return GetLength();
}

void CString::Format(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  // Failure is not reported to the caller: FormatV leaves the string empty then.
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    m_text.clear();
    return;
  }
  // One extra byte for the terminator that vsnprintf writes. "%d" with 42 measures n = 2, uses 3
  // bytes and is then cut back to 2.
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  // The member is replaced last, so arguments may point into this string's old text while it is
  // being formatted.
  m_text = std::move(out);
}

BOOL CString::LoadString(UINT id) {
  char buffer[max_resource_text];
  // LoadStringA returns the number of characters without the terminator, and cuts a text that does
  // not fit to 4095 characters.
  int n = LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
  if (n <= 0) {
    m_text.clear();
    return FALSE;
  }
  m_text.assign(buffer, static_cast<std::size_t>(n));
  return TRUE;
}

// Grows the text with NUL characters if needed but does not shrink it. The padding counts towards
// the length until ReleaseBuffer: after GetBuffer(10) on "ab", GetLength is 10.
LPTSTR CString::GetBuffer(int min_length) {
  if (min_length > GetLength()) m_text.resize(static_cast<std::size_t>(min_length));
  m_text.reserve(m_text.size() + 1);
  return &m_text[0];
}

// Makes the text exactly this long, cutting it if it was longer. The caller may fill length
// characters and write a NUL after them, as the window text calls do.
LPTSTR CString::GetBufferSetLength(int length) {
  m_text.resize(static_cast<std::size_t>(std::max(0, length)));
  return &m_text[0];
}

void CString::ReleaseBuffer(int new_length) {
  // A negative length means up to the first NUL: a buffer of 10 holding "hello" and a NUL shrinks
  // to 5.
  if (new_length < 0) new_length = static_cast<int>(std::strlen(m_text.c_str()));
  // The minimum keeps the string from growing here.
  m_text.resize(static_cast<std::size_t>(std::min(new_length, GetLength())));
}

CString operator+(const CString& a, const CString& b) {
  CString s(a);
  s += b;
  return s;
}
CString operator+(const CString& a, LPCTSTR b) {
  CString s(a);
  s += b;
  return s;
}
CString operator+(LPCTSTR a, const CString& b) {
  // A null left operand counts as empty; a null right operand is skipped by operator+=.
  CString s(a ? a : "");
  s += b;
  return s;
}
CString operator+(const CString& a, TCHAR b) {
  CString s(a);
  s += b;
  return s;
}
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
// The operands are swapped, which does not matter for equality. A null pointer equals an empty
// string in these overloads.
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
// Orders by byte value, so upper-case ASCII letters come before lower-case ones.
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

CPoint::CPoint() : POINT{0, 0} {}
CPoint::CPoint(int x, int y) : POINT{x, y} {}
CPoint::CPoint(POINT p) : POINT(p) {}
CSize::CSize() : SIZE{0, 0} {}
CSize::CSize(int cx, int cy) : SIZE{cx, cy} {}
CSize::CSize(SIZE s) : SIZE(s) {}

CRect::CRect() : RECT{0, 0, 0, 0} {}
CRect::CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
CRect::CRect(const RECT& r) : RECT(r) {}
// A null pointer gives the empty rectangle at the origin, and CopyRect relies on this too.
CRect::CRect(LPCRECT r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
CRect::CRect(POINT top_left, SIZE size) : RECT{top_left.x, top_left.y, top_left.x + size.cx, top_left.y + size.cy} {}
// Negative if right lies left of left; nothing here reorders the edges.
int CRect::Width() const { return right - left; }
int CRect::Height() const { return bottom - top; }
CSize CRect::Size() const { return CSize(Width(), Height()); }
CPoint CRect::TopLeft() const { return CPoint(left, top); }
CPoint CRect::BottomRight() const { return CPoint(right, bottom); }
// Integer division drops the fraction: edges 0 and 5 give 2.
CPoint CRect::CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
BOOL CRect::IsRectEmpty() const { return ::IsRectEmpty(this); }
// The left and top edges belong to the rectangle, the right and bottom edges do not.
BOOL CRect::PtInRect(POINT p) const { return ::PtInRect(this, p); }
void CRect::SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
void CRect::SetRectEmpty() { *this = CRect(); }
void CRect::CopyRect(LPCRECT r) { *this = CRect(r); }
// Null is equal to no rectangle, not even an empty one.
BOOL CRect::EqualRect(LPCRECT r) const { return r && *this == *r; }
// Moves both edges on each axis: {10, 10, 20, 20} by 2 and 2 becomes {8, 8, 22, 22}, so the width
// grows by 4. DeflateRect passes the negated amounts.
void CRect::InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
void CRect::DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
void CRect::OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
// Gives a pointer to this object, so a system call that writes through it changes the rectangle
// directly.
CRect::operator LPRECT() { return this; }
CRect::operator LPCRECT() const { return this; }
bool CRect::operator==(const RECT& r) const {
  return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}
bool CRect::operator!=(const RECT& r) const { return !(*this == r); }
