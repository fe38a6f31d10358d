// A page of 3-byte sRGB pixels held in memory and libcups writing it as PWG
// Raster row by row, as a print processing module must: the baselines of the
// hand-over and whole-plot figures.
#pragma once

#include <cups/raster.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

struct rgb_page {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> pixels;  // red, green, blue; rows one after another

  std::uint8_t* row(unsigned y) { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
  const std::uint8_t* row(unsigned y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
};

// The stripes the hand-over figures draw: every third pixel of every 64th row.
inline bool on_stripe(std::int32_t x, std::int32_t y) { return y % 64 == 0 && x % 3 == 0; }
inline std::uint32_t stripe_word(std::int32_t y) { return 0x000000FFu + static_cast<std::uint32_t>(y); }

// The same stripes on a white page of 3-byte pixels.
inline rgb_page striped_rgb_page(unsigned width, unsigned height) {
  rgb_page page;
  page.width = width;
  page.height = height;
  page.pixels.assign(static_cast<std::size_t>(width) * height * 3, 0xFF);
  for (unsigned y = 0; y < height; y += 64) {
    const std::uint32_t word = stripe_word(static_cast<std::int32_t>(y));
    for (unsigned x = 0; x < width; x += 3) {
      std::uint8_t* p = page.row(y) + 3 * x;
      p[0] = word & 0xFF;
      p[1] = (word >> 8) & 0xFF;
      p[2] = (word >> 16) & 0xFF;
    }
  }
  return page;
}

inline ssize_t write_pwg_file(void* context, unsigned char* buffer, std::size_t length) {
  return static_cast<ssize_t>(std::fwrite(buffer, 1, length, static_cast<std::FILE*>(context)));
}

// Writes the page to path with libcups; answers the seconds it took, opening
// and closing the file included.
inline double write_pwg_page(const char* path, const rgb_page& page, unsigned dpi) {
  const auto start = std::chrono::steady_clock::now();
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return 0;
  cups_raster_t* stream = cupsRasterOpenIO(write_pwg_file, out, CUPS_RASTER_WRITE_PWG);
  cups_page_header2_t header{};
  std::snprintf(header.MediaType, sizeof header.MediaType, "%s", "stationery");
  header.HWResolution[0] = header.HWResolution[1] = dpi;
  header.cupsWidth = page.width;
  header.cupsHeight = page.height;
  header.cupsBitsPerColor = 8;
  header.cupsBitsPerPixel = 24;
  header.cupsBytesPerLine = page.width * 3;
  header.cupsColorOrder = CUPS_ORDER_CHUNKED;
  header.cupsColorSpace = CUPS_CSPACE_SRGB;
  header.cupsNumColors = 3;
  header.PageSize[0] = page.width * 72 / dpi;
  header.PageSize[1] = page.height * 72 / dpi;
  cupsRasterWriteHeader2(stream, &header);
  for (unsigned y = 0; y < page.height; ++y)
    cupsRasterWritePixels(stream, const_cast<std::uint8_t*>(page.row(y)), page.width * 3);
  cupsRasterClose(stream);
  std::fclose(out);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count();
}

// The first page of a PWG Raster file, decoded by libcups; empty when the
// file holds no 24-bit sRGB page.
inline rgb_page read_pwg_page(const char* path) {
  rgb_page page;
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return page;
  cups_raster_t* stream = cupsRasterOpen(fileno(in), CUPS_RASTER_READ);
  cups_page_header2_t header{};
  if (stream && cupsRasterReadHeader2(stream, &header) && header.cupsBitsPerPixel == 24 &&
      header.cupsBytesPerLine == header.cupsWidth * 3) {
    page.width = header.cupsWidth;
    page.height = header.cupsHeight;
    page.pixels.resize(static_cast<std::size_t>(page.width) * page.height * 3);
    for (unsigned y = 0; y < page.height; ++y) {
      if (cupsRasterReadPixels(stream, page.row(y), header.cupsBytesPerLine) != header.cupsBytesPerLine) {
        page = rgb_page{};
        break;
      }
    }
  }
  if (stream) cupsRasterClose(stream);
  std::fclose(in);
  return page;
}
