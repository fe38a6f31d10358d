// The writer module imgbmpwr.dll: adds the file type "BMP" to the engine's
// writer list. Writes uncompressed bottom-up bitmaps: 24-bit for RGB images,
// 8-bit with the image's palette for index images, 1-bit black on white.
#include "imgeng.h"
#include "win32_platform.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Writes one engine image to disk as a bitmap file and registers that function with the engine
// under the name "BMP". ieWriterModuleEntry hands write_bmp to the engine. It settles all sizes
// first, then builds the headers and palette in memory, writes them in one call and streams the
// rows one at a time through readRow. Every result is 1 for success and 0 for failure, and an open
// file is closed on each way out by its owner.
constexpr std::uint32_t file_header_bytes = 14;
constexpr std::uint32_t info_header_bytes = 40;

// Low byte first, as the format wants on any host: 0x1234 goes out as 34 12. Bits above the 16th
// are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

struct file_closer {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Palette entries {blue, green, red, 0} of the image.
std::vector<std::uint8_t> palette_of(const ieImgRep* image) {
  std::vector<std::uint8_t> p;
  if (image->pixelKind() == iePixelBitonal) {
    p = {255, 255, 255, 0, 0, 0, 0, 0};  // no ink white, ink black
    return p;
  }
  const csSpaceRep* space = image->colourSpace();
  // Always 256 entries, so the palette is 1024 bytes whatever the space holds. Entries without a
  // table value become greys: with a count of 16, entry 16 is 16,16,16.
  for (int i = 0; i < 256; ++i) {
    std::uint8_t r = std::uint8_t(i), g = std::uint8_t(i), b = std::uint8_t(i);
    if (space && space->table() && i < space->count()) {
      const std::uint8_t* e = space->table() + 4 * i;
      r = e[0];
      g = e[1];
      b = e[2];
    }
    p.insert(p.end(), {b, g, r, 0});
  }
  return p;
}

int write_bmp(const ieImgRep* image, const char* path) {
  if (!image || !path) return 0;
  const std::int32_t kind = image->pixelKind();
  const std::uint32_t w = std::uint32_t(image->width());
  const std::uint32_t h = std::uint32_t(image->height());
  const std::uint32_t bits = kind == iePixelBitonal ? 1 : kind == iePixelIndex8 ? 8 : 24;
  // Rows are padded to whole 4-byte units. Five 24-bit pixels need 120 bits: (120 + 31) / 32 = 4
  // units, 16 bytes, the last one padding.
  const std::uint32_t stride = ((w * bits + 31) / 32) * 4;
  const std::uint64_t data_bytes = std::uint64_t(stride) * h;
  std::vector<std::uint8_t> palette = bits == 24 ? std::vector<std::uint8_t>() : palette_of(image);
  // Where the pixels start: 54 for RGB, 62 with the two bitonal entries, 1078 with 256 entries.
  const std::uint32_t offset = file_header_bytes + info_header_bytes + std::uint32_t(palette.size());
  // The header keeps the file size in 32 bits. Checking the 64-bit sum before fopen means a
  // refused image does not truncate an existing file.
  if (data_bytes + offset > 0xFFFFFFFFu) return 0;

  std::unique_ptr<std::FILE, file_closer> f(std::fopen(win32::map_path(path).c_str(), "wb"));
  if (!f) return 0;
  std::vector<std::uint8_t> head;
  head.push_back('B');
  head.push_back('M');
  put32(head, offset + std::uint32_t(data_bytes));
  put32(head, 0);
  put32(head, offset);
  put32(head, info_header_bytes);
  put32(head, w);
  // A positive height declares the rows bottom-up, which the loop below must match.
  put32(head, h);
  put16(head, 1);
  put16(head, bits);
  put32(head, 0);
  put32(head, std::uint32_t(data_bytes));
  put32(head, 2835);  // 72 dpi
  put32(head, 2835);
  put32(head, bits == 24 ? 0 : std::uint32_t(palette.size() / 4));
  put32(head, 0);
  head.insert(head.end(), palette.begin(), palette.end());
  if (std::fwrite(head.data(), 1, head.size(), f.get()) != head.size()) return 0;

  std::vector<std::uint8_t> pixels(iePixelBytes(kind, std::int32_t(w)));
  // Zeroed once: the loop writes only the pixel bytes, so the padding at the end stays zero for
  // every row.
  std::vector<std::uint8_t> row(stride, 0);
  for (std::uint32_t k = 0; k < h; ++k) {
    std::int32_t y = std::int32_t(h - 1 - k);  // bottom row first
    if (image->readRow(0, y, std::int32_t(w), pixels.data(), pixels.size()) != std::int32_t(w)) return 0;
    if (bits == 24) {
      for (std::uint32_t x = 0; x < w; ++x) {
        // Red and blue change places: pixel bytes 10,20,30,0 become 30,20,10 in the file, and the
        // fourth byte is left out.
        row[3 * x] = pixels[4 * x + 2];
        row[3 * x + 1] = pixels[4 * x + 1];
        row[3 * x + 2] = pixels[4 * x];
      }
    } else {
      std::copy(pixels.begin(), pixels.end(), row.begin());
    }
    if (std::fwrite(row.data(), 1, row.size(), f.get()) != row.size()) return 0;
  }
  // The closer cannot report a result, so buffered bytes are pushed out here, where a late write
  // error still turns into 0.
  return std::fflush(f.get()) == 0 ? 1 : 0;
}

}  // namespace

// May be called again: a "BMP" entry already in the null-terminated list counts as success and no
// second one is added.
extern "C" IE_API int ieWriterModuleEntry(ieServiceRep* engine) {
  if (!engine) return 0;
  const char* const* listed = engine->writerList(ieListWriters);
  for (; *listed; ++listed)
    if (std::string_view(*listed) == "BMP") return 1;
  return engine->addWriter("BMP", &write_bmp);
}
