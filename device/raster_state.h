// The device's process-wide values, all in one place: one job at a time, on
// the host's thread. reset_device_state() puts every one back as the process
// starts with it; test fixtures call it so that no test sees another's job.
#pragma once

#include "windows.h"

#include <cstdint>

class RASTER_Driver;

// Folder of the print processing modules: the host executable's folder and "drv\".
constexpr int module_directory_size = 1024;
extern char module_directory[module_directory_size];
// The device palette's colours {red, green, blue}, row i for entry i.
extern std::int32_t palette_rgb_table[256][3];
// The device being plotted.
extern RASTER_Driver* current_device;
// The device whose page is being handed over: its printer data goes out
// even when no drawing action made it current.
extern RASTER_Driver* output_device;
// 1 while the page of an RGB (palette) picture is printed in grey.
extern std::int32_t rgb_grey_flag;
extern std::int32_t palette_grey_flag;

// Module paths the job record and the module list point into; QMOD1 reads
// them while it holds the job, so they live for the process.
constexpr int module_path_size = 1024;
extern char qmod1_path_buffer[module_path_size];
extern char qmod2_path_buffer[module_path_size];
extern char qmod3_path_buffer[module_path_size];
extern char color_module_path_buffer[module_path_size];
extern const char* color_module_paths[2];  // {colour module, null}

// The copies spool: the printer data of the first copy, entry by entry, one
// entry per row plus one before the first and one after the last.
struct copies_spool_state {
  HANDLE file = nullptr;           // null: no spool file
  std::uint32_t* index = nullptr;  // byte count of each entry, from the host allocator
  std::uint32_t entry_capacity = 0;
  std::uint32_t current_entry = 0;
  std::uint32_t largest_entry = 0;
  std::uint32_t entry_offset = 0;  // where the current entry begins in the file
  bool failed = false;             // no file could be made, or a write to it failed
};
extern copies_spool_state copies_spool;

// The job status window's handles; the last page's window is only ended.
struct status_window_state {
  HINSTANCE instance = nullptr;
  int page_range = 0;
  int copies_range = 0;  // 0: no copies bar
  HWND dialog = nullptr;
  HWND copies_bar = nullptr;
  HWND page_bar = nullptr;
};
extern status_window_state status_window_values;

// Closes and frees what the values hold (the spool file and index, the
// status window) and sets every one to its value at the start of the process.
void reset_device_state();
