// The row layouts of the four pixel kinds, as the drawing code writes them through
// row pointers and as row write and row read move them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine_holders.h"

namespace {

// One call of ieRowBytes and its expected result, which is 0 for an unknown kind or an empty row.
struct row_bytes_case {
  std::int32_t kind;
  std::int32_t width;
  std::uint32_t bytes;
};

// Widths on both sides of a word boundary show the rounding: 32 bitonal columns fill 4 bytes,
// while 33 need 5 and take 8. Likewise 5 index pixels take 8 bytes.
constexpr row_bytes_case row_bytes_cases[] = {
    {iePixelBitonal, 1, 4},
    {iePixelBitonal, 32, 4},
    {iePixelBitonal, 33, 8},
    {iePixelIndex8, 1, 4},
    {iePixelIndex8, 4, 4},
    {iePixelIndex8, 5, 8},
    {iePixelRgb24, 3, 12},
    {iePixelRgb32, 3, 12},
    {0, 3, 0},
    {5, 3, 0},
    {iePixelRgb32, 0, 0},
};

TEST(PixelLayouts, RowsAreWholeWordsOfTheirKind) {
  for (const row_bytes_case& c : row_bytes_cases)
    EXPECT_EQ(ieRowBytes(c.kind, c.width), c.bytes) << "kind " << c.kind << " width " << c.width;
}

using PixelLayoutTest = EngineTest;

// At a width of 37, bitonal and index rows end in padding: 5 bytes become 8, and 37 become 40. The
// step from row to row is thus rowBytes() and not the bare size of the pixels.
TEST_F(PixelLayoutTest, RowsFollowOneAnotherInOneBlock) {
  for (std::int32_t kind : {iePixelBitonal, iePixelIndex8, iePixelRgb24, iePixelRgb32}) {
    image_ptr image = make_image(37, 5, kind);
    ASSERT_TRUE(image);
    context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
    ASSERT_TRUE(wc);
    // Not mapped means that row pointers can be used directly, without calling mapRow first.
    EXPECT_EQ(wc->mapped(), 0);
    for (std::int32_t y = 0; y < 5; ++y)
      EXPECT_EQ(wc->rowPointer(y), wc->rowPointer(0) + y * image->rowBytes()) << "kind " << kind;
  }
}

TEST_F(PixelLayoutTest, BitonalColumnsFollowTheMaskTableFromTheTopBitOfTheFirstByte) {
  image_ptr image = make_image(70, 1, iePixelBitonal);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  const std::uint32_t* set = wc->setBitMask();
  const std::uint32_t* clear = wc->clearBitMask();
  // The masks apply to 32-bit words whose lowest byte comes first in memory. Column 0 is the top
  // bit of that byte, 0x80; column 8 is the top bit of the second byte, 0x8000; column 31 is the
  // lowest bit of the fourth.
  EXPECT_EQ(set[0], 0x80u);
  EXPECT_EQ(set[7], 0x01u);
  EXPECT_EQ(set[8], 0x8000u);
  EXPECT_EQ(set[31], 0x01000000u);
  for (int j = 0; j < 32; ++j) EXPECT_EQ(clear[j], ~set[j]);

  // Columns 0, 9 and 33 set the way the dot code does it.
  auto* words = reinterpret_cast<std::uint32_t*>(wc->rowPointer(0));
  // Column 9 is in word 0 and sets 0x40 in byte 1. Column 33 is in word 1 with mask set[1], which
  // sets 0x40 in byte 4.
  for (int c : {0, 9, 33}) words[c / 32] |= set[c % 32];
  std::uint8_t out[9] = {};
  // 70 columns need 9 bytes when read, although the row itself takes three words, or 12 bytes.
  ASSERT_EQ(wc->readRow(0, 0, 70, out, sizeof out), 70);
  const std::uint8_t want[9] = {0x80, 0x40, 0, 0, 0x40, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(out, want, sizeof want), 0);
  words[0] &= clear[9];
  // A read puts its first column in the top bit of the buffer, so column 9 alone would come back
  // as 0x80 if it were still set.
  ASSERT_EQ(wc->readRow(9, 0, 1, out, 1), 1);
  EXPECT_EQ(out[0], 0);
}

TEST_F(PixelLayoutTest, IndexAndRgbPixelsLieAtTheirByteOffsets) {
  image_ptr index = make_image(9, 2, iePixelIndex8);
  context_ptr iwc(index->makeWriteContext(ieSizeFull, 0));
  iwc->rowPointer(1)[6] = 254;
  std::uint8_t byte = 0;
  ASSERT_EQ(iwc->readRow(6, 1, 1, &byte, 1), 1);
  EXPECT_EQ(byte, 254);

  image_ptr rgb = make_image(9, 2, iePixelRgb32);
  context_ptr rwc(rgb->makeWriteContext(ieSizeFull, 0));
  const std::uint8_t pixel[4] = {30, 20, 10, 7};  // red, green, blue, fourth byte
  // Pixel 5 starts at byte 20 of the row. The fourth byte is given a value of its own to show that
  // it is moved unchanged.
  std::memcpy(rwc->rowPointer(1) + 4 * 5, pixel, 4);
  std::uint8_t out[4] = {};
  // Read through the image and not the context, so the two must share the same pixels.
  ASSERT_EQ(rgb->readRow(5, 1, 1, out, 4), 1);
  EXPECT_EQ(std::memcmp(out, pixel, 4), 0);
}

// A write of count pixels at column x, and how many of them writeRow should report as written.
// With none written, first_column has no meaning.
struct row_write_case {
  std::int32_t x;
  std::int32_t count;
  std::int32_t written;
  std::int32_t first_column;  // where source pixel (first_column - x) lands
};

// A row of 10 pixels.
constexpr row_write_case row_write_cases[] = {
    {0, 10, 10, 0},  // whole row
    {-2, 5, 3, 0},   // cut at the left edge
    {7, 5, 3, 7},    // cut at the right edge
    {10, 3, 0, 0},   // beyond the right edge
    {-5, 3, 0, 0},   // wholly left of the row
    {3, 0, 0, 0},    // nothing
};

// Every case gets a new image, so any column or row that the write does not reach must still be 0.
TEST_F(PixelLayoutTest, RowWriteCutsAtTheEdgesAndNeverWritesOutside) {
  for (std::int32_t kind : {iePixelBitonal, iePixelIndex8, iePixelRgb32}) {
    for (const row_write_case& c : row_write_cases) {
      image_ptr image = make_image(10, 3, kind);
      context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
      ASSERT_TRUE(wc);
      // Source pixel i is "ink" / index i + 1 / word i + 1.
      std::vector<std::uint8_t> src(iePixelBytes(kind, 16));
      // Index and RGB pixels get distinct values from 1 up, so a shift by one column shows and
      // nothing looks like the background. Bitonal pixels are all ink and show just which columns
      // were reached.
      for (int i = 0; i < 16; ++i) {
        if (kind == iePixelBitonal)
          src[i / 8] |= std::uint8_t(0x80 >> (i % 8));
        else if (kind == iePixelIndex8)
          src[i] = std::uint8_t(i + 1);
        else
          src[4 * i] = std::uint8_t(i + 1);
      }
      // With x = -2 and a count of 5, source pixels 0 and 1 fall off the left edge, pixels 2 to 4
      // land in columns 0 to 2, and 3 is returned.
      EXPECT_EQ(wc->writeRow(c.x, 1, c.count, src.data()), c.written) << "kind " << kind << " x " << c.x;
      std::vector<std::uint8_t> row(iePixelBytes(kind, 10));
      ASSERT_EQ(wc->readRow(0, 1, 10, row.data(), row.size()), 10);
      for (int col = 0; col < 10; ++col) {
        bool inside = c.written > 0 && col >= c.first_column && col < c.first_column + c.written;
        int source = col - c.x;
        // Bitonal columns are taken from the top bit of each byte down; for RGB the first byte of
        // the pixel is enough, as the source sets no other.
        std::uint32_t got = kind == iePixelBitonal  ? (row[col / 8] >> (7 - col % 8)) & 1
                            : kind == iePixelIndex8 ? row[col]
                                                    : row[4 * col];
        // For x = -2, column 0 holds source pixel 2 and must read 3.
        std::uint32_t want = !inside ? 0 : kind == iePixelBitonal ? 1 : std::uint32_t(source + 1);
        EXPECT_EQ(got, want) << "kind " << kind << " x " << c.x << " column " << col;
      }
      // The rows above and below stay untouched.
      for (std::int32_t y : {0, 2}) {
        ASSERT_EQ(wc->readRow(0, y, 10, row.data(), row.size()), 10);
        for (std::uint8_t b : row) EXPECT_EQ(b, 0);
      }
      // The image has rows 0 to 2, so rows 3 and -1 write nothing and report 0.
      EXPECT_EQ(wc->writeRow(0, 3, 10, src.data()), 0);
      EXPECT_EQ(wc->writeRow(0, -1, 10, src.data()), 0);
    }
  }
}

TEST_F(PixelLayoutTest, BitonalRowsMoveAtAnyBitPosition) {
  image_ptr image = make_image(40, 1, iePixelBitonal);
  // Starting from solid ink makes the write prove that it clears bits as well as setting them.
  ASSERT_EQ(image->fill(1, ieSizeFull, ieOffsetOrigin, 0), 1);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  const std::uint8_t pattern[2] = {0b10100000, 0b01000000};  // ink, no, ink, no ..., column 9 ink
  ASSERT_EQ(wc->writeRow(3, 0, 10, pattern), 10);
  // Preset to ones so that bits left over after the tenth pixel would be seen.
  std::uint8_t back[2] = {0xFF, 0xFF};
  ASSERT_EQ(wc->readRow(3, 0, 10, back, 2), 10);
  EXPECT_EQ(back[0], pattern[0]);
  EXPECT_EQ(back[1], pattern[1]);  // the bits after the tenth come back clear
  std::uint8_t all[5] = {};
  ASSERT_EQ(wc->readRow(0, 0, 40, all, 5), 40);
  // Columns 0-2 and 13-39 keep their ink.
  EXPECT_EQ(all[0], 0b11110100);
  // Columns 8 to 11 take the clear source pixels 5 to 8, column 12 takes ink pixel 9, and columns
  // 13 to 15 are the old ink.
  EXPECT_EQ(all[1], 0b00001111);
  EXPECT_EQ(all[2], 0xFF);
}

TEST_F(PixelLayoutTest, LongBitonalRunsKeepEveryBitAtEveryOffset) {
  std::uint8_t pattern[13];
  // The bytes vary so that a run shifted by the wrong amount does not match by chance. 13 bytes
  // give 104 bits, enough for the 100 used.
  for (int i = 0; i < 13; ++i) pattern[i] = std::uint8_t(0x9D * (i + 1) ^ 0x5A);
  auto pattern_bit = [&](int i) { return (pattern[i / 8] >> (7 - i % 8)) & 1; };
  const int n = 100;
  // Negative positions cut source bits off at the left edge.
  for (std::int32_t at : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -3, -7}) {
    // At position -3 the first three source bits are lost, so 97 are written, starting with source
    // bit 3 in column 0.
    const int cut = at < 0 ? -at : 0;
    // The longest reach is column 107, from position 8, so the right edge never cuts and the
    // columns after the run can be checked for stray bits.
    image_ptr image = make_image(120, 1, iePixelBitonal);
    context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
    ASSERT_EQ(wc->writeRow(at, 0, n, pattern), n - cut);
    std::uint8_t row[15] = {};
    ASSERT_EQ(wc->readRow(0, 0, 120, row, sizeof row), 120);
    for (int c = 0; c < 120; ++c) {
      int source = c - at;
      int want = source >= cut && source < n ? pattern_bit(source) : 0;
      ASSERT_EQ((row[c / 8] >> (7 - c % 8)) & 1, want) << "at " << at << " column " << c;
    }
    // Reading from an odd column shifts the other way.
    const int first = at + cut;
    std::uint8_t back[13] = {};
    // For a negative position this reads from column 0, so bit i of the result is source bit i +
    // cut.
    ASSERT_EQ(wc->readRow(first, 0, n - cut, back, sizeof back), n - cut);
    for (int i = 0; i < n - cut; ++i)
      ASSERT_EQ((back[i / 8] >> (7 - i % 8)) & 1, pattern_bit(i + cut)) << "at " << at << " bit " << i;
  }
}

TEST_F(PixelLayoutTest, RowReadStopsAtTheBufferItIsGiven) {
  image_ptr image = make_image(100, 2, iePixelRgb32);
  ASSERT_EQ(image->fill(0x01020304u, ieSizeFull, ieOffsetOrigin, 0), 1);
  std::uint8_t out[4 * 4 + 4];
  std::memset(out, 0xEE, sizeof out);
  // The call is told of 19 bytes, which hold four whole pixels; the fifth is left out and not
  // written in part. Bytes 16 to 19 must keep their preset value.
  EXPECT_EQ(image->readRow(0, 0, 100, out, 4 * 4 + 3), 4);
  for (int i = 16; i < 20; ++i) EXPECT_EQ(out[i], 0xEE);
  // Here the row's end is the limit: two pixels remain from column 98, though the buffer has room
  // for five.
  EXPECT_EQ(image->readRow(98, 1, 100, out, sizeof out), 2);
  EXPECT_EQ(image->readRow(0, 2, 1, out, sizeof out), 0);
  EXPECT_EQ(image->readRow(-1, 0, 1, out, sizeof out), 0);
}

TEST_F(PixelLayoutTest, AnImageNotYetUsedReadsAsZero) {
  image_ptr image = make_image(8, 2, iePixelIndex8);
  std::uint8_t out[8];
  // Preset to a value other than 0, so the zeros must have been written by the read.
  std::memset(out, 0xEE, sizeof out);
  ASSERT_EQ(image->readRow(0, 1, 8, out, sizeof out), 8);
  for (std::uint8_t b : out) EXPECT_EQ(b, 0);
  // Reading reserves no pixels. The check is against 0 and not a starting count, so no block from
  // elsewhere may be alive here.
  EXPECT_EQ(ieTestCounters().blocks_alive, 0);
}

}  // namespace
