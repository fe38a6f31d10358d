// Fuzz target of the advanced definitions parser: whole file texts, paper
// elements and records, from arbitrary bytes. Besides the sanitizers it checks
// that what validation accepts always extracts, and that records read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ui/definitions_parse.h"

namespace {

constexpr std::size_t record_buffer_size = 8192;  // the size of an in-memory paper record

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "definitions_fuzz: %s\n", what);
  std::abort();
}

// One paper record, into a buffer of the in-memory record's size.
void extract_paper(const char* text, const char* section, int number, bool valid) {
  auto record = std::make_unique<char[]>(record_buffer_size);
  char paper_name[16];
  std::snprintf(paper_name, sizeof paper_name, "paper%02d", number);
  if (extract_paper_record(text, paper_name, section, record.get(), record_buffer_size) != 0) {
    require(!valid, "a valid text lacks a paper record");
    return;
  }
  require(std::strlen(record.get()) < record_buffer_size, "record overran its buffer");
  paper_record values{};
  const int parsed = parse_record_values(record.get(), values);
  require(!valid || parsed == 1, "a paper record of a valid text does not parse");
}

// A text that validation accepted must give all 38 records; any other text is
// tried on one of them, chosen by the input, to keep the runs fast.
void extract_papers(const char* text, bool valid, const std::uint8_t* data, std::size_t size) {
  if (valid) {
    for (const char* section : {"dpi360", "dpi720"})
      for (int number = 1; number <= paper_count; ++number) extract_paper(text, section, number, valid);
    return;
  }
  const int choice = size > 2 ? data[2] % (2 * paper_count) : 0;
  extract_paper(text, choice < paper_count ? "dpi360" : "dpi720", choice % paper_count + 1, valid);
}

// A tag span lies inside the text, and an extraction into a small buffer fits it.
void search_spans(const char* text, const std::uint8_t* data, std::size_t size) {
  const std::size_t length = std::strlen(text);
  std::size_t begin = 0;
  std::size_t end = 0;
  const std::size_t start = size > 1 ? data[1] % (length + 2) : 0;
  if (find_tag_span(text, "<gamma>", "</gamma>", start, begin, end) == 0)
    require(start <= begin && begin <= end && end <= length, "span outside the text");
  const std::size_t small_size = size > 0 ? 1 + data[0] % 64 : 1;
  auto small = std::make_unique<char[]>(small_size);
  if (extract_tag_text(text, "<", ">", 0, begin, end, small.get(), small_size) == 0)
    require(std::strlen(small.get()) < small_size, "extraction overran its buffer");
}

// Ten values from the input's first bytes are formatted and must read back unchanged.
void round_trip(const std::uint8_t* data, std::size_t size) {
  std::int32_t raw[10] = {};
  std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
  paper_record values;
  std::memcpy(&values, raw, sizeof values);
  char text[record_text_size];
  require(format_record_values(text, sizeof text, values) > 0, "record did not format");
  paper_record back{};
  require(parse_record_values(text, back) == 1, "formatted record does not parse");
  require(std::memcmp(&back, &values, sizeof back) == 0, "record did not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The driver reads a file as one zero-terminated text: a zero byte ends it early.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool valid = validate_definitions(text.c_str());
  extract_papers(text.c_str(), valid, data, size);
  paper_record values{};
  parse_record_values(text.c_str(), values);
  search_spans(text.c_str(), data, size);
  round_trip(data, size);
  return 0;
}
