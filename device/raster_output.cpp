// The page hand-over: the page raster converted row by row and handed to the
// print processing module, its printer data written out, copies replayed
// from the spool file, and the job status window.
#include "device/raster_output.h"

#include "common/job_texts.h"
#include "common/message_ids.h"
#include "device/raster.h"
#include "driver/driver_app.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"  // revision ids
#include "dt_job.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr std::int32_t job_failure = message_id::file_writer_load;
constexpr std::int32_t row_store_extra_slots = 100;
constexpr std::size_t row_store_slot_bytes = 20;
constexpr float copies_step_factor = 0.01f;
constexpr const char* progress_class = "msctls_progress32";

std::int32_t bits_of(std::int32_t color_system) {
  switch (color_system) {
    case DK_Color_System_Palette: return 8;
    case DK_Color_System_RGB: return 24;
    default: return 1;
  }
}

// ---- Copies spool

void spool_close_file() {
  if (!copies_spool.file) return;
  CloseHandle(copies_spool.file);
  copies_spool.file = nullptr;
}

void spool_free_index() {
  DK_Free(copies_spool.index);
  copies_spool.index = nullptr;
  copies_spool.entry_capacity = 0;
}

// Closes the current entry; a page that makes more entries than were
// reserved keeps adding to the last one.
void spool_close_entry() {
  if (!copies_spool.index) return;
  if (copies_spool.current_entry + 1 >= copies_spool.entry_capacity) return;
  copies_spool.entry_offset += copies_spool.index[copies_spool.current_entry];
  ++copies_spool.current_entry;
  copies_spool.index[copies_spool.current_entry] = 0;
}

void spool_start(const char* path, std::int32_t page_height) {
  // Made anew and never through what stands under its name: a link planted
  // there goes, not the file it points to.
  DeleteFileA(path);
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_NEW, 0, nullptr);
  copies_spool.file = file == INVALID_HANDLE_VALUE ? nullptr : file;
  copies_spool.failed = copies_spool.file == nullptr;
  const std::uint32_t entries = static_cast<std::uint32_t>(page_height) + 10;
  copies_spool.index = static_cast<std::uint32_t*>(DK_Allocate(sizeof(std::uint32_t) * entries));
  copies_spool.entry_capacity = copies_spool.index ? entries : 0;
  copies_spool.current_entry = 0;
  copies_spool.largest_entry = 0;
  copies_spool.entry_offset = 0;
  if (copies_spool.index) copies_spool.index[0] = 0;
}

// Whether the spool file holds the whole first copy, entry by entry.
bool spool_usable() { return copies_spool.index && !copies_spool.failed; }

// Reads count bytes of the spool at its current place and sends them out;
// false when they could not be read whole.
bool replay_bytes(RASTER_Driver& device, HANDLE file, std::uint8_t* buffer, std::uint32_t count) {
  if (count == 0) return true;
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr) || read != count) return false;
  device.write_printer_data(buffer, read);
  return true;
}

// ---- Status window

void step_bar(HWND bar) {
  if (bar) SendMessageA(bar, PBM_STEPIT, 0, 0);
}

void end_status_window() {
  if (status_window_values.dialog) EndDialog(status_window_values.dialog, 0);
}

HWND make_bar(HWND dialog, int top, int range) {
  HWND bar = CreateWindowExA(0, progress_class, "", WS_CHILD | WS_VISIBLE | WS_BORDER, status_window::bar_left, top,
                             status_window::bar_width, status_window::bar_height, dialog, nullptr,
                             status_window_values.instance, nullptr);
  if (!bar) return nullptr;
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  return bar;
}

void open_status_window(bool drawn, bool named_file, std::int32_t copies, std::int32_t page_height) {
  // The window of the previous page was only ended; it goes now.
  if (status_window_values.dialog && IsWindow(status_window_values.dialog))
    DestroyWindow(status_window_values.dialog);
  status_window_values = status_window_state{};
  status_window_values.instance = GetDriverInstance();
  status_window_values.page_range = page_height;
  status_window_values.copies_range = copies >= 2 ? status_window::copies_bar_range : 0;

  WORD id = status_window::template_no_drawing;
  if (drawn) id = named_file ? status_window::template_file : status_window::template_printer;
  HWND dialog = CreateDialogParamA(status_window_values.instance, MAKEINTRESOURCEA(id), GetActiveWindow(),
                                   status_window_proc, 0);
  status_window_values.dialog = dialog;
  if (!dialog) return;
  if (copies >= 2) {
    char title[256];
    std::snprintf(title, sizeof title, job_texts::status_title_format, static_cast<int>(copies));
    SetWindowTextA(dialog, title);
  } else {
    SetDlgItemTextA(dialog, status_window::copies_label_id, job_texts::status_page_label);
    SetDlgItemTextA(dialog, status_window::page_label_id, "");
  }
}

// How the replay of the further copies from the spool file ended.
struct replay_result {
  bool cancelled = false;
  std::int32_t next_copy = 0;  // the first copy not replayed whole; past the count when all were
  bool copy_begun = false;     // some of next_copy went out before the spool failed
};

// Owns a block of the host allocator.
struct host_block {
  void* block = nullptr;
  explicit host_block(std::size_t size) : block(DK_Allocate(size)) {}
  host_block(const host_block&) = delete;
  host_block& operator=(const host_block&) = delete;
  ~host_block() { DK_Free(block); }
  std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(block); }
};

// Sends the spooled first copy again for copies 2 to the device's count;
// a cancel sends the last entry, the end of the page, and stops.
replay_result replay_copies(RASTER_Driver& device, const char* spool_path, float threshold) {
  replay_result result;
  result.next_copy = 2;
  host_block buffer(std::size_t{copies_spool.largest_entry} + 1);
  if (!buffer.block) return result;
  HANDLE file = CreateFileA(spool_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return result;
  const std::uint32_t last = copies_spool.current_entry;
  float progress = 0;
  for (; result.next_copy <= device.m_copies; ++result.next_copy) {
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    if (HWND bar = status_window_values.page_bar) {
      SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(last & 0xFFFF)));
      SendMessageA(bar, PBM_SETSTEP, 1, 0);
      SendMessageA(bar, PBM_SETPOS, 0, 0);
    }
    progress = 0;
    bool begun = false;
    for (std::uint32_t entry = 0; entry <= last; ++entry) {
      if (device.is_plot_cancelled()) {
        SetFilePointer(file, static_cast<LONG>(copies_spool.entry_offset), nullptr, FILE_BEGIN);
        replay_bytes(device, file, buffer.bytes(), copies_spool.index[last]);
        CloseHandle(file);
        result.cancelled = true;
        return result;
      }
      step_bar(status_window_values.page_bar);
      progress += 1;
      if (progress >= threshold) {
        progress = 0;
        step_bar(status_window_values.copies_bar);
      }
      if (!replay_bytes(device, file, buffer.bytes(), copies_spool.index[entry])) {
        CloseHandle(file);
        result.copy_begun = begun;
        return result;
      }
      begun = begun || copies_spool.index[entry] > 0;
    }
  }
  CloseHandle(file);
  return result;
}

// ---- Module

struct job_interface {
  qmod_init_job init_job = nullptr;
  qmod_init_page init_page = nullptr;
  qmod_band_out band_out = nullptr;
  qmod_terminate_page terminate_page = nullptr;
  qmod_destroy_job destroy_job = nullptr;
  qmod_reset_job reset_job = nullptr;
  qmod_terminate_page_ex terminate_page_ex = nullptr;

  bool complete() const { return init_job && init_page && band_out && terminate_page && destroy_job; }
};

template <typename Function>
void find(HMODULE module, const char* name, Function& out) {
  out = reinterpret_cast<Function>(GetProcAddress(module, name));
}

job_interface find_job_interface(HMODULE module) {
  job_interface calls;
  find(module, "InitJob", calls.init_job);
  find(module, "InitPage", calls.init_page);
  find(module, "BandOut", calls.band_out);
  find(module, "TerminatePage", calls.terminate_page);
  find(module, "DestroyJob", calls.destroy_job);
  find(module, "ResetJob", calls.reset_job);
  find(module, "TerminatePageEx", calls.terminate_page_ex);
  return calls;
}

struct host_free {
  void operator()(std::uint8_t* block) const { DK_Free(block); }
};
using host_bytes = std::unique_ptr<std::uint8_t[], host_free>;

// A zeroed block of the host allocator, or null.
host_bytes host_zeroed(std::size_t size) {
  host_bytes block(static_cast<std::uint8_t*>(DK_Allocate(size)));
  if (block) std::memset(block.get(), 0, size);
  return block;
}

// What one hand-over holds; whatever is still held when it ends, by any path,
// goes here.
struct hand_over_holdings {
  ieFileDescRep* file_desc = nullptr;
  ieWriteContext* reader = nullptr;
  HMODULE module = nullptr;
  host_bytes store;
  host_bytes rows;

  hand_over_holdings() = default;
  hand_over_holdings(const hand_over_holdings&) = delete;
  hand_over_holdings& operator=(const hand_over_holdings&) = delete;
  ~hand_over_holdings() {
    free_module();
    release_reader();
    if (file_desc) file_desc->release();
    output_device = nullptr;
  }
  void free_module() {
    if (module) FreeLibrary(module);
    module = nullptr;
  }
  void release_reader() {
    if (reader) reader->release();
    reader = nullptr;
  }
};

std::string bounded_text(std::int32_t code) {
  DT_String text;
  job_error_text(code, text);
  return text.c_str();
}

}  // namespace

// ---- Output callback and row conversion

std::int32_t WINAPI printer_data_callback(qmod_job_handle, const std::uint8_t* data, std::uint32_t count) {
  RASTER_Driver* device = output_device ? output_device : current_device;
  if (device) device->write_printer_data(data, count);
  if (copies_spool.file) {
    DWORD written = 0;
    if (!WriteFile(copies_spool.file, data, count, &written, nullptr) || written != count) {
      // The file no longer holds the first copy: the further ones cannot come from it.
      spool_close_file();
      copies_spool.failed = true;
    } else if (copies_spool.index) {
      std::uint32_t& entry = copies_spool.index[copies_spool.current_entry];
      entry += count;
      if (entry > copies_spool.largest_entry) copies_spool.largest_entry = entry;
    }
  }
  return 1;
}

namespace {

constexpr std::uint32_t white_pixel = 0x00FFFFFFu;  // red, green, blue 255, fourth byte 0
constexpr std::uint32_t black_pixel = 0;

void put(std::uint8_t* out, std::int32_t x, std::uint32_t pixel) { std::memcpy(out + 4 * x, &pixel, sizeof pixel); }

void put_white(std::uint8_t* out, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) put(out, i, white_pixel);
}

std::uint32_t rgb_word(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}

// One loop per pixel layout: the row of a large page is converted once per
// copy handed over, so the layout is chosen once per row, not per pixel, and
// the RGB loops take sixteen bytes at a time with SSE2, which every build of
// the module has.

// The fourth byte is the only change: a masked copy.
void convert_rgb_colour(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  const __m128i keep = _mm_set1_epi32(static_cast<int>(white_pixel));
  std::int32_t x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(store + 4 * x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(store + 4 * x + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_and_si128(a, keep));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x + 16), _mm_and_si128(b, keep));
  }
  for (; x < n; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, store + 4 * x, sizeof pixel);
    put(out, x, pixel & white_pixel);
  }
}

// The weighted mean of a pixel whose three are not all equal; for one whose
// three are equal the mean is that value, so no pixel needs a test.
std::uint32_t grey_word(std::uint32_t pixel) {
  const std::uint32_t level = (30 * (pixel & 0xFF) + 59 * ((pixel >> 8) & 0xFF) + 11 * ((pixel >> 16) & 0xFF)) / 100;
  return rgb_word(level, level, level);
}

void convert_rgb_grey(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  const __m128i low_byte = _mm_set1_epi32(0xFF);
  const __m128i red_weight = _mm_set1_epi32(30);
  const __m128i green_weight = _mm_set1_epi32(59);
  const __m128i blue_weight = _mm_set1_epi32(11);
  // sum / 100 as (sum * 5243) >> 19: exact for every sum up to 100 * 255.
  const __m128i by_100 = _mm_set1_epi32(5243);
  std::int32_t x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(store + 4 * x));
    const __m128i red = _mm_and_si128(p, low_byte);
    const __m128i green = _mm_and_si128(_mm_srli_epi32(p, 8), low_byte);
    const __m128i blue = _mm_and_si128(_mm_srli_epi32(p, 16), low_byte);
    // Every product and the sum fit the low 16 bits of their lane.
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(red, red_weight), _mm_mullo_epi16(green, green_weight)),
        _mm_mullo_epi16(blue, blue_weight));
    const __m128i level = _mm_srli_epi16(_mm_mulhi_epu16(sum, by_100), 3);
    const __m128i word = _mm_or_si128(level, _mm_or_si128(_mm_slli_epi32(level, 8), _mm_slli_epi32(level, 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), word);
  }
  for (; x < n; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, store + 4 * x, sizeof pixel);
    put(out, x, grey_word(pixel));
  }
}

void convert_index(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = rgb_word(palette_rgb_table[i][0] & 0xFF, palette_rgb_table[i][1] & 0xFF, palette_rgb_table[i][2] & 0xFF);
  for (std::int32_t x = 0; x < n; ++x) put(out, x, colours[store[x]]);
}

// Eight pixels a byte, the first in bit 7.
void convert_bitonal(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  std::int32_t x = 0;
  for (; x + 8 <= n; x += 8) {
    const std::uint32_t bits = store[x / 8];
    for (std::int32_t k = 0; k < 8; ++k) put(out, x + k, (bits & (0x80u >> k)) ? black_pixel : white_pixel);
  }
  for (; x < n; ++x) put(out, x, (store[x / 8] & (0x80u >> (x % 8))) ? black_pixel : white_pixel);
}

}  // namespace

void convert_raster_row(const ieWriteContext* reader, std::uint8_t* store, std::size_t store_bytes,
                        std::int32_t bits, std::int32_t grey, std::int32_t y, std::int32_t n, std::uint8_t* out,
                        std::int32_t pad, std::int32_t first) {
  if (n < 0) n = 0;
  if (pad < 0) pad = 0;
  // A pixel goes out as one little-endian word: red in the low byte.
  std::uint8_t* pixels = out;
  // A reader in direct mode gives its rows in place: the row need not pass
  // through the store first.
  const std::uint8_t* source = store;
  std::int32_t read = 0;
  if (first < 0) first = 0;
  const std::int64_t first_bit = std::int64_t{first} * (bits == 24 ? 32 : bits);
  if (reader && !reader->mapped() && y >= 0 && y < reader->height() &&
      std::int64_t{first} + n <= reader->width() && first_bit % 8 == 0 && reader->rowPointer(y)) {
    source = reader->rowPointer(y) + first_bit / 8;
    read = n;
  } else if (reader) {
    read = std::max(0, reader->readRow(first, y, n, store, store_bytes));
  }
  put_white(pixels, pad);
  pixels += 4 * pad;
  switch (bits) {
    case 24:
      if (grey)
        convert_rgb_grey(source, read, pixels);
      else
        convert_rgb_colour(source, read, pixels);
      break;
    case 8: convert_index(source, read, pixels); break;
    default: convert_bitonal(source, read, pixels); break;
  }
  // Columns the engine could not give print white, as the pad does.
  put_white(pixels + 4 * read, n - read);
  put_white(pixels + 4 * n, pad);
}

void job_error_text(std::int32_t code, DT_String& text) {
  for (const job_texts::error_row& row : job_texts::error_texts) {
    if (row.code == code) {
      text = row.text;
      return;
    }
  }
  text = job_texts::other_error_text;
}

// ---- Status window procedure

INT_PTR WINAPI status_window_proc(HWND window, UINT message, WPARAM, LPARAM) {
  status_window_values.dialog = window;
  if (message != WM_INITDIALOG) return 0;
  int top = status_window::first_bar_top;
  if (status_window_values.copies_range != 0) {
    status_window_values.copies_bar = make_bar(window, top, status_window_values.copies_range);
    top = status_window::second_bar_top;
  }
  status_window_values.page_bar = make_bar(window, top, status_window_values.page_range);
  return 1;
}

// ---- The hand-over

void RASTER_Driver::end_picture() {
  const char* const where = raster_where::end_picture;
  hand_over_holdings held;
  held.file_desc = ieFileDescConstructor1(nullptr);
  const std::int32_t bits = bits_of(m_color_system);

  if (is_plot_cancelled()) {
    release_page_image();
    m_cancel_monitor = nullptr;
    ieRep->purge(0, 1);
    return;
  }

  std::string output_name;
  if (m_own_definition) {
    const DT_Smart_Pointer<DT_Shoebox> shoebox = m_own_definition->get_shoebox();
    if (shoebox && shoebox->get_job()) output_name = shoebox->get_job()->get_output_name();
  }

  if (!m_plotter_io || !m_plotter_io->is_ready()) {
    ieRep->purge(0, 1);
    m_cancel_monitor = nullptr;
    raise_driver_error(job_failure, where, "m_plotter_io", revision_id::raster);
  }

  // Finish: what every path that reached the plotter output ends with, the
  // raises included, so that the next picture starts from a closed output
  // and asks its own cancel monitor.
  const auto finish = [this]() {
    spool_free_index();
    m_plotter_io->close();
    m_cancel_monitor = nullptr;
    ieRep->purge(0, 1);
  };

  if (m_page_image && m_page_image->m_image) {
    if (ieImgRep* image = m_page_image->m_image->unshare()) m_page_image->m_image = image;
  }
  if (!m_page_image || !m_page_image->m_image || !m_page_image->m_image->hasContent()) {
    finish();
    return;
  }

  const ieSize needed{m_page_width + 1, m_page_height + 1};
  if (!ieRep->memAvailable(&m_pixel_kind, needed, nullptr, nullptr, nullptr, 0)) {
    ieRep->purge(0, 0);
    if (!ieRep->memAvailable(&m_pixel_kind, needed, nullptr, nullptr, nullptr, 0)) {
      // The page cannot be printed: its memory goes back at once, not with the device.
      release_page_image();
      finish();
      raise_driver_error_with_message(message_id::virtual_memory_low, where, message_id::memory_available,
                                      revision_id::raster);
    }
  }

  if (ieImgRep* image = m_page_image->m_image->unshare()) m_page_image->m_image = image;
  held.reader = m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
  if (!held.reader) {
    release_page_image();
    finish();
    raise_driver_error_with_message(message_id::device_initialization, where, message_id::write_context,
                                    revision_id::raster);
  }

  copies_spool.file = nullptr;
  copies_spool.index = nullptr;
  copies_spool.entry_capacity = 0;
  copies_spool.failed = false;

  char drive[_MAX_DRIVE];
  char directory[_MAX_DIR];
  char file_name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(output_name.c_str(), drive, directory, file_name, extension);
  const bool named_file = file_name[0] != '\0';
  char spool_path[_MAX_DRIVE + _MAX_DIR + 16];
  std::snprintf(spool_path, sizeof spool_path, "%s%s%s", drive, directory, spool_file_name);
  if (m_copies >= 2) {
    if (named_file)
      m_copies = 1;
    else
      spool_start(spool_path, m_page_height);
  }

  // Every failure once the hand-over holds something: all of it goes back,
  // the output is closed and the window ended, then the raise.
  bool window_open = false;
  const auto fail = [&](int message, const char* item) {
    ieRep->purge(0, 1);
    spool_close_file();
    spool_free_index();
    m_cancel_monitor = nullptr;
    m_plotter_io->close();
    held.free_module();
    held.rows.reset();
    held.store.reset();
    held.release_reader();
    release_page_image();
    if (window_open) end_status_window();
    raise_driver_error(message, where, item, revision_id::raster);
  };

  // Two rows of the printed width must fit the row buffer.
  if (m_print_width < 1 || m_print_width > m_page_width) fail(message_id::driver_initialization, "m_printable_area");
  const std::size_t store_bytes = (static_cast<std::size_t>(m_page_width) + row_store_extra_slots) * row_store_slot_bytes;
  const std::size_t row_bytes = static_cast<std::size_t>(m_page_width) * 8 + 8;
  held.store = host_zeroed(store_bytes);
  if (!held.store) fail(message_id::memory_allocation, "m_row_store");
  held.rows = host_zeroed(row_bytes);
  if (!held.rows) fail(message_id::memory_allocation, "m_row_buffer");

  char qmod1_path[module_directory_size + 16];
  std::snprintf(qmod1_path, sizeof qmod1_path, "%s%s", module_directory, qmod1_file_name);
  held.module = LoadLibraryA(qmod1_path);
  const job_interface calls = held.module ? find_job_interface(held.module) : job_interface{};
  if (!calls.complete()) fail(job_failure, qmod1_file_name);

  // The records live until the last job is destroyed below.
  qmod_job_record job{};
  qmod_print_settings settings{};
  qmod_ink_record ink{};
  qmod_module_list modules{};
  qmod_page_record page{};
  qmod_borderless_record borderless{1, 2, {0, 0}};
  fill_job_record(&job);
  job.print_settings = fill_print_settings(&settings);
  job.ink = fill_ink_record(&ink);
  if (m_paper_source == 2) job.borderless = &borderless;
  fill_module_list(&modules);
  if (rgb_grey_flag || palette_grey_flag || bits == 1) job.color_code = 0;

  output_device = this;
  float threshold = 0;
  float progress = 0;
  const qmod_band_options options{0, 0, {0, 0}};
  const qmod_row_buffer buffer{m_print_width * 4, held.rows.get()};
  const std::size_t second_row = static_cast<std::size_t>(m_print_width) * 4;

  // One pass of the page through the module: a job, its rows two at a time,
  // the end of the page. The first pass also fills the spool file. False
  // when the plot was cancelled while the rows went out.
  const auto send_page = [&](bool first) {
    qmod_job_handle handle = 0;
    std::int32_t code = calls.init_job(&handle, &job, &modules);
    if (code != QMOD_OK) fail(job_failure, bounded_text(code).c_str());
    fill_page_record(&page);
    code = calls.init_page(handle, &page);
    if (code != QMOD_OK) fail(job_failure, bounded_text(code).c_str());

    if (first) {
      open_status_window(current_device != nullptr, named_file, m_copies, m_page_height);
      window_open = true;
      threshold = static_cast<float>(m_copies) * static_cast<float>(m_page_height) * copies_step_factor;
      step_bar(status_window_values.copies_bar);
      spool_close_entry();
      if (m_paper_source == 2) m_page_height -= 1;
    } else if (HWND bar = status_window_values.page_bar) {
      SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(m_page_height & 0xFFFF)));
      SendMessageA(bar, PBM_SETPOS, 0, 0);
    }
    const auto close_entry = [first] {
      if (first) spool_close_entry();
    };

    bool pending = false;
    bool cancelled = false;
    std::int32_t band_top = 0;
    for (std::int32_t y = m_top_pad; y < m_page_height - m_top_pad; ++y) {
      step_bar(status_window_values.page_bar);
      progress += 1;
      if (progress >= threshold) {
        progress = 0;
        if (m_copies >= 2) step_bar(status_window_values.copies_bar);
      }
      if (is_plot_cancelled()) {
        m_copies = 1;
        pending = false;
        cancelled = true;
        break;
      }
      // The printed row begins after the blank pad: the drawing's column 0.
      convert_raster_row(held.reader, held.store.get(), store_bytes, bits, rgb_grey_flag, y, m_print_width,
                         held.rows.get() + (pending ? second_row : 0), 0, m_left_pad);
      pending = !pending;
      if (!pending) {
        const qmod_rect band{0, 0, m_print_width, 2};
        const qmod_rect on_page{0, band_top, m_print_width, band_top + 2};
        code = calls.band_out(handle, &band, &buffer, nullptr, &on_page, &options);
        if (code != QMOD_OK) fail(job_failure, bounded_text(code).c_str());
        band_top += 2;
      }
      close_entry();
    }
    if (pending) {
      const std::int32_t last = m_page_height - m_top_pad;
      const qmod_rect band{0, 0, m_print_width, 1};
      const qmod_rect on_page{0, last - 1, m_print_width, last};
      code = calls.band_out(handle, &band, &buffer, nullptr, &on_page, &options);
      if (code != QMOD_OK) fail(job_failure, bounded_text(code).c_str());
      close_entry();
    }
    calls.terminate_page(handle);
    calls.destroy_job(handle);
    return !cancelled;
  };

  const bool completed = send_page(true);
  spool_close_file();
  if (completed && m_copies >= 2) {
    // Copies the spool file cannot give whole go through the module again;
    // one it failed in the middle of cannot be taken back, and is an error.
    std::int32_t next_copy = 2;
    if (spool_usable()) {
      const replay_result replay = replay_copies(*this, spool_path, threshold);
      if (replay.copy_begun) fail(message_id::temporary_file, spool_path);
      next_copy = replay.cancelled ? m_copies + 1 : replay.next_copy;
    }
    for (; next_copy <= m_copies; ++next_copy)
      if (!send_page(false)) break;
  }
  end_status_window();

  held.rows.reset();
  held.free_module();
  held.release_reader();
  held.store.reset();
  release_page_image();
  finish();
}
