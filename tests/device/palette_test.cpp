// The colour system, the device palette, palette_rgb_table and the image-row
// action of the job's ResColorMem entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "device/raster.h"
#include "device_fixture.h"
#include "driver/engine_entry.h"
#include "dt_color_cube.h"

namespace {

using DevicePalette = DeviceTest;

// Also requires an alpha of 255, so a colour written without its alpha fails here even when the
// three channels are right.
void expect_entry(const DT_Palette& palette, int index, int red, int green, int blue) {
  const DT_Palette_Entry e = palette.get_entry(index);
  EXPECT_EQ(e.red, red) << "entry " << index;
  EXPECT_EQ(e.green, green) << "entry " << index;
  EXPECT_EQ(e.blue, blue) << "entry " << index;
  EXPECT_EQ(e.alpha, 255) << "entry " << index;
}

// The ramp has 39 entries from 217 to 255, in steps of 7. Entry 253 is 7 * 36 = 252; the next
// would be 259 and is held at 255, so entries 254 and 255 are both white.
void expect_grey_ramp(const DT_Palette& palette) {
  for (int k = 0; k <= 38; ++k) {
    const int v = std::min(7 * k, 255);
    expect_entry(palette, 217 + k, v, v, v);
  }
}

// Compares the entries byte by byte, alpha included. sizeof on a reference gives the size of the
// entry it refers to.
bool same_entry(const DT_Palette_Entry& a, const DT_Palette_Entry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Tests pass -1, which no colour channel can hold, so a row still at -1 afterwards has not been
// written.
void fill_table(std::int32_t value) {
  for (auto& row : palette_rgb_table) row[0] = row[1] = row[2] = value;
}

// Entry 0 is the background, 1 to 216 the 6 x 6 x 6 cube and 217 to 255 the ramp, so the three
// parts fill the 256 entries without a gap. Blue runs fastest: red 1, green 2, blue 3 lands on 1 +
// 36 + 12 + 3 = 52.
TEST_F(DevicePalette, PaletteSystemBuildsBackgroundCubeRampAndTable) {
  job_with(0, 360);
  fill_table(-1);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  EXPECT_EQ(d.m_color_system, 0);
  EXPECT_EQ(d.current_renderer_options().color_system(), DK_Color_System_Palette);
  expect_entry(d.m_palette, 0, 0, 0, 0);
  const DT_Color_Cube cube(DT_Int_RGB{6, 6, 6}, 1.0f, 1);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        const DT_Palette_Entry c = cube.color(r, g, b);
        expect_entry(d.m_palette, 1 + 36 * r + 6 * g + b, c.red, c.green, c.blue);
      }
  expect_grey_ramp(d.m_palette);
  for (int i = 0; i < 256; ++i) {
    const DT_Palette_Entry e = d.m_palette.get_entry(i);
    EXPECT_EQ(palette_rgb_table[i][0], e.red) << i;
    EXPECT_EQ(palette_rgb_table[i][1], e.green) << i;
    EXPECT_EQ(palette_rgb_table[i][2], e.blue) << i;
    // The renderer has to hold the same palette as the device, since an index would otherwise mean
    // one colour when drawn and another when looked up.
    EXPECT_TRUE(same_entry(e, d.renderer_options().palette().get_entry(i))) << i;
  }
  EXPECT_EQ(palette_rgb_table[253][0], 252);
  EXPECT_EQ(palette_rgb_table[254][1], 255);
  EXPECT_EQ(palette_rgb_table[255][2], 255);
  EXPECT_TRUE(d.m_draw_index8_image.is_on());
  EXPECT_EQ(d.m_draw_index8_image.m_owner, &d);
  EXPECT_EQ(d.m_draw_index8_image.m_callback, &raster_plotter_draw_index8_image);
  EXPECT_FALSE(d.m_draw_rgb32_image.is_on());
  EXPECT_FALSE(d.m_draw_dci_bitonal_image.is_on());
}

// The item keeps red in its low byte and blue in its high byte. The three values differ, so an
// exchange of red and blue would show in the palette entry or in the table row.
TEST_F(DevicePalette, BackgroundColourTakesEntryZeroAndTableRowZero) {
  job_with(0, 360, {long_item("RASTER_RGB_Back_Color", 0xFF8000)});  // blue 255, green 128, red 0
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  expect_entry(d.m_palette, 0, 0, 128, 255);
  EXPECT_EQ(palette_rgb_table[0][0], 0);
  EXPECT_EQ(palette_rgb_table[0][1], 128);
  EXPECT_EQ(palette_rgb_table[0][2], 255);
}

TEST_F(DevicePalette, RgbSystemLeavesPaletteAndTable) {
  job_with(1, 360, {long_item("RASTER_RGB_Back_Color", 0x00FF00)});
  fill_table(-1);
  RASTER_Driver& d = device();
  // Read once the device exists and before the definition is handed over, so that writes made
  // while constructing the device are not counted.
  const unsigned long changes = d.m_palette.get_change_count();
  d.set_plotter_definition(m_job.get());
  EXPECT_EQ(d.m_color_system, 1);
  EXPECT_EQ(d.current_renderer_options().color_system(), DK_Color_System_RGB);
  EXPECT_EQ(d.m_palette.get_change_count(), changes);
  EXPECT_EQ(palette_rgb_table[0][1], -1);
  EXPECT_EQ(palette_rgb_table[255][0], -1);
  EXPECT_TRUE(d.m_draw_rgb32_image.is_on());
  EXPECT_EQ(d.m_draw_rgb32_image.m_callback, &raster_plotter_draw_rgb32_image);
  EXPECT_FALSE(d.m_draw_index8_image.is_on());
  EXPECT_FALSE(d.m_draw_dci_bitonal_image.is_on());
}

// A bitonal job after a palette job: the cube and the index action of the
// first call stay; entry 0, the ramp and the bitonal action are new.
TEST_F(DevicePalette, BitonalSystemAfterPaletteKeepsTheCubeAndTheIndexAction) {
  job_with(0, 360);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  // Entry 100 lies within the cube's range of 1 to 216, which a bitonal set-up does not rewrite.
  // It stands for the part that must survive the second call.
  const DT_Palette_Entry cube_entry = d.m_palette.get_entry(100);
  // Marks the table again after the palette job has filled it; without this, rows left from the
  // first call could not be told from newly written ones.
  fill_table(-1);
  select_entry(res_color_mem_entry(2, 360));
  set_custom_items({long_item("RASTER_RGB_Back_Color", 0x0000FF)});
  d.set_plotter_definition(m_job.get());
  EXPECT_EQ(d.m_color_system, 2);
  expect_entry(d.m_palette, 0, 255, 0, 0);
  expect_entry(d.m_palette, 100, cube_entry.red, cube_entry.green, cube_entry.blue);
  expect_grey_ramp(d.m_palette);
  // The renderer's palette must follow the second call too, not only the device's.
  EXPECT_EQ(d.renderer_options().palette().get_entry(0).red, 255);
  EXPECT_EQ(palette_rgb_table[0][0], -1) << "the table is the palette system's";
  EXPECT_TRUE(d.m_draw_dci_bitonal_image.is_on());
  EXPECT_EQ(d.m_draw_dci_bitonal_image.m_callback, &raster_plotter_draw_dci_bitonal_image);
  // An action stays on once set, so an active index action does not prove that the current job is
  // a palette job; m_color_system does.
  EXPECT_TRUE(d.m_draw_index8_image.is_on());
}

TEST_F(DevicePalette, UnknownColourSystemRaisesWithTheDotCallbacksWhere) {
  job_with(0, 360);
  const int selected = res_color_mem_entry(0, 360);
  // The bad value goes into the job's entry, so it reaches the device by the same path as a valid
  // one.
  job_entry(selected)->set_color_system(3);
  fill_table(-1);
  RASTER_Driver& d = device();
  const raised_error error = raised_by([&] { d.set_plotter_definition(m_job.get()); });
  EXPECT_EQ(error.message_id, 102);
  EXPECT_EQ(error.kind, 4);
  EXPECT_EQ(error.where, "raster_plotter_draw_dci_dot");
  EXPECT_EQ(error.item, "Invalid color system or palette depth");
  EXPECT_EQ(error.source_id, revision_id::raster);
  // The colour system is stored in the device and in the renderer options before it is checked, so
  // both hold 3 after the raise. The table and the three image actions remain untouched.
  EXPECT_EQ(d.m_color_system, 3);
  EXPECT_EQ(static_cast<int>(d.current_renderer_options().color_system()), 3);
  EXPECT_EQ(palette_rgb_table[0][0], -1);
  EXPECT_FALSE(d.m_draw_index8_image.is_on() || d.m_draw_rgb32_image.is_on() || d.m_draw_dci_bitonal_image.is_on());
}

// The failure shows the order of the set-up: background entry, cube, then ramp, table and image
// action. The background is already in place when the cube fails, and the later steps are not
// reached, so the palette is left partly set.
TEST_F(DevicePalette, FailedCubeInstallRaisesAfterTheBackgroundEntry) {
  job_with(0, 360, {long_item("RASTER_RGB_Back_Color", 0x0000FF)});
  fill_table(-1);
  RASTER_Driver& d = device();
  // Entry 230 lies in the ramp, which covers 217 to 255, so an unchanged value means the ramp was
  // not written.
  const DT_Palette_Entry ramp_before = d.m_palette.get_entry(230);
  DK_Test_Fail_Palette_Install(1);
  const raised_error error = raised_by([&] { d.set_plotter_definition(m_job.get()); });
  EXPECT_EQ(error.message_id, 102);
  EXPECT_EQ(error.kind, 4);
  EXPECT_EQ(error.where, "RASTER_Driver::spd_initialize_palette");
  EXPECT_EQ(error.item, "Dravi palette install failure");
  expect_entry(d.m_palette, 0, 255, 0, 0);
  EXPECT_TRUE(same_entry(ramp_before, d.m_palette.get_entry(230))) << "no ramp";
  EXPECT_EQ(palette_rgb_table[0][0], -1);
  EXPECT_FALSE(d.m_draw_index8_image.is_on());
}

}  // namespace
