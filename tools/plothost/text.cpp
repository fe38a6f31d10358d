// Code-page texts of the module on a UTF-8 terminal.
#include "text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plothost {

namespace {

// Shared by terminal_text and module_text and read at each conversion, so it has to be set before
// the first module text is converted. It has no lock.
unsigned current_code_page = 1252;

// Any other number converts as CP1252, although module_code_page still answers the number that was
// set.
const char* iconv_name(unsigned code_page) {
  switch (code_page) {
    case 949: return "CP949";
    case 950: return "CP950";
    default: return "CP1252";
  }
}

// Converts text; false when iconv cannot (no such conversion, a byte with no
// mapping while strict). Lenient conversions put '?' for such bytes.
bool convert(const char* from, const char* to, const std::string& in, std::string& out, bool strict) {
  // iconv_open takes the target first, the reverse of this function's parameters.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  // The extra 16 bytes leave room to progress even for a very short input.
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  bool ok = true;
  while (src_left > 0) {
    char* dst = buffer.data();
    std::size_t dst_left = buffer.size();
    const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    // iconv advances src and dst even when it stops early, so what it produced is kept before the
    // result is examined.
    out.append(buffer.data(), buffer.size() - dst_left);
    if (r != static_cast<std::size_t>(-1)) continue;
    // A full buffer is no failure: its content was just appended, and the next round starts with
    // it empty.
    if (errno == E2BIG) continue;
    if (strict) {
      ok = false;
      break;
    }
    // Skips a single byte, so after a bad lead byte the next byte is read as the start of a new
    // character.
    out.push_back('?');
    ++src;
    --src_left;
  }
  iconv_close(cd);
  return ok;
}

bool is_utf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, 0 for one that cannot start a character: 0xEA >> 4 is 14, so
    // three bytes. Only the structure is checked; overlong forms pass here.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

bool is_ascii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool is_wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

int columns_of(const std::string& utf8) {
  int columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Unlike in is_utf8, a stray byte counts as one character, so the loop moves on for any input.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > utf8.size()) n = utf8.size() - i;
    // The mask keeps the lead byte's payload, 0x0F for three bytes. EA B0 80 gives 0xA, then
    // 0x2B0, then 0xAC00, which is wide and takes two columns.
    char32_t cp = n == 1 ? c : static_cast<char32_t>(c & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    columns += is_wide(cp) ? 2 : 1;
    i += n;
  }
  return columns;
}

}  // namespace

unsigned code_page_of_module(const std::string& module_path) {
  // Only the part after the last separator of either kind counts, so a folder with "_ko_" in its
  // name has no effect.
  const std::size_t slash = module_path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? module_path : module_path.substr(slash + 1);
  if (name.find("_ko_") != std::string::npos) return 949;
  if (name.find("_tc_") != std::string::npos) return 950;
  return 1252;
}

void set_module_code_page(unsigned code_page) { current_code_page = code_page; }
unsigned module_code_page() { return current_code_page; }

std::string terminal_text(const char* text) {
  // Null becomes an empty text. If iconv lacks the conversion, the module's bytes are answered
  // unchanged.
  const std::string in = text ? text : "";
  if (is_ascii(in)) return in;
  std::string out;
  if (!convert(iconv_name(current_code_page), "UTF-8", in, out, false)) return in;
  return out;
}

std::string module_text(const std::string& text) {
  if (is_ascii(text) || !is_utf8(text)) return text;
  std::string out;
  // Strict, so that one character without a form leaves the whole text as given instead of putting
  // '?' into a name.
  if (!convert("UTF-8", iconv_name(current_code_page), text, out, true)) return text;
  return out;
}

std::string padded(const std::string& utf8, int columns) {
  const int have = columns_of(utf8);
  return have >= columns ? utf8 : utf8 + std::string(static_cast<std::size_t>(columns - have), ' ');
}

}  // namespace plothost
