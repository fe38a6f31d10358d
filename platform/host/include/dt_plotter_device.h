// The host's plotter device base: a renderer with the job operations the host
// drives a picture through. A driver's device derives from it and overrides
// the operations it serves; the virtual operations are declared in the host
// interface's slot order, and the host's own operations (establish_all,
// begin_picture_all, end_picture_all, update_all) call the device's.
#pragma once

#include "dt_geometry.h"
#include "dt_plotter.h"
#include "dt_plotter_io.h"
#include "dt_renderer.h"
#include "dt_smart_pointer.h"

#include <cstdint>
#include <map>
#include <string>

// Named 32-bit options the host keeps for a device.
class DRAVI_API DT_Host_Option_Table : public DT_Object {
 public:
  ~DT_Host_Option_Table() override;
  void set(const char* name, std::int32_t value);
  // Answers false, value untouched, for a name not set.
  bool find(const char* name, std::int32_t& value) const;

 private:
  std::map<std::string, std::int32_t> m_options;
};

class DRAVI_API DT_Plotter_Device_Data : public DT_Renderer_Data {
 public:
  DT_Plotter_Device_Data();
  DT_Plotter_Device_Data(const DT_Plotter_Device_Data&) = delete;
  DT_Plotter_Device_Data& operator=(const DT_Plotter_Device_Data&) = delete;
  // Releases the error handler and destroys the option table; the own
  // definition is the deriving device's to delete.
  ~DT_Plotter_Device_Data() override {
    delete m_option_table;
    m_option_table = nullptr;
  }

  virtual std::int32_t get_device_flags() const { return 0; }
  virtual DT_Renderer_Options& get_renderer_options() { return m_renderer_options; }
  virtual DT_Renderer_Options& get_current_renderer_options() { return m_current_renderer_options; }
  // The current options take the renderer options' buffer depth, pixel
  // aspect, window and palette; colour system, pattern scale and bitonal
  // format stay as the device set them.
  virtual void optimize_current_options();
  virtual void optimize_current_renderer_options();
  virtual DT_Host_Option_Table* get_option_table() const { return m_option_table; }

  // Host defaults of the job operations: nothing to do.
  virtual std::int32_t establish_configuration() { return 0; }
  // establish_configuration, then optimize_current_options; answers the former.
  virtual std::int32_t establish_all();
  virtual void begin_picture(const DT_Document_Info* info);
  virtual void begin_picture_all(const DT_Document_Info* info);
  virtual void end_picture() {}
  virtual void end_picture_all();
  virtual void update(const DT_Int_Rect& area);
  virtual void update_all(const DT_Int_Rect& area);
  virtual void reserved_hook() {}
  virtual void set_plotter_definition(DT_Plotter_Definition* definition);
  virtual void set_error_handler(DT_Smart_Pointer<DT_Error_Handler> handler);
  // A new definition the caller owns; the host base has none to give.
  virtual DT_Plotter_Definition* get_plotter_definition() { return nullptr; }

  // Banding and text: the host's answers for a device that plots in one pass.
  virtual bool get_banding_requirements() const { return false; }
  virtual bool get_banding_rectangle(DT_Int_Rect& band) const;
  virtual bool is_preplot_pass() const { return false; }
  virtual std::int32_t truetype_text_info() const { return 0; }
  virtual void set_true_bounds(const DT_Int_Rect& bounds) { m_true_bounds = bounds; }
#if DK_HOST_INTERFACE >= 7
  virtual void set_current_viewport_bounds(const DT_Int_Rect& bounds) { m_viewport_bounds = bounds; }
#endif
  virtual bool get_tessellate_text_to_triangles() const { return false; }

  const DT_Int_Rect& true_bounds() const { return m_true_bounds; }
#if DK_HOST_INTERFACE >= 7
  const DT_Int_Rect& viewport_bounds() const { return m_viewport_bounds; }
#endif

 protected:
  DT_Host_Option_Table* m_option_table;
  // The device's own definition, owned outright by the deriving device.
  DT_Std_Plotter_Definition* m_own_definition;
  DT_Smart_Pointer<DT_Error_Handler> m_error_handler;

 private:
  DT_Int_Rect m_true_bounds{0, 0, 0, 0};
#if DK_HOST_INTERFACE >= 7
  DT_Int_Rect m_viewport_bounds{0, 0, 0, 0};
#endif
};
