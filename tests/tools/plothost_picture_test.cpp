// What the host program draws: the test chart and HP-GL/2 plots as pictures,
// rendered into a renderer that records the drawing actions it receives.
#include <gtest/gtest.h>

#include "dt_picture.h"
#include "tools/plothost/hpgl.h"
#include "tools/plothost/hpgl_picture.h"
#include "tools/plothost/test_chart.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// A renderer whose every action only notes what reached it.
class recording_renderer : public DT_Renderer_Data {
 public:
  // Sets up a page of width by height dots with its origin at 0, 0. The window goes into both sets
  // of options, the colour system only into the current one. The five actions registered here are
  // the source of all counts, colours and extents below.
  recording_renderer(int width, int height, DT_Color_System system) {
    set_standard_actions(false);
    m_renderer_options.set_window_origin({0, 0});
    m_renderer_options.set_window_size({width, height});
    m_current_renderer_options.set_window_origin({0, 0});
    m_current_renderer_options.set_window_size({width, height});
    m_current_renderer_options.set_color_system(system);
    m_draw_dci_dot.set(this, on_dot);
    m_draw_dci_polytriangle.set(this, on_polytriangle);
    m_draw_dc_image.set(this, on_dc_image);
    m_draw_dci_image.set(this, on_dci_image);
    m_clear_drawing_buffer.set(this, on_clear);
  }

  // The counts and sets add up over the renderer's life, so each case that reads them needs a
  // fresh renderer.
  int clears = 0, dots = 0, strips = 0, dc_images = 0, dci_images = 0;
  std::set<std::int32_t> image_formats;
  std::set<std::uint32_t> strip_colors;
  // The extremes start the wrong way round, so the first point noted sets all four. If nothing is
  // noted, the minimum stays above the maximum.
  int x_min = 1 << 30, y_min = 1 << 30, x_max = -(1 << 30), y_max = -(1 << 30);

 private:
  // The actions are static functions that get the base class pointer. The cast holds because the
  // constructor registers them with this object only.
  static recording_renderer& self(DT_Renderer_Data* d) { return *static_cast<recording_renderer*>(d); }
  // Only dots and strips widen the extent; the image actions count and note the format but not the
  // position.
  void note(int x, int y) {
    x_min = std::min(x_min, x), x_max = std::max(x_max, x);
    y_min = std::min(y_min, y), y_max = std::max(y_max, y);
  }
  static void on_dot(DT_Renderer_Data* d, const DT_Rendition*, const DT_DCI_Point* p, const std::uint32_t*) {
    ++self(d).dots;
    self(d).note(p->x, p->y);
  }
  static void on_polytriangle(DT_Renderer_Data* d, const DT_Rendition* r, std::int32_t count, const DT_DCI_Point* p) {
    ++self(d).strips;
    // The mask drops the top byte, so strips are compared by their 24 colour bits alone.
    self(d).strip_colors.insert(r->m_color & 0xFFFFFFu);
    for (int i = 0; i < count; ++i) self(d).note(p[i].x, p[i].y);
  }
  static void on_dc_image(DT_Renderer_Data* d, const DT_Rendition*, float, float, float, const DT_Shared_Image* image) {
    ++self(d).dc_images;
    self(d).image_formats.insert(image->m_format);
  }
  static void on_dci_image(DT_Renderer_Data* d, const DT_Rendition*, const DT_DCI_Point*,
                           const DT_Shared_Image* image) {
    ++self(d).dci_images;
    self(d).image_formats.insert(image->m_format);
  }
  static void on_clear(DT_Renderer_Data* d) { ++self(d).clears; }
};

constexpr int page_width = 2976;
constexpr int page_height = 4209;

TEST(PlothostTestChart, UsesEveryDrawingActionAndShowsEveryPatchColour) {
  for (DT_Color_System system : {DK_Color_System_Palette, DK_Color_System_RGB, DK_Color_System_Bitonal}) {
    SCOPED_TRACE(system);
    recording_renderer r(page_width, page_height, system);
    ASSERT_TRUE(DK_Render_Picture(r, plothost::make_test_chart(page_width, page_height, system)));
    EXPECT_EQ(r.clears, 1);
    // These are lower bounds, so the chart can gain elements without breaking the test.
    EXPECT_GT(r.dots, 16 * 16);
    EXPECT_GT(r.strips, 10);
    EXPECT_GE(r.dc_images, 1);
    EXPECT_GE(r.dci_images, 3);
    // Both image actions feed this one set, so a format counts whichever of them carried it.
    EXPECT_TRUE(r.image_formats.count(DK_Image_Index8));
    EXPECT_TRUE(r.image_formats.count(DK_Image_RGB32));
    EXPECT_TRUE(r.image_formats.count(DK_Image_Banded));
    EXPECT_TRUE(r.image_formats.count(DK_Image_Bitonal));
    // This holds for all three colour systems: even in the bitonal one the strips must arrive with
    // their full patch colour.
    for (std::uint32_t color : plothost::chart_patch_colors)
      EXPECT_TRUE(r.strip_colors.count(color)) << std::hex << color;
    // Everything lands on the page.
    EXPECT_GE(r.x_min, 0);
    EXPECT_GE(r.y_min, 0);
    // Strictly less, because the last column of the page is page_width - 1.
    EXPECT_LT(r.x_max, page_width);
    EXPECT_LT(r.y_max, page_height);
  }
}

TEST(PlothostTestChart, KeepsImagesSmallOnBigPagesAndDrawsNothingOnTinyOnes) {
  const DT_Picture big = plothost::make_test_chart(32767, 32767, DK_Color_System_RGB);
  // The limit is checked on every primitive, whatever its kind.
  for (const DT_Picture::primitive& p : big.primitives()) {
    EXPECT_LE(p.m_width_px, plothost::chart_image_side);
    EXPECT_LE(p.m_height_px, plothost::chart_image_side);
  }
  // One side under 32 is enough to leave the chart empty, however long the other is.
  EXPECT_TRUE(plothost::make_test_chart(31, 1000, DK_Color_System_RGB).empty());
  EXPECT_FALSE(plothost::make_test_chart(32, 32, DK_Color_System_RGB).empty());
}

// The wheel's colour at angle a is 127.5 + 127.5 cos(a + shift) per channel
// (shifts 0, -120 and 120 degrees); the centre of an odd wheel has no
// direction and takes angle 0: 255, 63, 63, opaque.
TEST(PlothostTestChart, CentreOfAnOddWheelTakesTheColourOfAngleZero) {
  // Even wheels are skipped, so the count at the end shows that the check inside the loop really
  // ran.
  int odd_wheels = 0;
  // The step of 7 alternates odd and even page sides, to get wheels of many sizes, odd ones among
  // them.
  for (int side = 32; side <= 400; side += 7) {
    const DT_Picture chart = plothost::make_test_chart(side, side, DK_Color_System_RGB);
    for (const DT_Picture::primitive& p : chart.primitives()) {
      if (p.m_kind != DT_Picture::kind::banded_image || p.m_width_px % 2 == 0) continue;
      ++odd_wheels;
      const int n = p.m_width_px;
      // Rows hold n pixels of 4 bytes each. For n = 5 the centre is row 2, column 2, so pixel 12
      // and byte 48.
      const std::uint8_t* centre = &p.m_pixels.at((static_cast<std::size_t>(n / 2) * n + n / 2) * 4);
      // The cosine of 120 degrees is -0.5, which gives 127.5 - 63.75 = 63.75. The expected 63
      // means the value is cut, not rounded.
      EXPECT_EQ(std::vector<int>(centre, centre + 4), (std::vector<int>{255, 63, 63, 255})) << "side " << n;
    }
  }
  EXPECT_GT(odd_wheels, 5);
}

// A function that returns a value cannot use ASSERT, so after a parse error the test goes on with
// whatever the plot holds.
hpgl::plot read(const std::string& text) {
  hpgl::plot p;
  std::string error;
  EXPECT_TRUE(hpgl::parse(text, p, error)) << error;
  return p;
}

// 254 dpi: a quarter dot per plotter unit, one dot per 0.1 mm.
constexpr int resolution = 254;

// The 0.5 mm pen is 5 dots wide at 0.1 mm per dot, and 400 units become 100 dots. The end point
// 4400, 2400 becomes 1100, 600: y is scaled but not turned round. The move and both pen-down
// points make a single line of three points.
TEST(PlothostHpglPicture, StrokesBecomeLinesOfThePenWidthInDots) {
  const DT_Picture picture =
      plothost::hpgl_to_picture(read("IN;SP1;PW0.5;PU400,400;PD4400,400,4400,2400;"), 2000, 2000, resolution);
  ASSERT_EQ(picture.primitives().size(), 1u);
  const DT_Picture::primitive& line = picture.primitives()[0];
  EXPECT_EQ(line.m_kind, DT_Picture::kind::line);
  EXPECT_DOUBLE_EQ(line.m_width, 5.0);
  ASSERT_EQ(line.m_contours[0].size(), 3u);
  EXPECT_DOUBLE_EQ(line.m_contours[0][0].x, 100);
  EXPECT_DOUBLE_EQ(line.m_contours[0][0].y, 100);
  EXPECT_DOUBLE_EQ(line.m_contours[0][2].x, 1100);
  EXPECT_DOUBLE_EQ(line.m_contours[0][2].y, 600);
}

TEST(PlothostHpglPicture, FillsBecomePolygonsWithTheirRule) {
  // RA names the opposite corner in absolute units, so the square runs from 400 to 800 units,
  // which is 100 to 200 dots.
  const DT_Picture picture = plothost::hpgl_to_picture(read("IN;SP1;PU400,400;RA800,800;"), 2000, 2000, resolution);
  ASSERT_EQ(picture.primitives().size(), 1u);
  const DT_Picture::primitive& fill = picture.primitives()[0];
  EXPECT_EQ(fill.m_kind, DT_Picture::kind::polygon);
  ASSERT_EQ(fill.m_contours.size(), 1u);
  // Checking only the coordinates leaves open at which corner the contour starts and whether it
  // repeats the first point.
  for (const DT_Picture_Point& p : fill.m_contours[0]) {
    EXPECT_TRUE(p.x == 100 || p.x == 200) << p.x;
    EXPECT_TRUE(p.y == 100 || p.y == 200) << p.y;
  }
}

TEST(PlothostHpglPicture, PlotsLargerThanThePageOrLeftOfItsOriginAreFitted) {
  const struct {
    const char* text;
    int width, height;
    bool scaled;
  } cases[] = {
      {"IN;PU0,0;PD40000,0,40000,20000;", 2000, 4000, true},  // 10000 dots wide: shrunk
      {"IN;PU-4000,-4000;PD0,0;", 2000, 2000, false},         // fits, but starts below the origin: moved
      {"IN;PU0,0;PD4000,4000;", 2000, 2000, false},           // fits where it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const hpgl::plot plot = read(c.text);
    const plothost::hpgl_placement at = plothost::place_hpgl(plot, c.width, c.height, resolution);
    // 0.25 dots per unit is the natural scale at this resolution. The first plot needs a scale of
    // about 1999 / 40000 = 0.05 to fit its width; the other two must keep 0.25.
    EXPECT_EQ(at.scale < 0.25, c.scaled);
    // A unit lands at unit * scale + offset. In the second case -4000 becomes -1000 dots, so the
    // offset must be at least 1000. The 1e-9 allows for rounding in floating point.
    EXPECT_GE(plot.min_x * at.scale + at.dx, -1e-9);
    EXPECT_GE(plot.min_y * at.scale + at.dy, -1e-9);
    EXPECT_LE(plot.max_x * at.scale + at.dx, c.width - 1 + 1e-9);
    EXPECT_LE(plot.max_y * at.scale + at.dy, c.height - 1 + 1e-9);
    recording_renderer r(c.width, c.height, DK_Color_System_RGB);
    ASSERT_TRUE(DK_Render_Picture(r, plothost::hpgl_to_picture(plot, c.width, c.height, resolution)));
    // Strips and dots are added up because the test leaves open which action a stroke is drawn
    // with.
    EXPECT_GT(r.strips + r.dots, 0);
  }
  // A selected pen that only moves while up leaves nothing to draw, so the picture is empty.
  EXPECT_TRUE(plothost::hpgl_to_picture(read("IN;SP1;PU100,100;"), 2000, 2000, resolution).empty());
}

}  // namespace
