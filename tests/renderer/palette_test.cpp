// The palette handle as the renderer uses it, and the colour cube.
#include <gtest/gtest.h>

#include "dt_color_cube.h"
#include "dt_renderer.h"

namespace {

// Alpha is 255, so even a black made here differs from an entry nobody has set, whose alpha is 0.
DT_Palette_Entry rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  DT_Palette_Entry e{};
  e.red = r, e.green = g, e.blue = b, e.alpha = 255;
  return e;
}

bool same(const DT_Palette_Entry& a, const DT_Palette_Entry& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

TEST(Palette, UnsharingBeforeASetLeavesTheOtherHandleAlone) {
  DT_Palette a;
  a.set_entry(3, rgb(1, 2, 3));
  DT_Palette b = a;
  EXPECT_TRUE(a.is_shared());
  // Read while both handles still share one palette, so a and b count on from the same value.
  const unsigned long before = a.get_change_count();
  b.make_unique();
  ASSERT_TRUE(b.set_entry(3, rgb(9, 9, 9)));
  EXPECT_TRUE(same(a.get_entry(3), rgb(1, 2, 3)));
  EXPECT_TRUE(same(b.get_entry(3), rgb(9, 9, 9)));
  EXPECT_EQ(a.get_change_count(), before);
  EXPECT_EQ(b.get_change_count(), before + 2);  // a new stamp for the copy, one for the set
  // Indices run from 0 to 255; one step past either end is refused with false.
  EXPECT_FALSE(b.set_entry(256, rgb(0, 0, 0)));
  EXPECT_FALSE(b.set_entry(-1, rgb(0, 0, 0)));
}

TEST(ColorCube, SixLevelsFromIndexOneFillEntriesOneTo216) {
  DT_Palette palette;
  // Entries 0 and 217 lie just outside the range 1 to 216 and show a write that runs over either
  // end.
  palette.set_entry(0, rgb(7, 7, 7));
  palette.set_entry(217, rgb(8, 8, 8));
  // Sharing before the install means the install has to give palette its own copy before it
  // writes.
  DT_Palette other = palette;
  DT_Color_Cube cube(DT_Int_RGB{2, 2, 2}, 1.0f, 0);
  cube.set_levels(DT_Int_RGB{6, 6, 6});
  ASSERT_TRUE(cube.validate());
  cube.set_first_index(1);
  ASSERT_TRUE(DK_Install_Color_Cube(palette, cube));

  // Red varies slowest, blue fastest; levels 0, 51, ... 255.
  EXPECT_TRUE(same(palette.get_entry(1), rgb(0, 0, 0)));
  // An entry is first + 36 * red + 6 * green + blue, in level numbers. Entry 37 is 1 + 36, one red
  // step of 255 / 5 = 51, and 216 is 1 + 180 + 30 + 5, the top level of all three.
  EXPECT_TRUE(same(palette.get_entry(2), rgb(0, 0, 51)));
  EXPECT_TRUE(same(palette.get_entry(7), rgb(0, 51, 0)));
  EXPECT_TRUE(same(palette.get_entry(37), rgb(51, 0, 0)));
  EXPECT_TRUE(same(palette.get_entry(216), rgb(255, 255, 255)));
  EXPECT_TRUE(same(palette.get_entry(0), rgb(7, 7, 7)));
  EXPECT_TRUE(same(palette.get_entry(217), rgb(8, 8, 8)));
  // The handle that shared the palette keeps its colours.
  EXPECT_TRUE(same(other.get_entry(216), DT_Palette_Entry{}));
}

TEST(ColorCube, ValidationAndFit) {
  // valid and installs differ because validate() looks only at levels and scale. Whether the
  // entries fit from the first index is decided at installation.
  struct row {
    DT_Int_RGB levels;
    float scale;
    std::int32_t first;
    bool valid;
    bool installs;
  };
  // The product of the levels may reach 256, as 2 * 2 * 64 does, and the scale must lie above 0
  // and not above 1.
  const row rows[] = {
      {{6, 6, 6}, 1.0f, 1, true, true},
      {{6, 6, 6}, 1.0f, 40, true, true},   // 40 + 216 = 256 entries exactly
      {{6, 6, 6}, 1.0f, 41, true, false},  // one past the palette
      {{6, 6, 6}, 1.0f, -1, true, false},
      {{1, 6, 6}, 1.0f, 0, false, false},  // one level has no steps
      {{7, 7, 7}, 1.0f, 0, false, false},  // 343 entries
      {{6, 6, 6}, 0.0f, 0, false, false},
      {{6, 6, 6}, 1.5f, 0, false, false},
      {{2, 2, 64}, 0.5f, 0, true, true},
  };
  for (const row& r : rows) {
    DT_Color_Cube cube(r.levels, r.scale, r.first);
    EXPECT_EQ(cube.validate(), r.valid) << r.levels.red << " " << r.scale << " " << r.first;
    DT_Palette palette;
    // With first index 41 the 215th colour would land on entry 255, so this marker shows an
    // install that writes before it has checked the fit.
    palette.set_entry(255, rgb(1, 1, 1));
    const unsigned long before = palette.get_change_count();
    EXPECT_EQ(DK_Install_Color_Cube(palette, cube), r.installs) << r.first;
    if (!r.installs) {
      // A refused cube must leave the change count alone too.
      EXPECT_EQ(palette.get_change_count(), before);
      EXPECT_TRUE(same(palette.get_entry(255), rgb(1, 1, 1)));
    }
  }
  // Scale 0.5 halves the top level.
  DT_Color_Cube half(DT_Int_RGB{2, 2, 2}, 0.5f, 0);
  // 255 * 0.5 is 127.5, which is rounded up.
  EXPECT_EQ(half.color(1, 1, 1).red, 128);
}

TEST(RendererOptions, SettersAndDefaults) {
  DT_Renderer_Options o;
  EXPECT_EQ(o.window_size().x, 0x7FFF);
  o.set_buffer_depth(8);
  o.set_pixel_aspect(1.0);
  o.set_window_origin(DT_Int_XY{3, 4});
  o.set_window_size(DT_Int_XY{-5, 10});
  o.set_color_system(DK_Color_System_Bitonal);
  o.set_pattern_scale(180.0f);
  o.set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  DT_Palette p;
  p.set_entry(4, rgb(4, 5, 6));
  o.set_palette(p);
  EXPECT_EQ(o.window_origin().y, 4);
  EXPECT_EQ(o.window_size().x, 0);  // a negative size is an empty window
  EXPECT_EQ(o.color_system(), DK_Color_System_Bitonal);
  EXPECT_FLOAT_EQ(o.pattern_scale(), 180.0f);
  EXPECT_EQ(o.bitonal_format().m_code, 3);
  EXPECT_EQ(o.palette().get_entry(4).green, 5);
  // A colour system the device has not checked yet is kept as given.
  o.set_color_system(static_cast<DT_Color_System>(3));
  EXPECT_EQ(static_cast<int>(o.color_system()), 3);
}

}  // namespace
