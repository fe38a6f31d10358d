// Dots: one pixel below 401 dpi, blocks of 2 x 2 and 4 x 4 above, in the
// three pixel formats, clipped, clamped and cancelled.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "dt_contour.h"

namespace {

// Draws dots through the device's dot action and reads the page image back to see which pixels
// changed. A point counts y upwards from the page's bottom, the image counts rows downwards, and
// columns are moved right by the left pad: point (x, y) lands on column m_left_pad + x, row
// m_page_height - y. The last column and row are m_page_width and m_page_height themselves. page()
// begins the picture at once; tests that change the resolution, background or dot callback call
// configured(), make the change and then call begun().
class Dots : public DrawingTest {
 protected:
  // A null color leaves the choice to the rendition: m_color_index on a palette page, m_color on
  // an RGB or bitonal one. The call goes through the action, so it reaches whichever callback is
  // installed.
  void dot(std::int32_t x, std::int32_t y, const std::uint32_t* color = nullptr) {
    const DT_DCI_Point p{x, y, 0};
    m_device->m_draw_dci_dot.invoke(&m_rendition, &p, color);
  }
  // The pixels that differ from the background, as (column, row) pairs.
  std::vector<std::pair<int, int>> drawn(std::uint32_t background) const {
    // Lists columns first and rows within them, the order block() uses too, so that the two lists
    // can be compared directly. A pixel drawn in the background's own value would not show up.
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c <= m_device->m_page_width; ++c)
      for (int r = 0; r <= m_device->m_page_height; ++r)
        if (pixel(c, r) != background) out.emplace_back(c, r);
    return out;
  }
  std::vector<std::pair<int, int>> block(int c0, int r0, int side) const {
    std::vector<std::pair<int, int>> out;
    for (int c = c0; c < c0 + side; ++c)
      for (int r = r0; r < r0 + side; ++r) out.emplace_back(c, r);
    return out;
  }
};

TEST_F(Dots, OnePixelDotLandsOnThePageCoordinates) {
  RASTER_Driver& d = page(0, 360);
  m_rendition.m_color_index = 9;
  dot(0, 0);
  EXPECT_EQ(pixel(d.m_left_pad, d.m_page_height), 9u);
  dot(3, d.m_page_height);
  EXPECT_EQ(pixel(d.m_left_pad + 3, 0), 9u);
  EXPECT_EQ(drawn(0).size(), 2u);
  EXPECT_EQ(current_device, &d);
}

TEST_F(Dots, OnePixelDotOutsideThePageIsDropped) {
  RASTER_Driver& d = page(0, 360);
  m_rendition.m_color_index = 9;
  // The last two points show why the bounds must hold again after the pad is added: x =
  // m_page_width - m_left_pad + 1 is within the page as a point, yet maps to column m_page_width +
  // 1.
  const DT_DCI_Point outside[] = {{-1, 0, 0},
                                  {0, -1, 0},
                                  {d.m_page_width + 1, 0, 0},
                                  {0, d.m_page_height + 1, 0},
                                  // passes the point test but maps past the last column
                                  {d.m_page_width, 0, 0},
                                  {d.m_page_width - d.m_left_pad + 1, 5, 0}};
  for (const DT_DCI_Point& p : outside) dot(p.x, p.y);
  EXPECT_TRUE(drawn(0).empty());
  dot(d.m_page_width - d.m_left_pad, 5);
  EXPECT_EQ(pixel(d.m_page_width, d.m_page_height - 5), 9u) << "the last column is drawn";
}

TEST_F(Dots, PaletteDotTakesTheLowByteOfAGivenColour) {
  RASTER_Driver& d = page(0, 360);
  const std::uint32_t color = 0x0105;
  dot(1, 1, &color);
  EXPECT_EQ(pixel(d.m_left_pad + 1, d.m_page_height - 1), 5u);
}

TEST_F(Dots, RgbDotExchangesRedAndBlue) {
  RASTER_Driver& d = page(1, 360);
  const std::uint32_t color = 0x001E140Au;  // bytes 10, 20, 30, 0
  // The first and third bytes change places and the other two stay: 0x001E140A becomes 0x000A141E,
  // and below 0xFF112233 becomes 0xFF332211 with its top byte kept.
  dot(2, 2, &color);
  EXPECT_EQ(pixel(d.m_left_pad + 2, d.m_page_height - 2), 0x000A141Eu);
  m_rendition.m_color = 0xFF112233u;
  dot(3, 2);
  EXPECT_EQ(pixel(d.m_left_pad + 3, d.m_page_height - 2), 0xFF332211u);
}

struct ink_case {
  std::uint32_t background;
  std::uint32_t color;
  std::uint32_t bit;
};
class BitonalInk : public Dots, public testing::WithParamInterface<ink_case> {};

TEST_P(BitonalInk, SetsOrClearsTheBit) {
  RASTER_Driver& d = configured(2, 360);
  d.m_background_color = GetParam().background;
  begun(d);
  // A bit that starts set shows the clearing.
  const std::uint32_t ink = GetParam().background == 0xFFFFFFFFu ? 0xFF000000u : 0xFFFFFFFFu;
  // The ink is black on a white background and white on a black one, so this first dot sets the
  // bit the tested colour must clear.
  if (!GetParam().bit) dot(4, 4, &ink);
  dot(4, 4, &GetParam().color);
  EXPECT_EQ(pixel(d.m_left_pad + 4, d.m_page_height - 4), GetParam().bit);
}
INSTANTIATE_TEST_SUITE_P(Backgrounds, BitonalInk,
                         testing::Values(ink_case{0xFFFFFFFFu, 0xFF000000u, 1},  // white: black is ink
                                         ink_case{0xFFFFFFFFu, 0xFFFF0000u, 0},  // white: red is not
                                         ink_case{0xFF000000u, 0xFFFF0000u, 1},  // black: red is ink
                                         ink_case{0xFF000000u, 0xFF000000u, 0}));

struct block_case {
  const char* name;
  std::int32_t dpi;
  std::int32_t x, y;
  bool x_beyond, y_beyond;  // x and y count from the page's far edges
  int side;
  bool from_right;  // first column: page width - column, else left pad + column
  int column;
  bool from_top;  // first row: row, else page height - row
  int row;
};
class BlockDots : public Dots, public testing::WithParamInterface<block_case> {};

TEST_P(BlockDots, CoverTheirBlockClampedToThePage) {
  const block_case& c = GetParam();
  RASTER_Driver& d = configured(0, c.dpi > 600 ? 720.0f : 360.0f);
  // The callback picks the block size from m_resolution, so 500 is set by hand on a page
  // configured at 360 dpi to get the 2 x 2 block. The callback is installed by hand too, as a 360
  // dpi page otherwise draws one-pixel dots.
  d.m_resolution = c.dpi;
  d.m_draw_dci_dot.set(&d, raster_plotter_draw_over400dpi_dci_dot);
  begun(d);
  m_rendition.m_color_index = 3;
  dot(c.x_beyond ? d.m_page_width + c.x : c.x, c.y_beyond ? d.m_page_height + c.y : c.y);
  const int c0 = c.from_right ? d.m_page_width - c.column : d.m_left_pad + c.column;
  const int r0 = c.from_top ? c.row : d.m_page_height - c.row;
  EXPECT_EQ(drawn(0), block(c0, r0, c.side));
}
// A block that would cross the right, top or bottom edge is moved back whole, not cut. For
// at720origin the dot's rows would be m_page_height - 2 to m_page_height + 1, so the block starts
// at m_page_height - 3 instead; for at720right, five columns past the edge, it takes the last four
// columns, from m_page_width - 3.
INSTANTIATE_TEST_SUITE_P(Resolutions, BlockDots,
                         testing::Values(block_case{"at720origin", 720, 0, 0, false, false, 4, false, -1, false, 3},
                                         block_case{"at720right", 720, 5, 10, true, false, 4, true, 3, false, 12},
                                         block_case{"at720above", 720, 10, 5, false, true, 4, false, 9, true, 0},
                                         block_case{"at500origin", 500, 0, 0, false, false, 2, false, 0, false, 1},
                                         block_case{"at500top", 500, 10, 0, false, true, 2, false, 10, true, 0},
                                         block_case{"at500right", 500, 3, 4, true, false, 2, true, 1, false, 5}),
                         [](const testing::TestParamInfo<block_case>& info) { return std::string(info.param.name); });

// A block away from the edges in each pixel format, with row pointers and
// through the map call.
struct format_case {
  int system;
  std::int32_t dpi;
  bool mapped;
};
class BlockFormats : public Dots, public testing::WithParamInterface<format_case> {};

TEST_P(BlockFormats, FillTheirBlockInThePagesFormat) {
  const format_case& c = GetParam();
  // Set ahead of begun() so that it is in force when the page raster and its write context are
  // made; the fixture resets it.
  ieTestSwitch().mapped_write_contexts = c.mapped;
  RASTER_Driver& d = configured(c.system, c.dpi > 600 ? 720.0f : 360.0f);
  d.m_resolution = c.dpi;
  d.m_draw_dci_dot.set(&d, raster_plotter_draw_over400dpi_dci_dot);
  if (c.system == 2) d.m_background_color = 0xFFFFFFFFu;  // white: black is ink
  begun(d);
  // The unpainted value depends on the pixel format, so it is read from a corner the block does
  // not reach.
  const std::uint32_t background = pixel(0, 0);
  m_rendition.m_color_index = 3;
  m_rendition.m_color = c.system == 2 ? 0xFF000000u : 0xFF112233u;
  dot(40, 30);
  // 4 x 4: one column left, two rows above; 2 x 2: the dot's column, one row above.
  const int side = c.dpi > 600 ? 4 : 2;
  // At 720 dpi the dot (40, 30) covers columns m_left_pad + 39 to + 42 and rows m_page_height - 32
  // to - 29; at 500 dpi columns + 40 and + 41, rows - 31 and - 30.
  const int c0 = d.m_left_pad + 40 - (side == 4 ? 1 : 0);
  const int r0 = d.m_page_height - 30 - (side == 4 ? 2 : 1);
  EXPECT_EQ(drawn(background), block(c0, r0, side));
  const std::uint32_t expected = c.system == 0 ? 3u : c.system == 1 ? 0xFF332211u : 1u;
  EXPECT_EQ(pixel(c0, r0), expected);
  EXPECT_EQ(pixel(c0 + side - 1, r0 + side - 1), expected);
}
INSTANTIATE_TEST_SUITE_P(Formats, BlockFormats,
                         testing::Values(format_case{0, 500, false}, format_case{0, 720, true},
                                         format_case{1, 500, false}, format_case{1, 720, false},
                                         format_case{1, 720, true}, format_case{2, 500, true},
                                         format_case{2, 720, false}));

TEST_F(Dots, BlockDotOnAPageSmallerThanTheBlockStaysOnThePage) {
  // 0.05 mm at 720 dpi is about 1.4 dots, which leaves no room to move a block of four rows onto
  // the page: here it is cut to the rows that exist.
  RASTER_Driver& d = configured(1, 720, 0.05f);
  d.m_draw_dci_dot.set(&d, raster_plotter_draw_over400dpi_dci_dot);
  begun(d);
  ASSERT_EQ(d.m_page_height, 1) << "two rows, fewer than the block's four";
  m_rendition.m_color = 0xFF0000FFu;
  // First rows m_page_height - 3 = -2 for both; first columns 0 and 1.
  dot(0, 0);
  dot(1, 1);
  std::vector<std::pair<int, int>> expected;
  for (int c = d.m_left_pad - 1; c <= d.m_left_pad + 3; ++c)
    for (int r = 0; r <= 1; ++r) expected.emplace_back(c, r);
  EXPECT_EQ(drawn(d.m_background_color), expected);
}

TEST_F(Dots, BlockDotWithANegativePointWritesOnlyInsideThePage) {
  RASTER_Driver& d = configured(1, 720);
  d.m_draw_dci_dot.set(&d, raster_plotter_draw_over400dpi_dci_dot);
  d.m_resolution = 500;
  begun(d);
  m_rendition.m_color = 0xFF0000FFu;
  dot(-5, -3);  // the 2 x 2 block lies left of and below the page
  // The left edge cuts a block instead of moving it. With a left pad of 1 this dot covers columns
  // -1 and 0, so one column of two rows remains.
  dot(-2, 0);
  EXPECT_EQ(drawn(d.m_background_color).size(), 2u) << "column 0 of rows H - 1 and H";
}

TEST_F(Dots, ClipRegionKeepsOnlyTheInsidePixelsOfABlock) {
  RASTER_Driver& d = configured(0, 720);
  begun(d);
  // The block of a dot at (10, 10) covers columns pad + 9 .. pad + 12 and test
  // rows 9 .. 12 upwards; the region takes the columns below pad + 11.
  const float right = static_cast<float>(d.m_left_pad + 11);
  // The region's x counts page columns, left pad included, and its y upwards from the bottom. A
  // new region has a count of 1, which the test gives back itself after taking the region out of
  // the rendition.
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{0, 0, 0}, {right, 0, 0}, {right, 100, 0}, {0, 100, 0}}});
  m_rendition.m_clip_region = region;
  m_rendition.m_color_index = 3;
  dot(10, 10);
  m_rendition.m_clip_region = nullptr;
  EXPECT_EQ(region->reference_count(), 1) << "every reference taken is given back";
  region->release_reference();
  const int r0 = d.m_page_height - 12;
  std::vector<std::pair<int, int>> expected;
  for (int c = d.m_left_pad + 9; c < d.m_left_pad + 11; ++c)
    for (int r = r0; r < r0 + 4; ++r) expected.emplace_back(c, r);
  EXPECT_EQ(drawn(0), expected);
}

TEST_F(Dots, OnePixelDotOutsideTheClipRegionIsDropped) {
  RASTER_Driver& d = page(0, 360);
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}});
  m_rendition.m_clip_region = region;
  m_rendition.m_color_index = 3;
  dot(2, 2);
  dot(7, 2);
  m_rendition.m_clip_region = nullptr;
  region->release_reference();
  EXPECT_EQ(drawn(0), (std::vector<std::pair<int, int>>{{d.m_left_pad + 2, d.m_page_height - 2}}));
}

TEST_F(Dots, CancelledPlotDropsEveryLaterDot) {
  for (float dpi : {360.0f, 720.0f}) {
    DT_Cancel_Monitor monitor;
    m_plot_job.set_cancel_monitor(&monitor);
    page(0, dpi);
    m_rendition.m_color_index = 3;
    dot(1, 1);
    EXPECT_EQ(drawn(0).size(), dpi > 400 ? 16u : 1u);
    monitor.cancel();
    const int purges = ieTestCounters().purges;
    dot(20, 20);
    EXPECT_EQ(drawn(0).size(), dpi > 400 ? 16u : 1u);
    EXPECT_EQ(ieTestCounters().purges, purges + 1);
    // The monitor ends with this loop pass while the device lives on, so the device must let go of
    // it first.
    m_device->m_cancel_monitor = nullptr;
  }
}

TEST_F(Dots, MappedWriteContextServesEveryRowThroughItsMapCall) {
  ieTestSwitch().mapped_write_contexts = true;
  for (int system : {0, 1, 2}) {
    RASTER_Driver& d = page(system, 360);
    // One value serves all three formats: the palette takes its low byte 7, RGB turns it into
    // 0xFF070000, and on the bitonal page it is not black, so it sets the bit.
    const std::uint32_t color = 0xFF000000u | 7u;
    dot(0, 0, &color);
    dot(40, 9, &color);
    EXPECT_EQ(drawn(system == 1 ? d.m_background_color : 0).size(), 2u) << system;
  }
}

TEST_F(Dots, ColourSystemOutsideTheThreeRaises) {
  RASTER_Driver& d = page(0, 360);
  d.m_color_system = 7;
  const DT_DCI_Point p{1, 1, 0};
  raised_error e = raised_by([&] { raster_plotter_draw_dci_dot(&d, &m_rendition, &p, nullptr); });
  EXPECT_EQ(e.where, "raster_plotter_draw_dci_dot");
  EXPECT_EQ(e.item, "Invalid color system or palette depth");
  EXPECT_EQ(e.source_id, "$Workfile: rasterdraw.cpp $ $Revision: 33 $");
  e = raised_by([&] { raster_plotter_draw_over400dpi_dci_dot(&d, &m_rendition, &p, nullptr); });
  EXPECT_EQ(e.where, "raster_plotter_draw_over400dpi_dci_dot");
  // The one-pixel dot raises only for a dot it would draw.
  const DT_DCI_Point outside{-1, 1, 0};
  raster_plotter_draw_dci_dot(&d, &m_rendition, &outside, nullptr);
  d.m_color_system = 0;
}

}  // namespace
