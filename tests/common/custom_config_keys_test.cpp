// The key names shared by the dialog and the device.
#include "common/custom_config_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CustomConfigKeys, NamesStandAtTheirFixedPositions) {
  struct case_ {
    int index;
    const char* name;
  };
  const case_ cases[] = {
      {custom_key::ie_file_type, "RASTER_IE_File_Type"},
      {custom_key::ie_module_name, "RASTER_IE_Module_Name"},
      {custom_key::rgb_back_color, "RASTER_RGB_Back_Color"},
      {custom_key::draw_to_black, "RASTER_Draw2Black"},
      {custom_key::convert_color1 + 2, "RASTER_ConvertColor3"},
      {custom_key::compare1_index_color + 1, "RASTER_RGB_Compare2_IndexColor"},
      {custom_key::swap1_index_color + 2, "RASTER_RGB_Swap3_IndexColor"},
      {custom_key::device_id, "Device_ID"},
      {custom_key::paper_kind_mode_pk, "PaperKindMode_pk"},
      {custom_key::cartrige_opt, "CartrigeOpt"},
      {custom_key::color8_mode, "Color8Mode"},
      {custom_key::gamma_mode, "GammaMode_360"},
      {custom_key::path_delay_time, "PathDelayTime_360"},
      {custom_key::eject_roller_mode + custom_key::pair_offset, "EjectRollerMode_720"},
  };
  for (const case_& c : cases) EXPECT_STREQ(custom_config_keys[c.index], c.name) << c.index;
}

TEST(CustomConfigKeys, ResolutionPairsDifferOnlyInTheirSuffix) {
  for (int i = 0; i < custom_key::pair_count; ++i) {
    const std::string low = custom_config_keys[custom_key::gamma_mode + i];
    const std::string high = custom_config_keys[custom_key::gamma_mode + custom_key::pair_offset + i];
    ASSERT_GT(low.size(), 4u);
    EXPECT_EQ(low.substr(low.size() - 4), "_360") << low;
    EXPECT_EQ(high, low.substr(0, low.size() - 4) + "_720");
  }
  EXPECT_EQ(custom_key::gamma_mode + 2 * custom_key::pair_count, custom_config_key_count);
}

TEST(CustomConfigKeys, EveryNameIsUsedOnce) {
  std::set<std::string> names(custom_config_keys, custom_config_keys + custom_config_key_count);
  EXPECT_EQ(names.size(), 41u);
}

TEST(CustomConfigKeys, ResolutionChoosesThePairMember) {
  EXPECT_STREQ(custom_config_keys[custom_key::for_resolution(custom_key::ink_density, true)], "InkDensity_360");
  EXPECT_STREQ(custom_config_keys[custom_key::for_resolution(custom_key::ink_density, false)], "InkDensity_720");
}

}  // namespace
