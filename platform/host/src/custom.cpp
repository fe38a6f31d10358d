// The host's custom settings.
#include "dt_custom.h"

#include <cstring>
#include <memory>

namespace {

// Deletes a half-made copy with the host allocator.
template <typename T>
using owned = std::unique_ptr<T>;

// A copy of data held in a new smart pointer; false when memory is short.
bool copy_data(const DT_Custom_Data* data, DT_Smart_Pointer<DT_Custom_Data>& into) {
  // Null data is a valid input: the holder is released and the call succeeds. False is thus left
  // to mean one thing, a clone that could not be made.
  if (!data) {
    into.release();
    return true;
  }
  DT_Custom_Data* copy = data->clone();
  // The holder is touched only after the clone exists, so a failed copy leaves it with the data it
  // had before.
  if (!copy) return false;
  into.reset(copy);
  return true;
}

// Deep copies of the elements of one list into another.
template <typename T>
bool clone_all(const std::vector<DT_Smart_Pointer<T>>& from, std::vector<DT_Smart_Pointer<T>>& into) {
  // The target list is emptied even when a later clone fails, so a caller that gets false must
  // drop the list. The clone methods do so by discarding the whole new object.
  into.clear();
  for (const auto& element : from) {
    // Empty elements are left out, so a copy can be shorter than its source. From {A, empty, B}
    // comes {A, B}, and B moves from index 2 to index 1.
    if (!element) continue;
    T* copy = element->clone();
    if (!copy) return false;
    into.emplace_back(copy);
  }
  return true;
}

// An index outside the list gives an empty pointer instead of an error. With three elements, 0 to
// 2 are found, while -1 and 3 both come back empty. The size is cast to int so that the comparison
// is between signed numbers.
template <typename T>
DT_Smart_Pointer<T> at(const std::vector<DT_Smart_Pointer<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return DT_Smart_Pointer<T>();
  return list[static_cast<std::size_t>(index)];
}

// Linear search by exact, case-sensitive name. When two elements share a name, the one added first
// is found. A null key is answered before the loop, because strcmp must not be given null.
template <typename T>
DT_Smart_Pointer<T> find_named(const std::vector<DT_Smart_Pointer<T>>& list, const char* key) {
  if (!key) return DT_Smart_Pointer<T>();
  for (const auto& element : list)
    if (element && std::strcmp(element->get_name(), key) == 0) return element;
  return DT_Smart_Pointer<T>();
}

}  // namespace

DT_Custom_Data::~DT_Custom_Data() = default;
DT_Std_Long_Custom_Data::~DT_Std_Long_Custom_Data() = default;
DT_Std_Double_Custom_Data::~DT_Std_Double_Custom_Data() = default;
DT_Std_Boolean_Custom_Data::~DT_Std_Boolean_Custom_Data() = default;
DT_Std_String_Custom_Data::~DT_Std_String_Custom_Data() = default;
DT_Std_Raw_Custom_Data::~DT_Std_Raw_Custom_Data() = default;

// These clones hand back a raw pointer that the caller must own, as copy_data does by placing it
// in a smart pointer at once.
DT_Custom_Data* DT_Std_Long_Custom_Data::clone() const { return new DT_Std_Long_Custom_Data(*this); }
DT_Custom_Data* DT_Std_Double_Custom_Data::clone() const { return new DT_Std_Double_Custom_Data(*this); }
DT_Custom_Data* DT_Std_Boolean_Custom_Data::clone() const { return new DT_Std_Boolean_Custom_Data(*this); }
DT_Custom_Data* DT_Std_String_Custom_Data::clone() const { return new DT_Std_String_Custom_Data(*this); }
DT_Custom_Data* DT_Std_Raw_Custom_Data::clone() const { return new DT_Std_Raw_Custom_Data(*this); }

// The type is compared before the cast because static_cast checks nothing at run time. Null comes
// back both for missing data and for data of another type, so the result does not tell the two
// apart.
const char* DK_Custom_Data_Text(const DT_Custom_Data* data) {
  if (!data || data->get_type() != DK_CUSTOM_STRING) return nullptr;
  return static_cast<const DT_Std_String_Custom_Data*>(data)->get_value();
}

DT_Custom_Capability_Value::~DT_Custom_Capability_Value() = default;

// Stores a clone, so the caller keeps its own object. Null clears the value and returns true.
bool DT_Custom_Capability_Value::set_data(const DT_Custom_Data* data) { return copy_data(data, m_data); }

DT_Custom_Capability_Value* DT_Custom_Capability_Value::clone() const {
  // Until release() at the end, the holder deletes the half-made copy on each early return.
  owned<DT_Custom_Capability_Value> copy(new DT_Custom_Capability_Value);
  if (!copy) return nullptr;
  copy->m_name = m_name;
  // A value without data passes null here, which counts as success, so its clone has no data
  // either.
  if (!copy->set_data(m_data.get())) return nullptr;
  return copy.release();
}

DT_Custom_Capability_Value_List::~DT_Custom_Capability_Value_List() = default;

DT_Smart_Pointer<DT_Custom_Capability_Value> DT_Custom_Capability_Value_List::get_value(int index) const {
  return at(m_values, index);
}

// The list takes ownership of the pointer. Null is dropped without a sign to the caller, which
// keeps empty elements out of the list.
void DT_Custom_Capability_Value_List::add_value(DT_Custom_Capability_Value* value) {
  if (value) m_values.emplace_back(value);
}

DT_Custom_Capability_Value_List* DT_Custom_Capability_Value_List::clone() const {
  owned<DT_Custom_Capability_Value_List> copy(new DT_Custom_Capability_Value_List);
  if (!copy || !clone_all(m_values, copy->m_values)) return nullptr;
  return copy.release();
}

DT_Custom_Capability::~DT_Custom_Capability() = default;

bool DT_Custom_Capability::set_default_data_value(const DT_Custom_Data* data) { return copy_data(data, m_default); }

// The values are cloned one by one through the list's own methods and not by clone_all. If one
// fails, the copy is deleted together with the values it has taken so far.
DT_Custom_Capability* DT_Custom_Capability::clone() const {
  owned<DT_Custom_Capability> copy(new DT_Custom_Capability);
  if (!copy) return nullptr;
  copy->m_name = m_name;
  copy->m_data_type = m_data_type;
  if (!copy->set_default_data_value(m_default.get())) return nullptr;
  for (int i = 0; i < m_values.get_count(); ++i) {
    // The pointer is used without a test: the index stays below the count, and add_value lets no
    // null in.
    DT_Custom_Capability_Value* value = m_values.get_value(i)->clone();
    if (!value) return nullptr;
    copy->m_values.add_value(value);
  }
  return copy.release();
}

DT_Custom_Capability_List::~DT_Custom_Capability_List() = default;

DT_Smart_Pointer<DT_Custom_Capability> DT_Custom_Capability_List::get_capability(int index) const {
  return at(m_capabilities, index);
}

// Gives an empty pointer when the key is null or not in the list.
DT_Smart_Pointer<DT_Custom_Capability> DT_Custom_Capability_List::find(const char* key) const {
  return find_named(m_capabilities, key);
}

void DT_Custom_Capability_List::add_capability(DT_Custom_Capability* capability) {
  if (capability) m_capabilities.emplace_back(capability);
}

DT_Custom_Capability_List* DT_Custom_Capability_List::clone() const {
  owned<DT_Custom_Capability_List> copy(new DT_Custom_Capability_List);
  if (!copy || !clone_all(m_capabilities, copy->m_capabilities)) return nullptr;
  return copy.release();
}

DT_Custom_Capabilities::~DT_Custom_Capabilities() = default;

DT_Custom_Capabilities* DT_Custom_Capabilities::clone() const {
  owned<DT_Custom_Capabilities> copy(new DT_Custom_Capabilities);
  if (!copy) return nullptr;
  // Copies in index order, so a capability keeps its index in the clone.
  for (int i = 0; i < get_count(); ++i) {
    DT_Custom_Capability* capability = get_capability(i)->clone();
    if (!capability) return nullptr;
    copy->add_capability(capability);
  }
  return copy.release();
}

DT_Custom_Config_Item::~DT_Custom_Config_Item() = default;

bool DT_Custom_Config_Item::set_data(const DT_Custom_Data* data) { return copy_data(data, m_data); }

// Copies the name, then the data through set_data, so item and clone share no data object.
DT_Custom_Config_Item* DT_Custom_Config_Item::clone() const {
  owned<DT_Custom_Config_Item> copy(new DT_Custom_Config_Item);
  if (!copy) return nullptr;
  copy->m_name = m_name;
  if (!copy->set_data(m_data.get())) return nullptr;
  return copy.release();
}

DT_Custom_Config_Item_List::~DT_Custom_Config_Item_List() = default;

DT_Smart_Pointer<DT_Custom_Config_Item> DT_Custom_Config_Item_List::get_item(int index) const {
  return at(m_items, index);
}

DT_Smart_Pointer<DT_Custom_Config_Item> DT_Custom_Config_Item_List::find(const char* key) const {
  return find_named(m_items, key);
}

void DT_Custom_Config_Item_List::add_item(DT_Custom_Config_Item* item) {
  if (item) m_items.emplace_back(item);
}

DT_Custom_Config_Item_List* DT_Custom_Config_Item_List::clone() const {
  owned<DT_Custom_Config_Item_List> copy(new DT_Custom_Config_Item_List);
  if (!copy || !clone_all(m_items, copy->m_items)) return nullptr;
  return copy.release();
}

DT_Custom_Configurations::~DT_Custom_Configurations() = default;

DT_Custom_Configurations* DT_Custom_Configurations::clone() const {
  owned<DT_Custom_Configurations> copy(new DT_Custom_Configurations);
  if (!copy) return nullptr;
  for (int i = 0; i < get_count(); ++i) {
    DT_Custom_Config_Item* item = get_item(i)->clone();
    // A single item that cannot be cloned gives up the whole configuration: the caller gets null,
    // not a shorter list.
    if (!item) return nullptr;
    copy->add_item(item);
  }
  return copy.release();
}

DT_Custom_Validator::~DT_Custom_Validator() = default;

// Accepts each pair without reading either argument, so true from here does not say that the
// configuration fits the capabilities.
bool DT_Custom_Validator::validate(const DT_Custom_Configurations&, const DT_Custom_Capabilities&) const {
  return true;
}
