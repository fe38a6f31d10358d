// The job's definition and custom settings as the device takes them in.
#include <gtest/gtest.h>

#include <cstring>

#include "common/custom_config_keys.h"
#include "device/raster.h"
#include "device_fixture.h"
#include "driver/engine_entry.h"
#include "test_paths.h"

namespace {

using DeviceIntake = DeviceTest;

bool same(const RASTER_RGB& a, const RASTER_RGB& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST_F(DeviceIntake, ConfigurationWithoutCustomItemsTakesTheDefaults) {
  job_with(0, 360);
  DT_Custom_Capabilities no_capabilities;
  m_job->get_plotter_capabilities()->set_custom_capabilities(&no_capabilities);
  RASTER_Driver& d = device();
  d.m_paper_kind_mk = 7;
  d.m_gamma_mode_res[1] = 9;
  d.m_change_color = 1;
  d.m_convert_color[2] = 1;
  d.set_plotter_definition(m_job.get());
  EXPECT_STREQ(d.m_ie_file_type.c_str(), "BMP");
  EXPECT_STREQ(d.m_ie_module_name.c_str(), "imgbmpwr.dll");
  EXPECT_EQ(d.m_background_color, 0xFF000000u);
  EXPECT_EQ(d.m_change_color, 0);
  EXPECT_EQ(d.m_draw2black, 0);
  EXPECT_EQ(d.m_convert_color[0] + d.m_convert_color[1] + d.m_convert_color[2], 0);
  EXPECT_EQ(d.m_paper_kind_mk, 7);
  EXPECT_EQ(d.m_gamma_mode_res[1], 9);
  EXPECT_STREQ(module_directory, (program_folder() + "drv\\").c_str());
}

TEST_F(DeviceIntake, TextsComeFromTheCustomCapabilitiesAndTheBackgroundGetsItsTopByte) {
  job_with(0, 360, {long_item("RASTER_RGB_Back_Color", 0x00FFFFFF)});
  DT_Smart_Pointer<DT_Custom_Capabilities> caps = m_job->get_plotter_capabilities()->get_custom_capabilities();
  DT_Std_String_Custom_Data tiff("TIF");
  DT_Std_String_Custom_Data writer("imgtifwr.dll");
  caps->find("RASTER_IE_File_Type")->set_default_data_value(&tiff);
  caps->find("RASTER_IE_Module_Name")->set_default_data_value(&writer);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  EXPECT_STREQ(d.m_ie_file_type.c_str(), "TIF");
  EXPECT_STREQ(d.m_ie_module_name.c_str(), "imgtifwr.dll");
  EXPECT_EQ(d.m_background_color, 0xFFFFFFFFu);
}

// Every Long key reaches its own member.
TEST_F(DeviceIntake, EveryLongKeyFillsItsMember) {
  std::vector<custom_item> items;
  for (int key = custom_key::paper_kind_mode_mk; key < custom_config_key_count; ++key)
    items.push_back(long_item(custom_config_keys[key], 1000 + key));
  job_with(0, 360, items);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  const struct {
    int key;
    std::int32_t value;
  } expected[] = {
      {custom_key::paper_kind_mode_mk, d.m_paper_kind_mk},
      {custom_key::paper_kind_mode_pk, d.m_paper_kind_pk},
      {custom_key::color_correct_mode, d.m_color_correct_mode},
      {custom_key::cartrige_opt, d.m_cartrige_opt},
      {custom_key::color8_mode, d.m_color8_mode},
      {custom_key::gamma_mode, d.m_gamma_mode_res[0]},
      {custom_key::gamma_mode + 10, d.m_gamma_mode_res[1]},
      {custom_key::both_side_process, d.m_both_side_res[0]},
      {custom_key::both_side_process + 10, d.m_both_side_res[1]},
      {custom_key::cut_adjust_mode, d.m_cut_adjust_mode_res[0]},
      {custom_key::cut_adjust_mode + 10, d.m_cut_adjust_mode_res[1]},
      {custom_key::feed_offset, d.m_feed_offset_res[0]},
      {custom_key::feed_offset + 10, d.m_feed_offset_res[1]},
      {custom_key::ink_density, d.m_ink_density_res[0]},
      {custom_key::ink_density + 10, d.m_ink_density_res[1]},
      {custom_key::path_delay_time, d.m_delay_time_res[0]},
      {custom_key::path_delay_time + 10, d.m_delay_time_res[1]},
      {custom_key::paper_thick, d.m_paper_thick_res[0]},
      {custom_key::paper_thick + 10, d.m_paper_thick_res[1]},
      {custom_key::vacuum_index, d.m_vacuum_index_res[0]},
      {custom_key::vacuum_index + 10, d.m_vacuum_index_res[1]},
      {custom_key::platen_gap_mode, d.m_platen_gap_mode_res[0]},
      {custom_key::platen_gap_mode + 10, d.m_platen_gap_mode_res[1]},
      {custom_key::eject_roller_mode, d.m_eject_roller_mode_res[0]},
      {custom_key::eject_roller_mode + 10, d.m_eject_roller_mode_res[1]},
  };
  for (const auto& row : expected) EXPECT_EQ(row.value, 1000 + row.key) << custom_config_keys[row.key];
}

// ---- Colour change rules

struct colour_change_case {
  const char* name;
  std::vector<custom_item> items;
  std::int32_t change_color;
  std::int32_t draw2black;
  std::int32_t convert[3];
  RASTER_RGB compare[3];
  RASTER_RGB swap[3];
};

// Colours the device held before the call; keys not read leave them.
constexpr RASTER_RGB old_colour{9, 9, 9};

class ColourChange : public DeviceTest, public testing::WithParamInterface<colour_change_case> {};

TEST_P(ColourChange, FollowsTheRules) {
  const colour_change_case& c = GetParam();
  job_with(0, 360, c.items);
  RASTER_Driver& d = device();
  for (int row = 0; row < 3; ++row) {
    d.m_compare_color[row] = old_colour;
    d.m_swap_color[row] = old_colour;
  }
  d.set_plotter_definition(m_job.get());
  EXPECT_EQ(d.m_change_color, c.change_color);
  EXPECT_EQ(d.m_draw2black, c.draw2black);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(d.m_convert_color[row], c.convert[row]) << "row " << row + 1;
    EXPECT_TRUE(same(d.m_compare_color[row], c.compare[row])) << "compare of row " << row + 1;
    EXPECT_TRUE(same(d.m_swap_color[row], c.swap[row])) << "swap of row " << row + 1;
  }
}

const RASTER_RGB o = old_colour;
const RASTER_RGB black{0, 0, 0};
const RASTER_RGB white{255, 255, 255};
const RASTER_RGB red{255, 0, 0};

INSTANTIATE_TEST_SUITE_P(Rules, ColourChange,
                         testing::Values(colour_change_case{"everything_to_black_reads_no_row",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_Draw2Black", true),
                                                             flag_item("RASTER_ConvertColor1", true),
                                                             long_item("RASTER_RGB_Compare1_IndexColor", 0xFF),
                                                             long_item("RASTER_RGB_Swap1_IndexColor", 0xFF)},
                                                            1,
                                                            1,
                                                            {0, 0, 0},
                                                            {o, o, o},
                                                            {o, o, o}},
                                         colour_change_case{"no_row_on_turns_the_change_off",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_Draw2Black", false),
                                                             flag_item("RASTER_ConvertColor1", false),
                                                             flag_item("RASTER_ConvertColor3", false)},
                                                            0,
                                                            0,
                                                            {0, 0, 0},
                                                            {o, o, o},
                                                            {o, o, o}},
                                         colour_change_case{"row_without_swap_is_off_but_takes_its_compare_colour",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_ConvertColor2", true),
                                                             long_item("RASTER_RGB_Compare2_IndexColor", 0x0000FF)},
                                                            0,
                                                            0,
                                                            {0, 0, 0},
                                                            {o, red, o},
                                                            {o, o, o}},
                                         colour_change_case{"change_absent_ignores_draw_to_black",
                                                            {flag_item("RASTER_Draw2Black", true)},
                                                            0,
                                                            0,
                                                            {0, 0, 0},
                                                            {o, o, o},
                                                            {o, o, o}},
                                         colour_change_case{"complete_row_with_white_and_black_values",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_ConvertColor3", true),
                                                             long_item("RASTER_RGB_Compare3_IndexColor", 0xFFFFFF),
                                                             long_item("RASTER_RGB_Swap3_IndexColor", 0xFFFFFF)},
                                                            1,
                                                            0,
                                                            {0, 0, 1},
                                                            {o, o, white},
                                                            {o, o, black}},
                                         colour_change_case{"swap_value_zero_and_colour_bytes_in_order",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_ConvertColor1", true),
                                                             long_item("RASTER_RGB_Compare1_IndexColor", 0x123456),
                                                             long_item("RASTER_RGB_Swap1_IndexColor", 0)},
                                                            1,
                                                            0,
                                                            {1, 0, 0},
                                                            {RASTER_RGB{0x56, 0x34, 0x12}, o, o},
                                                            {black, o, o}},
                                         colour_change_case{"row_without_convert_key_reads_neither_colour",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             long_item("RASTER_RGB_Compare1_IndexColor", 0xFF),
                                                             long_item("RASTER_RGB_Swap1_IndexColor", 0xFF),
                                                             flag_item("RASTER_ConvertColor2", true),
                                                             long_item("RASTER_RGB_Compare2_IndexColor", 0xFF00),
                                                             long_item("RASTER_RGB_Swap2_IndexColor", 0xFF0000)},
                                                            1,
                                                            0,
                                                            {0, 1, 0},
                                                            {o, RASTER_RGB{0, 255, 0}, o},
                                                            {o, RASTER_RGB{0, 0, 255}, o}},
                                         colour_change_case{"row_switched_off_keeps_its_colours_read",
                                                            {flag_item("RASTER_ChangeColor", true),
                                                             flag_item("RASTER_ConvertColor1", false),
                                                             long_item("RASTER_RGB_Compare1_IndexColor", 0xFF),
                                                             long_item("RASTER_RGB_Swap1_IndexColor", 0xFF00)},
                                                            0,
                                                            0,
                                                            {0, 0, 0},
                                                            {red, o, o},
                                                            {RASTER_RGB{0, 255, 0}, o, o}}),
                         [](const testing::TestParamInfo<colour_change_case>& info) {
                           return std::string(info.param.name);
                         });

// ---- Calls in a row, copies and failures

TEST_F(DeviceIntake, SecondCallReplacesTheDefinitionAndKeepsValuesOfAbsentKeys) {
  job_with(0, 360, {long_item("PaperKindMode_mk", 3), long_item("InkDensity_720", 5)});
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  set_custom_items({long_item("PaperKindMode_pk", 4)});
  d.set_plotter_definition(m_job.get());
  const long live = DK_Live_Allocations();
  d.set_plotter_definition(m_job.get());
  EXPECT_EQ(DK_Live_Allocations(), live) << "the earlier own definition is gone";
  EXPECT_EQ(d.m_paper_kind_mk, 3);
  EXPECT_EQ(d.m_ink_density_res[1], 5);
  EXPECT_EQ(d.m_paper_kind_pk, 4);
}

TEST_F(DeviceIntake, OwnDefinitionCarriesCopiesOfTheJobAndConfiguresTheOutput) {
  DT_Plot_Choices choices;
  choices.destination = "C:\\plots\\page.prn";
  job(choices);
  DT_Plot_Job plot_job;
  DT_Shoebox shoebox;
  shoebox.set_job(&plot_job);
  m_job->set_shoebox(&shoebox);
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  DT_Std_Plotter_Definition* own = d.own_definition();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(static_cast<DT_Plotter_Definition*>(own), m_job.get());
  EXPECT_NE(own->get_plotter_configuration().get(), m_job->get_plotter_configuration().get());
  EXPECT_NE(own->get_plotter_capabilities().get(), m_job->get_plotter_capabilities().get());
  EXPECT_EQ(own->get_plotter_capabilities()->get_custom_capabilities()->get_count(),
            m_job->get_plotter_capabilities()->get_custom_capabilities()->get_count());
  EXPECT_EQ(own->get_shoebox()->get_job(), &plot_job);
  EXPECT_STREQ(d.m_plotter_io->get_destination(), "C:\\plots\\page.prn");
}

struct missing_part_case {
  const char* name;
  std::function<void(DT_Plotter_Definition&)> remove;
};
class MissingJobPart : public DeviceTest, public testing::WithParamInterface<missing_part_case> {};

TEST_P(MissingJobPart, RaisesUnexpectedNullWithAFreshOwnDefinition) {
  job();
  RASTER_Driver& d = device();
  GetParam().remove(*m_job);
  const raised_error error = raised_by([&] { d.set_plotter_definition(m_job.get()); });
  EXPECT_EQ(error.message_id, 101);
  EXPECT_EQ(error.kind, 2);
  EXPECT_EQ(error.where, "RASTER_Driver::set_error_handler");
  EXPECT_EQ(error.item, raster_source_path);
  EXPECT_EQ(error.source_id, revision_id::raster);
  ASSERT_NE(d.own_definition(), nullptr);
  DT_Smart_Pointer<DT_Custom_Capabilities> custom =
      d.own_definition()->get_plotter_capabilities()->get_custom_capabilities();
  EXPECT_TRUE(!custom || custom->get_count() == 0) << "no job copies";
  EXPECT_STREQ(d.m_ie_file_type.c_str(), "") << "no key read";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MissingJobPart,
    testing::Values(
        missing_part_case{"meta_capabilities", [](DT_Plotter_Definition& j) { j.set_meta_capabilities(nullptr); }},
        missing_part_case{"capabilities", [](DT_Plotter_Definition& j) { j.set_plotter_capabilities(nullptr); }},
        missing_part_case{"configuration", [](DT_Plotter_Definition& j) { j.set_plotter_configuration(nullptr); }}),
    [](const testing::TestParamInfo<missing_part_case>& info) { return std::string(info.param.name); });

TEST_F(DeviceIntake, OwnDefinitionThatCannotBeAllocatedLeavesNone) {
  job();
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  DK_Test_Fail_Allocation(1);
  const raised_error error = raised_by([&] { d.set_plotter_definition(m_job.get()); });
  EXPECT_EQ(error.message_id, 101);
  EXPECT_EQ(error.where, "RASTER_Driver::set_error_handler");
  EXPECT_EQ(d.own_definition(), nullptr);
}

TEST_F(DeviceIntake, EveryPlotterDefinitionAskedForIsNewAndTheCallers) {
  job();
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  std::unique_ptr<DT_Plotter_Definition> first(d.get_plotter_definition());
  std::unique_ptr<DT_Plotter_Definition> second(d.get_plotter_definition());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), static_cast<DT_Plotter_Definition*>(d.own_definition()));
  EXPECT_NE(dynamic_cast<DT_RASTER_Plotter_Definition*>(first.get()), nullptr);

  DK_Test_Fail_Allocation(1);
  const raised_error error = raised_by([&] { delete d.get_plotter_definition(); });
  EXPECT_EQ(error.message_id, 101);
  EXPECT_EQ(error.where, "RASTER_Driver::get_plotter_definition");
  EXPECT_EQ(error.item, raster_source_path);
}

}  // namespace
