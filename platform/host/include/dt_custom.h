// The host's custom settings: typed data values, the custom capabilities a
// printer description file declares, and the custom configuration items a
// user's plot configuration holds. Items and capabilities are found by key
// (case-sensitive); a key the host does not hold answers null.
//
// Not done here: validation of data against capability ranges, persistence.
#pragma once

#include "dt_object.h"
#include "dt_smart_pointer.h"
#include "dt_string.h"

#include <vector>

enum DT_Custom_Data_Type {
  DK_CUSTOM_LONG = 0,
  DK_CUSTOM_DOUBLE = 1,
  DK_CUSTOM_BOOLEAN = 2,
  DK_CUSTOM_STRING = 3,
  DK_CUSTOM_RAW = 4,
};

// One typed value. clone answers a new copy, or null when memory is short.
class DRAVI_API DT_Custom_Data : public DT_Object {
 public:
  ~DT_Custom_Data() override;
  virtual DT_Custom_Data_Type get_type() const = 0;
  virtual DT_Custom_Data* clone() const = 0;
};

class DRAVI_API DT_Std_Long_Custom_Data : public DT_Custom_Data {
 public:
  explicit DT_Std_Long_Custom_Data(long value = 0) : m_value(value) {}
  ~DT_Std_Long_Custom_Data() override;
  DT_Custom_Data_Type get_type() const override { return DK_CUSTOM_LONG; }
  DT_Custom_Data* clone() const override;
  long get_value() const { return m_value; }
  void set_value(long value) { m_value = value; }

 private:
  long m_value;
};

class DRAVI_API DT_Std_Double_Custom_Data : public DT_Custom_Data {
 public:
  explicit DT_Std_Double_Custom_Data(double value = 0) : m_value(value) {}
  ~DT_Std_Double_Custom_Data() override;
  DT_Custom_Data_Type get_type() const override { return DK_CUSTOM_DOUBLE; }
  DT_Custom_Data* clone() const override;
  double get_value() const { return m_value; }
  void set_value(double value) { m_value = value; }

 private:
  double m_value;
};

// A truth value held as a byte: non-zero is true.
class DRAVI_API DT_Std_Boolean_Custom_Data : public DT_Custom_Data {
 public:
  explicit DT_Std_Boolean_Custom_Data(unsigned char value = 0) : m_value(value) {}
  ~DT_Std_Boolean_Custom_Data() override;
  DT_Custom_Data_Type get_type() const override { return DK_CUSTOM_BOOLEAN; }
  DT_Custom_Data* clone() const override;
  unsigned char get_value() const { return m_value; }
  void set_value(unsigned char value) { m_value = value; }

 private:
  unsigned char m_value;
};

class DRAVI_API DT_Std_String_Custom_Data : public DT_Custom_Data {
 public:
  explicit DT_Std_String_Custom_Data(const char* value = "") : m_value(value) {}
  ~DT_Std_String_Custom_Data() override;
  DT_Custom_Data_Type get_type() const override { return DK_CUSTOM_STRING; }
  DT_Custom_Data* clone() const override;
  const char* get_value() const { return m_value.c_str(); }
  void set_value(const char* value) { m_value = value; }

 private:
  DT_String m_value;
};

class DRAVI_API DT_Std_Raw_Custom_Data : public DT_Custom_Data {
 public:
  DT_Std_Raw_Custom_Data() = default;
  ~DT_Std_Raw_Custom_Data() override;
  DT_Custom_Data_Type get_type() const override { return DK_CUSTOM_RAW; }
  DT_Custom_Data* clone() const override;
  const std::vector<unsigned char>& get_value() const { return m_value; }
  void set_value(const unsigned char* bytes, std::size_t size) { m_value.assign(bytes, bytes + size); }

 private:
  std::vector<unsigned char> m_value;
};

// The text of a String datum; null for data of any other type or no data.
DRAVI_API const char* DK_Custom_Data_Text(const DT_Custom_Data* data);

// One choice a capability offers: a display name and its datum.
class DRAVI_API DT_Custom_Capability_Value : public DT_Object {
 public:
  DT_Custom_Capability_Value() = default;
  ~DT_Custom_Capability_Value() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  DT_Smart_Pointer<DT_Custom_Data> get_data() const { return m_data; }
  // Keeps a copy of data; answers false when the copy cannot be made.
  bool set_data(const DT_Custom_Data* data);
  DT_Custom_Capability_Value* clone() const;

 private:
  DT_String m_name;
  DT_Smart_Pointer<DT_Custom_Data> m_data;
};

class DRAVI_API DT_Custom_Capability_Value_List : public DT_Object {
 public:
  DT_Custom_Capability_Value_List() = default;
  ~DT_Custom_Capability_Value_List() override;
  int get_count() const { return static_cast<int>(m_values.size()); }
  // Null outside 0 .. count - 1.
  DT_Smart_Pointer<DT_Custom_Capability_Value> get_value(int index) const;
  // Takes ownership of value.
  void add_value(DT_Custom_Capability_Value* value);
  DT_Custom_Capability_Value_List* clone() const;

 private:
  std::vector<DT_Smart_Pointer<DT_Custom_Capability_Value>> m_values;
};

// A named capability with its choices and the default datum a new
// configuration item starts from.
class DRAVI_API DT_Custom_Capability : public DT_Object {
 public:
  DT_Custom_Capability() = default;
  ~DT_Custom_Capability() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  DT_Custom_Data_Type get_data_type() const { return m_data_type; }
  void set_data_type(DT_Custom_Data_Type type) { m_data_type = type; }

  // The default datum; null when none was set.
  DT_Smart_Pointer<DT_Custom_Data> get_default_data_value() const { return m_default; }
  // Keeps a copy; answers false when the copy cannot be made.
  bool set_default_data_value(const DT_Custom_Data* data);

  DT_Custom_Capability_Value_List& values() { return m_values; }
  const DT_Custom_Capability_Value_List& values() const { return m_values; }
  DT_Custom_Capability* clone() const;

 private:
  DT_String m_name;
  DT_Custom_Data_Type m_data_type = DK_CUSTOM_LONG;
  DT_Smart_Pointer<DT_Custom_Data> m_default;
  DT_Custom_Capability_Value_List m_values;
};

class DRAVI_API DT_Custom_Capability_List : public DT_Object {
 public:
  DT_Custom_Capability_List() = default;
  ~DT_Custom_Capability_List() override;
  int get_count() const { return static_cast<int>(m_capabilities.size()); }
  DT_Smart_Pointer<DT_Custom_Capability> get_capability(int index) const;
  // The first capability named key; null when there is none.
  DT_Smart_Pointer<DT_Custom_Capability> find(const char* key) const;
  // Takes ownership of capability.
  void add_capability(DT_Custom_Capability* capability);
  DT_Custom_Capability_List* clone() const;

 private:
  std::vector<DT_Smart_Pointer<DT_Custom_Capability>> m_capabilities;
};

// The custom part of the plotter capabilities.
class DRAVI_API DT_Custom_Capabilities : public DT_Object {
 public:
  DT_Custom_Capabilities() = default;
  ~DT_Custom_Capabilities() override;
  int get_count() const { return m_list.get_count(); }
  DT_Smart_Pointer<DT_Custom_Capability> get_capability(int index) const { return m_list.get_capability(index); }
  DT_Smart_Pointer<DT_Custom_Capability> find(const char* key) const { return m_list.find(key); }
  void add_capability(DT_Custom_Capability* capability) { m_list.add_capability(capability); }
  virtual DT_Custom_Capabilities* clone() const;

 private:
  DT_Custom_Capability_List m_list;
};

// One setting of the custom configuration: a key and its datum.
class DRAVI_API DT_Custom_Config_Item : public DT_Object {
 public:
  DT_Custom_Config_Item() = default;
  ~DT_Custom_Config_Item() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  // The configured datum; null when none was set.
  DT_Smart_Pointer<DT_Custom_Data> get_data() const { return m_data; }
  // Replaces the datum with a copy of data (null clears it); answers false,
  // the datum unchanged, when the copy cannot be made.
  bool set_data(const DT_Custom_Data* data);
  DT_Custom_Config_Item* clone() const;

 private:
  DT_String m_name;
  DT_Smart_Pointer<DT_Custom_Data> m_data;
};

class DRAVI_API DT_Custom_Config_Item_List : public DT_Object {
 public:
  DT_Custom_Config_Item_List() = default;
  ~DT_Custom_Config_Item_List() override;
  int get_count() const { return static_cast<int>(m_items.size()); }
  DT_Smart_Pointer<DT_Custom_Config_Item> get_item(int index) const;
  DT_Smart_Pointer<DT_Custom_Config_Item> find(const char* key) const;
  // Takes ownership of item.
  void add_item(DT_Custom_Config_Item* item);
  DT_Custom_Config_Item_List* clone() const;

 private:
  std::vector<DT_Smart_Pointer<DT_Custom_Config_Item>> m_items;
};

// The custom part of the plotter configuration.
class DRAVI_API DT_Custom_Configurations : public DT_Object {
 public:
  DT_Custom_Configurations() = default;
  ~DT_Custom_Configurations() override;
  int get_count() const { return m_list.get_count(); }
  DT_Smart_Pointer<DT_Custom_Config_Item> get_item(int index) const { return m_list.get_item(index); }
  DT_Smart_Pointer<DT_Custom_Config_Item> find(const char* key) const { return m_list.find(key); }
  void add_item(DT_Custom_Config_Item* item) { m_list.add_item(item); }
  virtual DT_Custom_Configurations* clone() const;

 private:
  DT_Custom_Config_Item_List m_list;
};

// Checks a configuration against capabilities; the stand-in accepts everything.
class DRAVI_API DT_Custom_Validator : public DT_Object {
 public:
  ~DT_Custom_Validator() override;
  virtual bool validate(const DT_Custom_Configurations& configuration,
                        const DT_Custom_Capabilities& capabilities) const;
};
