// Write contexts: direct and mapped row access, the failure switch, and their
// life next to the image's.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_holders.h"

namespace {

using WriteContextTest = EngineTest;

// How the dot code reaches word k of row r.
std::uint8_t* row_for(ieWriteContext& wc, std::int32_t word, std::int32_t row) {
  std::uint8_t* p = wc.rowPointer(row);
  if (wc.mapped() && (!p || word < wc.firstWord() || word > wc.lastWord())) p = wc.mapRow(word, row);
  return p;
}

TEST_F(WriteContextTest, DirectModeServesEveryWordOfEveryRow) {
  image_ptr image = make_image(100, 3, iePixelBitonal);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  ASSERT_TRUE(wc);
  EXPECT_EQ(wc->mapped(), 0);
  EXPECT_EQ(wc->firstWord(), 0);
  EXPECT_EQ(wc->lastWord(), 3);  // 100 columns in four words
  for (std::int32_t y = 0; y < 3; ++y) EXPECT_NE(wc->rowPointer(y), nullptr);
  EXPECT_EQ(image->hasContent(), 1);
}

TEST_F(WriteContextTest, MappedModeMapsRowsAndWindowsOnDemand) {
  ieTestSwitch().mapped_write_contexts = true;
  image_ptr image = make_image(1000, 4, iePixelRgb32);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  ASSERT_TRUE(wc);
  EXPECT_NE(wc->mapped(), 0);
  EXPECT_EQ(wc->rowPointer(2), nullptr);
  EXPECT_GT(wc->firstWord(), wc->lastWord());  // nothing mapped yet

  std::uint8_t* row = row_for(*wc, 700, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(wc->rowPointer(2), row);
  EXPECT_LE(wc->firstWord(), 700);
  EXPECT_GE(wc->lastWord(), 700);
  EXPECT_LT(wc->lastWord() - wc->firstWord(), 1000);  // a window, not the whole row
  const std::uint32_t white = 0xFFFFFFFFu;
  std::memcpy(row + 4 * 700, &white, 4);

  // A word outside the window moves it; the row start stays the same.
  EXPECT_EQ(row_for(*wc, 3, 2), row);
  EXPECT_LE(wc->firstWord(), 3);
  std::uint32_t back = 0;
  ASSERT_EQ(image->readRow(700, 2, 1, &back, 4), 1);
  EXPECT_EQ(back, white);

  EXPECT_EQ(wc->mapRow(1000, 2), nullptr);
  EXPECT_EQ(wc->mapRow(0, 4), nullptr);
  EXPECT_EQ(wc->mapRow(0, -1), nullptr);
}

TEST_F(WriteContextTest, TheSwitchFailsTheNextCreationsOnly) {
  image_ptr image = make_image(10, 10, iePixelIndex8);
  ieTestSwitch().fail_write_contexts = 2;
  EXPECT_EQ(image->makeWriteContext(ieSizeFull, 0), nullptr);
  EXPECT_EQ(image->makeWriteContext(ieSizeFull, 0), nullptr);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  EXPECT_TRUE(wc);
}

TEST_F(WriteContextTest, OnlyTheWholeImageOfAValidImageIsOffered) {
  image_ptr image = make_image(10, 10, iePixelIndex8);
  EXPECT_EQ(image->makeWriteContext(ieSize{5, 5}, 0), nullptr);
  EXPECT_EQ(image->makeWriteContext(ieSizeFull, 1), nullptr);
  ieTestSwitch().invalid_images = 1;
  image_ptr invalid = make_image(10, 10, iePixelIndex8);
  EXPECT_EQ(invalid->makeWriteContext(ieSizeFull, 0), nullptr);
}

TEST_F(WriteContextTest, KeepsThePixelsAliveAfterTheImageIsReleased) {
  int blocks = ieTestCounters().blocks_alive;
  image_ptr image = make_image(16, 16, iePixelRgb32);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  image.reset();
  EXPECT_EQ(ieTestCounters().blocks_alive, blocks + 1);
  const std::uint32_t pixel = 0x01020304u;
  EXPECT_EQ(wc->writeRow(15, 15, 1, &pixel), 1);
  std::uint32_t back = 0;
  EXPECT_EQ(wc->readRow(15, 15, 1, &back, 4), 1);
  EXPECT_EQ(back, pixel);
  wc.reset();
  EXPECT_EQ(ieTestCounters().blocks_alive, blocks);
}

TEST_F(WriteContextTest, UnshareCopiesOnlyForASecondOwner) {
  image_ptr image = make_image(4, 4, iePixelIndex8);
  ASSERT_EQ(image->fill(3, ieSizeFull, ieOffsetOrigin, 0), 1);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  // A write context is no owner: the image stays the same block.
  EXPECT_EQ(image->unshare(), image.get());

  image->addRef();
  image_ptr other(image.get());
  ieImgRep* mine = image.release()->unshare();
  ASSERT_NE(mine, nullptr);
  image.reset(mine);
  EXPECT_NE(image.get(), other.get());
  EXPECT_EQ(other->references(), 1);
  EXPECT_EQ(image->references(), 1);
  // The copy starts with the same pixels and goes its own way.
  std::uint8_t p = 0;
  image->readRow(2, 2, 1, &p, 1);
  EXPECT_EQ(p, 3);
  ASSERT_EQ(image->fill(9, ieSizeFull, ieOffsetOrigin, 0), 1);
  other->readRow(2, 2, 1, &p, 1);
  EXPECT_EQ(p, 3);
}

}  // namespace
