// Texts of the page hand-over in the build's language: the status window's
// title with the copies and its single-bar label, and the messages of the
// print processing module's error codes.
#pragma once

#include <cstdint>

namespace job_texts {

// printf format with one %d, the number of copies.
extern const char* const status_title_format;
// The label of the only bar when one copy is printed.
extern const char* const status_page_label;

struct error_row {
  std::int32_t code;
  const char* text;
};
inline constexpr int error_row_count = 5;
extern const error_row error_texts[error_row_count];
// Any other code.
extern const char* const other_error_text;

}  // namespace job_texts
