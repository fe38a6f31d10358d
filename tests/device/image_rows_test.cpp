// Triangles, images at integer and floating points, image rows of the three
// colour systems with their colour change, and clearing.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "drawing_fixture.h"
#include "dt_contour.h"

namespace {

// The wrappers take corners by value so that a test can write them in braces, and pass the copies'
// addresses with the fixture's rendition straight to the drawing functions. Tests then read the
// page back in page columns and rows, converting device points with column() and row().
class Rows : public DrawingTest {
 protected:
  // Page column and row of a device point.
  int column(int x) const { return m_device->m_left_pad + x; }
  // Device y counts up from the bottom while page rows count down from the top: y = 0 is row
  // m_page_height, the last one, and y = m_page_height is row 0.
  int row(int y) const { return m_device->m_page_height - y; }
  void index_rows(DT_DCI_Point start, DT_DCI_Point end, std::int32_t stride, const void* data) {
    raster_plotter_draw_index8_image(m_device.get(), &m_rendition, &start, &end, stride, data);
  }
  // The stride counts bytes, so a packed row of three pixels has stride 12. Each pixel's bytes are
  // blue, green, red and a fourth byte.
  void rgb_rows(DT_DCI_Point start, DT_DCI_Point end, std::int32_t stride, const void* data) {
    raster_plotter_draw_rgb32_image(m_device.get(), &m_rendition, &start, &end, stride, data);
  }
};

// Only the corners' order changes between the two passes. The data must not turn with them: its
// first row belongs to the higher y and its first byte to the lower x in both.
TEST_F(Rows, RectangleIsTheSameWhicheverCornerComesFirst) {
  const std::uint8_t data[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  std::vector<std::uint32_t> pages[2];
  for (int order = 0; order < 2; ++order) {
    page(0, 360);
    const DT_DCI_Point a{2, 5, 0};
    const DT_DCI_Point b{5, 3, 0};
    index_rows(order ? b : a, order ? a : b, 4, data);
    // The window is one point wider than the rectangle on each side, so a pixel drawn just beside
    // it in one order also makes the two lists differ.
    for (int y = 2; y <= 6; ++y)
      for (int x = 1; x <= 6; ++x) pages[order].push_back(pixel(column(x), row(y)));
  }
  EXPECT_EQ(pages[0], pages[1]);
  EXPECT_EQ(pixel(column(2), row(5)), 1u) << "data row 0 on the top row";
  EXPECT_EQ(pixel(column(5), row(3)), 12u);
  // Both corners belong to the rectangle: x 2 to 5 and y 3 to 5 give 4 x 3 = 12 pixels.
  EXPECT_EQ(pixels_other_than(0), 12);
}

// The end corner may lie off the page as long as the start corner is on it; the part on the page
// is still drawn.
TEST_F(Rows, RectangleReachingPastThePageIsCutAtItsEdges) {
  RASTER_Driver& d = page(1, 360);
  const std::int32_t w = 64;
  std::vector<std::uint32_t> data(static_cast<std::size_t>(w) * w, 0xFF0000FFu);
  // Start corner inside, the rectangle past the right and the bottom edge.
  rgb_rows({d.m_page_width - 5, 3, 0}, {d.m_page_width - 5 + w - 1, 3 - w + 1, 0}, 4 * w, data.data());
  // The data's blue byte is 255 and its red byte 0. The page keeps blue in bits 16 to 23, hence
  // 0xFFFF0000.
  EXPECT_EQ(pixel(d.m_page_width, row(3)), 0xFFFF0000u);
  // Of the 64 rows, y = 3 down to 0 are on the page, which gives the factor 4. The columns run
  // from the start corner's page column, left pad included, through m_page_width.
  EXPECT_EQ(pixels_other_than(d.m_background_color), (d.m_page_width - column(d.m_page_width - 5) + 1) * 4);
  // Past the left and the top edge with the start corner inside.
  rgb_rows({0, d.m_page_height, 0}, {-10, d.m_page_height + 10, 0}, 0, data.data());
  // The start is at the top edge and x runs down to -10, so the page's corner pixel is covered
  // even when a left pad shifts the columns.
  EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
}

// Each start is one step past a different edge while the end is on the page, so clipping would
// leave something visible. The data holds only four bytes, far fewer than the wide rectangles
// span, so the drop has to come before the rows are read.
TEST_F(Rows, StartCornerOutsideThePageDropsTheRectangle) {
  RASTER_Driver& d = page(0, 360);
  const std::uint8_t data[4] = {9, 9, 9, 9};
  for (const DT_DCI_Point& start : {DT_DCI_Point{-1, 3, 0},
                                    DT_DCI_Point{2, -1, 0},
                                    DT_DCI_Point{d.m_page_width + 1, 3, 0},
                                    DT_DCI_Point{2, d.m_page_height + 1, 0}})
    index_rows(start, {2, 3, 0}, 0, data);
  EXPECT_EQ(pixels_other_than(0), 0);
}

// A one-row rectangle at y = 0 would fall on row m_page_height. With the edge flag set it lands
// one row higher, and the last row stays empty.
TEST_F(Rows, OneRowOnTheLastRowMovesUpWithTheEdgeFlag) {
  RASTER_Driver& d = page(0, 360);
  ASSERT_EQ(d.m_edge_flag, 1);
  const std::uint8_t data[2] = {4, 4};
  index_rows({1, 0, 0}, {2, 0, 0}, 2, data);
  EXPECT_EQ(pixel(column(1), d.m_page_height - 1), 4u);
  EXPECT_EQ(pixel(column(1), d.m_page_height), 0u);
}

// Index 7 matches entries 0 and 1, and entry 1 decides: 7 becomes 30, not 20. Index 8 becomes 40,
// while 9 and 0 match nothing and pass unchanged.
TEST_F(Rows, PaletteSubstitutionLetsTheLaterRowWin) {
  RASTER_Driver& d = page(0, 360);
  d.m_change_color = 1;
  d.m_compare_index[0] = 7;
  d.m_swap_index[0] = 20;
  d.m_compare_index[1] = 7;
  d.m_swap_index[1] = 30;
  d.m_compare_index[2] = 8;
  d.m_swap_index[2] = 40;
  const std::uint8_t data[4] = {7, 8, 9, 0};
  index_rows({0, 0, 0}, {3, 0, 0}, 4, data);
  const std::uint32_t expected[4] = {30, 40, 9, 0};
  // The rectangle is a single row at y = 0, so it is read one row above the last.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(column(i), d.m_page_height - 1), expected[i]) << i;
}

// Index 0 is the background and stays 0; other indices become m_black_index, here 9 and 255 both
// turn into 5. No compare entry has to match for this.
TEST_F(Rows, PaletteAllToBlackKeepsTheBackground) {
  RASTER_Driver& d = page(0, 360);
  d.m_change_color = 1;
  d.m_draw2black = 1;
  d.m_black_index = 5;
  const std::uint8_t data[3] = {0, 9, 255};
  index_rows({0, 4, 0}, {2, 4, 0}, 3, data);
  EXPECT_EQ(pixel(column(0), row(4)), 0u);
  EXPECT_EQ(pixel(column(1), row(4)), 5u);
  EXPECT_EQ(pixel(column(2), row(4)), 5u);
}

TEST_F(Rows, RgbRowsExchangeRedAndBlueAndSubstituteTheFirstMatch) {
  RASTER_Driver& d = page(1, 360);
  const std::uint8_t data[3][4] = {{1, 2, 3, 4}, {0, 0, 255, 9}, {0, 255, 0, 9}};  // blue first
  rgb_rows({0, 4, 0}, {2, 4, 0}, 12, data);
  // Bytes 1, 2, 3, 4 are blue 1, green 2, red 3 and a fourth byte 4. The page value has blue above
  // green above red, so it reads 04 01 02 03 from the top.
  EXPECT_EQ(pixel(column(0), row(4)), 0x04010203u);

  d.m_change_color = 1;
  d.m_convert_color[0] = d.m_convert_color[1] = 1;
  // Both entries match pure red, and the first one decides, the reverse of the palette rule. The
  // swap colour 10, 20, 30 is 0A, 14, 1E in hex and is stored as 1E140A.
  d.m_compare_color[0] = d.m_compare_color[1] = {255, 0, 0};
  d.m_swap_color[0] = {10, 20, 30};
  d.m_swap_color[1] = {40, 50, 60};
  rgb_rows({0, 5, 0}, {2, 5, 0}, 12, data);
  EXPECT_EQ(pixel(column(1), row(5)), 0x091E140Au) << "row 1's swap colour, the fourth byte kept";
  EXPECT_EQ(pixel(column(2), row(5)), 0x0900FF00u);

  // Pixel 0 matches neither compare colour, yet turns black. Only its three colour bytes are
  // cleared; the fourth keeps its 4.
  d.m_draw2black = 1;
  rgb_rows({0, 6, 0}, {2, 6, 0}, 12, data);
  EXPECT_EQ(pixel(column(0), row(6)), 0x04000000u);
}

// Substitution has to give the same page values when the write context is mapped. The switch is
// set before page() is called, so it is already on while the page is prepared.
TEST_F(Rows, MappedContextTakesConvertedRowsThroughTheRowWrite) {
  ieTestSwitch().mapped_write_contexts = true;
  RASTER_Driver& d = page(1, 360);
  d.m_change_color = 1;
  d.m_convert_color[2] = 1;
  // Compare and swap colours are given red first, the data blue first: bytes 1, 2, 3 are the
  // colour {3, 2, 1}. The second pixel does not match and only has red and blue exchanged.
  d.m_compare_color[2] = {3, 2, 1};
  d.m_swap_color[2] = {7, 8, 9};
  const std::uint8_t data[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  rgb_rows({3, 4, 0}, {4, 4, 0}, 8, data);
  EXPECT_EQ(pixel(column(3), row(4)), 0x04090807u);
  EXPECT_EQ(pixel(column(4), row(4)), 0x08050607u);
}

// Drawing all to black needs a row buffer in both colour systems, so a failed allocation must
// surface as an error naming the drawing function.
TEST_F(Rows, RowBufferNotAllocatedRaises) {
  for (int system : {0, 1}) {
    RASTER_Driver& d = page(system, 360);
    d.m_change_color = 1;
    d.m_draw2black = 1;
    const std::uint32_t data[2] = {1, 1};
    // Switched on only after page() has finished, so that the failure hits the row buffer and not
    // the page set-up.
    DK_Test_Fail_Allocation(1);
    const raised_error e = raised_by([&] {
      if (system == 0)
        index_rows({0, 0, 0}, {1, 0, 0}, 8, data);
      else
        rgb_rows({0, 0, 0}, {1, 0, 0}, 8, data);
    });
    // Switched off before the expectations, so that the next pass can set up its page with
    // allocation working.
    DK_Test_Fail_Allocation(0);
    EXPECT_EQ(e.message_id, 102);
    EXPECT_EQ(e.where, system == 0 ? "raster_plotter_draw_index8_image" : "raster_plotter_draw_rgb32_image");
    EXPECT_EQ(e.item, "INTERNAL ERROR - Memory allocation");
  }
}

// Converted straight into the page rows, RGB rows need no buffer: no memory
// is asked for, so none can be missing.
TEST_F(Rows, RgbRowsStraightIntoThePageAskForNoBuffer) {
  RASTER_Driver& d = page(1, 360);
  d.m_change_color = 1;
  d.m_convert_color[0] = 1;
  d.m_compare_color[0] = {3, 2, 1};
  d.m_swap_color[0] = {7, 8, 9};
  const std::uint8_t data[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  // With allocation failing, a request for a buffer would raise as in the test above, and no
  // raised_by catches it here. The pixels below show that the rows were drawn and not skipped.
  DK_Test_Fail_Allocation(1);
  rgb_rows({3, 4, 0}, {4, 4, 0}, 8, data);
  DK_Test_Fail_Allocation(0);
  EXPECT_EQ(pixel(column(3), row(4)), 0x04090807u);
  EXPECT_EQ(pixel(column(4), row(4)), 0x08050607u);
}

TEST_F(Rows, BitonalRowsInTheRenderersFormatAreWrittenAsTheyAre) {
  RASTER_Driver& d = page(2, 360);
  // Taken from the renderer's own options, so the test holds whichever of the two formats it uses.
  const DT_Bitonal_Format own = d.current_renderer_options().bitonal_format();
  const std::uint8_t data[1] = {0xA0};  // pixels 0 and 2
  const DT_DCI_Point start{0, 3, 0};
  const DT_DCI_Point end{3, 3, 0};
  raster_plotter_draw_dci_bitonal_image(&d, &m_rendition, &start, &end, 1, data, &own);
  EXPECT_EQ(pixel(column(0), row(3)), 1u);
  EXPECT_EQ(pixel(column(1), row(3)), 0u);
  EXPECT_EQ(pixel(column(2), row(3)), 1u);

  // The other format goes through the host, which turns the bits round.
  const DT_Bitonal_Format other{own.m_code == DK_Bitonal_Set_Is_Black ? DK_Bitonal_Set_Is_Lit
                                                                      : DK_Bitonal_Set_Is_Black};
  // A row of its own keeps the first drawing out of the result. 0xA0 starts with bits 1010, which
  // turned round are 0101: pixel 0 is now clear and pixel 1 set.
  const DT_DCI_Point start2{0, 4, 0};
  const DT_DCI_Point end2{3, 4, 0};
  raster_plotter_draw_dci_bitonal_image(&d, &m_rendition, &start2, &end2, 1, data, &other);
  EXPECT_EQ(pixel(column(0), row(4)), 0u);
  EXPECT_EQ(pixel(column(1), row(4)), 1u);
}

TEST_F(Rows, CancelledPlotDropsRowsAndTriangles) {
  RASTER_Driver& d = page(0, 360);
  // Cancelled after the page is ready, so that only the drawing calls meet the cancelled state.
  // Both draw with index 3, which would show against the empty value 0.
  m_monitor.cancel();
  const std::uint8_t data[2] = {3, 3};
  index_rows({0, 0, 0}, {1, 0, 0}, 2, data);
  const DT_DCI_Point strip[3] = {{0, 0, 0}, {20, 0, 0}, {0, 20, 0}};
  m_rendition.m_color_index = 3;
  raster_plotter_draw_dci_polytriangle(&d, &m_rendition, 3, strip);
  EXPECT_EQ(pixels_other_than(0), 0);
}

TEST_F(Rows, TriangleStripFillsItsTrianglesAndNothingBelowThreePoints) {
  RASTER_Driver& d = page(0, 360);
  m_rendition.m_color_index = 3;
  // Each point from the third on forms a triangle with the two before it, so five points give
  // three triangles. The last one's slanted edge runs from (10, 10) to (20, 0), which leaves (18,
  // 8) outside.
  const DT_DCI_Point strip[5] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  raster_plotter_draw_dci_polytriangle(&d, &m_rendition, 2, strip);
  EXPECT_EQ(pixels_other_than(0), 0);
  raster_plotter_draw_dci_polytriangle(&d, &m_rendition, 5, strip);
  EXPECT_EQ(pixel(column(2), row(2)), 3u) << "triangle 0-1-2";
  EXPECT_EQ(pixel(column(8), row(8)), 3u) << "triangle 1-2-3";
  EXPECT_EQ(pixel(column(12), row(2)), 3u) << "triangle 2-3-4";
  EXPECT_EQ(pixel(column(18), row(8)), 0u) << "outside the strip";
}

// Three points on one line enclose no area, so filling alone could leave nothing. The pixel
// checked is in the middle of the line from x = 0 to 20.
TEST_F(Rows, CollapsedTriangleIsKeptAsALine) {
  RASTER_Driver& d = page(0, 360);
  m_rendition.m_color_index = 3;
  m_rendition.m_line_weight = 0.0f;  // counts as 1.0
  const DT_DCI_Point flat[3] = {{0, 5, 0}, {10, 5, 0}, {20, 5, 0}};
  raster_plotter_draw_dci_polytriangle(&d, &m_rendition, 3, flat);
  EXPECT_EQ(pixel(column(10), row(5)), 3u);
}

TEST_F(Rows, ClipRegionSendsTrianglesToTheHost) {
  RASTER_Driver& d = page(0, 360);
  m_rendition.m_color_index = 3;
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}});
  m_rendition.m_clip_region = region;
  const DT_DCI_Point strip[4] = {{0, 0, 0}, {0, 20, 0}, {20, 0, 0}, {20, 20, 0}};
  raster_plotter_draw_dci_polytriangle(&d, &m_rendition, 4, strip);
  // The rendition's pointer is cleared before the reference is given up, so it does not go on
  // pointing at a region that may be gone.
  m_rendition.m_clip_region = nullptr;
  region->release_reference();
  EXPECT_EQ(pixel(column(2), row(2)), 3u);
  // The strip covers a square of 20 by 20, but only the region's 5 x 5 = 25 pixels are drawn; its
  // far edges at 5 are not counted in.
  EXPECT_EQ(pixels_other_than(0), 25);
}

TEST_F(Rows, FloatingImagePointIsTruncated) {
  RASTER_Driver& d = page(1, 360);
  const std::uint8_t rgba[4] = {30, 20, 10, 255};  // blue first
  DT_Shared_Image image{DK_Image_RGB32, 1, 1, 4, rgba, DT_Bitonal_Format{DK_Bitonal_Set_Is_Black}, nullptr};
  d.m_draw_dc_image.invoke(&m_rendition, 10.9f, 1.9f, 0.0f, static_cast<const DT_Shared_Image*>(&image));
  // Rounding would put the pixel at (11, 2); truncation puts it at (10, 1). Blue 30, green 20 and
  // red 10 become 1E140A below the fourth byte.
  EXPECT_EQ(pixel(column(10), row(1)), 0xFF1E140Au);
  EXPECT_EQ(pixels_other_than(d.m_background_color), 1);
}

// A true-colour page has no palette of its own: indices take the colours a
// palette page is given. Entry 0 black; 1 to 216 a cube of six levels
// (0, 51, ... 255), red slowest and blue fastest; 217 on grey in steps of 7.
TEST_F(Rows, IndexImageOnATrueColourPageTakesTheStandardPaletteColours) {
  RASTER_Driver& d = page(1, 360);
  // The indices sit at the borders of the palette's parts: the cube's first steps in blue (2),
  // green (7) and red with green (43), its end at 216, and both ends of the greys.
  const std::uint8_t indices[] = {0, 1, 2, 7, 43, 130, 215, 216, 217, 218, 253, 254, 255};
  constexpr int n = sizeof indices;
  DT_Shared_Image image{DK_Image_Index8, n, 1, n, indices, DT_Bitonal_Format{DK_Bitonal_Set_Is_Black}, nullptr};
  const DT_DCI_Point at{10, 5, 0};
  d.m_draw_dci_image.invoke(&m_rendition, &at, static_cast<const DT_Shared_Image*>(&image));
  for (int j = 0; j < n; ++j) {
    const int i = indices[j];
    std::uint32_t red = 0, green = 0, blue = 0;
    if (i >= 1 && i <= 216) {
      // Index 215 gives 214 / 36 = 5, 214 / 6 % 6 = 5 and 214 % 6 = 4, so red 255, green 255 and
      // blue 204.
      red = 51 * ((i - 1) / 36), green = 51 * ((i - 1) / 6 % 6), blue = 51 * ((i - 1) % 6);
    } else if (i >= 217) {
      // Index 253 gives 252. The steps for 254 and 255 would give 259 and 266, so both are held at
      // 255.
      red = green = blue = std::min(7 * (i - 217), 255);
    }
    EXPECT_EQ(pixel(column(10 + j), row(5)), 0xFF000000u | blue << 16 | green << 8 | red) << "index " << i;
  }
}

TEST_F(Rows, ClearFillsThePageWithItsEmptyValue) {
  {
    RASTER_Driver& d = configured(1, 360);
    // Set between configured() and begun(), so the background is in place before the page is
    // begun.
    d.m_background_color = 0xFFFFFFFFu;
    begun(d);
    const std::uint32_t data = 0xFF00FF00u;
    rgb_rows({1, 1, 0}, {1, 1, 0}, 4, &data);
    d.m_clear_drawing_buffer.invoke();
    EXPECT_EQ(pixels_other_than(0xFFFFFFFFu), 0);
  }
  {
    RASTER_Driver& d = page(0, 360);
    const std::uint8_t data = 9;
    index_rows({1, 1, 0}, {1, 1, 0}, 1, &data);
    d.m_clear_drawing_buffer.invoke();
    EXPECT_EQ(pixels_other_than(0), 0);
    // A colour system the clear does not handle has to raise. The function is called directly
    // here, and the value is put back afterwards, before the fixture's tear-down.
    d.m_color_system = 4;
    const raised_error e = raised_by([&] { raster_plotter_clear_drawing_buffer(&d); });
    EXPECT_EQ(e.where, "raster_plotter_clear_drawing_buffer");
    EXPECT_EQ(e.item, "Invalid color system or palette depth");
    d.m_color_system = 0;
  }
}

// A clear right after the page was filled may leave it as it is; whatever was
// drawn in between, by any action, is cleared all the same.
TEST_F(Rows, ClearAfterAnyDrawingOnAFreshPageClearsIt) {
  const std::uint8_t rgba[4] = {30, 20, 10, 255};
  const DT_Shared_Image image{DK_Image_RGB32, 1, 1, 4, rgba, DT_Bitonal_Format{DK_Bitonal_Set_Is_Black}, nullptr};
  const DT_DCI_Point at{2, 2, 0};
  const DT_DCI_Point strip[3] = {{1, 1, 0}, {6, 1, 0}, {1, 6, 0}};
  // The first three go through the device's actions, while the last calls the row function
  // directly. A drawing path that fails to mark the page as changed would leave its pixels
  // standing after the second clear.
  const std::function<void(RASTER_Driver&)> draws[] = {
      [&](RASTER_Driver& d) { d.m_draw_dci_dot.invoke(&m_rendition, &at, static_cast<const std::uint32_t*>(nullptr)); },
      [&](RASTER_Driver& d) { d.m_draw_dci_polytriangle.invoke(&m_rendition, std::int32_t{3}, strip); },
      [&](RASTER_Driver& d) { d.m_draw_dci_image.invoke(&m_rendition, &at, &image); },
      [&](RASTER_Driver&) {
        const std::uint32_t data = 0xFF00FF00u;
        rgb_rows({1, 1, 0}, {1, 1, 0}, 4, &data);
      },
  };
  for (std::size_t k = 0; k < std::size(draws); ++k) {
    RASTER_Driver& d = configured(1, 360);
    d.m_background_color = 0xFFFFFFFFu;
    m_rendition.m_color = 0xFF102030u;
    begun(d);
    // This clear meets a freshly filled page, so the drawing that follows has to undo any note
    // that the page is still empty.
    d.m_clear_drawing_buffer.invoke();
    draws[k](d);
    // Without this check a drawing that put nothing on the page would pass the test unnoticed.
    ASSERT_GT(pixels_other_than(0xFFFFFFFFu), 0) << "drawing " << k;
    d.m_clear_drawing_buffer.invoke();
    EXPECT_EQ(pixels_other_than(0xFFFFFFFFu), 0) << "drawing " << k;
  }
}

TEST_F(Rows, ClearOfASharedPageWritesIntoTheDevicesOwnCopy) {
  RASTER_Driver& d = page(0, 360);
  ieImgRep* other = d.m_page_image->m_image;
  // The extra reference also keeps the old image alive, so its address cannot be reused and the
  // comparison of pointers below stays meaningful.
  other->addRef();  // someone else holds the page too
  d.m_clear_drawing_buffer.invoke();
  const std::uint8_t data = 9;
  index_rows({1, 1, 0}, {1, 1, 0}, 1, &data);
  EXPECT_NE(d.m_page_image->m_image, other);
  EXPECT_EQ(pixel(column(1), row(1)), 9u) << "the new write context writes into the device's copy";
  // Gives back the reference taken above; the device's own image is a different one by now.
  other->release();
}

}  // namespace
