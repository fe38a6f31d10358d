// The page preview from the PWG Raster stream.
#include "preview.h"

#include "page.h"

#include <cups/raster.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace plothost {

namespace {

constexpr unsigned largest_width = 1u << 20;  // pixels of one page row we accept

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct raster_closer {
  void operator()(cups_raster_t* r) const { cupsRasterClose(r); }
};

ssize_t read_file(void* context, unsigned char* buffer, size_t bytes) {
  std::size_t n = std::fread(buffer, 1, bytes, static_cast<std::FILE*>(context));
  return n == 0 && std::ferror(static_cast<std::FILE*>(context)) ? -1 : static_cast<ssize_t>(n);
}

// The PNG writer; libpng reports its failures by longjmp, so every call that
// may fail goes through a small function without C++ objects of its own.
struct png_output {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~png_output() { png_destroy_write_struct(&png, &info); }
};

bool png_begin(png_output& out, std::FILE* file, unsigned width, unsigned height, unsigned channels) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_init_io(out.png, file);
  png_set_IHDR(out.png,
               out.info,
               width,
               height,
               8,
               channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.png, out.info);
  return true;
}

bool png_row(png_output& out, std::uint8_t* row) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_write_row(out.png, row);
  return true;
}

bool png_end(png_output& out) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_write_end(out.png, out.info);
  return true;
}

bool is_black_space(cups_cspace_t space) { return space == CUPS_CSPACE_K || space == CUPS_CSPACE_DEVICE1; }

bool is_supported_space(cups_cspace_t space, unsigned colors) {
  if (colors == 1)
    return space == CUPS_CSPACE_W || space == CUPS_CSPACE_SW || space == CUPS_CSPACE_K || space == CUPS_CSPACE_DEVICE1;
  return colors == 3 && (space == CUPS_CSPACE_RGB || space == CUPS_CSPACE_SRGB || space == CUPS_CSPACE_ADOBERGB);
}

// One decoded row as 8-bit samples, white 255.
void expand_row(const cups_page_header2_t& h, const std::uint8_t* in, std::uint8_t* out) {
  const unsigned samples = h.cupsWidth * h.cupsNumColors;
  const bool invert = is_black_space(h.cupsColorSpace);
  for (unsigned i = 0; i < samples; ++i) {
    std::uint8_t v = h.cupsBitsPerColor == 1 ? ((in[i / 8] >> (7 - i % 8)) & 1 ? 255 : 0) : in[i];
    out[i] = invert ? static_cast<std::uint8_t>(255 - v) : v;
  }
}

}  // namespace

bool read_printed_page(const std::string& pwg_path, printed_page& page, std::string& error) {
  std::unique_ptr<std::FILE, file_closer> in(std::fopen(pwg_path.c_str(), "rb"));
  std::unique_ptr<cups_raster_t, raster_closer> raster(in ? cupsRasterOpenIO(read_file, in.get(), CUPS_RASTER_READ)
                                                          : nullptr);
  cups_page_header2_t h{};
  if (!raster || !cupsRasterReadHeader2(raster.get(), &h)) {
    error = "the printer data holds no page";
    return false;
  }
  page.width = h.cupsWidth;
  page.height = h.cupsHeight;
  page.x_resolution = h.HWResolution[0];
  page.y_resolution = h.HWResolution[1];
  return true;
}

unsigned count_printed_pages(const std::string& pwg_path) {
  std::unique_ptr<std::FILE, file_closer> in(std::fopen(pwg_path.c_str(), "rb"));
  std::unique_ptr<cups_raster_t, raster_closer> raster(in ? cupsRasterOpenIO(read_file, in.get(), CUPS_RASTER_READ)
                                                          : nullptr);
  if (!raster) return 0;
  unsigned pages = 0;
  cups_page_header2_t h{};
  std::vector<std::uint8_t> row;
  while (cupsRasterReadHeader2(raster.get(), &h)) {
    if (h.cupsBytesPerLine == 0 || h.cupsBytesPerLine > largest_width * 8) return pages;
    row.resize(h.cupsBytesPerLine);
    for (unsigned y = 0; y < h.cupsHeight; ++y)
      if (cupsRasterReadPixels(raster.get(), row.data(), h.cupsBytesPerLine) != h.cupsBytesPerLine) return pages;
    ++pages;
  }
  return pages;
}

bool write_preview(const std::string& pwg_path, const std::string& png_path, preview_info& info, std::string& error) {
  std::unique_ptr<std::FILE, file_closer> in(std::fopen(pwg_path.c_str(), "rb"));
  if (!in) {
    error = "cannot open " + pwg_path;
    return false;
  }
  std::unique_ptr<cups_raster_t, raster_closer> raster(cupsRasterOpenIO(read_file, in.get(), CUPS_RASTER_READ));
  if (!raster) {
    error = pwg_path + " is not a raster stream";
    return false;
  }
  cups_page_header2_t h{};
  if (!cupsRasterReadHeader2(raster.get(), &h)) {
    error = pwg_path + " holds no page";
    return false;
  }
  const unsigned colors = h.cupsNumColors;
  if ((h.cupsBitsPerColor != 8 && h.cupsBitsPerColor != 1) || !is_supported_space(h.cupsColorSpace, colors) ||
      h.cupsBitsPerPixel != h.cupsBitsPerColor * colors) {
    error = "the page's colour space " + std::to_string(h.cupsColorSpace) + " with " +
            std::to_string(h.cupsBitsPerPixel) + " bits per pixel has no preview";
    return false;
  }
  if (h.cupsWidth == 0 || h.cupsHeight == 0 || h.cupsWidth > largest_width ||
      h.cupsBytesPerLine != (h.cupsWidth * h.cupsBitsPerPixel + 7) / 8) {
    error = "the page header's sizes do not agree";
    return false;
  }
  const unsigned longest = h.cupsWidth > h.cupsHeight ? h.cupsWidth : h.cupsHeight;
  const unsigned factor = (longest + preview_side - 1) / preview_side;
  info.page_width = h.cupsWidth;
  info.page_height = h.cupsHeight;
  info.width = (h.cupsWidth + factor - 1) / factor;
  info.height = (h.cupsHeight + factor - 1) / factor;
  info.channels = colors;

  std::unique_ptr<std::FILE, file_closer> out(std::fopen(png_path.c_str(), "wb"));
  if (!out) {
    error = "cannot write " + png_path;
    return false;
  }
  png_output png;
  png.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png.png) png.info = png_create_info_struct(png.png);
  if (!png.info || !png_begin(png, out.get(), info.width, info.height, colors)) {
    error = "cannot write " + png_path;
    return false;
  }

  std::vector<std::uint8_t> line(h.cupsBytesPerLine);
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(h.cupsWidth) * colors);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(info.width) * colors);
  std::vector<std::uint32_t> counts(info.width);
  std::vector<std::uint8_t> row(sums.size());
  unsigned rows_in_block = 0;
  for (unsigned y = 0; y < h.cupsHeight; ++y) {
    if (cupsRasterReadPixels(raster.get(), line.data(), h.cupsBytesPerLine) != h.cupsBytesPerLine) {
      error = pwg_path + " ends inside the page, at row " + std::to_string(y);
      return false;
    }
    expand_row(h, line.data(), samples.data());
    for (unsigned x = 0; x < h.cupsWidth; ++x) {
      const unsigned px = x / factor;
      ++counts[px];
      for (unsigned c = 0; c < colors; ++c) sums[px * colors + c] += samples[x * colors + c];
    }
    if (++rows_in_block < factor && y + 1 < h.cupsHeight) continue;
    for (unsigned px = 0; px < info.width; ++px)
      for (unsigned c = 0; c < colors; ++c)
        row[px * colors + c] = static_cast<std::uint8_t>((sums[px * colors + c] + counts[px] / 2) / counts[px]);
    if (!png_row(png, row.data())) {
      error = "cannot write " + png_path;
      return false;
    }
    std::fill(sums.begin(), sums.end(), 0);
    std::fill(counts.begin(), counts.end(), 0);
    rows_in_block = 0;
  }
  if (!png_end(png) || std::fflush(out.get()) != 0) {
    error = "cannot write " + png_path;
    return false;
  }
  return true;
}

}  // namespace plothost
