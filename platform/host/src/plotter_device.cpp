// The host's plotter device base and its option table.
#include "dt_plotter_device.h"

DT_Host_Option_Table::~DT_Host_Option_Table() = default;

// A null name is ignored; a name set twice keeps the later value.
void DT_Host_Option_Table::set(const char* name, std::int32_t value) {
  if (name) m_options[name] = value;
}

// Looks up without adding an entry, which operator[] would do. On false, value is left as the
// caller had it, so a default can be put there beforehand.
bool DT_Host_Option_Table::find(const char* name, std::int32_t& value) const {
  if (!name) return false;
  auto it = m_options.find(name);
  if (it == m_options.end()) return false;
  value = it->second;
  return true;
}

DT_Plotter_Device_Data::DT_Plotter_Device_Data()
    : m_option_table(new DT_Host_Option_Table), m_own_definition(nullptr) {}

void DT_Plotter_Device_Data::optimize_current_options() { optimize_current_renderer_options(); }

// Takes the five asked settings over into the current options as they are, with no limit or
// rounding applied here.
void DT_Plotter_Device_Data::optimize_current_renderer_options() {
  DT_Renderer_Options& current = get_current_renderer_options();
  const DT_Renderer_Options& asked = get_renderer_options();
  current.set_buffer_depth(asked.buffer_depth());
  current.set_pixel_aspect(asked.pixel_aspect());
  current.set_window_origin(asked.window_origin());
  current.set_window_size(asked.window_size());
  current.set_palette(asked.palette());
}

// The configuration is established before the options are carried over, and its answer is what the
// caller gets, whatever that second step does.
std::int32_t DT_Plotter_Device_Data::establish_all() {
  const std::int32_t answer = establish_configuration();
  optimize_current_options();
  return answer;
}

void DT_Plotter_Device_Data::begin_picture(const DT_Document_Info*) {}

void DT_Plotter_Device_Data::begin_picture_all(const DT_Document_Info* info) { begin_picture(info); }

void DT_Plotter_Device_Data::end_picture_all() { end_picture(); }

void DT_Plotter_Device_Data::update(const DT_Int_Rect&) {}

void DT_Plotter_Device_Data::update_all(const DT_Int_Rect& area) { update(area); }

void DT_Plotter_Device_Data::set_plotter_definition(DT_Plotter_Definition*) {}

void DT_Plotter_Device_Data::set_error_handler(DT_Smart_Pointer<DT_Error_Handler> handler) {
  m_error_handler = handler;
}

// Answers that there is no band. The rectangle is zeroed even so, so the caller does not read
// stale numbers from it.
bool DT_Plotter_Device_Data::get_banding_rectangle(DT_Int_Rect& band) const {
  band = DT_Int_Rect{0, 0, 0, 0};
  return false;
}
