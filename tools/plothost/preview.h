// The page preview: the first page of a PWG Raster stream, decoded with
// libcups and written as a PNG. Pages larger than preview_side pixels are
// reduced by a whole factor (each preview pixel the mean of its block).
#pragma once

#include <string>

namespace plothost {

inline constexpr unsigned preview_side = 4096;

struct preview_info {
  unsigned page_width = 0, page_height = 0;  // pixels of the decoded page
  unsigned width = 0, height = 0;            // pixels of the PNG
  unsigned channels = 0;                     // 1 grey, 3 RGB
};

struct printed_page;

// The first page's size and resolution; false with a reason for a stream that
// holds no page.
bool read_printed_page(const std::string& pwg_path, printed_page& page, std::string& error);

// The number of whole pages the stream holds, read through libcups.
unsigned count_printed_pages(const std::string& pwg_path);

// Answers false with a reason for a stream it cannot read (no page, a colour
// space other than grey, black or RGB, a depth other than 1 or 8 bits) or a
// PNG it cannot write.
bool write_preview(const std::string& pwg_path, const std::string& png_path, preview_info& info, std::string& error);

}  // namespace plothost
