// Lead bytes of the double-byte code pages and stepping through multibyte text.
// Only the code pages the driver's texts use, and their close relatives, have
// lead bytes here; every other code page is single-byte.
#include "windows.h"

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

}  // namespace

extern "C" {

BOOL WINAPI IsDBCSLeadByteEx(UINT code_page, BYTE test_char) {
  for (const lead_byte_range& range : lead_byte_ranges)
    if (range.code_page == code_page && test_char >= range.first && test_char <= range.last)
      return TRUE;
  return FALSE;
}

LPSTR WINAPI CharNextExA(WORD code_page, LPCSTR current, DWORD) {
  if (!current || !*current) return const_cast<LPSTR>(current);
  // A lead byte right before the end stands alone: never step over the terminator.
  if (IsDBCSLeadByteEx(code_page, static_cast<BYTE>(current[0])) && current[1])
    return const_cast<LPSTR>(current + 2);
  return const_cast<LPSTR>(current + 1);
}

}  // extern "C"
