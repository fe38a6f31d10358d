// Finding, reading and writing the custom-configuration keys. The dialog and
// the device both go through here, so that a key is never created: a value is
// only written into an item the host already holds.
#pragma once

#include "dt_custom.h"
#include "dt_plotter.h"
#include "dt_smart_pointer.h"
#include "dt_string.h"

#include <cstdint>

namespace custom_keys {

// The custom configuration of a definition's plotter configuration, and the
// custom capabilities of its plotter capabilities; null when a part is missing.
DT_Smart_Pointer<DT_Custom_Configurations> custom_configuration(const DT_Plotter_Definition* definition);
DT_Smart_Pointer<DT_Custom_Capabilities> custom_capabilities(const DT_Plotter_Definition* definition);

// The item or capability named key; null when the host holds none (or when
// there is no container).
DT_Smart_Pointer<DT_Custom_Config_Item> find_item(const DT_Custom_Configurations* configuration, const char* key);
DT_Smart_Pointer<DT_Custom_Capability> find_capability(const DT_Custom_Capabilities* capabilities, const char* key);

// Reads an item's value. An item without data, or whose data is neither a Long
// nor a Boolean, counts as absent: false, value untouched.
bool read_long(const DT_Custom_Config_Item* item, std::int32_t& value);
bool read_boolean(const DT_Custom_Config_Item* item, bool& value);

// Reads the text of a capability's default data value; false, text untouched,
// when there is no such text.
bool read_string(const DT_Custom_Capability* capability, DT_String& text);

// The same by key; false for an absent key.
bool read_long(const DT_Custom_Configurations* configuration, const char* key, std::int32_t& value);
bool read_boolean(const DT_Custom_Configurations* configuration, const char* key, bool& value);
bool read_string(const DT_Custom_Capabilities* capabilities, const char* key, DT_String& text);

// Replaces an item's data with a new Long or Boolean datum. Without an item, or
// when memory is short, nothing changes and the answer is false; the caller
// goes on with its next key.
bool write_long(DT_Custom_Config_Item* item, std::int32_t value);
bool write_boolean(DT_Custom_Config_Item* item, bool value);

// The same by key; an absent key is skipped.
bool write_long(DT_Custom_Configurations* configuration, const char* key, std::int32_t value);
bool write_boolean(DT_Custom_Configurations* configuration, const char* key, bool value);

}  // namespace custom_keys
