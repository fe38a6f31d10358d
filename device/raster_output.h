// The page hand-over's pieces that tests and the records reach: the output
// callback, the row conversion, the module error texts, the copies spool's
// name and the job status window (the process-wide values they use are in
// raster_state.h).
#pragma once

#include "device/raster_state.h"
#include "dt_string.h"
#include "imgeng.h"
#include "qmod.h"
#include "windows.h"

#include <cstdint>

// The print processing module the device loads from the module directory.
inline constexpr const char* qmod1_file_name = "QMOD1.DLL";

// QMOD1's output callback: every piece of printer data goes to the current
// device and, while the first of several copies is made, to the spool file.
std::int32_t WINAPI printer_data_callback(qmod_job_handle context, const std::uint8_t* data, std::uint32_t count);

// Converts n pixels of row y of the page (bits 8, 24 or 1) into 4-byte pixels
// {red, green, blue, 0} at out, with pad white pixels before and after; store
// holds at least the row's bytes as the engine reads them (store_bytes).
// The row is read from column first on (the hand-over passes the left pad).
void convert_raster_row(const ieWriteContext* reader, std::uint8_t* store, std::size_t store_bytes, std::int32_t bits,
                        std::int32_t grey, std::int32_t y, std::int32_t n, std::uint8_t* out, std::int32_t pad,
                        std::int32_t first = 0);

// The build language's text for a code the print processing module answers.
void job_error_text(std::int32_t code, DT_String& text);

// The copies spool file, in the folder of the job's output name.
inline constexpr const char* spool_file_name = "tovan.cpy";

// The job status window: its template ids, item ids and bars.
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

INT_PTR WINAPI status_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
