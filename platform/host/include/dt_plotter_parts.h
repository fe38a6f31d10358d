// The host's remaining plotter parts: input/output, pens, raster, line types,
// initialisation and termination, the meta capabilities with the printer's
// model and family, and the shoeboxes.
//
// Not done here: serial ports and protocols hold nothing; pens and line types
// are empty (a raster printer has none).
#pragma once

#include "dt_job.h"
#include "dt_part.h"
#include "dt_string.h"

#include <string>
#include <utility>
#include <vector>

// A set of (group, feature) pairs: the host's two-number setting.
class DRAVI_API DT_Feature_Set {
 public:
  void add_feature(int group, int feature);
  bool has_feature(int group, int feature) const;
  const std::vector<std::pair<int, int>>& features() const { return m_features; }

 private:
  std::vector<std::pair<int, int>> m_features;
};

class DRAVI_API DT_Baud_Rate : public DT_Object {
 public:
  ~DT_Baud_Rate() override;
};
class DRAVI_API DT_Baud_Rate_List : public DT_Object {
 public:
  ~DT_Baud_Rate_List() override;
};
class DRAVI_API DT_Parity_List : public DT_Object {
 public:
  ~DT_Parity_List() override;
};
class DRAVI_API DT_Handshake_List : public DT_Object {
 public:
  ~DT_Handshake_List() override;
};
class DRAVI_API DT_Protocol : public DT_Object {
 public:
  ~DT_Protocol() override;
};
class DRAVI_API DT_Protocol_List : public DT_Object {
 public:
  ~DT_Protocol_List() override;
};
class DRAVI_API DT_IO_Method : public DT_Object {
 public:
  ~DT_IO_Method() override;
};
class DRAVI_API DT_IO_Method_List : public DT_Object {
 public:
  ~DT_IO_Method_List() override;
};
class DRAVI_API DT_IO_Port : public DT_Object {
 public:
  ~DT_IO_Port() override;
};
class DRAVI_API DT_IO_Port_List : public DT_Object {
 public:
  ~DT_IO_Port_List() override;
};
class DRAVI_API DT_Plotter_IO_Validator : public DT_Object {
 public:
  ~DT_Plotter_IO_Validator() override;
};

class DRAVI_API DT_Plotter_IO_Capabilities : public DT_Object {
 public:
  ~DT_Plotter_IO_Capabilities() override;
  virtual DT_Plotter_IO_Capabilities* clone() const;
  // The two-number setting: the printer supports feature of group.
  virtual void set_supported(int group, int feature) { m_features.add_feature(group, feature); }
  bool is_supported(int group, int feature) const { return m_features.has_feature(group, feature); }

 private:
  DT_Feature_Set m_features;
};

class DRAVI_API DT_Plotter_IO_Configuration : public DT_Object {
 public:
  ~DT_Plotter_IO_Configuration() override;
  virtual DT_Plotter_IO_Configuration* clone() const;
  // Where the plot goes: a file path in Windows form.
  const char* get_destination() const { return m_destination.c_str(); }
  void set_destination(const char* path) { m_destination = path; }

 private:
  DT_String m_destination;
};

class DRAVI_API DT_Pen : public DT_Object {
 public:
  ~DT_Pen() override;
};
class DRAVI_API DT_Pen_List : public DT_Object {
 public:
  ~DT_Pen_List() override;
};
class DRAVI_API DT_Pen_Validator : public DT_Object {
 public:
  ~DT_Pen_Validator() override;
};

class DRAVI_API DT_Pen_Capabilities : public DT_Object {
 public:
  ~DT_Pen_Capabilities() override;
  virtual DT_Pen_Capabilities* clone() const;
};

class DRAVI_API DT_Pen_Configuration : public DT_Object {
 public:
  ~DT_Pen_Configuration() override;
  virtual DT_Pen_Configuration* clone() const;
};

class DRAVI_API DT_Raster_Capabilities : public DT_Object {
 public:
  ~DT_Raster_Capabilities() override;
  virtual DT_Raster_Capabilities* clone() const;
};

class DRAVI_API DT_Linetype_Capabilities : public DT_Object {
 public:
  ~DT_Linetype_Capabilities() override;
  virtual DT_Linetype_Capabilities* clone() const;
};

class DRAVI_API DT_InitTerm_Validator : public DT_Object {
 public:
  ~DT_InitTerm_Validator() override;
};

class DRAVI_API DT_InitTerm_Capabilities : public DT_Object {
 public:
  ~DT_InitTerm_Capabilities() override;
  virtual DT_InitTerm_Capabilities* clone() const;
};

class DRAVI_API DT_InitTerm_Configuration : public DT_Object {
 public:
  ~DT_InitTerm_Configuration() override;
  virtual DT_InitTerm_Configuration* clone() const;
};

// The printer family: a number and two texts from the printer description file.
class DRAVI_API DT_Family : public DT_Object {
 public:
  ~DT_Family() override;
  virtual DT_Family* copy() const;
  virtual void set_family_id(long id);
  virtual void set_descriptor(const char* text);
  virtual void set_info(const char* text);
  long get_family_id() const { return m_family_id; }
  const char* get_descriptor() const { return m_descriptor.c_str(); }
  const char* get_info() const { return m_info.c_str(); }

 private:
  long m_family_id = 0;
  DT_String m_descriptor;
  DT_String m_info;
};

class DRAVI_API DT_Family_List : public DT_Object {
 public:
  ~DT_Family_List() override;
};

// The printer model with what the host needs to install and describe it.
class DRAVI_API DT_Model : public DT_Object {
 public:
  static constexpr int text_count = 6;
  enum Text { MANUFACTURER, PRINTER_NAME, PORT_NAME, DRIVER_NAME, COMMENT, LOCATION };

  ~DT_Model() override;
  virtual DT_Model* copy() const;
  virtual void set_model_id(long id);
  virtual void set_model_flags(long flags);
  virtual void set_text(Text which, const char* text);
  virtual void set_os_version(const char* text);
  virtual void set_locale(const char* text);
  virtual void set_installable(long value);
  virtual void set_reserved(long value);
  // The two-number setting: the model supports feature of group.
  virtual void set_supported(int group, int feature);
  virtual void set_descriptor(const char* text);
  virtual void set_info(const char* text);

  long get_model_id() const { return m_model_id; }
  long get_model_flags() const { return m_model_flags; }
  const char* get_text(Text which) const;
  const char* get_os_version() const { return m_os_version.c_str(); }
  const char* get_locale() const { return m_locale.c_str(); }
  long get_installable() const { return m_installable; }
  long get_reserved() const { return m_reserved; }
  bool is_supported(int group, int feature) const { return m_features.has_feature(group, feature); }
  const DT_Feature_Set& features() const { return m_features; }
  const char* get_descriptor() const { return m_descriptor.c_str(); }
  const char* get_info() const { return m_info.c_str(); }

 private:
  long m_model_id = 0;
  long m_model_flags = 0;
  DT_String m_texts[text_count];
  DT_String m_os_version;
  DT_String m_locale;
  long m_installable = 0;
  long m_reserved = 0;
  DT_Feature_Set m_features;
  DT_String m_descriptor;
  DT_String m_info;
};

class DRAVI_API DT_Model_List : public DT_Object {
 public:
  ~DT_Model_List() override;
};

// What the host shows about the driver: version, path, maker, family, model.
class DRAVI_API DT_Meta_Capabilities : public DT_Object {
 public:
  DT_Meta_Capabilities() = default;
  DT_Meta_Capabilities(const DT_Meta_Capabilities& other);
  DT_Meta_Capabilities& operator=(const DT_Meta_Capabilities&) = delete;
  ~DT_Meta_Capabilities() override;
  // A new copy, family and model included; null when memory is short.
  virtual DT_Meta_Capabilities* copy() const;

  virtual void set_version(const char* text);
  virtual void set_driver_flags(long flags);
  virtual void set_driver_path(const char* path);
  virtual void set_maker_suffix(const char* text);
  // Both keep copies.
  virtual void set_family(const DT_Family& family);
  virtual void set_model(const DT_Model& model);

  const char* get_version() const { return m_version.c_str(); }
  long get_driver_flags() const { return m_driver_flags; }
  const char* get_driver_path() const { return m_driver_path.c_str(); }
  const char* get_maker_suffix() const { return m_maker_suffix.c_str(); }
  DT_Smart_Pointer<DT_Family> get_family() const { return m_family; }
  DT_Smart_Pointer<DT_Model> get_model() const { return m_model; }

 private:
  DT_String m_version;
  long m_driver_flags = 0;
  DT_String m_driver_path;
  DT_String m_maker_suffix;
  DT_Smart_Pointer<DT_Family> m_family;
  DT_Smart_Pointer<DT_Model> m_model;
};

// The host can record every meta-capability, model and family setting in call
// order ("object.setting=value"), so that a test can check the order.
DRAVI_API void DK_Record_Settings(std::vector<std::string>* log);

class DRAVI_API DT_Caps_Name_List_Object : public DT_Object {
 public:
  ~DT_Caps_Name_List_Object() override;
};
class DRAVI_API DT_Caps_Name_List : public DT_Object {
 public:
  ~DT_Caps_Name_List() override;
};

// The folder where the host keeps a driver's files.
class DRAVI_API DT_Kivadex_Shoebox : public DT_Object {
 public:
  ~DT_Kivadex_Shoebox() override;
  const char* get_folder() const { return m_folder.c_str(); }
  void set_folder(const char* folder) { m_folder = folder; }

 private:
  DT_String m_folder;
};

class DRAVI_API DT_Shoebox : public DT_Object {
 public:
  DT_Shoebox() = default;
  DT_Shoebox(const DT_Shoebox& other);
  DT_Shoebox& operator=(const DT_Shoebox&) = delete;
  ~DT_Shoebox() override;
  // Keeps a copy; false when it cannot be made.
  bool set_kivadex_shoebox(const DT_Kivadex_Shoebox* shoebox);
  DT_Smart_Pointer<DT_Kivadex_Shoebox> get_kivadex_shoebox() const { return m_kivadex; }
  // The plot job, borrowed from the host (copies share it); null outside a plot.
  DT_Plot_Job* get_job() const { return m_job; }
  void set_job(DT_Plot_Job* job) { m_job = job; }

 private:
  DT_Smart_Pointer<DT_Kivadex_Shoebox> m_kivadex;
  DT_Plot_Job* m_job = nullptr;
};
