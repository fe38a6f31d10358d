// The page set-up of a picture: resolution, printable area, page sizes and
// pads, the dot action, the renderer settings and the current paper settings.
#include <gtest/gtest.h>

#include <cmath>

#include "common/custom_config_keys.h"
#include "common/paper_names.h"
#include "device/raster.h"
#include "device_fixture.h"
#include "driver/engine_entry.h"

namespace {

// The A4 sheet of the manual feed, the printable area as a test sets it.
class DevicePageSetup : public DeviceTest {
 protected:
  const char* a4() const { return paper_names::name(3, 1); }

  // The area holds x low, x high, y low and y high, in millimetres for this sheet. It is set last,
  // on the media configuration that the job's choices have brought in. A failed ASSERT leaves this
  // helper only, not the test that called it.
  void job_on_a4(int color_system, float dpi, const float area[4], const std::vector<custom_item>& items = {}) {
    DT_Plot_Choices choices;
    choices.media_source = "P3";
    choices.media_name = a4();
    job(choices);
    select_entry(res_color_mem_entry(color_system, dpi));
    set_custom_items(items);
    auto media = m_job->get_plotter_configuration()->get_media_configuration();
    ASSERT_TRUE(media);
    media->set_printable_area(area);
  }
  // The size belongs to the job, so a change of its units flag changes the job's capabilities. It
  // has to be made before the definition is handed to the device.
  DT_Smart_Pointer<DT_Media_Size> job_a4_size() const {
    return m_job->get_plotter_capabilities()->get_media_capabilities()->sizes().find_exact(a4());
  }
  // For set-ups that should succeed: hands over the job and runs the page set-up, expecting a
  // result of 0. Tests that change the job do so before this call; those that need a step between
  // the two calls make them by hand.
  RASTER_Driver& established() {
    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    EXPECT_EQ(d.establish_configuration(), 0);
    return d;
  }
};

const float a4_area[4] = {0, 210, 0, 297};

struct millimetre_case {
  float dpi;
  std::int32_t a1, a3;
};
class MillimetreMedia : public DevicePageSetup, public testing::WithParamInterface<millimetre_case> {};

// At 360 dpi, 210 mm give 210 x 0.03937008 x 360 = 2976.4 dots, rounded to 2976, and 297 mm give
// 4209.4, rounded to 4209. Counting both end dots would make 2977; millimetre media take one dot
// less, which is the 2976 expected as print width.
TEST_P(MillimetreMedia, GivesThePageInDotsOneDotSmaller) {
  const millimetre_case& c = GetParam();
  job_on_a4(0, c.dpi, a4_area);
  RASTER_Driver& d = established();
  EXPECT_EQ(d.m_edge_flag, 1);
  EXPECT_EQ(d.m_resolution, static_cast<std::int32_t>(c.dpi));
  // Each value is the single-precision product formed in double precision.
  const double factor = 0.03937008f;
  EXPECT_EQ(d.m_printable_area[0], 0.0f);
  // An exact comparison of floats: the product has to be formed in the same order and narrowed
  // once at the end, as otherwise the last bits may differ and the test fails.
  EXPECT_EQ(d.m_printable_area[1], static_cast<float>(210.0 * factor * c.dpi));
  EXPECT_EQ(d.m_printable_area[3], static_cast<float>(297.0 * factor * c.dpi));
  EXPECT_EQ(std::floor(d.m_printable_area[1] + 0.5), c.a1);
  EXPECT_EQ(d.m_print_width, c.a1);
  EXPECT_EQ(d.m_page_height, c.a3);
  EXPECT_EQ(d.m_left_pad, 4);
  EXPECT_EQ(d.m_top_pad, 0);
  // The width adds 10 dots and the left pad of 4 on both sides: 2976 - 1 + 10 + 8 = 2993 at 360
  // dpi. The height has no such additions.
  EXPECT_EQ(d.m_page_width, c.a1 - 1 + 10 + 8);
  EXPECT_EQ(d.m_color_depth, 8);
  // The pattern scale is half the resolution, so 180 at 360 dpi and 360 at 720 dpi.
  EXPECT_EQ(d.current_renderer_options().pattern_scale(), c.dpi * 0.5f);
  EXPECT_EQ(d.current_renderer_options().color_system(), DK_Color_System_Palette);
}

INSTANTIATE_TEST_SUITE_P(A4, MillimetreMedia,
                         testing::Values(millimetre_case{360, 2976, 4209}, millimetre_case{720, 5953, 8419}));

// The two members hold the index of the last dot, and the page image is made one larger each way,
// hence 2994 by 4210 for members of 2993 and 4209.
TEST_F(DevicePageSetup, A4At360DotsMakesAPageImageOf2994By4210) {
  job_on_a4(0, 360, a4_area);
  RASTER_Driver& d = established();
  EXPECT_EQ(d.m_page_width, 2993);
  EXPECT_EQ(d.m_page_height, 4209);
}

// Media measured in other units: the area is taken as dots at 100 dpi, with
// halves rounded upward.
struct dot_media_case {
  float area[4];
  std::int32_t print_width, page_height;
};
class DotMedia : public DevicePageSetup, public testing::WithParamInterface<dot_media_case> {};

// Both ends count: the width is high - low + 1 after rounding with floor(x + 0.5). For 10.4 to
// 200.5 that is 201 - 10 + 1 = 192, and for -1.5 to -0.5 it is 0 - (-1) + 1 = 2. Rounding halves
// away from zero would give -2 and -1 there instead of -1 and 0.
TEST_P(DotMedia, TakesTheAreaAsDotsAt100Dpi) {
  const dot_media_case& c = GetParam();
  job_on_a4(0, 720, c.area);
  // Changed in the job before established() hands it over. From here on the size no longer counts
  // as millimetres, and the entry's 720 dpi give way to a fixed 100.
  job_a4_size()->set_units_flag(DK_UNITS_INCHES);
  RASTER_Driver& d = established();
  EXPECT_EQ(d.m_edge_flag, 0);
  EXPECT_EQ(d.m_resolution, 100);
  EXPECT_EQ(d.current_renderer_options().pattern_scale(), 50.0f);
  // The area is kept as it was given, fractions included; rounding affects just the sizes derived
  // from it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.m_printable_area[i], c.area[i]);
  EXPECT_EQ(d.m_print_width, c.print_width);
  EXPECT_EQ(d.m_page_height, c.page_height);
  // The dot action follows the 100 dpi in force, not the 720 dpi of the entry, which would have
  // picked the large-dot callback.
  EXPECT_EQ(d.m_draw_dci_dot.m_callback, &raster_plotter_draw_dci_dot);
}

INSTANTIATE_TEST_SUITE_P(Areas, DotMedia,
                         testing::Values(dot_media_case{{0, 210, 0, 297}, 211, 298},
                                         dot_media_case{{10.4f, 200.5f, -0.5f, 300.4f}, 192, 301},
                                         dot_media_case{{-1.5f, -0.5f, 0.5f, 2.5f}, 2, 3}));

// The resolution of the entry picks the dot action and the paper settings:
// exactly 360 takes the "_360" keys, every other value the "_720" keys.
struct resolution_case {
  float dpi;
  std::int32_t resolution;
  bool large_dot;
  bool settings_360;
};
class EntryResolution : public DevicePageSetup, public testing::WithParamInterface<resolution_case> {};

// The large-dot callback starts above 400 dpi: 400 still takes the plain one and 401 the other.
// This limit is separate from the choice of paper settings, so 300 dpi has the plain dot action
// together with the "_720" keys.
TEST_P(EntryResolution, PicksTheDotActionAndThePaperSettings) {
  const resolution_case& c = GetParam();
  std::vector<custom_item> items;
  // Each key gets a value of its own, 100 + k in the first set and 200 + k in the second. A member
  // read from the wrong key or from the wrong set therefore shows which one it came from.
  for (int k = 0; k < custom_key::pair_count; ++k) {
    items.push_back(long_item(custom_config_keys[custom_key::gamma_mode + k], 100 + k));
    items.push_back(long_item(custom_config_keys[custom_key::gamma_mode + k + custom_key::pair_offset], 200 + k));
  }
  job_on_a4(0, 360, a4_area, items);
  // The job keeps its 360 dpi palette entry and only the resolution in it is altered, so the
  // differences between the cases come from the resolution alone.
  job_entry(res_color_mem_entry(0, 360))->get_resolution(0)->set_resolution(c.dpi, c.dpi);
  RASTER_Driver& d = established();
  // The fraction is cut off, not rounded: 359.9 becomes 359. It also must not count as 360 when
  // the paper settings are chosen.
  EXPECT_EQ(d.m_resolution, c.resolution);
  EXPECT_TRUE(d.m_draw_dci_dot.is_on());
  EXPECT_EQ(d.m_draw_dci_dot.m_owner, &d);
  EXPECT_EQ(d.m_draw_dci_dot.m_callback,
            c.large_dot ? &raster_plotter_draw_over400dpi_dci_dot : &raster_plotter_draw_dci_dot);
  const int base = c.settings_360 ? 100 : 200;
  const struct {
    int key;
    std::int32_t value;
  } current[] = {
      {custom_key::gamma_mode, d.m_gamma_mode},
      {custom_key::both_side_process, d.m_both_side},
      {custom_key::vacuum_index, d.m_vacuum_index},
      {custom_key::feed_offset, d.m_feed_offset},
      {custom_key::path_delay_time, d.m_delay_time},
      {custom_key::paper_thick, d.m_paper_thick},
      {custom_key::cut_adjust_mode, d.m_cut_adjust_mode},
      {custom_key::ink_density, d.m_ink_density},
      {custom_key::platen_gap_mode, d.m_platen_gap_mode},
      {custom_key::eject_roller_mode, d.m_eject_roller_mode},
  };
  // A key's distance from gamma_mode gives its expected value: two places further on means 102 at
  // 360 dpi and 202 otherwise.
  for (const auto& row : current)
    EXPECT_EQ(row.value, base + row.key - custom_key::gamma_mode) << custom_config_keys[row.key];
}

INSTANTIATE_TEST_SUITE_P(
    Dpi, EntryResolution,
    testing::Values(resolution_case{360, 360, false, true}, resolution_case{359.9f, 359, false, false},
                    resolution_case{300, 300, false, false}, resolution_case{400, 400, false, false},
                    resolution_case{401, 401, true, false}, resolution_case{720, 720, true, false}));

// The left pad follows the colour system; only a bitonal page gets a bitonal
// format, by its background.
struct colour_system_case {
  int color_system;
  long background;
  std::int32_t left_pad;
  std::int32_t bitonal_format;  // -1: untouched
};
class PageColourSystem : public DevicePageSetup, public testing::WithParamInterface<colour_system_case> {};

// The pad enters the width twice: 2976 - 1 + 10 gives 2985, to which a palette page adds 8, an RGB
// page 2 and a bitonal page 64, making 2993, 2987 and 3049. In the bitonal cases a background of 0
// gives format 1, while the almost black 0x000100 gives 3 just as white does.
TEST_P(PageColourSystem, SetsThePadAndTheBitonalFormat) {
  const colour_system_case& c = GetParam();
  job_on_a4(c.color_system, 360, a4_area, {long_item("RASTER_RGB_Back_Color", c.background)});
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  // A marker set between the two calls, which is why established() is not used. If it is still -1
  // afterwards, the page set-up has left the format alone.
  d.current_renderer_options().set_bitonal_format(DT_Bitonal_Format{-1});
  EXPECT_EQ(d.establish_configuration(), 0);
  EXPECT_EQ(d.m_left_pad, c.left_pad);
  EXPECT_EQ(d.m_page_width, 2976 - 1 + 10 + 2 * c.left_pad);
  EXPECT_EQ(d.current_renderer_options().bitonal_format().m_code, c.bitonal_format);
  EXPECT_EQ(static_cast<int>(d.current_renderer_options().color_system()), c.color_system);
}

INSTANTIATE_TEST_SUITE_P(Systems, PageColourSystem,
                         testing::Values(colour_system_case{0, 0x00FFFFFF, 4, -1},
                                         colour_system_case{1, 0x00FFFFFF, 1, -1}, colour_system_case{2, 0, 32, 1},
                                         colour_system_case{2, 0x000100, 32, 3},
                                         colour_system_case{2, 0x00FFFFFF, 32, 3}));

TEST_F(DevicePageSetup, RgbEntryGivesItsDepth) {
  job_on_a4(1, 720, a4_area);
  select_entry(res_color_mem_entry(1, 720) + 1);  // the 32-bit entry follows the 24-bit one
  RASTER_Driver& d = established();
  EXPECT_EQ(d.m_color_depth, 32);
}

// The four checks raise before anything that needs the object; the media
// checks come before the units flag is taken.
struct setup_failure_case {
  const char* name;
  // Receives the device's own definition, after the device has taken it over, and removes or
  // renames one object in it.
  std::function<void(DT_Std_Plotter_Definition&)> break_definition;
  bool edge_flag_taken;
};
class PageSetupFailure : public DevicePageSetup, public testing::WithParamInterface<setup_failure_case> {};

// The job is intact when set_plotter_definition() runs, so that call succeeds and the damage is
// met by the page set-up alone.
TEST_P(PageSetupFailure, RaisesUnexpectedNull) {
  job_on_a4(0, 360, a4_area);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  // Marker values no set-up would produce. The flag shows how far the set-up got: it is 1 when the
  // millimetre size was reached before the raise and still 7 when not. The resolution must remain
  // -5 in each case.
  d.m_edge_flag = 7;
  d.m_resolution = -5;
  GetParam().break_definition(*d.own_definition());
  const raised_error error = raised_by([&] { d.establish_configuration(); });
  EXPECT_EQ(error.message_id, 101);
  EXPECT_EQ(error.kind, 2);
  EXPECT_EQ(error.where, "RASTER_Driver::establish_configuration");
  EXPECT_EQ(error.item, raster_source_path);
  EXPECT_EQ(error.source_id, revision_id::raster);
  EXPECT_EQ(d.m_edge_flag, GetParam().edge_flag_taken ? 1 : 7);
  EXPECT_EQ(d.m_resolution, -5);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PageSetupFailure,
    testing::Values(setup_failure_case{"no_media_entry",
                                       [](DT_Std_Plotter_Definition& own) {
                                         // The configuration now names a medium that the source
                                         // does not offer, so the lookup by name finds no entry.
                                         own.get_plotter_configuration()->get_media_configuration()->set_media_name(
                                             "nothing");
                                       },
                                       false},
                    setup_failure_case{"no_media_size",
                                       [](DT_Std_Plotter_Definition& own) {
                                         // The source still holds the name, the size list is empty.
                                         DT_Smart_Pointer<DT_Plotter_Capabilities> caps =
                                             own.get_plotter_capabilities();
                                         DT_Media_Capabilities sizeless;
                                         DT_Media_Source* source = new DT_Media_Source;
                                         source->set_name("P3");
                                         source->sizes().add_name(paper_names::name(3, 1));
                                         sizeless.sources().add_source(source);
                                         caps->set_media_capabilities(&sizeless);
                                       },
                                       false},
                    setup_failure_case{"no_res_color_mem_capabilities",
                                       [](DT_Std_Plotter_Definition& own) {
                                         own.get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
                                       },
                                       true},
                    setup_failure_case{"no_res_color_mem_configuration",
                                       [](DT_Std_Plotter_Definition& own) {
                                         own.get_plotter_configuration()->set_res_color_mem_configuration(nullptr);
                                       },
                                       true}),
    [](const testing::TestParamInfo<setup_failure_case>& info) { return std::string(info.param.name); });

// A printable area with no page in it, or one larger than the paper (A4 is
// 210 x 297 mm, and an area may pass it by a borderless roll's overhang of
// 42 dots at 360 dpi on either side), is refused before any size is taken from it.
TEST_F(DevicePageSetup, AnAreaThatGivesNoPageOnThePaperRaises) {
  // The overhang of 42 dots at 360 dpi is 42 / 360 x 25.4 = 2.96 mm, so an area on this paper may
  // be up to about 215.9 mm wide. The case of 217.5 mm lies just past that limit, while 400 mm is
  // far outside it. The last case shows that an inverted area is refused for media taken as dots
  // as well.
  const struct {
    const char* name;
    float area[4];
    bool millimetres;
  } cases[] = {
      {"inverted x", {10.0f, 9.5f, 0, 10}, true},
      {"inverted y", {0, 10, 10, 0}, true},
      {"empty width", {5, 5, 0, 10}, true},
      {"empty height", {0, 10, 7, 7}, true},
      {"wider than the paper", {0, 400, 0, 297}, true},
      {"wider than the paper and its overhang", {0, 217.5f, 0, 297}, true},
      {"taller than the paper", {0, 210, 0, 1000000}, true},
      {"inverted dots", {10, 5, 0, 10}, false},
  };
  for (const auto& c : cases) {
    job_on_a4(1, 360, c.area);
    if (!c.millimetres) job_a4_size()->set_units_flag(DK_UNITS_INCHES);
    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    // A marker: if it is still 77 after the raise, the area was refused before a width was derived
    // from it.
    d.m_print_width = 77;
    const raised_error error = raised_by([&d] { d.establish_configuration(); });
    EXPECT_EQ(error.message_id, 103) << c.name;
    EXPECT_EQ(error.kind, 2) << c.name << ": DT_Error";
    EXPECT_EQ(error.where, "RASTER_Driver::establish_configuration") << c.name;
    EXPECT_EQ(error.item, "m_printable_area") << c.name;
    EXPECT_EQ(d.m_print_width, 77) << c.name << ": no size taken";
    // Drops the device so that the next case, and the borderless one after the loop, start with a
    // new one and not with what a failed set-up left behind.
    m_device.reset();
  }
  // A borderless size's area passes its paper by the overhang and prints.
  const float borderless[4] = {0, 215.9f, 0, 297};
  job_on_a4(1, 360, borderless);
  EXPECT_EQ(established().m_print_width, 3060);  // 215.9 x 0.03937008 x 360 = 3059.9
}

// The page set-up runs without set_plotter_definition() before it. It must raise 101, as it does
// for a missing object, and not read through an absent definition.
TEST_F(DevicePageSetup, PageSetUpWithoutADefinitionRaises) {
  RASTER_Driver& d = device();
  EXPECT_EQ(raised_by([&] { d.establish_configuration(); }).message_id, 101);
}

}  // namespace
