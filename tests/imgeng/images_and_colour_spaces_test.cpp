// Making images and colour spaces: arguments, failure switches, reference counts
// and comparison.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_holders.h"

namespace {

// The 256 palette colours as the page's colour space takes them.
struct palette_table {
  // Each entry takes four bytes: red, green, blue and a fourth byte, here 255. Entry i therefore
  // starts at byte 4 * i.
  std::uint8_t entries[256 * 4];
  // The shift changes just the first byte of each entry, so tables made with 0 and 1 differ in
  // every colour and agree in the other bytes. The sum wraps in a byte: entry 255 with shift 1
  // starts with 0.
  explicit palette_table(std::uint8_t shift) {
    for (int i = 0; i < 256; ++i) {
      entries[4 * i] = std::uint8_t(i + shift);
      entries[4 * i + 1] = std::uint8_t(i);
      entries[4 * i + 2] = std::uint8_t(255 - i);
      entries[4 * i + 3] = 255;
    }
  }
};

// csRgb is shared, so its count is compared with the one read at the start and not with a fixed
// number.
TEST(ColourSpaces, AMadeSpaceHasOneReferenceAndGoesWithTheLast) {
  palette_table table(0);
  int rgb_refs = csRgb->references();
  // The space is kept in a raw pointer because the test gives back the last reference itself; a
  // holder would release it a second time.
  csSpaceRep* space = csSpaceRepConstructor1(csRgb, 256, 0, table.entries, 0);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->references(), 1);
  EXPECT_EQ(space->kind(), csKindIndexed);
  EXPECT_EQ(space->count(), 256);
  EXPECT_EQ(space->base(), csRgb);
  EXPECT_EQ(csRgb->references(), rgb_refs + 1);  // the base is held
  EXPECT_EQ(std::memcmp(space->table(), table.entries, sizeof table.entries), 0);
  // Entry 0 starts with 0 in this table, so 99 would show up in the space if it pointed at the
  // caller's bytes.
  table.entries[0] = 99;  // the space keeps its own copy
  EXPECT_NE(space->table()[0], 99);
  space->addRef();
  space->release();
  EXPECT_EQ(space->references(), 1);
  // This ends the space, so it must not be used from here on. What can still be seen is the base's
  // count, back at its starting value.
  space->release();
  EXPECT_EQ(csRgb->references(), rgb_refs);
}

// Tables a and b are separate arrays with equal bytes, so equality has to come from the contents
// and not from the address.
TEST(ColourSpaces, SpacesOfTheSameColoursAreEqual) {
  palette_table a(0), b(0), c(1);
  space_ptr one(csSpaceRepConstructor1(csRgb, 256, 0, a.entries, 0));
  space_ptr same(csSpaceRepConstructor1(csRgb, 256, 0, b.entries, 0));
  space_ptr other(csSpaceRepConstructor1(csRgb, 256, 0, c.entries, 0));
  // Built from the same bytes as the first space, so the entry count is the one thing that sets
  // them apart.
  space_ptr shorter(csSpaceRepConstructor1(csRgb, 255, 0, a.entries, 0));
  EXPECT_TRUE(one->equals(*same));
  EXPECT_FALSE(one->equals(*other));
  EXPECT_FALSE(one->equals(*shorter));
  // An indexed space differs from its own base, and the answer must be the same whichever of the
  // two is asked.
  EXPECT_FALSE(one->equals(*csRgb));
  EXPECT_FALSE(csRgb->equals(*one));
}

// Each call spoils one argument of a call that otherwise works, so a refusal can be put down to
// that argument.
TEST(ColourSpaces, WrongArgumentsMakeNoSpace) {
  palette_table t(0);
  EXPECT_EQ(csSpaceRepConstructor1(nullptr, 256, 0, t.entries, 0), nullptr);
  EXPECT_EQ(csSpaceRepConstructor1(csRgb, 256, 0, nullptr, 0), nullptr);
  // The count may not be 0 or 257, while 255 and 256 are accepted by the tests above.
  EXPECT_EQ(csSpaceRepConstructor1(csRgb, 0, 0, t.entries, 0), nullptr);
  EXPECT_EQ(csSpaceRepConstructor1(csRgb, 257, 0, t.entries, 0), nullptr);
  EXPECT_EQ(csSpaceRepConstructor1(csRgb, 256, 1, t.entries, 0), nullptr);
}

using ImageTest = EngineTest;

TEST_F(ImageTest, AnImageHoldsItsColourSpaceUntilItGoes) {
  palette_table t(0);
  space_ptr space(csSpaceRepConstructor1(csRgb, 256, 0, t.entries, 0));
  image_ptr image(ieImgRepConstructor2(ieSize{4, 4}, iePixelIndex8, space.get(), ieSizeAny));
  ASSERT_TRUE(image);
  EXPECT_EQ(space->references(), 2);
  // colourSpace() lends its pointer without adding a reference: the count is back at 1 after the
  // image goes, though nothing was released for this call.
  EXPECT_EQ(image->colourSpace(), space.get());
  EXPECT_EQ(image->references(), 1);
  EXPECT_EQ(image->isValid(), 1);
  EXPECT_EQ(image->pixelKind(), iePixelIndex8);
  image.reset();
  EXPECT_EQ(space->references(), 1);
}

struct bad_image_case {
  ieSize size;
  std::int32_t kind;
  bool space;
};

// Each row breaks one rule: an empty or negative side, a kind outside the known ones, no colour
// space, or a side one over the limit. The last row is bitonal and one pixel high, which keeps its
// byte size as small as that width allows.
constexpr bad_image_case bad_images[] = {
    {{0, 5}, iePixelRgb32, true},
    {{5, 0}, iePixelRgb32, true},
    {{-1, 5}, iePixelRgb32, true},
    {{5, 5}, 0, true},
    {{5, 5}, 5, true},
    {{5, 5}, iePixelRgb32, false},
    {{ieMaxSide + 1, 1}, iePixelBitonal, true},
};

TEST_F(ImageTest, WrongArgumentsMakeNoImage) {
  for (const bad_image_case& c : bad_images)
    EXPECT_EQ(ieImgRepConstructor2(c.size, c.kind, c.space ? csRgb : nullptr, ieSizeAny), nullptr)
        << c.size.width << " x " << c.size.height << " kind " << c.kind;
}

TEST_F(ImageTest, TheSwitchesFailOrInvalidateTheNextImages) {
  int made = ieTestCounters().images_made;
  // The switch is a count that each failed creation uses up: with 1, the next image fails and the
  // one after it is made.
  ieTestSwitch().fail_images = 1;
  EXPECT_EQ(make_image(4, 4, iePixelRgb32), nullptr);
  image_ptr ok = make_image(4, 4, iePixelRgb32);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->isValid(), 1);
  // Two images were asked for and one was counted, so a failed creation leaves images_made alone.
  EXPECT_EQ(ieTestCounters().images_made, made + 1);

  ieTestSwitch().invalid_images = 1;
  image_ptr invalid = make_image(4, 4, iePixelRgb32);
  // An invalid image still comes back as an object, so a null check does not find it; callers have
  // to ask isValid() too.
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->isValid(), 0);
  EXPECT_EQ(invalid->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0), nullptr);
  EXPECT_EQ(make_image(4, 4, iePixelRgb32)->isValid(), 1);
}

TEST_F(ImageTest, NoPixelsAreReservedBeforeTheFirstUseAndOnlyOnce) {
  // Read before the image exists, so that a block reserved by the constructor would show in the
  // next check.
  int blocks = ieTestCounters().blocks_alive;
  image_ptr image = make_image(64, 64, iePixelRgb32);
  EXPECT_EQ(ieTestCounters().blocks_alive, blocks);
  ASSERT_EQ(image->fill(1, ieSizeFull, ieOffsetOrigin, 0), 1);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  view_ptr view(image->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0));
  // With a single owner unshare() hands back the same image, so the holder still owns the right
  // pointer. The fill, the context, the view and this call together account for one block.
  EXPECT_EQ(image->unshare(), image.get());
  EXPECT_EQ(ieTestCounters().blocks_alive, blocks + 1);
}

}  // namespace
