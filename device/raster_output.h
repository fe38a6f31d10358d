// The page hand-over's pieces that tests and the records reach: the output
// callback, the row conversion, the module error texts, the module paths the
// records point into, the copies spool and the job status window.
#pragma once

#include "dt_string.h"
#include "imgeng.h"
#include "qmod.h"
#include "windows.h"

#include <cstdint>

// The print processing module the device loads from the module directory.
inline constexpr const char* qmod1_file_name = "QMOD1.DLL";

// Module paths the job record and the module list point into; QMOD1 reads
// them while it holds the job, so they live for the process.
constexpr int module_path_size = 1024;
extern char qmod1_path_buffer[module_path_size];
extern char qmod2_path_buffer[module_path_size];
extern char qmod3_path_buffer[module_path_size];
extern char color_module_path_buffer[module_path_size];
extern const char* color_module_paths[2];  // {colour module, null}

// QMOD1's output callback: every piece of printer data goes to the current
// device and, while the first of several copies is made, to the spool file.
std::int32_t WINAPI printer_data_callback(qmod_job_handle context, const std::uint8_t* data, std::uint32_t count);

// Converts n pixels of row y of the page (bits 8, 24 or 1) into 4-byte pixels
// {red, green, blue, 0} at out, with pad white pixels before and after; store
// holds at least the row's bytes as the engine reads them (store_bytes).
// The row is read from column first on (the hand-over passes the left pad).
void convert_raster_row(const ieWriteContext* reader, std::uint8_t* store, std::size_t store_bytes,
                        std::int32_t bits, std::int32_t grey, std::int32_t y, std::int32_t n,
                        std::uint8_t* out, std::int32_t pad, std::int32_t first = 0);

// The build language's text for a code the print processing module answers.
void job_error_text(std::int32_t code, DT_String& text);

// The copies spool: the printer data of the first copy, entry by entry, one
// entry per row plus one before the first and one after the last.
inline constexpr const char* spool_file_name = "tovan.cpy";
struct copies_spool_state {
  HANDLE file = nullptr;               // null: no spool file
  std::uint32_t* index = nullptr;      // byte count of each entry
  std::uint32_t entry_capacity = 0;
  std::uint32_t current_entry = 0;
  std::uint32_t largest_entry = 0;
  std::uint32_t entry_offset = 0;      // where the current entry begins in the file
  bool failed = false;                 // no file could be made, or a write to it failed
};
extern copies_spool_state copies_spool;

// The job status window: its template ids, item ids and handles.
namespace status_window {
inline constexpr WORD template_printer = 112;
inline constexpr WORD template_file = 116;
inline constexpr WORD template_no_drawing = 117;
inline constexpr int copies_label_id = 1041;
inline constexpr int page_label_id = 1042;
inline constexpr int bar_left = 15;
inline constexpr int first_bar_top = 25;
inline constexpr int second_bar_top = 75;
inline constexpr int bar_width = 300;
inline constexpr int bar_height = 20;
inline constexpr int copies_bar_range = 100;
}  // namespace status_window

struct status_window_state {
  HINSTANCE instance = nullptr;
  int page_range = 0;
  int copies_range = 0;  // 0: no copies bar
  HWND dialog = nullptr;
  HWND copies_bar = nullptr;
  HWND page_bar = nullptr;
};
extern status_window_state status_window_values;

INT_PTR WINAPI status_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
