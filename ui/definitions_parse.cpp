// Tag search and paper records of the advanced definitions file.
// A plain text search, not a markup parser: the first match wins, and whatever
// lies between the elements looked for is never examined.
#include "ui/definitions_parse.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "common/build_identity.h"
#include "windows.h"

namespace {

constexpr std::size_t not_found = static_cast<std::size_t>(-1);

// Room for "</" + a name + ">": element and section names are short.
constexpr std::size_t tag_size = 64;

struct record_column {
  const char* open_tag;
  const char* close_tag;
  std::int32_t paper_record::*value;
};

constexpr record_column record_columns[] = {
    {"<gamma>", "</gamma>", &paper_record::gamma},
    {"<bothway>", "</bothway>", &paper_record::bothway},
    {"<inkdensity>", "</inkdensity>", &paper_record::inkdensity},
    {"<delaytime>", "</delaytime>", &paper_record::delaytime},
    {"<feedoffset>", "</feedoffset>", &paper_record::feedoffset},
    {"<vacuum>", "</vacuum>", &paper_record::vacuum},
    {"<adjustmode>", "</adjustmode>", &paper_record::adjustmode},
    {"<paperthick>", "</paperthick>", &paper_record::paperthick},
    {"<gap>", "</gap>", &paper_record::gap},
    {"<roller>", "</roller>", &paper_record::roller},
};
static_assert(sizeof record_columns / sizeof record_columns[0] == 10);

// True when text begins with needle; stops at the text's terminating zero.
bool starts_with(const char* text, const char* needle) {
  for (; *needle; ++text, ++needle)
    if (*text != *needle) return false;
  return true;
}

// Lead bytes of the build's code page, asked of the system once.
struct lead_byte_table {
  bool is_lead[256];
  lead_byte_table() {
    for (int c = 0; c < 256; ++c)
      is_lead[c] = IsDBCSLeadByteEx(build_identity::code_page, static_cast<BYTE>(c)) != FALSE;
  }
};

const lead_byte_table& lead_bytes() {
  static const lead_byte_table table;
  return table;
}

// Offset of the first needle at a character boundary from start on, or not_found.
// Stepping by characters keeps a tag from matching inside a double-byte character;
// a lead byte right before the end stands alone, as CharNextExA has it.
std::size_t find_text(const char* text, std::size_t length, const char* needle, std::size_t start) {
  const lead_byte_table& lead = lead_bytes();
  const char first = needle[0];
  for (std::size_t pos = start; pos < length;) {
    const char c = text[pos];
    if (c == first && starts_with(text + pos, needle)) return pos;
    pos += lead.is_lead[static_cast<unsigned char>(c)] && pos + 1 < length ? 2 : 1;
  }
  return not_found;
}

// "<name>" or "</name>" into out; false when the name does not fit.
bool make_tag(char (&out)[tag_size], const char* name, bool closing) {
  int n = std::snprintf(out, sizeof out, closing ? "</%s>" : "<%s>", name);
  return n > 0 && static_cast<std::size_t>(n) < sizeof out;
}

// The paper element's tags: two digits for papers 1 to 9 as well.
void make_paper_tags(char (&open_tag)[tag_size], char (&close_tag)[tag_size], int number) {
  std::snprintf(open_tag, sizeof open_tag, number <= 9 ? "<paper0%d>" : "<paper%d>", number);
  std::snprintf(close_tag, sizeof close_tag, number <= 9 ? "</paper0%d>" : "</paper%d>", number);
}

bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading white space, an optional sign, digits up to the first other character;
// no digits give 0. Values beyond the 32-bit range saturate instead of wrapping.
std::int32_t decimal_value(const char* text) {
  while (is_white_space(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  constexpr long long limit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > limit) value = limit;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value < limit ? value : limit - 1);
}

// Both tags of a dpi section found in the whole text, and all 19 papers in it.
bool section_is_valid(const char* text, const char* section_name) {
  char open_tag[tag_size];
  char close_tag[tag_size];
  if (!make_tag(open_tag, section_name, false) || !make_tag(close_tag, section_name, true)) return false;
  char section[section_text_size];
  std::size_t begin = 0;
  std::size_t end = 0;
  if (extract_tag_text(text, open_tag, close_tag, 0, begin, end, section, sizeof section) != 0) return false;
  bool valid = true;
  for (int index = 0; index < matte_black_paper_count; ++index) {
    paper_record values{};
    valid = (parse_paper_record(section, 0, index, values) == 1) && valid;
  }
  for (int index = 0; index < photo_black_paper_count; ++index) {
    paper_record values{};
    valid = (parse_paper_record(section, 1, index, values) == 1) && valid;
  }
  return valid;
}

}  // namespace

int find_tag_span(const char* text, const char* open_tag, const char* close_tag, std::size_t start, std::size_t& begin,
                  std::size_t& end) {
  if (!text || !open_tag || !close_tag) return -1;
  const std::size_t length = std::strlen(text);
  const std::size_t open_at = find_text(text, length, open_tag, start);
  if (open_at == not_found) return -1;
  const std::size_t inner = open_at + std::strlen(open_tag);
  if (inner >= length) return -1;
  const std::size_t close_at = find_text(text, length, close_tag, inner);
  if (close_at == not_found) return -1;
  begin = inner;
  end = close_at;
  return 0;
}

int extract_tag_text(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                     std::size_t& begin, std::size_t& end, char* out, std::size_t out_size) {
  std::size_t inner_begin = 0;
  std::size_t inner_end = 0;
  if (find_tag_span(text, open_tag, close_tag, start, inner_begin, inner_end) != 0) return -1;
  const std::size_t length = inner_end - inner_begin;
  if (!out || length >= out_size) return -1;
  std::memcpy(out, text + inner_begin, length);
  out[length] = '\0';
  begin = inner_begin;
  end = inner_end;
  return 0;
}

bool validate_definitions(const char* text) {
  if (!text) return false;
  std::size_t begin = 0;
  std::size_t end = 0;
  // Every check runs even after one has failed: each looks at the whole text.
  bool valid = find_tag_span(text, "<tovan>", "</tovan>", 0, begin, end) == 0;
  valid = section_is_valid(text, "dpi360") && valid;
  valid = section_is_valid(text, "dpi720") && valid;
  return valid;
}

int extract_paper_record(const char* text, const char* paper_name, const char* section_name, char* out,
                         std::size_t out_size) {
  if (!text || !paper_name || !section_name) return -1;
  char section_open[tag_size];
  char section_close[tag_size];
  char paper_open[tag_size];
  char paper_close[tag_size];
  if (!make_tag(section_open, section_name, false) || !make_tag(section_close, section_name, true) ||
      !make_tag(paper_open, paper_name, false) || !make_tag(paper_close, paper_name, true))
    return -1;
  char section[section_text_size];
  std::size_t begin = 0;
  std::size_t end = 0;
  if (extract_tag_text(text, section_open, section_close, 0, begin, end, section, sizeof section) != 0) return -1;
  return extract_tag_text(section, paper_open, paper_close, 0, begin, end, out, out_size);
}

int parse_paper_record(const char* section_text, int group, int index, paper_record& values) {
  if (!is_paper_of_group(group, index)) return 0;
  char open_tag[tag_size];
  char close_tag[tag_size];
  make_paper_tags(open_tag, close_tag, paper_number(group, index));
  char element[element_text_size];
  std::size_t begin = 0;
  std::size_t end = 0;
  if (extract_tag_text(section_text, open_tag, close_tag, 0, begin, end, element, sizeof element) != 0) return 0;
  return parse_record_values(element, values);
}

int parse_record_values(const char* element_text, paper_record& values) {
  if (!element_text) return 0;
  for (const record_column& column : record_columns) {
    char value_text[value_text_size];
    std::size_t begin = 0;
    std::size_t end = 0;
    if (extract_tag_text(
            element_text, column.open_tag, column.close_tag, 0, begin, end, value_text, sizeof value_text) != 0)
      return 0;
    values.*column.value = decimal_value(value_text);
  }
  return 1;
}

std::size_t format_record_values(char* out, std::size_t out_size, const paper_record& values) {
  if (!out || out_size == 0) return 0;
  int n = std::snprintf(out,
                        out_size,
                        "<gamma>%d</gamma><bothway>%d</bothway><inkdensity>%d</inkdensity>"
                        "<delaytime>%d</delaytime><feedoffset>%d</feedoffset><vacuum>%d</vacuum>"
                        "<adjustmode>%d</adjustmode><paperthick>%d</paperthick><gap>%d</gap>"
                        "<roller>%d</roller>",
                        static_cast<int>(values.gamma),
                        static_cast<int>(values.bothway),
                        static_cast<int>(values.inkdensity),
                        static_cast<int>(values.delaytime),
                        static_cast<int>(values.feedoffset),
                        static_cast<int>(values.vacuum),
                        static_cast<int>(values.adjustmode),
                        static_cast<int>(values.paperthick),
                        static_cast<int>(values.gap),
                        static_cast<int>(values.roller));
  if (n < 0 || static_cast<std::size_t>(n) >= out_size) {
    out[0] = '\0';
    return 0;
  }
  return static_cast<std::size_t>(n);
}

bool is_paper_of_group(int group, int index) {
  const int count = group == 0 ? matte_black_paper_count : photo_black_paper_count;
  return index >= 0 && index < count;
}

int paper_number(int group, int index) { return index + 1 + (group == 0 ? 0 : matte_black_paper_count); }
