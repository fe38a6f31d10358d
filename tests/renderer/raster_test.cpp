// The action records, regions and the standard drawing routines, drawn into a
// test device's page.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "dt_object.h"
#include "test_device.h"

namespace {

using renderer_test::test_device;

// The offsets are counted in pointers. From interface 7 on a reserved slot sits before m_enabled
// and moves it from two pointers to three, that is from byte 16 to byte 24 with 8-byte pointers.
TEST(ActionRecord, LayoutFollowsTheHostInterface) {
  using record = DT_Action_Record<DT_Clear_Drawing_Buffer_Action>;
  EXPECT_EQ(offsetof(record, m_owner), 0u);
  EXPECT_EQ(offsetof(record, m_callback), sizeof(void*));
#if DK_HOST_INTERFACE >= 7
  EXPECT_EQ(offsetof(record, m_reserved), 2 * sizeof(void*));
  EXPECT_EQ(offsetof(record, m_enabled), 3 * sizeof(void*));
  record r;
  // Any value but zero will do; it shows that set() clears the slot itself.
  r.m_reserved = 77;
  r.set(nullptr, [](DT_Renderer_Data*) {});
  EXPECT_EQ(r.m_reserved, 0);
#else
  EXPECT_EQ(offsetof(record, m_enabled), 2 * sizeof(void*));
#endif
}

// invoke() returns whether the callback ran. A disabled record and a record without a callback
// both give false, and neither raises the count of clears.
TEST(ActionRecord, InvokesOnlyWhenEnabledWithACallback) {
  test_device d(4, 4, DK_Color_System_Palette);
  EXPECT_TRUE(d.m_clear_drawing_buffer.invoke());
  EXPECT_EQ(d.m_clears, 1);
  d.m_clear_drawing_buffer.m_enabled = false;
  EXPECT_FALSE(d.m_clear_drawing_buffer.invoke());
  d.m_clear_drawing_buffer.set(&d, nullptr);
  EXPECT_FALSE(d.m_clear_drawing_buffer.invoke());
  EXPECT_EQ(d.m_clears, 1);
}

TEST(StandardActions, OnByDefaultAndSwitchedOffWithoutTouchingDeviceRecords) {
  // A plain renderer starts with standard routines for strips and images. Dots and index rows have
  // none and stay off until a device supplies them.
  DT_Renderer_Data r;
  EXPECT_TRUE(r.standard_actions());
  EXPECT_TRUE(r.m_draw_dci_polytriangle.is_on());
  EXPECT_EQ(r.m_draw_dci_polytriangle.m_owner, &r);
  EXPECT_TRUE(r.m_draw_dci_image.is_on());
  EXPECT_TRUE(r.m_draw_dc_image.is_on());
  EXPECT_FALSE(r.m_draw_dci_dot.is_on());
  EXPECT_FALSE(r.m_draw_index8_image.is_on());

  // Replaces one standard routine with a callback of the device's own, so that switching the
  // standard ones off has both kinds of record to tell apart.
  r.m_draw_dci_image.set(&r,
                         [](DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*, const DT_Shared_Image*) {});
  r.set_standard_actions(false);
  EXPECT_FALSE(r.standard_actions());
  EXPECT_FALSE(r.m_draw_dci_polytriangle.is_on());
  EXPECT_FALSE(r.m_draw_dc_image.is_on());
  EXPECT_TRUE(r.m_draw_dci_image.is_on());  // the device's own stays
}

// A region: a 20 x 20 square with a 10 x 10 hole.
DT_Contour_Set_Data* square_with_hole(DT_Fill_Rule rule, bool hole_reversed) {
  // The returned region holds one reference, which belongs to the caller and must be given back
  // with release_reference().
  std::vector<DT_Point> outer = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
  std::vector<DT_Point> hole = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}};
  // As listed, both contours run the same way. Reversing the hole makes the windings cancel inside
  // it, which matters only to the non-zero rule.
  if (hole_reversed) std::reverse(hole.begin(), hole.end());
  return new DT_Contour_Set_Data({outer, hole}, rule);
}

TEST(ContourSet, InsideRuleAndHoles) {
  struct row {
    DT_Fill_Rule rule;
    bool reversed;
    float x, y;
    bool inside;
  };
  // At (10, 10) the even-odd rule counts two contours and finds the point outside. The non-zero
  // rule adds 1 + 1 = 2, inside, or with the hole reversed 1 - 1 = 0, outside.
  const row rows[] = {
      {DK_Fill_Even_Odd, false, 2, 2, true},
      {DK_Fill_Even_Odd, false, 10, 10, false},
      {DK_Fill_Even_Odd, false, 0, 0, true},     // left and bottom edges are in
      {DK_Fill_Even_Odd, false, 20, 10, false},  // right edge out
      {DK_Fill_Even_Odd, false, 10, 20, false},  // top edge out
      {DK_Fill_Even_Odd, false, 5, 10, false},   // the hole's left edge belongs to the hole
      {DK_Fill_Even_Odd, false, 15, 10, true},
      {DK_Fill_Non_Zero, false, 10, 10, true},  // same winding: no hole
      {DK_Fill_Non_Zero, true, 10, 10, false},  // opposite winding: a hole
      {DK_Fill_Non_Zero, true, 2, 2, true},
  };
  for (const row& r : rows) {
    DT_Contour_Set_Data* region = square_with_hole(r.rule, r.reversed);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->point_inside(DT_Point{r.x, r.y, 0}), r.inside) << r.x << "," << r.y;
    region->release_reference();
  }
}

TEST(ContourSet, LastReleaseDeletesTheRegion) {
  const long before = DK_Live_Allocations();
  DT_Contour_Set_Data* region = square_with_hole(DK_Fill_Even_Odd, false);
  EXPECT_EQ(region->layout().m_contour_count, 2);
  EXPECT_EQ(region->point_count(), 8);
  {
    // The holder adds a reference of its own and drops it at the end of the block, so the count
    // goes from 1 to 2 and back.
    DT_Contour_Reference hold(region);
    EXPECT_EQ(region->reference_count(), 2);
  }
  EXPECT_EQ(region->reference_count(), 1);
  region->release_reference();
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST(Polytriangle, StripCoversItsAreaExactlyOnceInFewRowCalls) {
  test_device d(40, 40, DK_Color_System_Palette);
  DT_Rendition r;
  r.m_color_index = 9;
  // A 30 x 20 rectangle as a strip of two triangles.
  const DT_DCI_Point strip[] = {{5, 5, 0}, {35, 5, 0}, {5, 25, 0}, {35, 25, 0}};
  // Points 0, 1, 2 and points 1, 2, 3 form the two triangles. They share a diagonal, and a
  // most_hits() of 1 shows that its pixels are painted by one of them only.
  DK_Standard_Draw_DCI_Polytriangle(&d, &r, 4, strip);
  EXPECT_EQ(d.painted(), 30 * 20);
  EXPECT_EQ(d.most_hits(), 1);
  EXPECT_EQ(d.at(5, 5), 9u);
  EXPECT_EQ(d.at(34, 24), 9u);
  EXPECT_EQ(d.hits(35, 24), 0);  // right and top edges stay out
  EXPECT_EQ(d.hits(34, 25), 0);
  EXPECT_EQ(d.m_dots, 0);
  // The rectangle goes over as one call of 20 rows (row stride 0).
  ASSERT_EQ(d.m_rows.size(), 1u);
  // With stride 0 a single row of data serves all rows of the call. Both corners are inclusive, so
  // rows 5 to 24 are the 20 expected.
  EXPECT_EQ(d.m_rows[0].stride, 0);
  EXPECT_EQ(d.m_rows[0].start.y, 5);
  EXPECT_EQ(d.m_rows[0].end.y, 24);

  // Five points make three triangles; two points make none.
  test_device e(40, 40, DK_Color_System_Palette);
  // The first two triangles make a 10 x 10 square. The third narrows by one pixel per row above
  // it, 10 + 9 + ... + 1 = 55.
  const DT_DCI_Point five[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}, {0, 20, 0}};
  DK_Standard_Draw_DCI_Polytriangle(&e, &r, 5, five);
  EXPECT_EQ(e.painted(), 100 + 55);
  EXPECT_EQ(e.most_hits(), 1);
  e.reset_hits();
  DK_Standard_Draw_DCI_Polytriangle(&e, &r, 2, five);
  EXPECT_EQ(e.painted(), 0);
}

TEST(Polytriangle, ClipRegionDecidesEveryPixelAsPointInsideDoes) {
  test_device d(30, 30, DK_Color_System_RGB);
  // The corners lie off the pixel grid, so the edges cross rows at fractions, where a fill that
  // rounds differently from point_inside would show.
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data(
      {{{2.5f, 1.2f, 0}, {27.3f, 6.6f, 0}, {14.0f, 28.9f, 0}}, {{10.0f, 8.0f, 0}, {18.0f, 8.0f, 0}, {14.0f, 16.0f, 0}}},
      DK_Fill_Even_Odd);
  DT_Rendition r;
  r.m_clip_region = region;
  r.m_color = 0xFF102030u;
  // The strip covers the whole page, which leaves the region alone to decide what is painted.
  const DT_DCI_Point strip[] = {{0, 0, 0}, {30, 0, 0}, {0, 30, 0}, {30, 30, 0}};
  DK_Standard_Draw_DCI_Polytriangle(&d, &r, 4, strip);
  int inside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool in = region->point_inside(DT_Point{float(x), float(y), 0});
      inside += in;
      EXPECT_EQ(d.hits(x, y), in ? 1 : 0) << x << "," << y;
    }
  // Guards against agreement over nothing, as when the region holds no pixel and none is drawn.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(d.at(14, 20), 0xFF102030u);
  EXPECT_EQ(d.hits(14, 12), 0);             // in the hole
  EXPECT_EQ(region->reference_count(), 1);  // the routine's reference is returned
  region->release_reference();
}

TEST(Polytriangle, CutToTheWindow) {
  test_device d(20, 20, DK_Color_System_Palette);
  // The window spans columns 4 to 8 and rows 6 to 8, 15 pixels in all, though the page itself is
  // larger.
  d.renderer_options().set_window_origin(DT_Int_XY{4, 6});
  d.renderer_options().set_window_size(DT_Int_XY{5, 3});
  DT_Rendition r;
  const DT_DCI_Point strip[] = {
      {-1000000, -1000000, 0}, {1000000, -1000000, 0}, {-1000000, 1000000, 0}, {1000000, 1000000, 0}};
  // The sides are 2,000,000 long, so a product of two differences reaches 4,000,000,000,000, far
  // beyond 32 bits.
  DK_Standard_Draw_DCI_Polytriangle(&d, &r, 4, strip);
  EXPECT_EQ(d.painted(), 15);
  EXPECT_EQ(d.hits(4, 6), 1);
  EXPECT_EQ(d.hits(8, 8), 1);
  EXPECT_EQ(d.hits(9, 8), 0);
  EXPECT_EQ(d.hits(8, 9), 0);
  EXPECT_EQ(d.m_outside, 0);
}

TEST(Polytriangle, WithoutRowActionsTheSamePixelsComeAsDots) {
  test_device rows(30, 30, DK_Color_System_Bitonal);
  // The last argument leaves this device without row actions, so the routine has to fall back to
  // single dots.
  test_device dots(30, 30, DK_Color_System_Bitonal, false);
  for (test_device* d : {&rows, &dots}) {
    d->current_renderer_options().set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
    DT_Rendition r;
    r.m_color = 0xFF000000u;  // black: ink on a light page
    const DT_DCI_Point tri[] = {{1, 2, 0}, {28, 9, 0}, {7, 27, 0}};
    DK_Standard_Draw_DCI_Polytriangle(d, &r, 3, tri);
  }
  // The pages are compared whole; the dot counts below then prove that each device really took its
  // own route.
  EXPECT_EQ(rows.m_pixels, dots.m_pixels);
  EXPECT_GT(dots.m_dots, 100);
  EXPECT_EQ(rows.m_dots, 0);
  EXPECT_EQ(rows.at(10, 10), 1u);
}

TEST(FillPolygon, DropoutKeepsSliversVisible) {
  struct row {
    DT_DCI_Point tri[3];
    bool wide;
    std::int32_t dropout;
    int painted;
  };
  // In the last triangle row y holds 2 * y pixels, because the right edge is left out: 0 + 2 + ...
  // + 18 = 90. Dropout control adds none to it. The flat ones have no pixel inside by the rule, so
  // every pixel they show comes from dropout control, and their far end stays out: 20 columns, not
  // 21.
  const row rows[] = {
      {{{0, 3, 0}, {20, 3, 0}, {10, 3, 0}}, true, 72, 20},   // flat along x: one pixel per column
      {{{0, 3, 0}, {20, 3, 0}, {10, 3, 0}}, true, 0, 0},     // no dropout control: nothing
      {{{4, 0, 0}, {4, 15, 0}, {4, 7, 0}}, false, 36, 15},   // flat along y: one per row
      {{{0, 0, 0}, {20, 10, 0}, {0, 10, 0}}, true, 72, 90},  // a real triangle: the rule alone
  };
  for (const row& r : rows) {
    test_device d(30, 30, DK_Color_System_Palette);
    DT_Rendition rend;
    DK_Fill_2DI_Polygon(&d, &rend, 3, r.tri, 1, r.dropout, r.wide, false);
    EXPECT_EQ(d.painted(), r.painted) << r.tri[1].x << " " << r.dropout;
    EXPECT_EQ(d.m_outside, 0);
  }
}

TEST(FillPolygon, TrianglesAndQuadrilateralsPaintThePixelsInsideThem) {
  // Slanted, flat, crossed (a bow tie) and partly off-page contours, by both
  // rules: a pixel is painted when the region test finds it inside.
  unsigned seed = 777;
  // A fixed sequence, so every run tests the same shapes. next(60, -10) gives -10 to 49, which
  // puts some corners outside the 40-dot page on each side.
  auto next = [&seed](int range, int low) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 16) % static_cast<unsigned>(range)) + low;
  };
  for (int round = 0; round < 200; ++round) {
    // Triangles and quadrilaterals alternate while the rule changes every second round, so both
    // shapes meet both rules.
    const int n = 3 + round % 2;
    const bool even_odd = (round / 2) % 2 == 0;
    std::vector<DT_DCI_Point> points;
    std::vector<DT_Point> contour;
    for (int i = 0; i < n; ++i) {
      // Every seventh round gives the second point the height of the first, for a level edge that
      // random points would seldom produce. points[0] exists by then, because only i == 1 uses it.
      const DT_DCI_Point p{next(60, -10), round % 7 == 0 && i == 1 ? points[0].y : next(60, -10), 0};
      points.push_back(p);
      contour.push_back(DT_Point{float(p.x), float(p.y), 0});
    }
    test_device d(40, 40, DK_Color_System_Palette);
    DT_Rendition r;
    // Dropout is 0 here, since the extra pixels it adds to slivers would not agree with
    // point_inside.
    DK_Fill_2DI_Polygon(&d, &r, n, points.data(), 1, 0, false, even_odd);
    DT_Contour_Set_Data* region = new DT_Contour_Set_Data({contour}, even_odd ? DK_Fill_Even_Odd : DK_Fill_Non_Zero);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(d.hits(x, y), region->point_inside(DT_Point{float(x), float(y), 0}) ? 1 : 0)
            << round << ": " << x << "," << y;
    EXPECT_EQ(d.m_outside, 0);
    region->release_reference();
  }
}

TEST(FillPolygon, ContoursClosedByRepeatingTheirFirstPoint) {
  test_device d(30, 30, DK_Color_System_Palette);
  DT_Rendition r;
  const DT_DCI_Point points[] = {
      {0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0, 0}, {5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}};
  // Nine points in two contours, with no sizes passed: the first contour ends where (0, 0) comes
  // again, and the second takes the remaining four points without being closed.
  DK_Fill_2DI_Polygon(&d, &r, 9, points, 2, 0, false, true);
  EXPECT_EQ(d.painted(), 400 - 100);
  EXPECT_EQ(d.hits(10, 10), 0);
  DK_Fill_2DI_Polygon(&d, &r, 9, points, 2, 0, false, false);  // non-zero: same winding fills
  // The even-odd fill left this pixel untouched, so its one hit comes from the second fill.
  EXPECT_EQ(d.hits(10, 10), 1);
}

// The image only points at the pixels, so px must outlive it. The stride is the shortest one for
// the width, and the bitonal format is filled in for every kind of image, though only bitonal rows
// need it.
DT_Shared_Image ready_image(std::int32_t format, std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& px) {
  DT_Shared_Image img{};
  img.m_format = format;
  img.m_width = w;
  img.m_row_count = h;
  img.m_stride = static_cast<std::int32_t>(DK_Image_Row_Bytes(format, w));
  img.m_data = px.data();
  img.m_bitonal_format = DT_Bitonal_Format{DK_Bitonal_Set_Is_Black};
  return img;
}

TEST(StandardImage, IndexRowsLandTopRowFirstInOneCall) {
  test_device d(20, 20, DK_Color_System_Palette);
  const std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6};  // 3 x 2
  const DT_Shared_Image img = ready_image(DK_Image_Index8, 3, 2, px);
  const DT_DCI_Point at{4, 10, 0};
  DT_Rendition r;
  DK_Standard_Draw_DCI_Image(&d, &r, &at, &img);
  EXPECT_EQ(d.at(4, 10), 1u);
  EXPECT_EQ(d.at(6, 10), 3u);
  // The second row of the data lands one row lower on the page, at y = 9, since y counts upward.
  EXPECT_EQ(d.at(4, 9), 4u);
  EXPECT_EQ(d.painted(), 6);
  ASSERT_EQ(d.m_rows.size(), 1u);
  // Index rows already suit a palette page and nothing is cut off, so the device sees the caller's
  // own memory.
  EXPECT_EQ(d.m_rows[0].data, px.data());  // handed over without a copy
}

TEST(StandardImage, ConvertsToThePageColourSystem) {
  // Index pixels on an RGB page take the palette's colours.
  test_device rgb(10, 10, DK_Color_System_RGB);
  DT_Palette p;
  DT_Palette_Entry e{};
  // Alpha is 0 on purpose: the page pixel is still expected with 0xFF in its top byte, so the
  // entry's alpha is not carried over.
  e.red = 0x11, e.green = 0x22, e.blue = 0x33, e.alpha = 0;
  p.set_entry(7, e);
  rgb.renderer_options().set_palette(p);
  const std::vector<std::uint8_t> idx = {7, 0};
  const DT_Shared_Image img = ready_image(DK_Image_Index8, 2, 1, idx);
  const DT_DCI_Point at{0, 0, 0};
  DT_Rendition r;
  DK_Standard_Draw_DCI_Image(&rgb, &r, &at, &img);
  EXPECT_EQ(rgb.at(0, 0), 0xFF112233u);

  // RGB pixels (blue, green, red, fourth) on a bitonal page: dark is ink.
  test_device bit(10, 10, DK_Color_System_Bitonal);
  bit.current_renderer_options().set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  // Three grey pixels with equal colour bytes, black, white and a dark 20, so the order of the
  // bytes does not affect which become ink.
  const std::vector<std::uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255, 20, 20, 20, 255};
  const DT_Shared_Image rgbimg = ready_image(DK_Image_RGB32, 3, 1, px);
  DK_Standard_Draw_DCI_Image(&bit, &r, &at, &rgbimg);
  EXPECT_EQ(bit.at(0, 0), 1u);
  EXPECT_EQ(bit.at(1, 0), 0u);
  EXPECT_EQ(bit.at(2, 0), 1u);
  EXPECT_EQ(bit.hits(1, 0), 1);  // no ink is written as a clear bit
}

TEST(StandardImage, CutToTheWindowAndTheClipRegion) {
  test_device d(10, 10, DK_Color_System_Palette);
  std::vector<std::uint8_t> px(16 * 16, 5);
  const DT_Shared_Image img = ready_image(DK_Image_Index8, 16, 16, px);
  const DT_DCI_Point at{-3, 12, 0};  // reaches past the left, top and right edges
  DT_Rendition r;
  DK_Standard_Draw_DCI_Image(&d, &r, &at, &img);
  EXPECT_EQ(d.m_outside, 0);
  // The image spans columns -3 to 12 and rows 12 down to -3, which covers the page completely.
  EXPECT_EQ(d.painted(), 10 * 10);

  test_device c(10, 10, DK_Color_System_Palette);
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{2, 2, 0}, {6, 2, 0}, {6, 6, 0}, {2, 6, 0}}});
  r.m_clip_region = region;
  DK_Standard_Draw_DCI_Image(&c, &r, &at, &img);
  // The region is 4 x 4, and its right and top edges at 6 are left out: 16 pixels.
  EXPECT_EQ(c.painted(), 16);
  EXPECT_EQ(c.hits(2, 2), 1);
  EXPECT_EQ(c.hits(6, 6), 0);
  region->release_reference();
}

TEST(StandardImage, FloatingPointIsTruncatedAndUnreadableImagesAreRefused) {
  test_device d(20, 20, DK_Color_System_Palette);
  const std::vector<std::uint8_t> px = {8};
  DT_Shared_Image img = ready_image(DK_Image_Index8, 1, 1, px);
  DT_Rendition r;
  // The fraction is cut off, not rounded: 10.9 becomes 10 and 3.99 becomes 3.
  DK_Standard_Draw_DC_Image(&d, &r, 10.9f, 3.99f, 0.0f, &img);
  EXPECT_EQ(d.at(10, 3), 8u);
  // 1e30 does not fit a 32-bit integer, so the point must be refused before it is converted.
  DK_Standard_Draw_DC_Image(&d, &r, 1e30f, 0.0f, 0.0f, &img);
  // The stride stays at 1 byte while a row now needs 4, so reading it would run past the pixels.
  // The total of 1 below covers both refusals.
  img.m_width = 4;  // rows closer together than their pixels
  DK_Standard_Draw_DC_Image(&d, &r, 0.0f, 0.0f, 0.0f, &img);
  EXPECT_EQ(d.painted(), 1);
}

TEST(StandardBitonal, ForeignFormatIsRewrittenForTheDevice) {
  test_device d(16, 4, DK_Color_System_Bitonal);
  d.current_renderer_options().set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  // Set bits are lit (not black) in the given rows: they become clear bits.
  const std::uint8_t data[2] = {0xF0, 0x0F};
  const DT_Bitonal_Format lit{DK_Bitonal_Set_Is_Lit};
  const DT_DCI_Point start{16 - 1, 2, 0}, end{0, 2, 0};  // corners in either order
  // Start lies to the right of end, so the routine has to put the corners in order itself before
  // it matches bits to columns.
  d.m_draw_dci_bitonal_image.invoke(
      static_cast<const DT_Rendition*>(nullptr), &start, &end, std::int32_t{2}, static_cast<const void*>(data), &lit);
  // 0xF0 0x0F marks columns 0 to 3 and 12 to 15 as lit. For a device where a set bit is black
  // these turn into clear bits, and columns 4 to 11 into set ones.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(d.at(x, 2), (x < 4 || x >= 12) ? 0u : 1u) << x;
  ASSERT_EQ(d.m_rows.size(), 1u);
  // The rewritten bits have to be in a buffer of the routine's own; the caller's data is const and
  // stays as it is.
  EXPECT_NE(d.m_rows[0].data, static_cast<const void*>(data));

  // A device that hands every row back gets them as dots, once.
  test_device loop(16, 4, DK_Color_System_Bitonal);
  // The rows come back from the device each time they are offered, so the routine must not offer
  // them for ever. It ends with 16 dots, one per pixel, the clear ones included.
  loop.m_always_defer_bitonal = true;
  loop.current_renderer_options().set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  DK_Standard_Draw_DCI_Bitonal_Image(&loop, nullptr, &start, &end, 2, data, &lit);
  EXPECT_EQ(loop.m_dots, 16);
  EXPECT_EQ(loop.at(5, 2), 1u);
}

}  // namespace

namespace {

TEST(Polytriangle, StripPaintsTheSamePixelsAsItsTrianglesOneByOne) {
  unsigned seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    // Points run from -5 to range - 6, here 44, so strips also cross the edges of the 40-dot page.
    return static_cast<std::int32_t>((seed >> 16) % static_cast<unsigned>(range)) - 5;
  };
  for (int round = 0; round < 20; ++round) {
    std::vector<DT_DCI_Point> strip;
    for (int i = 0; i < 8; ++i) strip.push_back(DT_DCI_Point{next(50), next(50), 0});
    renderer_test::test_device whole(40, 40, DK_Color_System_Palette);
    renderer_test::test_device single(40, 40, DK_Color_System_Palette);
    DT_Rendition r;
    DK_Standard_Draw_DCI_Polytriangle(&whole, &r, 8, strip.data());
    // Eight points give six triangles. Dropout is 0, so these fills follow the plain inside rule,
    // as the strip does.
    for (int k = 0; k + 2 < 8; ++k) DK_Fill_2DI_Polygon(&single, &r, 3, &strip[k], 1, 0, false, true);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(whole.hits(x, y) > 0, single.hits(x, y) > 0) << round << ": " << x << "," << y;
  }
}

}  // namespace

namespace {

TEST(Polytriangle, VeryWideRowsGoOverInPieces) {
  renderer_test::test_device d(200000, 2, DK_Color_System_RGB);
  DT_Rendition r;
  const DT_DCI_Point strip[] = {{0, 0, 0}, {200000, 0, 0}, {0, 2, 0}, {200000, 2, 0}};
  DK_Standard_Draw_DCI_Polytriangle(&d, &r, 4, strip);
  EXPECT_EQ(d.painted(), 400000);
  EXPECT_EQ(d.most_hits(), 1);
  // 200000 pixels at no more than 65536 a call make three full pieces and one of 3392. Each piece
  // carries both rows, hence 4 calls and not 8.
  ASSERT_EQ(d.m_rows.size(), 4u);
  // Both corners are inclusive, so the width is the difference plus one.
  for (const auto& call : d.m_rows) EXPECT_LE(call.end.x - call.start.x + 1, 65536);
}

TEST(ImageRowBytes, RowsThatCannotHaveAStrideAreRefused) {
  // Four bytes for each of 2147483647 pixels would be 8589934588, more than the 32-bit stride of
  // an image can hold. 0 stands for refusal, as it does for banded images and for a width of 0.
  EXPECT_EQ(DK_Image_Row_Bytes(DK_Image_RGB32, 0x7FFFFFFF), 0u);
  // Nine bits need a second byte.
  EXPECT_EQ(DK_Image_Row_Bytes(DK_Image_Bitonal, 9), 2u);
  EXPECT_EQ(DK_Image_Row_Bytes(DK_Image_Banded, 9), 0u);
  EXPECT_EQ(DK_Image_Row_Bytes(DK_Image_Index8, 0), 0u);
}

}  // namespace
