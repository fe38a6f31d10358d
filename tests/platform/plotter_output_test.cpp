// The host's plotter output: a document of several PWG streams written one
// after another is one stream on file, whatever the pieces it came in.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dt_plotter_io.h"
#include "win32_platform.h"

namespace {

using bytes = std::vector<std::uint8_t>;

ssize_t append_to(void* context, unsigned char* data, std::size_t length) {
  static_cast<bytes*>(context)->insert(static_cast<bytes*>(context)->end(), data, data + length);
  return static_cast<ssize_t>(length);
}

struct reader {
  const bytes* data;
  std::size_t at = 0;
};
ssize_t read_from(void* context, unsigned char* out, std::size_t length) {
  reader& r = *static_cast<reader*>(context);
  const std::size_t n = std::min(length, r.data->size() - r.at);
  std::memcpy(out, r.data->data() + r.at, n);
  r.at += n;
  return static_cast<ssize_t>(n);
}

// A page of rows; every row of one page has the same length.
using page = std::vector<bytes>;

// A PWG stream as libcups writes it: grey pages of one byte a pixel, colour pages of three.
bytes pwg_stream(const std::vector<page>& pages, bool grey) {
  bytes out;
  cups_raster_t* stream = cupsRasterOpenIO(append_to, &out, CUPS_RASTER_WRITE_PWG);
  for (const page& p : pages) {
    cups_page_header2_t h{};
    std::strcpy(h.MediaClass, "PwgRaster");
    h.HWResolution[0] = h.HWResolution[1] = 360;
    h.cupsBytesPerLine = static_cast<unsigned>(p.front().size());
    h.cupsBitsPerColor = 8;
    h.cupsBitsPerPixel = grey ? 8 : 24;
    h.cupsNumColors = grey ? 1 : 3;
    h.cupsWidth = h.cupsBytesPerLine / (grey ? 1 : 3);
    h.cupsHeight = static_cast<unsigned>(p.size());
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsColorSpace = grey ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
    cupsRasterWriteHeader2(stream, &h);
    for (bytes row : p) cupsRasterWritePixels(stream, row.data(), static_cast<unsigned>(row.size()));
  }
  cupsRasterClose(stream);
  return out;
}

// Every page of a stream, as libcups reads it; empty when the stream does not read whole.
std::vector<page> pages_of(const bytes& stream) {
  reader r{&stream};
  cups_raster_t* raster = cupsRasterOpenIO(read_from, &r, CUPS_RASTER_READ);
  std::vector<page> pages;
  cups_page_header2_t h;
  while (raster && cupsRasterReadHeader2(raster, &h)) {
    page p(h.cupsHeight, bytes(h.cupsBytesPerLine));
    for (bytes& row : p)
      if (cupsRasterReadPixels(raster, row.data(), h.cupsBytesPerLine) != h.cupsBytesPerLine) return {};
    pages.push_back(p);
  }
  if (raster) cupsRasterClose(raster);
  if (r.at != stream.size()) return {};
  return pages;
}

class PlotterOutput : public testing::Test {
 protected:
  void SetUp() override {
    m_path = testing::TempDir() + "plotter_output_" + std::to_string(getpid()) + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name();
    m_io.set_destination(win32::windows_path(m_path).c_str());
  }
  void TearDown() override {
    m_io.close();
    std::remove(m_path.c_str());
  }
  // Writes the document in pieces of at most piece bytes; answers the file.
  bytes written(const bytes& document, std::size_t piece) {
    EXPECT_TRUE(m_io.open());
    for (std::size_t at = 0; at < document.size(); at += piece) {
      const long n = static_cast<long>(std::min(piece, document.size() - at));
      EXPECT_EQ(m_io.write(document.data() + at, n), n);
    }
    EXPECT_TRUE(m_io.close());
    std::ifstream in(m_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string m_path;
  DT_Plotter_IO m_io;
};

// Rows that compress every way: runs, literals, repeated lines, and bytes
// that spell the synchronization word inside the pixel data.
page mixed_page(std::size_t width, std::size_t rows, int seed) {
  page p;
  for (std::size_t y = 0; y < rows; ++y) {
    bytes row(width);
    for (std::size_t x = 0; x < width; ++x)
      row[x] = static_cast<std::uint8_t>(y % 3 == 0 ? 0xFF : (x * 7 + y * 13 + seed) % 251);
    if (y == 1) std::memcpy(row.data(), "RaS2RaS2RaS", 11);
    p.push_back(row);
    if (y == 4) p.push_back(row);  // a line the stream repeats
  }
  return p;
}

TEST_F(PlotterOutput, StreamsOfOneDocumentJoinIntoOneWhateverThePieces) {
  const std::vector<page> colour = {mixed_page(3 * 40, 9, 1), mixed_page(3 * 40, 5, 2)};
  const std::vector<page> grey = {mixed_page(33, 7, 3)};
  const bytes first = pwg_stream(colour, false);
  const bytes second = pwg_stream(grey, true);
  bytes document = first;
  document.insert(document.end(), first.begin(), first.end());
  document.insert(document.end(), second.begin(), second.end());
  std::vector<page> expected = colour;
  expected.insert(expected.end(), colour.begin(), colour.end());
  expected.insert(expected.end(), grey.begin(), grey.end());
  ASSERT_EQ(pages_of(document).size(), colour.size()) << "a reader stops at the second synchronization word";
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{1800}, document.size()}) {
    SCOPED_TRACE(piece);
    const bytes file = written(document, piece);
    EXPECT_EQ(file.size(), document.size() - 8) << "two synchronization words dropped";
    EXPECT_EQ(pages_of(file), expected);
  }
}

TEST_F(PlotterOutput, DataThatIsNoPwgStreamPassesUnchanged) {
  const bytes plain = {'R', 'a', 'S', '3', 1, 2, 3, 'R', 'a', 'S', '2'};
  EXPECT_EQ(written(plain, 2), plain);
  const bytes short_start = {'R', 'a'};
  EXPECT_EQ(written(short_start, 1), short_start) << "what is held back goes out at the close";
}

}  // namespace
