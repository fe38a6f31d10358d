// Fill with one value, the content query, source views and paste with a
// transparent value.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine_holders.h"

namespace {

using FillTest = EngineTest;

std::vector<std::uint32_t> rgb_row(const ieImgRep& image, std::int32_t y) {
  std::vector<std::uint32_t> row(std::size_t(image.width()));
  image.readRow(0, y, image.width(), row.data(), row.size() * 4);
  return row;
}

std::vector<std::uint8_t> index_row(const ieImgRep& image, std::int32_t y) {
  std::vector<std::uint8_t> row(std::size_t(image.width()));
  image.readRow(0, y, image.width(), row.data(), row.size());
  return row;
}

TEST_F(FillTest, FillsTheWholeImageWithTheValueOfItsKind) {
  image_ptr rgb = make_image(5, 3, iePixelRgb32);
  EXPECT_EQ(rgb->hasContent(), 0);
  ASSERT_EQ(rgb->fill(0xFFFFFFFFu, ieSizeFull, ieOffsetOrigin, 0), 1);
  EXPECT_EQ(rgb->hasContent(), 1);
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::uint32_t p : rgb_row(*rgb, y)) EXPECT_EQ(p, 0xFFFFFFFFu);

  image_ptr index = make_image(5, 3, iePixelIndex8);
  ASSERT_EQ(index->fill(0x1207u, ieSizeFull, ieOffsetOrigin, 0), 1);
  for (std::uint8_t p : index_row(*index, 2)) EXPECT_EQ(p, 7);

  image_ptr bits = make_image(45, 2, iePixelBitonal);
  ASSERT_EQ(bits->fill(3, ieSizeFull, ieOffsetOrigin, 0), 1);
  std::uint8_t row[6] = {};
  ASSERT_EQ(bits->readRow(0, 1, 45, row, sizeof row), 45);
  EXPECT_EQ(row[0], 0xFF);
  EXPECT_EQ(row[5], 0xF8);  // columns 40 to 44
  ASSERT_EQ(bits->fill(0, ieSizeFull, ieOffsetOrigin, 0), 1);
  ASSERT_EQ(bits->readRow(0, 1, 45, row, sizeof row), 45);
  for (std::uint8_t b : row) EXPECT_EQ(b, 0);
}

TEST_F(FillTest, FillsARectangleCutAtTheImageEdges) {
  image_ptr image = make_image(6, 4, iePixelIndex8);
  ASSERT_EQ(image->fill(9, ieSize{10, 2}, ieOffset{4, 3}, 0), 1);
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::uint8_t p : index_row(*image, y)) EXPECT_EQ(p, 0);
  EXPECT_EQ(index_row(*image, 3), (std::vector<std::uint8_t>{0, 0, 0, 0, 9, 9}));

  image_ptr bits = make_image(20, 1, iePixelBitonal);
  ASSERT_EQ(bits->fill(1, ieSize{11, 1}, ieOffset{3, 0}, 0), 1);
  std::uint8_t row[3] = {};
  bits->readRow(0, 0, 20, row, sizeof row);
  EXPECT_EQ(row[0], 0b00011111);
  EXPECT_EQ(row[1], 0b11111100);
  EXPECT_EQ(row[2], 0);
}

// Fills of a page's size take another way through the engine than small
// ones: whole images, and long runs that start and end off the word grid.
struct large_fill_case {
  std::int32_t width, height;
  ieOffset offset;
  ieSize size;
};
class LargeRgbFills : public EngineTest, public testing::WithParamInterface<large_fill_case> {};

TEST_P(LargeRgbFills, ReachExactlyTheirRectangle) {
  const large_fill_case& c = GetParam();
  image_ptr image = make_image(c.width, c.height, iePixelRgb32);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->fill(0x11223344u, ieSizeFull, ieOffsetOrigin, 0), 1);
  ASSERT_EQ(image->fill(0x00FFFFFFu, c.size, c.offset, 0), 1);
  const bool full = c.size == ieSizeFull;
  for (std::int32_t y = 0; y < c.height; ++y) {
    const std::vector<std::uint32_t> row = rgb_row(*image, y);
    std::int64_t wrong = 0;
    for (std::int32_t x = 0; x < c.width; ++x) {
      const bool inside = full || (x >= c.offset.x && x < c.offset.x + c.size.width && y >= c.offset.y &&
                                   y < c.offset.y + c.size.height);
      wrong += row[x] != (inside ? 0x00FFFFFFu : 0x11223344u);
    }
    EXPECT_EQ(wrong, 0) << "row " << y;
  }
}
INSTANTIATE_TEST_SUITE_P(Rectangles, LargeRgbFills,
                         testing::Values(large_fill_case{1025, 1024, ieOffsetOrigin, ieSizeFull},
                                         large_fill_case{1025, 1024, ieOffset{0, 1}, ieSize{1025, 1022}},
                                         large_fill_case{1048600, 3, ieOffset{3, 1}, ieSize{1048592, 1}}));

TEST_F(FillTest, RefusesWrongArgumentsAndInvalidImages) {
  image_ptr image = make_image(4, 4, iePixelRgb32);
  EXPECT_EQ(image->fill(1, ieSize{-2, 1}, ieOffsetOrigin, 0), 0);
  EXPECT_EQ(image->fill(1, ieSizeFull, ieOffset{-1, 0}, 0), 0);
  EXPECT_EQ(image->fill(1, ieSizeFull, ieOffsetOrigin, 1), 0);
  EXPECT_EQ(image->fill(1, ieSizeFull, ieOffset{9, 9}, 0), 1);  // nothing inside: done
  ieTestSwitch().invalid_images = 1;
  image_ptr invalid = make_image(4, 4, iePixelRgb32);
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->isValid(), 0);
  EXPECT_EQ(invalid->fill(1, ieSizeFull, ieOffsetOrigin, 0), 0);
}

// A page and a band as the banded-image code uses them.
class PasteTest : public EngineTest {
 protected:
  image_ptr page_ = make_image(8, 4, iePixelIndex8);
  image_ptr band_ = make_image(3, 2, iePixelIndex8);

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(page_->fill(5, ieSizeFull, ieOffsetOrigin, 0), 1);
    context_ptr wc(band_->makeWriteContext(ieSizeFull, 0));
    const std::uint8_t rows[2][3] = {{1, 254, 2}, {254, 3, 254}};
    wc->writeRow(0, 0, 3, rows[0]);
    wc->writeRow(0, 1, 3, rows[1]);
  }

  int paste_band(ieOffset at, iePixel transparent) {
    view_ptr view(band_->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
    if (!view) return -1;
    return page_->paste(view.get(), at, -1, 0, 0, transparent, 0);
  }
};

TEST_F(PasteTest, TransparentIndexLeavesThePageAsItWas) {
  ASSERT_EQ(paste_band(ieOffset{2, 1}, iePixel{1, 254}), 1);
  EXPECT_EQ(index_row(*page_, 0), (std::vector<std::uint8_t>{5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(index_row(*page_, 1), (std::vector<std::uint8_t>{5, 5, 1, 5, 2, 5, 5, 5}));
  EXPECT_EQ(index_row(*page_, 2), (std::vector<std::uint8_t>{5, 5, 5, 3, 5, 5, 5, 5}));
}

TEST_F(PasteTest, WithoutTransparencyEveryPixelIsCopied) {
  ASSERT_EQ(paste_band(ieOffset{0, 0}, iePixelNull), 1);
  EXPECT_EQ(index_row(*page_, 0), (std::vector<std::uint8_t>{1, 254, 2, 5, 5, 5, 5, 5}));
  EXPECT_EQ(index_row(*page_, 1), (std::vector<std::uint8_t>{254, 3, 254, 5, 5, 5, 5, 5}));
}

TEST_F(PasteTest, IsCutAtEveryEdgeOfThePage) {
  ASSERT_EQ(paste_band(ieOffset{6, 3}, iePixelNull), 1);  // right and bottom
  EXPECT_EQ(index_row(*page_, 3), (std::vector<std::uint8_t>{5, 5, 5, 5, 5, 5, 1, 254}));
  ASSERT_EQ(paste_band(ieOffset{-2, -1}, iePixelNull), 1);  // left and top
  EXPECT_EQ(index_row(*page_, 0), (std::vector<std::uint8_t>{254, 5, 5, 5, 5, 5, 5, 5}));
  ASSERT_EQ(paste_band(ieOffset{100, 0}, iePixelNull), 1);
  ASSERT_EQ(paste_band(ieOffset{-100, -100}, iePixelNull), 1);
  EXPECT_EQ(index_row(*page_, 1), (std::vector<std::uint8_t>{5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST_F(PasteTest, RefusesADifferentPixelKindAndOtherModes) {
  image_ptr rgb = make_image(3, 2, iePixelRgb32);
  view_ptr view(rgb->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  ASSERT_TRUE(view);
  EXPECT_EQ(page_->paste(view.get(), ieOffsetOrigin, -1, 0, 0, iePixelNull, 0), 0);
  view_ptr band(band_->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  EXPECT_EQ(page_->paste(band.get(), ieOffsetOrigin, 0xFF, 0, 0, iePixelNull, 0), 0);
  EXPECT_EQ(page_->paste(nullptr, ieOffsetOrigin, -1, 0, 0, iePixelNull, 0), 0);
  EXPECT_EQ(band_->makeSourceView(ieSize{2, 2}, ieOffsetOrigin, 0, -1, 0), nullptr);
  EXPECT_EQ(index_row(*page_, 0), (std::vector<std::uint8_t>{5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST_F(PasteTest, AViewKeepsItsPixelsAfterItsImageIsReleased) {
  view_ptr view(band_->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  band_.reset();
  ASSERT_EQ(page_->paste(view.get(), ieOffsetOrigin, -1, 0, 0, iePixelNull, 0), 1);
  EXPECT_EQ(index_row(*page_, 1)[1], 3);
}

TEST_F(EngineTest, RgbPasteSkipsTheTransparentColourAndMixes24And32Bit) {
  image_ptr page = make_image(4, 1, iePixelRgb24);
  image_ptr band = make_image(4, 1, iePixelRgb32);
  ASSERT_EQ(page->fill(0x00FFFFFFu, ieSizeFull, ieOffsetOrigin, 0), 1);
  context_ptr wc(band->makeWriteContext(ieSizeFull, 0));
  const std::uint32_t pixels[4] = {0xFF000010u, 0x00000020u, 0x7F000010u, 0x00000030u};
  wc->writeRow(0, 0, 4, pixels);
  view_ptr view(band->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  // The fourth byte is no colour of a 24-bit page: both 0x..000010 pixels are transparent.
  ASSERT_EQ(page->paste(view.get(), ieOffsetOrigin, -1, 0, 0, iePixel{1, 0x10}, 0), 1);
  EXPECT_EQ(rgb_row(*page, 0), (std::vector<std::uint32_t>{0x00FFFFFFu, 0x00000020u, 0x00FFFFFFu, 0x00000030u}));
}

TEST_F(EngineTest, BitonalPasteSkipsTransparentBits) {
  image_ptr page = make_image(16, 1, iePixelBitonal);
  image_ptr band = make_image(8, 1, iePixelBitonal);
  ASSERT_EQ(page->fill(1, ieSize{4, 1}, ieOffsetOrigin, 0), 1);  // columns 0-3 ink
  context_ptr wc(band->makeWriteContext(ieSizeFull, 0));
  const std::uint8_t bits = 0b10100000;
  wc->writeRow(0, 0, 8, &bits);
  view_ptr view(band->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  // No ink is transparent: only ink lands, at columns 3 and 5.
  ASSERT_EQ(page->paste(view.get(), ieOffset{3, 0}, -1, 0, 0, iePixel{1, 0}, 0), 1);
  std::uint8_t row[2] = {};
  page->readRow(0, 0, 16, row, 2);
  EXPECT_EQ(row[0], 0b11110100);
  EXPECT_EQ(row[1], 0);
  // Without transparency the clear bits clear too.
  ASSERT_EQ(page->paste(view.get(), ieOffset{1, 0}, -1, 0, 0, iePixelNull, 0), 1);
  page->readRow(0, 0, 16, row, 2);
  EXPECT_EQ(row[0], 0b11010000);
}

TEST_F(EngineTest, PasteOfAnImageOntoItselfReadsTheRowsBeforeWriting) {
  image_ptr image = make_image(6, 1, iePixelIndex8);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  const std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
  wc->writeRow(0, 0, 6, row);
  view_ptr view(image->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  ASSERT_EQ(image->paste(view.get(), ieOffset{2, 0}, -1, 0, 0, iePixelNull, 0), 1);
  EXPECT_EQ(index_row(*image, 0), (std::vector<std::uint8_t>{1, 2, 1, 2, 3, 4}));
}

}  // namespace
