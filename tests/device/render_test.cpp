// A picture drawn by the host's renderer lands in the page raster, in each
// colour system.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "dt_picture.h"

namespace {

struct render_case {
  int color_system;
  float dpi;
};
class RenderedPicture : public DrawingTest, public testing::WithParamInterface<render_case> {};

TEST_P(RenderedPicture, LandsInThePageRaster) {
  RASTER_Driver& d = configured(GetParam().color_system, GetParam().dpi);
  // A white background, with the palette and the bitonal format that follow it.
  d.m_background_color = 0xFFFFFFFFu;
  d.spd_initialize_palette();
  d.establish_configuration();
  begun(d);
  DT_Picture picture;
  picture.add_clear();
  picture.add_polygon({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, 0x000000);
  picture.add_line({{40, 5}, {40, 60}}, 1, 0x000000);
  picture.add_dot({60, 60}, 0x000000);
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
  // Only the alpha bytes are set, so the 4 x 4 image is opaque black.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  picture.add_banded_image(4, 4, rgba, {70, 20});
  ASSERT_TRUE(DK_Render_Picture(d, picture));

  const auto is_black = [&](int x, int y) {
    // The raster has m_left_pad columns before the drawing's column 0, and its rows count from the
    // top while picture y counts up, so both coordinates are converted.
    const std::uint32_t v = pixel(d.m_left_pad + x, d.m_page_height - y);
    switch (d.m_color_system) {
      // Here the pixel is a palette index, so black is judged by the RGB entry and not by a fixed
      // number. An RGB pixel is compared without its top byte, and a bitonal pixel is black when
      // it is 1.
      case 0: return palette_rgb_table[v][0] == 0 && palette_rgb_table[v][1] == 0 && palette_rgb_table[v][2] == 0;
      case 1: return (v & 0x00FFFFFFu) == 0;
      default: return v == 1;
    }
  };
  EXPECT_TRUE(is_black(20, 20)) << "polygon";
  EXPECT_TRUE(is_black(40, 30)) << "line";
  EXPECT_TRUE(is_black(60, 60)) << "dot";
  // The image hangs from its top left corner: one right and one down from (70, 20) is (71, 19).
  EXPECT_TRUE(is_black(71, 19)) << "banded image";
  EXPECT_FALSE(is_black(5, 5)) << "background";
  EXPECT_FALSE(is_black(50, 30)) << "background";
}
INSTANTIATE_TEST_SUITE_P(ColourSystems, RenderedPicture,
                         testing::Values(render_case{0, 360}, render_case{1, 360}, render_case{2, 360},
                                         render_case{0, 720}, render_case{2, 720}));

}  // namespace
