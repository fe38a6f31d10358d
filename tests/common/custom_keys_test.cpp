// Finding, reading and writing custom-configuration keys through the host's
// containers: nothing is ever created, and a short memory skips one key.
#include "common/custom_config_keys.h"
#include "common/custom_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

DT_Custom_Config_Item* make_item(const char* key, const DT_Custom_Data* data) {
  DT_Custom_Config_Item* item = new DT_Custom_Config_Item;
  item->set_name(key);
  if (data) item->set_data(data);
  return item;
}

DT_Custom_Capability* make_capability(const char* key, const DT_Custom_Data& default_value) {
  DT_Custom_Capability* capability = new DT_Custom_Capability;
  capability->set_name(key);
  capability->set_data_type(default_value.get_type());
  capability->set_default_data_value(&default_value);
  return capability;
}

const char* const ink_density = custom_config_keys[custom_key::ink_density];
const char* const feed_offset = custom_config_keys[custom_key::feed_offset];
const char* const change_color = custom_config_keys[custom_key::change_color];
const char* const draw_to_black = custom_config_keys[custom_key::draw_to_black];
const char* const device_id = custom_config_keys[custom_key::device_id];
const char* const paper_thick = custom_config_keys[custom_key::paper_thick];

// A configuration as the host holds it: a Long, a Boolean, an item without
// data and an item of a kind the keys never hold.
class CustomKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    const DT_Std_Long_Custom_Data density(-50);
    const DT_Std_Long_Custom_Data offset(70);
    const DT_Std_Boolean_Custom_Data on(1);
    const DT_Std_Double_Custom_Data thickness(1.5);
    configuration.add_item(make_item(ink_density, &density));
    configuration.add_item(make_item(feed_offset, &offset));
    configuration.add_item(make_item(change_color, &on));
    configuration.add_item(make_item(device_id, nullptr));
    configuration.add_item(make_item(paper_thick, &thickness));
    capabilities.add_capability(
        make_capability(custom_config_keys[custom_key::ie_file_type], DT_Std_String_Custom_Data("TIF")));
    capabilities.add_capability(
        make_capability(custom_config_keys[custom_key::ie_module_name], DT_Std_Long_Custom_Data(3)));
  }
  void TearDown() override { DK_Test_Fail_Allocation(0); }

  std::int32_t long_of(const char* key) {
    std::int32_t value = -12345;
    EXPECT_TRUE(custom_keys::read_long(&configuration, key, value)) << key;
    return value;
  }

  DT_Custom_Configurations configuration;
  DT_Custom_Capabilities capabilities;
};

TEST_F(CustomKeys, FoundItemsAnswerTheirValues) {
  EXPECT_EQ(long_of(ink_density), -50);
  EXPECT_EQ(long_of(feed_offset), 70);
  bool on = false;
  EXPECT_TRUE(custom_keys::read_boolean(&configuration, change_color, on));
  EXPECT_TRUE(on);
  DT_String text("BMP");
  EXPECT_TRUE(custom_keys::read_string(&capabilities, custom_config_keys[custom_key::ie_file_type], text));
  EXPECT_STREQ(text.c_str(), "TIF");
}

TEST_F(CustomKeys, KeysWithoutAUsableValueCountAsAbsentAndLeaveTheValue) {
  for (const char* key : {draw_to_black, device_id, paper_thick, "InkDensity_360 ", "inkdensity_360"}) {
    std::int32_t value = 7;
    bool flag = true;
    EXPECT_FALSE(custom_keys::read_long(&configuration, key, value)) << key;
    EXPECT_FALSE(custom_keys::read_boolean(&configuration, key, flag)) << key;
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(flag);
  }
  std::int32_t value = 7;
  EXPECT_FALSE(custom_keys::read_long(nullptr, ink_density, value));
  EXPECT_EQ(value, 7);

  DT_String text("imgbmpwr.dll");
  EXPECT_FALSE(custom_keys::read_string(&capabilities, custom_config_keys[custom_key::ie_module_name], text));
  EXPECT_FALSE(custom_keys::read_string(&capabilities, custom_config_keys[custom_key::ie_compression_type], text));
  EXPECT_FALSE(custom_keys::read_string(nullptr, custom_config_keys[custom_key::ie_file_type], text));
  EXPECT_STREQ(text.c_str(), "imgbmpwr.dll");
}

TEST_F(CustomKeys, WriteReplacesTheDatumOfAFoundItemWithItsOwnKind) {
  const long before = DK_Live_Allocations();
  EXPECT_TRUE(custom_keys::write_long(&configuration, ink_density, 50));
  EXPECT_TRUE(custom_keys::write_long(&configuration, device_id, -1));
  EXPECT_TRUE(custom_keys::write_boolean(&configuration, change_color, false));
  EXPECT_TRUE(custom_keys::write_boolean(&configuration, paper_thick, true));
  // Two data replaced, two added to items that had none or another kind: the
  // temporaries are gone.
  EXPECT_EQ(DK_Live_Allocations(), before + 1);

  EXPECT_EQ(long_of(ink_density), 50);
  EXPECT_EQ(long_of(device_id), -1);
  const DT_Smart_Pointer<DT_Custom_Config_Item> item = configuration.find(change_color);
  ASSERT_TRUE(item && item->get_data());
  ASSERT_EQ(item->get_data()->get_type(), DK_CUSTOM_BOOLEAN);
  EXPECT_EQ(static_cast<DT_Std_Boolean_Custom_Data*>(item->get_data().get())->get_value(), 0);
  const DT_Smart_Pointer<DT_Custom_Config_Item> thick = configuration.find(paper_thick);
  ASSERT_EQ(thick->get_data()->get_type(), DK_CUSTOM_BOOLEAN);
  EXPECT_EQ(static_cast<DT_Std_Boolean_Custom_Data*>(thick->get_data().get())->get_value(), 1);
}

TEST_F(CustomKeys, WriteIntoAnAbsentKeyCreatesNothing) {
  const int items = configuration.get_count();
  const long before = DK_Live_Allocations();
  EXPECT_FALSE(custom_keys::write_long(&configuration, custom_config_keys[custom_key::gamma_mode], 2));
  EXPECT_FALSE(custom_keys::write_boolean(&configuration, draw_to_black, true));
  EXPECT_FALSE(custom_keys::write_long(nullptr, ink_density, 2));
  EXPECT_FALSE(custom_keys::write_long(static_cast<DT_Custom_Config_Item*>(nullptr), 2));
  EXPECT_EQ(configuration.get_count(), items);
  EXPECT_FALSE(configuration.find(custom_config_keys[custom_key::gamma_mode]));
  EXPECT_FALSE(configuration.find(draw_to_black));
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST_F(CustomKeys, ShortMemorySkipsThatKeyOnly) {
  struct case_ {
    const char* name;
    int failing_allocation;  // 1: the temporary datum, 2: the item's copy of it
  };
  for (const case_ c : {case_{"temporary datum", 1}, case_{"item's copy", 2}}) {
    SCOPED_TRACE(c.name);
    const long before = DK_Live_Allocations();
    DK_Test_Fail_Allocation(c.failing_allocation);
    EXPECT_FALSE(custom_keys::write_long(&configuration, ink_density, 25));
    EXPECT_TRUE(custom_keys::write_long(&configuration, feed_offset, -70));
    DK_Test_Fail_Allocation(0);
    EXPECT_EQ(long_of(ink_density), -50);
    EXPECT_EQ(long_of(feed_offset), -70);
    EXPECT_EQ(DK_Live_Allocations(), before);
    ASSERT_TRUE(custom_keys::write_long(&configuration, feed_offset, 70));
  }
  DK_Test_Fail_Allocation(1);
  EXPECT_FALSE(custom_keys::write_boolean(&configuration, change_color, false));
  DK_Test_Fail_Allocation(0);
  bool on = false;
  EXPECT_TRUE(custom_keys::read_boolean(&configuration, change_color, on));
  EXPECT_TRUE(on);
}

TEST_F(CustomKeys, DefinitionLeadsToItsCustomConfigurationAndCapabilities) {
  DT_Std_Plotter_Definition definition{DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler)};
  EXPECT_FALSE(custom_keys::custom_configuration(&definition));
  EXPECT_FALSE(custom_keys::custom_capabilities(&definition));
  EXPECT_FALSE(custom_keys::custom_configuration(nullptr));
  EXPECT_FALSE(custom_keys::custom_capabilities(nullptr));

  DT_Std_Plotter_Configuration* plotter_configuration = new DT_Std_Plotter_Configuration;
  plotter_configuration->set_custom_configuration(&configuration);
  definition.set_plotter_configuration(plotter_configuration);
  DT_Std_Plotter_Capabilities* plotter_capabilities = new DT_Std_Plotter_Capabilities;
  plotter_capabilities->set_custom_capabilities(&capabilities);
  definition.set_plotter_capabilities(plotter_capabilities);

  const DT_Smart_Pointer<DT_Custom_Configurations> found = custom_keys::custom_configuration(&definition);
  ASSERT_TRUE(found);
  EXPECT_TRUE(custom_keys::write_long(found.get(), ink_density, 12));
  std::int32_t value = 0;
  EXPECT_TRUE(custom_keys::read_long(custom_keys::custom_configuration(&definition).get(), ink_density, value));
  EXPECT_EQ(value, 12);
  DT_String text;
  EXPECT_TRUE(custom_keys::read_string(
      custom_keys::custom_capabilities(&definition).get(), custom_config_keys[custom_key::ie_file_type], text));
  EXPECT_STREQ(text.c_str(), "TIF");
}

}  // namespace
