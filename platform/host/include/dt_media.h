// The host's media parts: the sizes and paper sources a printer offers, and the
// media a plot configuration chose. Lengths are in the units the size's units
// flag names (1: millimetres); a printable area is x left, x right, y first,
// y second.
//
// Not done here: destinations, collating, stapling and folding hold nothing.
#pragma once

#include "dt_part.h"
#include "dt_string.h"

constexpr unsigned char DK_UNITS_INCHES = 0;
constexpr unsigned char DK_UNITS_MILLIMETRES = 1;

class DRAVI_API DT_Media_Size : public DT_Object {
 public:
  DT_Media_Size() = default;
  ~DT_Media_Size() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  unsigned char get_units_flag() const { return m_units_flag; }
  void set_units_flag(unsigned char flag) { m_units_flag = flag; }
  float get_width() const { return m_width; }
  float get_height() const { return m_height; }
  void set_size(float width, float height) {
    m_width = width;
    m_height = height;
  }
  void get_printable_area(float area[4]) const { std::memcpy(area, m_printable, sizeof m_printable); }
  void set_printable_area(const float area[4]) { std::memcpy(m_printable, area, sizeof m_printable); }

 private:
  DT_String m_name;
  unsigned char m_units_flag = DK_UNITS_MILLIMETRES;
  float m_width = 0;
  float m_height = 0;
  float m_printable[4] = {};
};

class DRAVI_API DT_Media_Size_List : public DT_Object {
 public:
  ~DT_Media_Size_List() override;
  int get_count() const { return m_sizes.count(); }
  DT_Smart_Pointer<DT_Media_Size> get_size(int index) const { return m_sizes.at(index); }
  // The first size named name (case-sensitive); when none is, the fallback:
  // the first size of the list. Null only for an empty list.
  DT_Smart_Pointer<DT_Media_Size> find_size(const char* name) const;
  // The first size named name; null when none is.
  DT_Smart_Pointer<DT_Media_Size> find_exact(const char* name) const { return m_sizes.find(name); }
  void add_size(DT_Media_Size* size) { m_sizes.add(size); }

 private:
  DT_Part_List<DT_Media_Size> m_sizes;
};

// The name of one size a paper source holds.
class DRAVI_API DT_Media_Size_In_Source : public DT_Object {
 public:
  ~DT_Media_Size_In_Source() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }

 private:
  DT_String m_name;
};

class DRAVI_API DT_Media_Size_Name_List : public DT_Object {
 public:
  ~DT_Media_Size_Name_List() override;
  int get_count() const { return m_names.count(); }
  DT_Smart_Pointer<DT_Media_Size_In_Source> get_entry(int index) const { return m_names.at(index); }
  bool contains(const char* name) const { return static_cast<bool>(m_names.find(name)); }
  void add_name(const char* name);

 private:
  DT_Part_List<DT_Media_Size_In_Source> m_names;
};

// A paper source ("P0" to "P4") with the sizes it holds.
class DRAVI_API DT_Media_Source : public DT_Object {
 public:
  ~DT_Media_Source() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  const char* get_description() const { return m_description.c_str(); }
  void set_description(const char* text) { m_description = text; }
  DT_Media_Size_Name_List& sizes() { return m_sizes; }
  const DT_Media_Size_Name_List& sizes() const { return m_sizes; }

 private:
  DT_String m_name;
  DT_String m_description;
  DT_Media_Size_Name_List m_sizes;
};

class DRAVI_API DT_Media_Source_List : public DT_Object {
 public:
  ~DT_Media_Source_List() override;
  int get_count() const { return m_sources.count(); }
  DT_Smart_Pointer<DT_Media_Source> get_source(int index) const { return m_sources.at(index); }
  DT_Smart_Pointer<DT_Media_Source> find_source(const char* name) const { return m_sources.find(name); }
  void add_source(DT_Media_Source* source) { m_sources.add(source); }

 private:
  DT_Part_List<DT_Media_Source> m_sources;
};

// What a configuration selects: a paper source and a media name in it.
struct DT_Media_Selection {
  DT_String source_name;
  DT_String media_name;
};

// The entry a selection names: the media name as the source holds it.
class DRAVI_API DT_Media_Source_Entry : public DT_Object {
 public:
  ~DT_Media_Source_Entry() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  const char* get_source_name() const { return m_source_name.c_str(); }
  void set_source_name(const char* name) { m_source_name = name; }

 private:
  DT_String m_name;
  DT_String m_source_name;
};

class DRAVI_API DT_Media_Source_Entry_List : public DT_Object {
 public:
  ~DT_Media_Source_Entry_List() override;
  int get_count() const { return m_entries.count(); }
  DT_Smart_Pointer<DT_Media_Source_Entry> get_entry(int index) const { return m_entries.at(index); }
  void add_entry(DT_Media_Source_Entry* entry) { m_entries.add(entry); }

 private:
  DT_Part_List<DT_Media_Source_Entry> m_entries;
};

// Parts the raster driver never reads; they exist so the factory can make them.
class DRAVI_API DT_Media_Description : public DT_Object {
 public:
  ~DT_Media_Description() override;
};
class DRAVI_API DT_Media_Description_List : public DT_Object {
 public:
  ~DT_Media_Description_List() override;
};
class DRAVI_API DT_Media_Destination : public DT_Object {
 public:
  ~DT_Media_Destination() override;
};
class DRAVI_API DT_Media_Collating : public DT_Object {
 public:
  ~DT_Media_Collating() override;
};
class DRAVI_API DT_Media_Stapling : public DT_Object {
 public:
  ~DT_Media_Stapling() override;
};
class DRAVI_API DT_Media_Folding : public DT_Object {
 public:
  ~DT_Media_Folding() override;
};
class DRAVI_API DT_Media_Collating_List : public DT_Object {
 public:
  ~DT_Media_Collating_List() override;
};
class DRAVI_API DT_Media_Stapling_List : public DT_Object {
 public:
  ~DT_Media_Stapling_List() override;
};
class DRAVI_API DT_Media_Cutting_List : public DT_Object {
 public:
  ~DT_Media_Cutting_List() override;
};
class DRAVI_API DT_Media_Folding_List : public DT_Object {
 public:
  ~DT_Media_Folding_List() override;
};
class DRAVI_API DT_Media_Destination_List : public DT_Object {
 public:
  ~DT_Media_Destination_List() override;
};
class DRAVI_API DT_Media_Type : public DT_Object {
 public:
  ~DT_Media_Type() override;
};
class DRAVI_API DT_Media_Type_List : public DT_Object {
 public:
  ~DT_Media_Type_List() override;
};
class DRAVI_API DT_Media_Validator : public DT_Object {
 public:
  ~DT_Media_Validator() override;
};

// Whether the printer cuts the media after the plot: the yes/no answer of the
// media configuration.
class DRAVI_API DT_Media_Cutting : public DT_Object {
 public:
  ~DT_Media_Cutting() override;
  bool get_cut() const { return m_cut; }
  void set_cut(bool cut) { m_cut = cut; }

 private:
  bool m_cut = true;
};

class DRAVI_API DT_Media_Settings : public DT_Object {
 public:
  ~DT_Media_Settings() override;
  DT_Media_Cutting& cutting() { return m_cutting; }
  const DT_Media_Cutting& cutting() const { return m_cutting; }

 private:
  DT_Media_Cutting m_cutting;
};

class DRAVI_API DT_Media_Capabilities : public DT_Object {
 public:
  DT_Media_Capabilities() = default;
  ~DT_Media_Capabilities() override;
  virtual DT_Media_Capabilities* clone() const;

  DT_Media_Source_List& sources() { return m_sources; }
  const DT_Media_Source_List& sources() const { return m_sources; }
  DT_Media_Size_List& sizes() { return m_sizes; }
  const DT_Media_Size_List& sizes() const { return m_sizes; }

  // The entry a selection names: null when the source does not exist or does
  // not hold the media name.
  virtual DT_Smart_Pointer<DT_Media_Source_Entry> get_media_entry(const DT_Media_Selection& selection) const;
  // The list of media sizes, searched by name.
  virtual const DT_Media_Size_List& get_media_size_list() const { return m_sizes; }

 private:
  DT_Media_Source_List m_sources;
  DT_Media_Size_List m_sizes;
};

class DRAVI_API DT_Media_Configuration : public DT_Object {
 public:
  DT_Media_Configuration() = default;
  ~DT_Media_Configuration() override;
  virtual DT_Media_Configuration* clone() const;

  virtual DT_Media_Selection get_selection() const { return {m_source_name, m_media_name}; }
  virtual const char* get_media_source_name() const { return m_source_name.c_str(); }
  virtual const char* get_media_name() const { return m_media_name.c_str(); }
  virtual int get_copies() const { return m_copies; }
  virtual void get_printable_area(float area[4]) const { std::memcpy(area, m_printable, sizeof m_printable); }
  // The yes/no answer reached through the media settings.
  virtual const DT_Media_Settings& get_media_settings() const { return m_settings; }

  void set_media_source_name(const char* name) { m_source_name = name; }
  void set_media_name(const char* name) { m_media_name = name; }
  void set_copies(int copies) { m_copies = copies; }
  void set_printable_area(const float area[4]) { std::memcpy(m_printable, area, sizeof m_printable); }
  DT_Media_Settings& media_settings() { return m_settings; }

 private:
  DT_String m_source_name;
  DT_String m_media_name;
  int m_copies = 1;
  float m_printable[4] = {};
  DT_Media_Settings m_settings;
};
