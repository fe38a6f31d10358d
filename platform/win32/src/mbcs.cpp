// Lead bytes of the double-byte code pages and stepping through multibyte text.
// Only the code pages the driver's texts use, and their close relatives, have
// lead bytes here; every other code page is single-byte.
#include "windows.h"
#include "win32_platform.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct lead_byte_range {
  UINT code_page;
  BYTE first;
  BYTE last;
};

constexpr lead_byte_range lead_byte_ranges[] = {
    {932, 0x81, 0x9F},  // Japanese Shift-JIS
    {932, 0xE0, 0xFC},
    {936, 0x81, 0xFE},  // Simplified Chinese GBK
    {949, 0x81, 0xFE},  // Korean Unified Hangul
    {950, 0x81, 0xFE},  // Traditional Chinese Big5
};

struct code_set_name {
  const char* name;  // upper case, without "-" and "_"
  UINT code_page;
};

constexpr code_set_name code_set_names[] = {
    {"BIG5", 950},
    {"BIG5HKSCS", 950},
    {"CP950", 950},
    {"EUCKR", 949},
    {"UHC", 949},
    {"CP949", 949},
    {"SJIS", 932},
    {"SHIFTJIS", 932},
    {"CP932", 932},
    {"GBK", 936},
    {"GB2312", 936},
    {"CP936", 936},
};

// The code page of the locale's character set, as the system's code page.
UINT locale_code_page() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = std::getenv(name);
    if (locale && *locale) break;
  }
  const char* dot = locale ? std::strchr(locale, '.') : nullptr;
  if (!dot) return 1252;
  std::string set;
  for (const char* c = dot + 1; *c && *c != '@'; ++c) {
    if (*c == '-' || *c == '_') continue;
    set += *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
  }
  for (const code_set_name& n : code_set_names)
    if (set == n.name) return n.code_page;
  return 1252;
}

UINT& ansi_code_page() {
  static UINT code_page = locale_code_page();
  return code_page;
}

}  // namespace

namespace win32 {

void set_ansi_code_page(UINT code_page) { ansi_code_page() = code_page; }

}  // namespace win32

extern "C" {

UINT WINAPI GetACP() { return ansi_code_page(); }

BOOL WINAPI IsDBCSLeadByteEx(UINT code_page, BYTE test_char) {
  for (const lead_byte_range& range : lead_byte_ranges)
    if (range.code_page == code_page && test_char >= range.first && test_char <= range.last) return TRUE;
  return FALSE;
}

LPSTR WINAPI CharNextExA(WORD code_page, LPCSTR current, DWORD) {
  if (!current || !*current) return const_cast<LPSTR>(current);
  // A lead byte right before the end stands alone: never step over the terminator.
  if (IsDBCSLeadByteEx(code_page, static_cast<BYTE>(current[0])) && current[1]) return const_cast<LPSTR>(current + 2);
  return const_cast<LPSTR>(current + 1);
}

}  // extern "C"
