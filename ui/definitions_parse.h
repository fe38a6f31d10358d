// Reading the advanced definitions file: the tag search, the paper records and
// the validation of a whole file text. Plain functions on zero-terminated texts
// in the build's code page; nothing here touches a file or process-wide state.
#pragma once

#include <cstddef>
#include <cstdint>

// The ten print settings of one paper at one resolution, in the file's column order.
struct paper_record {
  std::int32_t gamma;
  std::int32_t bothway;
  std::int32_t inkdensity;
  std::int32_t delaytime;
  std::int32_t feedoffset;
  std::int32_t vacuum;
  std::int32_t adjustmode;
  std::int32_t paperthick;
  std::int32_t gap;
  std::int32_t roller;
};
static_assert(sizeof(paper_record) == 10 * sizeof(std::int32_t));

// Buffer sizes, terminating zero included. Anything larger does not fit and
// makes the text that holds it invalid.
constexpr std::size_t section_text_size = 8192;  // inner text of a dpi section
constexpr std::size_t element_text_size = 1024;  // inner text of a paper element, in validation
constexpr std::size_t value_text_size = 100;     // text between a value's tags
constexpr std::size_t record_text_size = 1024;   // a formatted record

// Finds open_tag from start on and the first close_tag after it. Answers 0 with
// begin (first byte after the open tag) and end (the close tag's offset), or -1.
// Tags are matched only at character boundaries of the build's code page.
int find_tag_span(const char* text, const char* open_tag, const char* close_tag, std::size_t start, std::size_t& begin,
                  std::size_t& end);

// find_tag_span, then the inner text with its zero into out (out_size bytes).
// An inner text that does not fit answers -1 and leaves out as it was.
int extract_tag_text(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                     std::size_t& begin, std::size_t& end, char* out, std::size_t out_size);

// True when text has the root element, both dpi sections and in each of them
// the 19 papers with all ten tags. Values are not range-checked.
bool validate_definitions(const char* text);

// The inner text of element paper_name ("paper01") inside section section_name
// ("dpi360") of the whole text, into out. Answers 0, or -1 with out unchanged.
int extract_paper_record(const char* text, const char* paper_name, const char* section_name, char* out,
                         std::size_t out_size);

// Parses paper (group, index) of a dpi section's inner text: 1 when all ten
// tags were found, 0 otherwise (also for an index outside its group).
int parse_paper_record(const char* section_text, int group, int index, paper_record& values);

// Parses the ten tags of a paper element's inner text in column order. At the
// first missing (or oversized) tag answers 0: the values before it are set, the
// rest untouched. All ten: 1.
int parse_record_values(const char* element_text, paper_record& values);

// Writes the record in its normal form ("<gamma>1</gamma><bothway>1</bothway>...")
// into out and answers its length; 0 with out empty when it does not fit.
std::size_t format_record_values(char* out, std::size_t out_size, const paper_record& values);

// Papers 01 to 08 are the matte-black group (0), 09 to 19 the photo-black group
// (any other group value); each group indexes its papers from 0.
constexpr int matte_black_paper_count = 8;
constexpr int photo_black_paper_count = 11;
constexpr int paper_count = matte_black_paper_count + photo_black_paper_count;

// True when index names a paper of group.
bool is_paper_of_group(int group, int index);

// Paper number 1 to 19 of a paper of group: index + 1, plus 8 for photo black.
int paper_number(int group, int index);
