// The process's code page and conversions between code pages through UTF-16,
// on iconv. The double-byte code pages agree with the lead bytes of mbcs.cpp.
#include "windows.h"
#include "win32_ui.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// CP_ACP is resolved to the current code page first, so callers can pass it straight through. For
// a code page outside this list the result is null, which convert treats as a failed conversion.
const char* iconv_name(UINT code_page) {
  switch (code_page == CP_ACP ? GetACP() : code_page) {
    case 1252: return "CP1252";
    case 949: return "CP949";
    case 950: return "CP950";
    case 932: return "CP932";
    case 936: return "CP936";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

// Converts all of in; false at the first byte sequence that does not convert.
bool convert(const char* from, const char* to, const std::string& in, std::string& out) {
  out.clear();
  if (!from || !to) return false;
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string src = in;
  char* p = src.empty() ? nullptr : &src[0];
  std::size_t left = src.size();
  char buffer[256];
  bool ok = true;
  // iconv advances p and left itself, so each pass goes on where the last one stopped. E2BIG only
  // means the 256-byte buffer is full: its content is appended and the loop runs again. Any other
  // error ends the loop, with what was converted so far kept in out. Empty input skips the loop
  // and succeeds.
  while (left > 0) {
    char* q = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = ::iconv(cd, &p, &left, &q, &room);
    out.append(buffer, static_cast<std::size_t>(q - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  ::iconv_close(cd);
  return ok;
}

}  // namespace

namespace win32 {

std::string to_utf8(const std::string& text, UINT code_page) {
  const char* from = iconv_name(code_page);
  std::string out;
  if (convert(from, "UTF-8", text, out)) return out;
  // Byte by byte, so that what does convert stays readable.
  out.clear();
  // A lead byte with a byte after it is tried as a pair. If the pair does not convert, both bytes
  // become a single U+FFFD. A lead byte at the very end is tried alone.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n =
        IsDBCSLeadByteEx(code_page == CP_ACP ? GetACP() : code_page, static_cast<BYTE>(text[i])) && i + 1 < text.size()
            ? 2
            : 1;
    std::string piece;
    if (convert(from, "UTF-8", text.substr(i, n), piece))
      out += piece;
    else
      out += "\xEF\xBF\xBD";
    i += n;
  }
  return out;
}

bool from_utf8(const std::string& utf8, std::string& out, UINT code_page) {
  return convert("UTF-8", iconv_name(code_page), utf8, out);
}

std::string missing_character(const std::string& utf8, UINT code_page) {
  std::string out;
  if (from_utf8(utf8, out, code_page)) return std::string();
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The top bits of the first byte give the length: 0xEA >> 4 is 14, so 3 bytes. A stray
    // continuation byte such as 0x80 counts as 1, so the loop still moves on.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > utf8.size()) n = utf8.size() - i;
    const std::string character = utf8.substr(i, n);
    // Converting UTF-8 to itself separates a character the code page lacks from malformed bytes.
    // Malformed bytes are passed over, so the result can be empty although the whole text failed
    // to convert.
    if (!from_utf8(character, out, code_page) && from_utf8(character, out, CP_UTF8)) return character;
    i += n;
  }
  return std::string();
}

}  // namespace win32

extern "C" {

int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR out, int size) {
  if (!text || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length means null-terminated text, and the terminator is then converted and counted
  // too: "abc" gives 4 with -1 but 3 with length 3.
  std::string in =
      length < 0 ? std::string(text, std::strlen(text) + 1) : std::string(text, static_cast<std::size_t>(length));
  std::string wide;
  // Without MB_ERR_INVALID_CHARS a failure is not reported, and the part before the bad sequence
  // is returned.
  if (!convert(iconv_name(code_page), "UTF-16LE", in, wide) && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  int n = static_cast<int>(wide.size() / 2);
  if (size == 0) return n;
  if (n > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, wide.data(), static_cast<std::size_t>(n) * 2);
  return n;
}

int WINAPI WideCharToMultiByte(UINT code_page, DWORD, LPCWSTR text, int length, LPSTR out, int size, LPCSTR,
                               BOOL* used_default) {
  if (!text || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t count = 0;
  if (length < 0) {
    while (text[count]) ++count;
    ++count;
  } else {
    count = static_cast<std::size_t>(length);
  }
  std::string in(reinterpret_cast<const char*>(text), count * 2);
  std::string narrow;
  // On failure narrow holds what came before the character that did not convert, and used_default
  // is the caller's sign of it.
  bool ok = convert("UTF-16LE", iconv_name(code_page), in, narrow);
  if (used_default) *used_default = ok ? FALSE : TRUE;
  int n = static_cast<int>(narrow.size());
  if (size == 0) return n;
  if (n > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, narrow.data(), static_cast<std::size_t>(n));
  return n;
}

}  // extern "C"
