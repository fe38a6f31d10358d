// The page preview: PWG Raster streams written with libcups, decoded back and
// read from the PNG.
#include <gtest/gtest.h>

#include "tools/plothost/preview.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Writes one-page raster streams into a temporary folder, turns them into PNG files with
// write_preview and compares the samples read back. A test describes its page through a row
// callback given to write_stream, and read_png returns the result in the format the PNG itself
// has. The folder is made for each test and removed with everything in it afterwards.
class PlothostPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/plothost_preview.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string path(const char* name) const { return m_folder + "/" + name; }

  // A one-page stream; row(y, bytes) fills each row of cupsBytesPerLine bytes.
  std::string write_stream(cups_cspace_t space, unsigned bits, unsigned colors, unsigned width, unsigned height,
                           const std::function<void(unsigned, std::vector<unsigned char>&)>& row,
                           unsigned rows_written = ~0u) {
    // Every stream of a test goes to this same file. A second call overwrites the first, so a page
    // must be converted before the next is written.
    const std::string file = path("page.pwg");
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    cups_raster_t* r = cupsRasterOpen(fd, CUPS_RASTER_WRITE_PWG);
    cups_page_header2_t h{};
    std::strcpy(h.MediaClass, "PwgRaster");
    h.HWResolution[0] = h.HWResolution[1] = 300;
    h.cupsWidth = width;
    h.cupsHeight = height;
    h.cupsBitsPerColor = bits;
    h.cupsBitsPerPixel = bits * colors;
    // Rounds up to whole bytes: 10 pixels of 1 bit need 17 / 8 = 2 bytes, and 3 pixels of 24 bits
    // need 79 / 8 = 9.
    h.cupsBytesPerLine = (width * bits * colors + 7) / 8;
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsColorSpace = space;
    h.cupsNumColors = colors;
    h.PageSize[0] = width * 72 / 300;
    h.PageSize[1] = height * 72 / 300;
    EXPECT_TRUE(cupsRasterWriteHeader2(r, &h));
    // One buffer serves all rows and keeps the previous row's bytes, so the callback has to set
    // each byte it cares about.
    std::vector<unsigned char> bytes(h.cupsBytesPerLine);
    // A rows_written below the height leaves a stream that ends before the page its header
    // announces. The default is the largest unsigned value and sets no limit.
    for (unsigned y = 0; y < height && y < rows_written; ++y) {
      row(y, bytes);
      EXPECT_EQ(cupsRasterWritePixels(r, bytes.data(), h.cupsBytesPerLine), h.cupsBytesPerLine);
    }
    // cupsRasterClose does not close the descriptor, so that follows separately, and only after
    // the raster stream is done with it.
    cupsRasterClose(r);
    close(fd);
    return file;
  }

  // The PNG's pixels as 8-bit samples of its own format.
  std::vector<unsigned char> read_png(const std::string& file, png_image& image) {
    // libpng's simplified interface needs a zeroed structure with the version set before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    // The format is left as the file's header gave it, so the tests can check image.format to see
    // what kind of PNG was written.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    return pixels;
  }

  std::string m_folder;
};

TEST_F(PlothostPreview, ColourAndGreyPagesKeepTheirPixels) {
  const std::string rgb = write_stream(CUPS_CSPACE_SRGB, 8, 3, 3, 2, [](unsigned y, std::vector<unsigned char>& b) {
    // Each row has 9 bytes. Row 0 runs from 0 to 80 and row 1 from 100 to 180, so samples 8 and 9
    // below show that the second row follows the first without padding.
    for (unsigned i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(y * 100 + i * 10);
  });
  plothost::preview_info info;
  std::string error;
  ASSERT_TRUE(plothost::write_preview(rgb, path("rgb.png"), info, error)) << error;
  EXPECT_EQ(info.width, 3u);
  EXPECT_EQ(info.height, 2u);
  png_image image;
  std::vector<unsigned char> pixels = read_png(path("rgb.png"), image);
  EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
  ASSERT_EQ(pixels.size(), 18u);
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[8], 80);
  EXPECT_EQ(pixels[9], 100);
  EXPECT_EQ(pixels[17], 180);

  const std::string grey = write_stream(CUPS_CSPACE_SW, 8, 1, 2, 1, [](unsigned, std::vector<unsigned char>& b) {
    b[0] = 7;
    b[1] = 250;
  });
  ASSERT_TRUE(plothost::write_preview(grey, path("grey.png"), info, error)) << error;
  pixels = read_png(path("grey.png"), image);
  EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_GRAY));
  EXPECT_EQ(pixels, (std::vector<unsigned char>{7, 250}));
}

TEST_F(PlothostPreview, BlackBitsAreDarkAndWhiteStaysWhite) {
  const std::string file = write_stream(CUPS_CSPACE_K, 1, 1, 10, 1, [](unsigned, std::vector<unsigned char>& b) {
    b[0] = 0xA0;  // pixels 0 and 2 set
    b[1] = 0x40;  // pixel 9 set
  });
  plothost::preview_info info;
  std::string error;
  ASSERT_TRUE(plothost::write_preview(file, path("k.png"), info, error)) << error;
  png_image image;
  const std::vector<unsigned char> pixels = read_png(path("k.png"), image);
  // Each bit becomes one 8-bit sample, with ink as 0 and bare paper as 255. The six spare bits of
  // the second byte must not appear as pixels.
  EXPECT_EQ(pixels, (std::vector<unsigned char>{0, 255, 0, 255, 255, 255, 255, 255, 255, 0}));
}

TEST_F(PlothostPreview, LargePagesAreReducedToBlockMeans) {
  const unsigned width = plothost::preview_side + 2;  // factor 2: 2049 columns, the last from one pixel
  const std::string file = write_stream(CUPS_CSPACE_SW, 8, 1, width, 3, [](unsigned y, std::vector<unsigned char>& b) {
    // A checkerboard of 100 and 200: a full block of 2 x 2 has two of each, and so has the mean
    // 150. Picking single pixels instead of averaging would give 100 or 200.
    for (unsigned x = 0; x < b.size(); ++x) b[x] = (x + y) % 2 ? 200 : 100;
  });
  plothost::preview_info info;
  std::string error;
  ASSERT_TRUE(plothost::write_preview(file, path("big.png"), info, error)) << error;
  // page_width keeps the width of the stream, while width and height describe the reduced picture.
  // Three rows at factor 2 give two, as the odd row gets a block of its own.
  EXPECT_EQ(info.page_width, width);
  EXPECT_EQ(info.width, width / 2);
  EXPECT_EQ(info.height, 2u);
  png_image image;
  const std::vector<unsigned char> pixels = read_png(path("big.png"), image);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(info.width) * 2);
  EXPECT_EQ(pixels[0], 150);
  // The last row holds row 2 alone: its blocks are one row high.
  EXPECT_EQ(pixels[info.width], 150);
}

TEST_F(PlothostPreview, StreamsWithoutAUsablePageAreRefused) {
  plothost::preview_info info;
  std::string error;
  EXPECT_FALSE(plothost::write_preview(path("missing.pwg"), path("a.png"), info, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);

  std::FILE* junk = std::fopen(path("junk.pwg").c_str(), "wb");
  std::fputs("not a raster stream at all", junk);
  std::fclose(junk);
  // Only the refusal is checked here; the wording of the error is left open.
  EXPECT_FALSE(plothost::write_preview(path("junk.pwg"), path("a.png"), info, error));

  const auto fill = [](unsigned, std::vector<unsigned char>& b) { std::fill(b.begin(), b.end(), 0x55); };
  EXPECT_FALSE(plothost::write_preview(write_stream(CUPS_CSPACE_CMYK, 8, 4, 4, 4, fill), path("a.png"), info, error));
  EXPECT_NE(error.find("no preview"), std::string::npos);
  // The same colour space is accepted with 8 bits per colour, so here it is the depth of 16 that
  // is refused.
  EXPECT_FALSE(plothost::write_preview(write_stream(CUPS_CSPACE_SRGB, 16, 3, 4, 4, fill), path("a.png"), info, error));
  // The header promises 4 rows and only 2 are written. A page cut short must be refused, not shown
  // in part.
  EXPECT_FALSE(
      plothost::write_preview(write_stream(CUPS_CSPACE_SRGB, 8, 3, 4, 4, fill, 2), path("a.png"), info, error));
  EXPECT_NE(error.find("ends inside the page"), std::string::npos) << error;
}

}  // namespace
