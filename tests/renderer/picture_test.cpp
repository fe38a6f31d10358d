// The picture renderer: primitives turned into the actions of a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dt_color_cube.h"
#include "dt_picture.h"
#include "test_device.h"

namespace {

using renderer_test::test_device;

// Serves triangles as the plotter device does: with a clip region through the
// standard routine, otherwise one polygon fill per triangle.
class plotter_like : public test_device {
 public:
  // The standard actions are switched off, so triangles and images arrive at the two callbacks
  // below. They cast the renderer they are given back to plotter_like, which is why the owner has
  // to be this object.
  plotter_like(std::int32_t w, std::int32_t h, DT_Color_System system) : test_device(w, h, system) {
    set_standard_actions(false);
    m_draw_dci_polytriangle.set(this, triangles);
    m_draw_dci_image.set(this, image);
  }
  // Counts every strip, those with a clip region included; m_clipped_calls counts only the latter.
  int m_triangle_calls = 0;
  int m_clipped_calls = 0;
  // Copies of the image records alone. The tests read the format and row count afterwards, not
  // what the pointers refer to.
  std::vector<DT_Shared_Image> m_images;
  // The last clip region's contours.
  std::vector<std::vector<DT_Point>> m_region;

 private:
  // The clip region is copied out before drawing, because the picture renderer releases it when
  // the call is done and the tests look at it later.
  static void triangles(DT_Renderer_Data* d, const DT_Rendition* r, std::int32_t n, const DT_DCI_Point* p) {
    auto& self = *static_cast<plotter_like*>(d);
    ++self.m_triangle_calls;
    if (r->m_clip_region) {
      ++self.m_clipped_calls;
      const DT_Contour_Layout& layout = r->m_clip_region->layout();
      const DT_Point* q = r->m_clip_region->points();
      self.m_region.clear();
      // The points of all contours lie one after another, and the sizes tell where each ends. For
      // sizes 4 and 4 the first pass copies points 0 to 3, then q moves on by 4 and c becomes 1;
      // the size must be read before c is raised.
      for (std::int32_t c = 0; c < layout.m_contour_count; q += layout.m_contour_sizes[c++])
        self.m_region.emplace_back(q, q + layout.m_contour_sizes[c]);
      DK_Standard_Draw_DCI_Polytriangle(d, r, n, p);
      return;
    }
    // A strip of n points holds n - 2 triangles, each made of points k, k + 1 and k + 2; fewer
    // than three points give no fill at all.
    for (std::int32_t k = 0; k + 2 < n; ++k) DK_Fill_2DI_Polygon(d, r, 3, &p[k], 1, 36, true, false);
  }
  static void image(DT_Renderer_Data* d, const DT_Rendition* r, const DT_DCI_Point* at, const DT_Shared_Image* img) {
    static_cast<plotter_like*>(d)->m_images.push_back(*img);
    DK_Standard_Draw_DCI_Image(d, r, at, img);
  }
};

// Both end points are painted, so a line from column 2 to 12 has 12 - 2 + 1 = 11 pixels.
TEST(PictureLine, OneDotLineCoversItsLengthOnOneRow) {
  plotter_like d(30, 30, DK_Color_System_Palette);
  DT_Picture pic;
  pic.add_line({{2, 5}, {12, 5}}, 1.0, 0x000000);
  EXPECT_TRUE(DK_Render_Picture(d, pic));
  EXPECT_EQ(d.painted(), 11);
  for (int x = 2; x <= 12; ++x) EXPECT_EQ(d.hits(x, 5), 1) << x;
  EXPECT_EQ(d.m_dots, 11);  // thin lines are dots
  EXPECT_EQ(d.m_triangle_calls, 0);

  // Without a dot action the same line goes as one strip.
  plotter_like q(30, 30, DK_Color_System_Palette);
  // Disabling the record is enough to make the renderer choose the strip; the callback itself
  // stays in place.
  q.m_draw_dci_dot.m_enabled = false;
  DK_Render_Picture(q, pic);
  EXPECT_EQ(q.painted(), 11);
  EXPECT_EQ(q.m_triangle_calls, 1);
}

// Square ends reach half the width beyond the end points: rows 2 - 1.5 to 12 + 1.5 hold 13 pixel
// rows, and columns 8.5 to 11.5 hold three.
TEST(PictureLine, WidthAndSquareEnds) {
  test_device d(30, 30, DK_Color_System_Palette);
  DT_Picture pic;
  pic.add_line({{10, 2}, {10, 12}}, 3.0, 0x000000);
  DK_Render_Picture(d, pic);
  EXPECT_EQ(d.painted(), 3 * 13);  // columns 9 to 11, rows 1 to 13
  EXPECT_EQ(d.hits(9, 1), 1);
  EXPECT_EQ(d.hits(11, 13), 1);
  EXPECT_EQ(d.most_hits(), 1);

  // A corner of a polyline has no notch.
  test_device l(40, 40, DK_Color_System_Palette);
  // The 3 x 3 block around the joint at (25, 5) must be filled. The two segments may overlap
  // there, so the check asks for at least one hit, not exactly one.
  DT_Picture corner;
  corner.add_line({{5, 5}, {25, 5}, {25, 25}}, 3.0, 0x000000);
  DK_Render_Picture(l, corner);
  for (int x = 24; x <= 26; ++x)
    for (int y = 4; y <= 6; ++y) EXPECT_GT(l.hits(x, y), 0) << x << "," << y;
}

TEST(PicturePolygon, HoleComesFromTheClipRegion) {
  plotter_like d(30, 30, DK_Color_System_Palette);
  DT_Picture pic;
  // Both contours run in the same direction, so the hole exists only under the even-odd rule,
  // which the last argument selects. The area left is 400 - 100 = 300.
  pic.add_polygon({{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}, 0x000000, true);
  // Taken once the picture is built, so that the comparison covers what rendering allocates and
  // nothing else.
  const long before = DK_Live_Allocations();
  DK_Render_Picture(d, pic);
  EXPECT_EQ(DK_Live_Allocations(), before);  // the region is released again
  EXPECT_EQ(d.m_clipped_calls, 1);
  EXPECT_EQ(d.painted(), 300);
  EXPECT_EQ(d.hits(10, 10), 0);
  EXPECT_EQ(d.hits(0, 0), 1);
  EXPECT_EQ(d.hits(20, 20), 0);
}

// Contours inside the window go to the region as they are, those across it
// are cut to the window widened by two dots, those outside it are dropped; a
// consumed picture paints the same.
TEST(PicturePolygon, RegionHoldsTheContoursCutToTheWindow) {
  const std::vector<std::vector<DT_Picture_Point>> contours = {
      {{0, 0}, {40, 0}, {40, 40}, {0, 40}},   // across the right and top
      {{5, 5}, {15, 5}, {15, 15}, {5, 15}},   // a hole, inside
      {{50, 50}, {60, 50}, {55, 60}},         // outside
      {{-10, 10}, {10, 25.5}, {-10, 25.5}}};  // across the left
  // Pixels run from 0 to 29, so widening by two gives limits of -2 and 31. The last triangle's
  // slanted edge climbs 15.5 over 20 columns; cut at x = -2, 8 columns along, it has y = 10 + 8 *
  // 15.5 / 20 = 16.2.
  const std::vector<std::vector<DT_Point>> region = {{{0, 0, 0}, {31, 0, 0}, {31, 31, 0}, {0, 31, 0}},
                                                     {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}},
                                                     {{-2, 16.2f, 0}, {10, 25.5f, 0}, {-2, 25.5f, 0}}};
  // The same expectations hold for a picture passed by reference and for one moved in, which must
  // come back empty.
  for (const bool consume : {false, true}) {
    SCOPED_TRACE(consume ? "consumed" : "kept");
    plotter_like d(30, 30, DK_Color_System_Palette);
    DT_Picture pic;
    pic.add_polygon(contours, 0x000000, true);
    const long before = DK_Live_Allocations();
    if (consume) {
      EXPECT_TRUE(DK_Render_Picture(d, std::move(pic)));
      EXPECT_TRUE(pic.empty());
    } else {
      EXPECT_TRUE(DK_Render_Picture(d, pic));
    }
    EXPECT_EQ(DK_Live_Allocations(), before);
    ASSERT_EQ(d.m_region.size(), region.size());
    for (std::size_t c = 0; c < region.size(); ++c) {
      ASSERT_EQ(d.m_region[c].size(), region[c].size()) << c;
      for (std::size_t i = 0; i < region[c].size(); ++i) {
        EXPECT_FLOAT_EQ(d.m_region[c][i].x, region[c][i].x) << c << "," << i;
        EXPECT_FLOAT_EQ(d.m_region[c][i].y, region[c][i].y) << c << "," << i;
      }
    }
    EXPECT_EQ(d.hits(10, 10), 0);  // the hole
    EXPECT_EQ(d.hits(29, 29), 1);
    EXPECT_EQ(d.hits(0, 20), 0);  // inside both the square and the triangle
    // At x = 0 the triangle begins at y = 10 + 10 * 15.5 / 20 = 17.75. Row 10 is therefore in the
    // square alone and painted, while row 20 is in both and left out by the even-odd rule.
    EXPECT_EQ(d.hits(0, 10), 1);
  }
}

TEST(Picture, CutToTheWindow) {
  test_device d(20, 20, DK_Color_System_RGB);
  DT_Picture pic;
  // Coordinates this large do not fit a 32-bit integer, so the shapes have to be cut to the window
  // before they are turned into device points.
  pic.add_polygon({{{-1e9, -1e9}, {1e9, -1e9}, {0, 1e9}}}, 0x102030);
  pic.add_line({{-1e12, 10}, {1e12, 10}}, 2.0, 0x0000FF);
  pic.add_line({{100, 100}, {200, 200}}, 2.0, 0x0000FF);  // wholly outside: no call
  pic.add_dot({-1, 3}, 0xFF0000);
  pic.add_dot({19.4, 19.4}, 0xFF0000);
  DK_Render_Picture(d, pic);
  EXPECT_EQ(d.m_outside, 0);
  // The dot at column -1 never reaches the device, and the lines, being two dots wide, do not go
  // out as dots.
  EXPECT_EQ(d.m_dots, 1);
  EXPECT_EQ(d.at(19, 19), 0xFFFF0000u);
  // The line was added after the polygon and so lies on top of it.
  EXPECT_EQ(d.at(5, 10), 0xFF0000FFu);
  EXPECT_EQ(d.at(5, 2), 0xFF102030u);
}

TEST(Picture, PrimitivesRunInOrderAndClearWipes) {
  test_device d(10, 10, DK_Color_System_Palette);
  DT_Picture pic;
  pic.add_dot({1, 1}, 0xFFFFFF);
  pic.add_clear();
  pic.add_dot({2, 2}, 0xFFFFFF);
  DT_Palette p;
  DT_Palette_Entry white{};
  white.red = white.green = white.blue = 255;
  // The other entries keep their zero default, which makes entry 6 the only white one and the
  // nearest match for the dots.
  p.set_entry(6, white);
  d.renderer_options().set_palette(p);
  DK_Render_Picture(d, pic);
  EXPECT_EQ(d.m_clears, 1);
  // The dot added before the clear is gone, which shows that the clear runs at its place in the
  // list and not ahead of the whole picture.
  EXPECT_EQ(d.at(1, 1), 0u);
  EXPECT_EQ(d.at(2, 2), 6u);  // the nearest palette entry
}

TEST(Picture, PaletteIndexIsTheNearestCubeEntry) {
  test_device d(4, 4, DK_Color_System_Palette);
  DT_Palette p;
  DT_Color_Cube cube(DT_Int_RGB{6, 6, 6}, 1.0f, 1);
  ASSERT_TRUE(DK_Install_Color_Cube(p, cube));
  d.renderer_options().set_palette(p);
  DT_Picture pic;
  pic.add_dot({0, 0}, 0xFF0000);
  pic.add_dot({1, 0}, 0x00FF00);
  // 0xFE is not a level of the cube; the nearest is 255, level 5 of blue, so the expected entry is
  // 1 + 5 = 6.
  pic.add_dot({2, 0}, 0x0000FE);
  DK_Render_Picture(d, pic);
  EXPECT_EQ(d.at(0, 0), 1u + 5 * 36);
  EXPECT_EQ(d.at(1, 0), 1u + 5 * 6);
  EXPECT_EQ(d.at(2, 0), 1u + 5);
}

TEST(PictureImage, IntegerAndFloatingPoints) {
  test_device d(20, 20, DK_Color_System_Palette);
  DT_Picture pic;
  // The point given is the place of the top left pixel, and later rows go downward: pixel 4 of
  // this 2 x 2 image lands at (3 + 1, 8 - 1).
  ASSERT_TRUE(pic.add_image(DK_Image_Index8, 2, 2, {1, 2, 3, 4}, {3, 8}));
  ASSERT_TRUE(pic.add_image(DK_Image_Index8, 1, 1, {9}, {10.9, 5.5}, true));
  EXPECT_FALSE(pic.add_image(DK_Image_Index8, 2, 2, {1, 2, 3}, {0, 0}));  // too few pixels
  // Bitonal rows, a set bit black, on a light bitonal page.
  ASSERT_TRUE(pic.add_image(DK_Image_Bitonal, 3, 1, {0xA0}, {0, 0}));
  DK_Render_Picture(d, pic);
  EXPECT_EQ(d.at(3, 8), 1u);
  EXPECT_EQ(d.at(4, 7), 4u);
  EXPECT_EQ(d.at(10, 5), 9u);  // truncated toward zero

  // This page has only rows 0 and 1, so the two index images fall outside it and the bitonal one
  // is all that can paint. 0xA0 begins with the bits 1, 0, 1, which are the three pixels checked.
  test_device b(8, 2, DK_Color_System_Bitonal);
  b.current_renderer_options().set_bitonal_format(DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  DK_Render_Picture(b, pic);
  EXPECT_EQ(b.at(0, 0), 1u);
  EXPECT_EQ(b.at(1, 0), 0u);
  EXPECT_EQ(b.at(2, 0), 1u);
}

// Splits each number into bytes from the top down, so 0x102030FF gives 10 20 30 FF: red, green,
// blue and alpha in the order they are written, whatever the byte order of the processor.
std::vector<std::uint8_t> rgba(std::initializer_list<std::uint32_t> pixels) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t p : pixels)
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(p >> (8 * i)));
  return out;
}

TEST(PictureBandedImage, StandardRouteSkipsPixelsThatAreNotThere) {
  plotter_like d(10, 10, DK_Color_System_RGB);
  DT_Picture pic;
  // 3 x 2, bytes red, green, blue, alpha; the middle of the top row is absent.
  ASSERT_TRUE(pic.add_banded_image(
      3, 2, rgba({0x102030FF, 0xAAAAAA00, 0x405060FF, 0x708090FF, 0x010203FF, 0x0A0B0CFF}), {2, 6}));
  DK_Render_Picture(d, pic);
  // The device gets the image as one record with a band source, not row by row.
  ASSERT_EQ(d.m_images.size(), 1u);
  EXPECT_EQ(d.m_images[0].m_format, DK_Image_Banded);
  EXPECT_EQ(d.m_images[0].m_row_count, 2);
  EXPECT_EQ(d.at(2, 6), 0xFF102030u);
  // No hit at all is expected: an absent pixel is left untouched, not painted in some background
  // colour. Five of the six pixels remain.
  EXPECT_EQ(d.hits(3, 6), 0);
  EXPECT_EQ(d.at(4, 6), 0xFF405060u);
  EXPECT_EQ(d.at(4, 5), 0xFF0A0B0Cu);
  EXPECT_EQ(d.painted(), 5);
}

// Pulls bands itself, as the plotter device does, in the depth it chooses.
struct band_puller : test_device {
  band_puller() : test_device(4, 4, DK_Color_System_Palette) { m_draw_dci_image.set(this, pull); }
  // Goes through the whole exchange with the source: fill a request, mark the source busy, get a
  // band, copy what is needed, release the band. The state goes in by address when the band is
  // fetched, so the source can set it, and by value when it is released.
  static void pull(DT_Renderer_Data* d, const DT_Rendition*, const DT_DCI_Point*, const DT_Shared_Image* img) {
    auto& self = *static_cast<band_puller*>(d);
    DT_Band_Source& src = *img->m_band_source;
    self.m_direct = src.m_direct_mode;
    self.m_foreground = src.m_foreground[0];
    DT_Band_Request req{};
    // Rows count upward, so using m_y1 for both vertical limits asks for a single row, the top
    // one.
    const std::int32_t band[4] = {src.m_x0, src.m_y1, src.m_x1, src.m_y1};  // top row only
    std::memcpy(req.m_band, band, sizeof band);
    req.m_depth = self.m_depth;
    const std::int16_t background = self.m_background;
    // The 16-bit value fills the first two bytes of the field; the rest stay zero from the
    // initialisation above.
    std::memcpy(req.m_background, &background, 2);
    const std::int16_t transparent = 254;
    std::memcpy(req.m_transparent, &transparent, 2);
    // 256 entries of three bytes, all black but two. Black pixels therefore match entry 0, red
    // ones entry 7 and blue ones entry 9.
    std::vector<std::uint8_t> table(3 * 256, 0);
    table[3 * 7] = 255;      // entry 7 red
    table[3 * 9 + 2] = 255;  // entry 9 blue
    req.m_color_table = table.data();
    src.m_busy = 1;
    DT_Band* got = src.m_get_band(&req, src.m_user, &src.m_state);
    src.m_busy = 0;
    // A failure here returns from pull only, and the band is not released. m_status then stays -1,
    // so the calling test fails as well.
    ASSERT_NE(got, nullptr);
    self.m_status = got->m_status[0];
    // Has to happen before the release, since the bytes belong to the source. One row was asked
    // for, so one stride is the whole band.
    if (got->m_data) self.m_band.assign(got->m_data, got->m_data + got->m_stride);
    src.m_release_band(got, src.m_user, src.m_state);
  }
  std::int16_t m_depth = 8;
  std::int16_t m_background = 2;
  std::vector<std::uint8_t> m_band;
  int m_status = -1;
  int m_direct = -1;
  int m_foreground = -1;
};

TEST(PictureBandedImage, SourceAnswersTheDepthAskedFor) {
  DT_Picture pic;
  ASSERT_TRUE(pic.add_banded_image(
      4, 2, rgba({0xFF0000FF, 0x0000FFFF, 0x12345600, 0x000000FF, 0, 0, 0, 0}), {0, 3}, false, true, 0x112233));
  struct row {
    std::int16_t depth;
    std::int16_t background;
    std::vector<std::uint8_t> band;
  };
  // The top row is red, blue, absent, black. At depth 1 that is the bits 1101, or 0xD0, in a row
  // padded to four bytes. At depth 2 each pixel takes a byte, with 0 for absent. At depth 32 the
  // absent pixel keeps its colours and only its alpha is 0.
  const row rows[] = {
      {8, 2, {7, 9, 254, 0}},   // nearest table entries, 254 where absent
      {2, 2, {1, 1, 0, 1}},     // light page: dark pixels are ink (red and blue are dark)
      {2, 1, {2, 2, 0, 2}},     // black page: light pixels would be ink
      {1, 2, {0xD0, 0, 0, 0}},  // bits set for black
      {32, 2, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0, 0, 0, 0, 0xFF}},
  };
  for (const row& r : rows) {
    band_puller d;
    d.m_depth = r.depth;
    d.m_background = r.background;
    DK_Render_Picture(d, pic);
    EXPECT_EQ(d.m_status, 0);
    EXPECT_EQ(d.m_direct, 1);
    EXPECT_EQ(d.m_foreground, 0x11);
    EXPECT_EQ(d.m_band, r.band) << r.depth << "/" << r.background;
  }
  // No form exists for depth 16, so the source answers with status 1 in a band that is still
  // returned and released.
  band_puller bad;
  bad.m_depth = 16;
  DK_Render_Picture(bad, pic);
  EXPECT_EQ(bad.m_status, 1);
}

}  // namespace

namespace {

// A primitive with a NaN or infinite coordinate is dropped whole, and the ones after it still run:
// the last dot is the single pixel painted, and rendering reports success.
TEST(Picture, PointsThatAreNotNumbersDrawNothing) {
  test_device d(10, 10, DK_Color_System_Palette);
  const double nan = std::nan("");
  DT_Picture pic;
  pic.add_line({{1, 1}, {nan, 5}}, 1.0, 0);
  pic.add_polygon({{{0, 0}, {8, 0}, {4, HUGE_VAL}}}, 0);
  pic.add_dot({nan, 2}, 0);
  pic.add_dot({3, 3}, 0);
  EXPECT_TRUE(DK_Render_Picture(d, pic));
  EXPECT_EQ(d.painted(), 1);
}

}  // namespace

namespace {

TEST(PictureLine, LinesAtAnyAngleLeaveNoGaps) {
  struct row {
    double width;
    bool dots;  // the device serves dots
    int most;   // pixels across the major direction at most
  };
  // A slanted band measured along a row or column is at most the square root of 2 times its width,
  // 2.83 for width 2 and 4.24 for width 3. The limits add some room for rounding at both edges.
  const row rows[] = {{1.0, true, 1}, {1.0, false, 3}, {2.0, true, 4}, {3.0, true, 6}};
  for (const row& r : rows)
    for (int angle = 0; angle < 360; angle += 7) {
      const double a = angle * 3.14159265358979 / 180.0;
      plotter_like d(120, 120, DK_Color_System_Palette);
      if (!r.dots) d.m_draw_dci_dot.m_enabled = false;
      DT_Picture pic;
      // The ends lie between pixels, and a length of 50 around the middle keeps the line between
      // about 9 and 111, so the 120-dot page never cuts it.
      const double x0 = 60.3, y0 = 59.8, x1 = x0 + 50 * std::cos(a), y1 = y0 + 50 * std::sin(a);
      pic.add_line({{x0, y0}, {x1, y1}}, r.width, 0);
      DK_Render_Picture(d, pic);
      // Along its major direction every column (or row) between the ends has a pixel.
      const bool x_major = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
      const double from = x_major ? std::min(x0, x1) : std::min(y0, y1);
      const double to = x_major ? std::max(x0, x1) : std::max(y0, y1);
      // The pixels at both ends depend on rounding and are left out. At angle 0 the line runs from
      // 60.3 to 110.3 and columns 62 to 109 are checked.
      for (int u = static_cast<int>(std::ceil(from)) + 1; u < to - 1; ++u) {
        int n = 0;
        // Counts the painted pixels across the line: down column u for a flat line, along row u
        // for a steep one.
        for (int v = 0; v < 120; ++v) n += x_major ? d.hits(u, v) > 0 : d.hits(v, u) > 0;
        EXPECT_GE(n, 1) << r.width << " angle " << angle << " at " << u;
        EXPECT_LE(n, r.most) << r.width << " angle " << angle << " at " << u;
      }
    }
}

}  // namespace
