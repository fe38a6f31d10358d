// The memory check with its refusal switches, reservations and purge, and a page
// of the largest size the driver makes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine_holders.h"

namespace {

class MemoryTest : public EngineTest {
 protected:
  // The budget belongs to the shared ieRep and would carry over into later tests, so it is put
  // back before the base fixture cleans up.
  void TearDown() override {
    ieRep->setMemorySize(saved_size_);
    EngineTest::TearDown();
  }
  // The kind is a by-value copy, so its address can be passed on, and the sizes that come back are
  // dropped. By default a check that succeeds also leaves a reservation behind; pass 0 for reserve
  // to ask without one.
  int check(std::int32_t kind, ieSize size, int reserve = 1) {
    std::int32_t row_bytes = 0, kib = 0;
    std::uint8_t one_block = 0;
    return ieRep->memAvailable(&kind, size, &row_bytes, &kib, &one_block, reserve);
  }
  // Read while the fixture is constructed, before the test body can change the budget.
  std::uint32_t saved_size_ = ieRep->memorySize();
};

TEST_F(MemoryTest, AnswersWhetherTheImageFitsWithItsSizes) {
  std::int32_t kind = iePixelRgb32;
  std::int32_t row_bytes = 0, kib = 0;
  std::uint8_t one_block = 0;
  EXPECT_EQ(ieRep->memAvailable(&kind, ieSize{100, 10}, &row_bytes, &kib, &one_block, 0), 1);
  // 100 pixels of 4 bytes make 400 bytes a row, and ten rows make 4000 bytes, a little under 4
  // KiB.
  EXPECT_EQ(row_bytes, 400);
  EXPECT_EQ(kib, 4);  // 4000 bytes, rounded up
  EXPECT_EQ(one_block, 1);
  // The three results are optional; the pointer to the kind is not, as the next test shows.
  EXPECT_EQ(ieRep->memAvailable(&kind, ieSize{100, 10}, nullptr, nullptr, nullptr, 0), 1);

  // The limit is inclusive: an image of 4000 bytes is refused with 3999 and fits with exactly
  // 4000.
  ieRep->setMemorySize(3999);
  EXPECT_EQ(check(kind, ieSize{100, 10}), 0);
  ieRep->setMemorySize(4000);
  EXPECT_EQ(check(kind, ieSize{100, 10}), 1);
}

TEST_F(MemoryTest, RefusesWrongArgumentsAndImagesBeyondTheAddressSpace) {
  EXPECT_EQ(ieRep->memAvailable(nullptr, ieSize{1, 1}, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(check(0, ieSize{10, 10}), 0);
  EXPECT_EQ(check(iePixelIndex8, ieSize{0, 10}), 0);
  // 40000 x 40000 x 4 is 6,400,000,000 bytes, more than 32 bits can hold. Cut to 32 bits it would
  // look like about 2.1 billion, so the size has to be worked out in a wider type.
  EXPECT_EQ(check(iePixelRgb32, ieSize{40000, 40000}), 0);
  EXPECT_EQ(ieImgRepConstructor2(ieSize{40000, 40000}, iePixelRgb32, csRgb, ieSizeAny), nullptr);
}

TEST_F(MemoryTest, MemoryInUseCountsAgainstTheBudget) {
  ieRep->setMemorySize(10000);
  image_ptr image = make_image(100, 10, iePixelRgb32);  // 4000 bytes once used
  EXPECT_EQ(check(iePixelRgb32, ieSize{100, 15}), 1);
  ASSERT_EQ(image->fill(0, ieSizeFull, ieOffsetOrigin, 0), 1);
  EXPECT_EQ(ieRep->memoryInUse(), 4000u);
  // 4000 bytes in use and 6000 asked for fill the 10000 exactly; one more row of 400 bytes is too
  // much. The 6000 reserved by the earlier check are replaced and not added, or this would fail.
  EXPECT_EQ(check(iePixelRgb32, ieSize{100, 15}), 1);
  EXPECT_EQ(check(iePixelRgb32, ieSize{100, 16}), 0);
  image.reset();
  EXPECT_EQ(ieRep->memoryInUse(), 0u);
}

TEST_F(MemoryTest, RefusalSwitchByPixelKind) {
  ieTestSwitch().refuse_memory_kind = iePixelIndex8;
  EXPECT_EQ(check(iePixelIndex8, ieSize{10, 10}), 0);
  // Asked twice because this switch does not wear off, unlike the count in the next test.
  EXPECT_EQ(check(iePixelIndex8, ieSize{10, 10}), 0);
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 1);
  // The value -1 refuses all four kinds.
  ieTestSwitch().refuse_memory_kind = -1;
  for (std::int32_t kind : {iePixelBitonal, iePixelIndex8, iePixelRgb24, iePixelRgb32})
    EXPECT_EQ(check(kind, ieSize{10, 10}), 0) << "kind " << kind;
}

TEST_F(MemoryTest, RefusalSwitchForTheNextChecksLetsARetryAfterPurgeSucceed) {
  ieTestSwitch().refuse_memory_checks = 1;
  int purges = ieTestCounters().purges;
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 0);
  ieRep->purge(0, 0);
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 1);
  EXPECT_EQ(ieTestCounters().purges, purges + 1);

  // No purge comes between these checks, so it is the count running out that ends the refusals.
  ieTestSwitch().refuse_memory_checks = 2;
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 0);
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 0);
  EXPECT_EQ(check(iePixelRgb32, ieSize{10, 10}), 1);
}

TEST_F(MemoryTest, AReservationHoldsUntilTheNextImageOrPurge) {
  // One image of 100 x 100 index pixels takes 10000 bytes, so the budget holds one but not two.
  ieRep->setMemorySize(15000);
  ASSERT_EQ(check(iePixelIndex8, ieSize{100, 100}, 1), 1);
  EXPECT_EQ(ieRep->reservedMemory(), 10000u);
  EXPECT_EQ(check(iePixelIndex8, ieSize{100, 100}, 0), 0);  // held back
  EXPECT_EQ(check(iePixelIndex8, ieSize{100, 100}, 1), 1);  // replaced
  ieRep->purge(0, 0);
  EXPECT_EQ(ieRep->reservedMemory(), 0u);
  ASSERT_EQ(check(iePixelIndex8, ieSize{100, 100}, 1), 1);
  // Making the image ends the reservation although no pixels are reserved for it yet. That is why
  // the same size fits once more below.
  image_ptr image = make_image(100, 100, iePixelIndex8);
  EXPECT_EQ(ieRep->reservedMemory(), 0u);
  ASSERT_EQ(check(iePixelIndex8, ieSize{100, 100}, 0), 1);
  EXPECT_EQ(ieRep->reservedMemory(), 0u);
}

// Resident memory of the process, in bytes.
long resident_bytes() {
  // The first two fields of statm are the total and the resident size, both in pages. The total is
  // read just to get to the second.
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * ::sysconf(_SC_PAGESIZE);
}

TEST_F(MemoryTest, An_A2_PageAt720DpiIn32BitRgbFitsAndCostsOnlyWhatIsTouched) {
  // 420 x 594 mm at 720 dpi, with the RGB pads: 11918 x 16839 pixels.
  const ieSize page{11918, 16839};
  // The budget is 2000 MiB. The page needs 47672 bytes a row and 802,748,808 in all, about 766
  // MiB.
  ieRep->setMemorySize(0x7D000000u);
  ASSERT_EQ(check(iePixelRgb32, page), 1);
  long before = resident_bytes();
  image_ptr image(ieImgRepConstructor2(page, iePixelRgb32, csRgb, ieSizeAny));
  ASSERT_TRUE(image);
  // Filling with 0 must not write to the pixels: touching the whole page would add some 766 MiB
  // and break the 64 MiB limit below.
  ASSERT_EQ(image->fill(0, ieSizeFull, ieOffsetOrigin, 0), 1);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  ASSERT_TRUE(wc);
  EXPECT_EQ(wc->rowPointer(page.height - 1), wc->rowPointer(0) + (page.height - 1) * std::size_t(page.width) * 4);
  const std::uint32_t ink = 0x00102030u;
  // The last pixel of the first, middle and last row is written, which reaches the far end of the
  // block while touching few memory pages.
  for (std::int32_t y : {0, page.height / 2, page.height - 1}) {
    std::memcpy(wc->rowPointer(y) + 4 * (page.width - 1), &ink, 4);
    std::uint32_t back = 0;
    ASSERT_EQ(wc->readRow(page.width - 1, y, 1, &back, 4), 1);
    EXPECT_EQ(back, ink);
  }
  EXPECT_LT(resident_bytes() - before, 64L << 20);
  // memoryInUse() counts the full size of the image, however little of it is resident.
  EXPECT_EQ(ieRep->memoryInUse(), std::uint64_t(page.width) * 4 * page.height);
  // A write context keeps the pixels alive too, so both it and the image must go before the count
  // can drop to 0.
  wc.reset();
  image.reset();
  EXPECT_EQ(ieRep->memoryInUse(), 0u);
}

}  // namespace
