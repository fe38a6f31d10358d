// The device's process-wide values and their reset.
#include "device/raster_state.h"

#include "dt_object.h"

#include <cstring>
#include <initializer_list>

// Holds the values that the device code shares across the process, and the one routine that
// returns them to their starting state. The copies spool and the status window own resources, so
// the reset releases these before it overwrites the records that name them. At unload only the
// status window is cleaned up here.
char module_directory[module_directory_size] = "";
std::int32_t palette_rgb_table[256][3] = {};
RASTER_Driver* current_device = nullptr;
RASTER_Driver* output_device = nullptr;
std::int32_t rgb_grey_flag = 0;
std::int32_t palette_grey_flag = 0;

char qmod1_path_buffer[module_path_size] = "";
char qmod2_path_buffer[module_path_size] = "";
char qmod3_path_buffer[module_path_size] = "";
char color_module_path_buffer[module_path_size] = "";
const char* color_module_paths[2] = {color_module_path_buffer, nullptr};

copies_spool_state copies_spool;
status_window_state status_window_values;

namespace {
void destroy_status_window() {
  // The stored handle can outlive its window, hence the IsWindow test; it is not cleared here, so
  // the reset overwrites it afterwards.
  if (status_window_values.dialog && IsWindow(status_window_values.dialog)) DestroyWindow(status_window_values.dialog);
}

// The last page's window goes when the module is unloaded.
struct last_status_window {
  last_status_window() = default;
  last_status_window(const last_status_window&) = delete;
  last_status_window& operator=(const last_status_window&) = delete;
  ~last_status_window() { destroy_status_window(); }
};
const last_status_window status_window_keeper;
}  // namespace

void reset_device_state() {
  module_directory[0] = '\0';
  std::memset(palette_rgb_table, 0, sizeof palette_rgb_table);
  current_device = nullptr;
  output_device = nullptr;
  rgb_grey_flag = 0;
  palette_grey_flag = 0;
  // Ending each string at its first byte makes it empty; the older bytes behind it stay.
  for (char* buffer : {qmod1_path_buffer, qmod2_path_buffer, qmod3_path_buffer, color_module_path_buffer})
    buffer[0] = '\0';
  color_module_paths[0] = color_module_path_buffer;
  color_module_paths[1] = nullptr;
  if (copies_spool.file) CloseHandle(copies_spool.file);
  DK_Free(copies_spool.index);
  // Nulls the released handle and pointer, so a second reset does not close the file twice.
  copies_spool = copies_spool_state{};
  destroy_status_window();
  status_window_values = status_window_state{};
}
