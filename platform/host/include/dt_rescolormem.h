// The host's resolution, colour and memory parts: the entries a printer offers
// (colour system 0 palette, 1 RGB, 2 bitonal; a colour count, negative for
// grey shades; bits per pixel; the resolutions of the entry) and the entry
// and resolution a plot configuration selected.
#pragma once

#include "dt_part.h"
#include "dt_string.h"

class DRAVI_API DT_Resolution : public DT_Object {
 public:
  DT_Resolution() = default;
  DT_Resolution(float x, float y) : m_x(x), m_y(y) {}
  ~DT_Resolution() override;
  float get_x_resolution() const { return m_x; }
  float get_y_resolution() const { return m_y; }
  void set_resolution(float x, float y) {
    m_x = x;
    m_y = y;
  }

 private:
  float m_x = 0;
  float m_y = 0;
};

class DRAVI_API DT_Resolution_List : public DT_Object {
 public:
  ~DT_Resolution_List() override;
  int get_count() const { return m_resolutions.count(); }
  DT_Smart_Pointer<DT_Resolution> get_resolution(int index) const { return m_resolutions.at(index); }
  void add_resolution(DT_Resolution* resolution) { m_resolutions.add(resolution); }

 private:
  DT_Part_List<DT_Resolution> m_resolutions;
};

class DRAVI_API DT_ResColorMem : public DT_Object {
 public:
  DT_ResColorMem() = default;
  ~DT_ResColorMem() override;
  const char* get_name() const { return m_name.c_str(); }
  void set_name(const char* name) { m_name = name; }
  int get_color_system() const { return m_color_system; }
  void set_color_system(int system) { m_color_system = system; }
  // Number of colours; negative for shades of grey.
  long get_color_count() const { return m_color_count; }
  void set_color_count(long count) { m_color_count = count; }
  bool is_grey() const { return m_color_count < 0; }
  int get_bits_per_pixel() const { return m_bits_per_pixel; }
  void set_bits_per_pixel(int bits) { m_bits_per_pixel = bits; }
  // Kilobytes of printer memory the entry needs.
  long get_memory() const { return m_memory; }
  void set_memory(long kilobytes) { m_memory = kilobytes; }

  int get_resolution_count() const { return m_resolutions.get_count(); }
  // Null outside 0 .. count - 1.
  DT_Smart_Pointer<DT_Resolution> get_resolution(int index) const { return m_resolutions.get_resolution(index); }
  DT_Resolution_List& resolutions() { return m_resolutions; }

 private:
  DT_String m_name;
  int m_color_system = 0;
  long m_color_count = 0;
  int m_bits_per_pixel = 0;
  long m_memory = 0;
  DT_Resolution_List m_resolutions;
};

class DRAVI_API DT_ResColorMem_List : public DT_Object {
 public:
  ~DT_ResColorMem_List() override;
  int get_count() const { return m_entries.count(); }
  DT_Smart_Pointer<DT_ResColorMem> get_entry(int index) const { return m_entries.at(index); }
  void add_entry(DT_ResColorMem* entry) { m_entries.add(entry); }

 private:
  DT_Part_List<DT_ResColorMem> m_entries;
};

class DRAVI_API DT_ResColorMem_Settings : public DT_Object {
 public:
  ~DT_ResColorMem_Settings() override;
};
class DRAVI_API DT_ResColorMem_Validator : public DT_Object {
 public:
  ~DT_ResColorMem_Validator() override;
};
class DRAVI_API DT_Mem_Area : public DT_Object {
 public:
  ~DT_Mem_Area() override;
};
class DRAVI_API DT_Mem_Area_List : public DT_Object {
 public:
  ~DT_Mem_Area_List() override;
};
class DRAVI_API DT_Dither_Matrix : public DT_Object {
 public:
  ~DT_Dither_Matrix() override;
};
class DRAVI_API DT_Dither_Matrix_List : public DT_Object {
 public:
  ~DT_Dither_Matrix_List() override;
};
class DRAVI_API DT_Dithering_Method : public DT_Object {
 public:
  ~DT_Dithering_Method() override;
};
class DRAVI_API DT_Dithering_List : public DT_Object {
 public:
  ~DT_Dithering_List() override;
};

class DRAVI_API DT_ResColorMem_Capabilities : public DT_Object {
 public:
  DT_ResColorMem_Capabilities() = default;
  ~DT_ResColorMem_Capabilities() override;
  virtual DT_ResColorMem_Capabilities* clone() const;
  virtual int get_count() const { return m_entries.get_count(); }
  // The entry at index; null outside 0 .. count - 1.
  virtual DT_Smart_Pointer<DT_ResColorMem> get_entry(int index) const { return m_entries.get_entry(index); }
  void add_entry(DT_ResColorMem* entry) { m_entries.add_entry(entry); }

 private:
  DT_ResColorMem_List m_entries;
};

class DRAVI_API DT_ResColorMem_Configuration : public DT_Object {
 public:
  DT_ResColorMem_Configuration() = default;
  ~DT_ResColorMem_Configuration() override;
  virtual DT_ResColorMem_Configuration* clone() const;
  // Index of the selected entry in the capabilities.
  virtual int get_selected_index() const { return m_selected_index; }
  // Index of the selected resolution within that entry.
  virtual int get_selected_resolution_index() const { return m_resolution_index; }
  // A copy of the selected entry; null when none was selected.
  virtual DT_Smart_Pointer<DT_ResColorMem> get_selected_entry() const { return m_selected; }

  // Selects entry index of capabilities (keeping a copy of it) and a resolution
  // of it; false, nothing changed, when the entry does not exist or the copy
  // cannot be made.
  bool select(const DT_ResColorMem_Capabilities& capabilities, int index, int resolution_index);

 private:
  int m_selected_index = 0;
  int m_resolution_index = 0;
  DT_Smart_Pointer<DT_ResColorMem> m_selected;
};
