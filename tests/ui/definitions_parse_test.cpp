// Reading the advanced definitions file: tag search, records and validation.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/build_identity.h"
#include "ui/definitions_file.h"
#include "ui/dialog_state.h"
#include "ui/definitions_parse.h"
#include "windows.h"

namespace {

const char* const default_record =
    "<gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity><delaytime>0</delaytime>"
    "<feedoffset>0</feedoffset><vacuum>0</vacuum><adjustmode>0</adjustmode>"
    "<paperthick>1</paperthick><gap>0</gap><roller>0</roller>";

// The default file text, built by the driver itself (the dialog side's values
// are reset afterwards).
std::string default_text() {
  build_default_definitions();
  std::string text(definitions_text);
  reset_dialog_state();
  return text;
}

// text with the nth (from 0) occurrence of what replaced by with.
std::string replace_nth(std::string text, const std::string& what, const std::string& with, int nth = 0) {
  std::size_t at = text.find(what);
  for (; nth > 0 && at != std::string::npos; --nth) at = text.find(what, at + 1);
  if (at == std::string::npos)
    ADD_FAILURE() << "no " << what;
  else
    text.replace(at, what.size(), with);
  return text;
}

std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The inner text of the first <name>...</name> of text.
std::string element(const std::string& text, const std::string& name) {
  std::size_t open = text.find("<" + name + ">");
  std::size_t close = text.find("</" + name + ">", open);
  return text.substr(open + name.size() + 2, close - open - name.size() - 2);
}

bool is_double_byte_build() { return build_identity::code_page == 949 || build_identity::code_page == 950; }

TEST(DefaultDefinitions, HaveTheDocumentedSizeAndLayout) {
  const std::string text = default_text();
  EXPECT_EQ(text.size(), 9487u);
  EXPECT_EQ(std::strlen(default_record), 212u);
  EXPECT_EQ(text.substr(0, 50), "<tovan>\n  <dpi360>\n    <paper01>\n      " + std::string(default_record, 11));
  EXPECT_NE(text.find("    </paper19>\n  </dpi360>\n  <dpi720>\n    <paper01>\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 36), "    </paper19>\n  </dpi720>\n</tovan>\n");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_TRUE(validate_definitions(text.c_str()));
}

TEST(DefaultDefinitions, CarryThePaperThicknessOfEachPaper) {
  const std::string text = default_text();
  for (const char* section : {"dpi360", "dpi720"}) {
    for (int number = 1; number <= paper_count; ++number) {
      char name[16];
      std::snprintf(name, sizeof name, "paper%02d", number);
      char record[paper_record_buffer_size];
      ASSERT_EQ(extract_paper_record(text.c_str(), name, section, record, sizeof record), 0) << name;
      const int thick = (number == 6 || number == 7 || number == 14 || number == 15) ? 2 : number >= 17 ? 3 : 1;
      std::string expected = "\n      ";
      expected += replace_nth(default_record, "<paperthick>1", "<paperthick>" + std::to_string(thick));
      expected += "\n    ";
      EXPECT_EQ(record, expected) << section << " " << name;
    }
  }
}

TEST(FindTagSpan, AnswersTheFirstInnerTextFromTheStartOffset) {
  struct row {
    const char* text;
    std::size_t start;
    int answer;
    std::size_t begin, end;
  };
  const row rows[] = {
      {"<a>12</a>", 0, 0, 3, 5},
      {"x<a></a>", 0, 0, 4, 4},
      {"<a>1</a><a>2</a>", 0, 0, 3, 4},
      {"<a>1</a><a>2</a>", 1, 0, 11, 12},
      {"<a>1</b>", 0, -1, 0, 0},
      {"<a>", 0, -1, 0, 0},  // nothing after the open tag
      {"</a><a>", 0, -1, 0, 0},
      {"<A>1</A>", 0, -1, 0, 0},  // case-sensitive
      {"", 0, -1, 0, 0},
      {"<a>1</a>", 8, -1, 0, 0},
      {"<a>1</a>", 100, -1, 0, 0},
  };
  for (const row& r : rows) {
    std::size_t begin = 0, end = 0;
    EXPECT_EQ(find_tag_span(r.text, "<a>", "</a>", r.start, begin, end), r.answer) << r.text;
    if (r.answer != 0) continue;
    EXPECT_EQ(begin, r.begin) << r.text;
    EXPECT_EQ(end, r.end) << r.text;
  }
}

TEST(FindTagSpan, NeverMatchesInsideADoubleByteCharacter) {
  std::size_t begin = 0, end = 0;
  // A lead byte takes the '<' after it as its trail byte in the double-byte code pages.
  EXPECT_EQ(find_tag_span("\x81<a>1</a>", "<a>", "</a>", 0, begin, end), is_double_byte_build() ? -1 : 0);
  EXPECT_EQ(find_tag_span("<a>1\xB0</a>", "<a>", "</a>", 0, begin, end), is_double_byte_build() ? -1 : 0);
  // Whole double-byte characters around the tags change nothing.
  ASSERT_EQ(find_tag_span("\xC7\xD1<a>\xB1\xDB</a>", "<a>", "</a>", 0, begin, end), 0);
  EXPECT_EQ(begin, 5u);
  EXPECT_EQ(end, 7u);
  // A lead byte at the very end stays inside the text.
  EXPECT_EQ(find_tag_span("<a>1\xC7", "<a>", "</a>", 0, begin, end), -1);
}

TEST(LeadBytes, FollowTheCodePage) {
  EXPECT_TRUE(IsDBCSLeadByteEx(949, 0x81));
  EXPECT_TRUE(IsDBCSLeadByteEx(950, 0xFE));
  EXPECT_FALSE(IsDBCSLeadByteEx(950, 0x80));
  EXPECT_FALSE(IsDBCSLeadByteEx(949, '<'));
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0xC7));
  const char text[] =
      "\xC7\xD1"
      "a\xC7";
  EXPECT_EQ(CharNextExA(949, text, 0), text + 2);
  EXPECT_EQ(CharNextExA(1252, text, 0), text + 1);
  EXPECT_EQ(CharNextExA(949, text + 3, 0), text + 4);  // lead byte before the zero
  EXPECT_EQ(CharNextExA(949, text + 4, 0), text + 4);
}

TEST(ExtractTagText, CopiesOnlyWhatFitsItsBuffer) {
  char out[4] = {'x', 'y', 'z', '\0'};
  std::size_t begin = 0, end = 0;
  EXPECT_EQ(extract_tag_text("<a>1234</a>", "<a>", "</a>", 0, begin, end, out, sizeof out), -1);
  EXPECT_STREQ(out, "xyz");
  EXPECT_EQ(extract_tag_text("<a>123</a>", "<a>", "</a>", 0, begin, end, out, sizeof out), 0);
  EXPECT_STREQ(out, "123");
}

TEST(ValidateDefinitions, AcceptsLayoutsThatKeepEveryElement) {
  const std::string text = default_text();
  const std::string dpi360 = "  <dpi360>" + element(text, "dpi360") + "</dpi360>\n";
  const std::string dpi720 = "  <dpi720>" + element(text, "dpi720") + "</dpi720>\n";
  struct row {
    const char* name;
    std::string text;
  };
  const row rows[] = {
      {"carriage returns", replace_all(text, "\n", "\r\n")},
      {"other blanks and text", replace_all(replace_all(text, "><", ">\t \n<"), "\n", " \n remark ")},
      {"sections swapped", "<tovan>\n" + dpi720 + dpi360 + "</tovan>\n"},
      {"section before the root", dpi360 + "<tovan>\n" + dpi720 + "</tovan>\n"},
      {"tags in another order",
       replace_nth(text, "<gamma>1</gamma><bothway>1</bothway>", "<bothway>1</bothway><gamma>1</gamma>", 3)},
      {"values not checked", replace_nth(text, "<gamma>1", "<gamma>-123456")},
  };
  for (const row& r : rows) EXPECT_TRUE(validate_definitions(r.text.c_str())) << r.name;
}

TEST(ValidateDefinitions, RejectsTextsThatLackAnElementOrExceedABuffer) {
  const std::string text = default_text();
  const std::string section_padding(section_text_size, ' ');
  const std::string element_padding(element_text_size, ' ');
  const std::string value_padding(value_text_size, ' ');
  struct row {
    const char* name;
    std::string text;
  };
  const row rows[] = {
      {"empty", ""},
      {"no closing root", replace_nth(text, "</tovan>", "")},
      {"no opening root", replace_nth(text, "<tovan>", "")},
      {"no 720 dpi section", replace_all(text, "dpi720", "dpi600")},
      {"paper 13 missing at 720 dpi", replace_nth(text, "<paper13>", "<paper31>", 1)},
      {"paper 01 not closed at 360 dpi", replace_nth(text, "</paper01>", "")},
      {"one tag missing", replace_nth(text, "<gap>0</gap>", "", 4)},
      {"one closing tag missing", replace_nth(text, "</roller>", "", 30)},
      {"section larger than its buffer", replace_nth(text, "<dpi360>", "<dpi360>" + section_padding)},
      {"element larger than its buffer", replace_nth(text, "<paper02>", "<paper02>" + element_padding)},
      {"value larger than its buffer", replace_nth(text, "<vacuum>", "<vacuum>" + value_padding)},
      {"paper closed after its section",
       replace_nth(replace_nth(text, "    </paper19>\n  </dpi360>", "  </dpi360>"), "<dpi720>", "</paper19><dpi720>")},
  };
  for (const row& r : rows) EXPECT_FALSE(validate_definitions(r.text.c_str())) << r.name;
}

TEST(ValidateDefinitions, AcceptsEveryBufferFilledToItsLimit) {
  const std::string text = default_text();
  // An element just below its limit, and a value text of 99 characters.
  const std::string element_inner = element(text, "paper02");
  std::string padded = replace_nth(text, "<paper02>", "<paper02>" + std::string(1023 - element_inner.size(), ' '));
  padded = replace_nth(padded, "<vacuum>0", "<vacuum>" + std::string(98, ' ') + "0");
  EXPECT_TRUE(validate_definitions(padded.c_str()));
}

TEST(ExtractPaperRecord, TakesTheFirstElementOfTheNamedSection) {
  const std::string text =
      "<dpi720><paper03><gamma>2</gamma></paper03></dpi720>"
      "<dpi360> <paper03>first</paper03><paper03>second</paper03></dpi360>";
  char out[64] = "unchanged";
  EXPECT_EQ(extract_paper_record(text.c_str(), "paper03", "dpi360", out, sizeof out), 0);
  EXPECT_STREQ(out, "first");
  EXPECT_EQ(extract_paper_record(text.c_str(), "paper03", "dpi720", out, sizeof out), 0);
  EXPECT_STREQ(out, "<gamma>2</gamma>");
  std::strcpy(out, "unchanged");
  EXPECT_EQ(extract_paper_record(text.c_str(), "paper04", "dpi360", out, sizeof out), -1);
  EXPECT_EQ(extract_paper_record(text.c_str(), "paper03", "dpi600", out, sizeof out), -1);
  EXPECT_EQ(extract_paper_record(text.c_str(), "paper03", "dpi360", out, 5), -1);  // "first" needs 6
  EXPECT_STREQ(out, "unchanged");
}

TEST(ParsePaperRecord, FindsThePaperOfTheGroupAndCountsItsFirstOccurrence) {
  const std::string section = std::string("<paper09>") + default_record + "</paper09>" + "<paper03>" +
                              replace_nth(default_record, "<gamma>1", "<gamma>2") + "</paper03>" + "<paper03>" +
                              replace_nth(default_record, "<gamma>1", "<gamma>0") + "</paper03>";
  paper_record values{};
  EXPECT_EQ(parse_paper_record(section.c_str(), 0, 2, values), 1);
  EXPECT_EQ(values.gamma, 2);
  EXPECT_EQ(parse_paper_record(section.c_str(), 1, 0, values), 1);
  EXPECT_EQ(values.gamma, 1);
  EXPECT_EQ(parse_paper_record(section.c_str(), 7, 0, values), 1);  // any non-zero group is photo black
  EXPECT_EQ(parse_paper_record(section.c_str(), 0, 0, values), 0);
  EXPECT_EQ(parse_paper_record(section.c_str(), 0, 8, values), 0);  // outside the group
  EXPECT_EQ(parse_paper_record(section.c_str(), 1, -1, values), 0);
}

TEST(ParseRecordValues, ConvertsEachValueAsDecimalText) {
  struct row {
    const char* value;
    std::int32_t expected;
  };
  const row rows[] = {
      {"7", 7},
      {"-5", -5},
      {"+12", 12},
      {" \t\r\n 3", 3},
      {"x5", 0},
      {"", 0},
      {"12abc", 12},
      {"- 5", 0},
      {"2147483647", INT32_MAX},
      {"99999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999999999999", INT32_MIN},
  };
  for (const row& r : rows) {
    const std::string record = replace_nth(default_record, "<inkdensity>0", std::string("<inkdensity>") + r.value);
    paper_record values{};
    ASSERT_EQ(parse_record_values(record.c_str(), values), 1) << r.value;
    EXPECT_EQ(values.inkdensity, r.expected) << r.value;
  }
}

TEST(ParseRecordValues, StopsAtTheFirstMissingTag) {
  const std::string record = replace_nth(default_record, "<vacuum>0</vacuum>", "");
  paper_record values{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(parse_record_values(record.c_str(), values), 0);
  EXPECT_EQ(values.gamma, 1);
  EXPECT_EQ(values.feedoffset, 0);
  EXPECT_EQ(values.vacuum, -1);
  EXPECT_EQ(values.roller, -1);
}

TEST(ParseRecordValues, AcceptsTagsInAnyOrderWithTextBetween) {
  const char* record =
      "\r\n <roller>3</roller> <gap>4</gap><paperthick>15</paperthick>\t<adjustmode>2</adjustmode>"
      "<vacuum>1</vacuum><feedoffset>-70</feedoffset><delaytime>50</delaytime>"
      "<inkdensity>-50</inkdensity><bothway>0</bothway><gamma>2</gamma> rest";
  paper_record values{};
  ASSERT_EQ(parse_record_values(record, values), 1);
  const paper_record expected{2, 0, -50, 50, -70, 1, 2, 15, 4, 3};
  EXPECT_EQ(std::memcmp(&values, &expected, sizeof values), 0);
}

TEST(FormatRecordValues, WritesTheNormalFormThatReadsBack) {
  const paper_record cases[] = {
      {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},
      {7, 0, -50, 50, -70, 4, 3, 15, 4, 3},
      {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
  };
  for (const paper_record& values : cases) {
    char text[record_text_size];
    const std::size_t length = format_record_values(text, sizeof text, values);
    EXPECT_EQ(length, std::strlen(text));
    paper_record back{};
    ASSERT_EQ(parse_record_values(text, back), 1) << text;
    EXPECT_EQ(std::memcmp(&back, &values, sizeof back), 0) << text;
  }
  char text[record_text_size];
  EXPECT_EQ(format_record_values(text, sizeof text, paper_record{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}), 212u);
  EXPECT_STREQ(text, default_record);
}

TEST(FormatRecordValues, NeverWritesPastItsBuffer) {
  std::vector<char> text(212 + 2, '#');
  EXPECT_EQ(format_record_values(text.data(), 212, paper_record{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}), 0u);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(text[212], '#');
  EXPECT_EQ(format_record_values(text.data(), 213, paper_record{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}), 212u);
  EXPECT_EQ(text[213], '#');
}

}  // namespace
