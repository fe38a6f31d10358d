// Finding, reading and writing the custom-configuration keys.
#include "common/custom_keys.h"

#include <memory>

namespace custom_keys {

namespace {

// A Long or Boolean datum as a number; false for any other kind.
bool numeric_value(const DT_Custom_Data* data, std::int32_t& value) {
  if (!data) return false;
  switch (data->get_type()) {
    case DK_CUSTOM_LONG:
      value = static_cast<std::int32_t>(static_cast<const DT_Std_Long_Custom_Data*>(data)->get_value());
      return true;
    case DK_CUSTOM_BOOLEAN: value = static_cast<const DT_Std_Boolean_Custom_Data*>(data)->get_value(); return true;
    default: return false;
  }
}

// Hands a temporary datum to the item, which keeps its own copy.
template <class Data, class Value>
bool replace_data(DT_Custom_Config_Item* item, Value value) {
  if (!item) return false;
  std::unique_ptr<Data> data(new Data());
  if (!data) return false;
  data->set_value(value);
  return item->set_data(data.get());
}

}  // namespace

DT_Smart_Pointer<DT_Custom_Configurations> custom_configuration(const DT_Plotter_Definition* definition) {
  if (!definition) return {};
  const DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition->get_plotter_configuration();
  if (!configuration) return {};
  return configuration->get_custom_configuration();
}

DT_Smart_Pointer<DT_Custom_Capabilities> custom_capabilities(const DT_Plotter_Definition* definition) {
  if (!definition) return {};
  const DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  if (!capabilities) return {};
  return capabilities->get_custom_capabilities();
}

DT_Smart_Pointer<DT_Custom_Config_Item> find_item(const DT_Custom_Configurations* configuration, const char* key) {
  if (!configuration || !key) return {};
  return configuration->find(key);
}

DT_Smart_Pointer<DT_Custom_Capability> find_capability(const DT_Custom_Capabilities* capabilities, const char* key) {
  if (!capabilities || !key) return {};
  return capabilities->find(key);
}

bool read_long(const DT_Custom_Config_Item* item, std::int32_t& value) {
  if (!item) return false;
  const DT_Smart_Pointer<DT_Custom_Data> data = item->get_data();
  return numeric_value(data.get(), value);
}

bool read_boolean(const DT_Custom_Config_Item* item, bool& value) {
  std::int32_t number = 0;
  if (!read_long(item, number)) return false;
  value = number != 0;
  return true;
}

bool read_string(const DT_Custom_Capability* capability, DT_String& text) {
  if (!capability) return false;
  const DT_Smart_Pointer<DT_Custom_Data> data = capability->get_default_data_value();
  const char* value = DK_Custom_Data_Text(data.get());
  if (!value) return false;
  text = value;
  return true;
}

bool read_long(const DT_Custom_Configurations* configuration, const char* key, std::int32_t& value) {
  return read_long(find_item(configuration, key).get(), value);
}

bool read_boolean(const DT_Custom_Configurations* configuration, const char* key, bool& value) {
  return read_boolean(find_item(configuration, key).get(), value);
}

bool read_string(const DT_Custom_Capabilities* capabilities, const char* key, DT_String& text) {
  return read_string(find_capability(capabilities, key).get(), text);
}

bool write_long(DT_Custom_Config_Item* item, std::int32_t value) {
  return replace_data<DT_Std_Long_Custom_Data>(item, static_cast<long>(value));
}

bool write_boolean(DT_Custom_Config_Item* item, bool value) {
  return replace_data<DT_Std_Boolean_Custom_Data>(item, static_cast<unsigned char>(value ? 1 : 0));
}

bool write_long(DT_Custom_Configurations* configuration, const char* key, std::int32_t value) {
  return write_long(find_item(configuration, key).get(), value);
}

bool write_boolean(DT_Custom_Configurations* configuration, const char* key, bool value) {
  return write_boolean(find_item(configuration, key).get(), value);
}

}  // namespace custom_keys
