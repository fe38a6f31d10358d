// The page hand-over: the page raster converted row by row and handed to the
// print processing module, its printer data written out, copies replayed
// from the spool file, and the job status window.
#include "device/raster_output.h"

#include "common/host_memory.h"
#include "common/job_texts.h"
#include "common/message_ids.h"
#include "device/raster.h"
#include "device/row_conversions.h"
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

// Kept: one message for every failure of the print processing module, its code
// only in the item, as the host reports it.
constexpr std::int32_t job_failure = message_id::file_writer_load;
constexpr std::int32_t row_store_extra_slots = 100;
constexpr std::size_t row_store_slot_bytes = 20;
constexpr float copies_step_factor = 0.01f;
constexpr const char* progress_class = "msctls_progress32";
constexpr std::int32_t paper_source_borderless = 2;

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
  HANDLE file = CreateFileA(
      path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0, nullptr);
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
  HWND bar = CreateWindowExA(0,
                             progress_class,
                             "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER,
                             status_window::bar_left,
                             top,
                             status_window::bar_width,
                             status_window::bar_height,
                             dialog,
                             nullptr,
                             status_window_values.instance,
                             nullptr);
  if (!bar) return nullptr;
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  return bar;
}

void open_status_window(bool drawn, bool named_file, std::int32_t copies, std::int32_t page_height) {
  // The window of the previous page was only ended; it goes now.
  if (status_window_values.dialog && IsWindow(status_window_values.dialog)) DestroyWindow(status_window_values.dialog);
  status_window_values = status_window_state{};
  status_window_values.instance = GetDriverInstance();
  status_window_values.page_range = page_height;
  status_window_values.copies_range = copies >= 2 ? status_window::copies_bar_range : 0;

  WORD id = status_window::template_no_drawing;
  if (drawn) id = named_file ? status_window::template_file : status_window::template_printer;
  HWND dialog =
      CreateDialogParamA(status_window_values.instance, MAKEINTRESOURCEA(id), GetActiveWindow(), status_window_proc, 0);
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

// Sends the spooled first copy again for copies 2 to the device's count;
// a cancel sends the last entry, the end of the page, and stops.
replay_result replay_copies(RASTER_Driver& device, const char* spool_path, float threshold) {
  replay_result result;
  result.next_copy = 2;
  const host_memory<std::uint8_t> buffer = host_allocate(std::size_t{copies_spool.largest_entry} + 1);
  if (!buffer) return result;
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
        replay_bytes(device, file, buffer.get(), copies_spool.index[last]);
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
      if (!replay_bytes(device, file, buffer.get(), copies_spool.index[entry])) {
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

// A zeroed block of the host allocator, or null.
host_memory<std::uint8_t> host_zeroed(std::size_t size) {
  host_memory<std::uint8_t> block = host_allocate(size);
  if (block) std::memset(block.get(), 0, size);
  return block;
}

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

}  // namespace

// The fourth byte is the only change: a masked copy.
void convert_rgb_colour_plain(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  for (std::int32_t x = 0; x < n; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, store + 4 * x, sizeof pixel);
    put(out, x, pixel & white_pixel);
  }
}

void convert_rgb_colour(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  const __m128i keep = _mm_set1_epi32(static_cast<int>(white_pixel));
  std::int32_t x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(store + 4 * x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(store + 4 * x + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_and_si128(a, keep));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x + 16), _mm_and_si128(b, keep));
  }
  convert_rgb_colour_plain(store + 4 * x, n - x, out + 4 * x);
}

namespace {

// The weighted mean of a pixel whose three are not all equal; for one whose
// three are equal the mean is that value, so no pixel needs a test.
std::uint32_t grey_word(std::uint32_t pixel) {
  const std::uint32_t level = (30 * (pixel & 0xFF) + 59 * ((pixel >> 8) & 0xFF) + 11 * ((pixel >> 16) & 0xFF)) / 100;
  return rgb_word(level, level, level);
}

}  // namespace

void convert_rgb_grey_plain(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  for (std::int32_t x = 0; x < n; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, store + 4 * x, sizeof pixel);
    put(out, x, grey_word(pixel));
  }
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
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(red, red_weight), _mm_mullo_epi16(green, green_weight)),
                      _mm_mullo_epi16(blue, blue_weight));
    const __m128i level = _mm_srli_epi16(_mm_mulhi_epu16(sum, by_100), 3);
    const __m128i word = _mm_or_si128(level, _mm_or_si128(_mm_slli_epi32(level, 8), _mm_slli_epi32(level, 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), word);
  }
  convert_rgb_grey_plain(store + 4 * x, n - x, out + 4 * x);
}

namespace {

void convert_index(const std::uint8_t* store, std::int32_t n, std::uint8_t* out) {
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] =
        rgb_word(palette_rgb_table[i][0] & 0xFF, palette_rgb_table[i][1] & 0xFF, palette_rgb_table[i][2] & 0xFF);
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

void convert_raster_row(const ieWriteContext* reader, std::uint8_t* store, std::size_t store_bytes, std::int32_t bits,
                        std::int32_t grey, std::int32_t y, std::int32_t n, std::uint8_t* out, std::int32_t pad,
                        std::int32_t first) {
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
  if (reader && !reader->mapped() && y >= 0 && y < reader->height() && std::int64_t{first} + n <= reader->width() &&
      first_bit % 8 == 0 && reader->rowPointer(y)) {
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

namespace {

// One page's hand-over, stage by stage. It owns everything the stages
// acquire (the file descriptor, the row reader, the row store and buffer,
// the print processing module, the spool file and its index, the status
// window) and its destructor releases what is held in one order on every
// path, the raises included; then the output is closed when the hand-over
// reached it, and the cancel monitor goes.
class page_hand_over {
 public:
  explicit page_hand_over(RASTER_Driver& device)
      : d(device), m_file_desc(ieFileDescConstructor1(nullptr)), m_bits(bits_of(device.m_color_system)) {}
  page_hand_over(const page_hand_over&) = delete;
  page_hand_over& operator=(const page_hand_over&) = delete;
  ~page_hand_over();

  // A plot cancelled before the hand-over sends nothing, and its page goes.
  bool cancelled_before_start() {
    m_release_page = d.is_plot_cancelled();
    return m_release_page;
  }
  void take_output_name();
  void check_output();
  // False for a page nothing was drawn on: nothing is printed.
  bool page_has_content();
  void check_memory();
  void open_row_reader();
  void start_copies_spool();
  void allocate_rows();
  void load_print_module();
  void fill_records();
  // One pass of the page through the module; false when the plot was
  // cancelled while its rows went out.
  bool send_page(bool first);
  void send_further_copies();

 private:
  [[noreturn]] void fail(int message, const char* item) {
    raise_driver_error(message, raster_where::end_picture, item, revision_id::raster);
  }
  [[noreturn]] void fail_with_code(std::int32_t code) { fail(job_failure, bounded_text(code).c_str()); }
  qmod_job_handle open_job();
  void open_status_window_once();
  bool send_rows(qmod_job_handle handle, bool first);
  void send_band(qmod_job_handle handle, std::int32_t first_row, std::int32_t rows);

  RASTER_Driver& d;
  ieFileDescRep* m_file_desc = nullptr;
  const std::int32_t m_bits;
  std::string m_output_name;
  bool m_named_file = false;
  char m_spool_path[_MAX_DRIVE + _MAX_DIR + 16] = "";

  // Held, and released in the destructor's order.
  bool m_window_open = false;
  host_memory<std::uint8_t> m_rows;
  host_memory<std::uint8_t> m_store;
  std::size_t m_store_bytes = 0;
  HMODULE m_module = nullptr;
  job_interface m_calls;
  ieWriteContext* m_reader = nullptr;
  bool m_release_page = false;  // the page image goes too; one without content stays held
  bool m_spool_started = false;
  bool m_output_reached = false;

  // The records the module holds while a job is open.
  qmod_job_record m_job{};
  qmod_print_settings m_settings{};
  qmod_ink_record m_ink{};
  qmod_module_list m_modules{};
  qmod_page_record m_page{};
  qmod_borderless_record m_borderless{1, 2, {0, 0}};

  float m_threshold = 0;
  float m_progress = 0;
};

page_hand_over::~page_hand_over() {
  if (m_window_open) end_status_window();
  m_rows.reset();
  m_store.reset();
  if (m_module) FreeLibrary(m_module);
  if (m_reader) m_reader->release();
  if (m_release_page) d.release_page_image();
  if (m_spool_started) {
    spool_close_file();
    spool_free_index();
  }
  if (m_output_reached) d.m_plotter_io->close();
  d.m_cancel_monitor = nullptr;
  ieRep->purge(0, 1);
  if (m_file_desc) m_file_desc->release();
  output_device = nullptr;
}

// Only the drive, folder and file name of the job's output name count.
void page_hand_over::take_output_name() {
  if (!d.own_definition()) return;
  const DT_Smart_Pointer<DT_Shoebox> shoebox = d.own_definition()->get_shoebox();
  if (shoebox && shoebox->get_job()) m_output_name = shoebox->get_job()->get_output_name();
}

void page_hand_over::check_output() {
  if (!d.m_plotter_io || !d.m_plotter_io->is_ready()) fail(job_failure, "m_plotter_io");
  // From here on every end of the hand-over closes the output, the raises
  // included, so that the next picture starts from a closed output.
  m_output_reached = true;
  m_release_page = true;
}

bool page_hand_over::page_has_content() {
  if (d.m_page_image && d.m_page_image->m_image) {
    if (ieImgRep* image = d.m_page_image->m_image->unshare()) d.m_page_image->m_image = image;
  }
  if (d.m_page_image && d.m_page_image->m_image && d.m_page_image->m_image->hasContent()) return true;
  m_release_page = false;
  return false;
}

// A page that cannot be printed gives its memory back at once, not with the device.
void page_hand_over::check_memory() {
  const ieSize needed{d.m_page_width + 1, d.m_page_height + 1};
  if (ieRep->memAvailable(&d.m_pixel_kind, needed, nullptr, nullptr, nullptr, 0)) return;
  ieRep->purge(0, 0);
  if (ieRep->memAvailable(&d.m_pixel_kind, needed, nullptr, nullptr, nullptr, 0)) return;
  raise_driver_error_with_message(
      message_id::virtual_memory_low, raster_where::end_picture, message_id::memory_available, revision_id::raster);
}

void page_hand_over::open_row_reader() {
  if (ieImgRep* image = d.m_page_image->m_image->unshare()) d.m_page_image->m_image = image;
  m_reader = d.m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
  if (!m_reader)
    raise_driver_error_with_message(
        message_id::device_initialization, raster_where::end_picture, message_id::write_context, revision_id::raster);
}

// Several copies to a job that names only a folder are spooled there; a
// name with a file part prints one copy.
void page_hand_over::start_copies_spool() {
  copies_spool.file = nullptr;
  copies_spool.index = nullptr;
  copies_spool.entry_capacity = 0;
  copies_spool.failed = false;
  m_spool_started = true;

  char drive[_MAX_DRIVE];
  char directory[_MAX_DIR];
  char file_name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(m_output_name.c_str(), drive, directory, file_name, extension);
  m_named_file = file_name[0] != '\0';
  // A part cut to fit its buffer would put the spool in another folder: a
  // name that does not fit gets no spool, and its copies go through the
  // module again, as when the spool cannot be made.
  const std::size_t parts =
      std::strlen(drive) + std::strlen(directory) + std::strlen(file_name) + std::strlen(extension);
  const int length = std::snprintf(m_spool_path, sizeof m_spool_path, "%s%s%s", drive, directory, spool_file_name);
  const bool spool_fits =
      parts == m_output_name.size() && length >= 0 && static_cast<std::size_t>(length) < sizeof m_spool_path;
  if (!spool_fits) m_spool_path[0] = '\0';
  if (d.m_copies < 2) return;
  if (m_named_file)
    d.m_copies = 1;
  else if (spool_fits)
    spool_start(m_spool_path, d.m_page_height);
}

// The row store, and the row buffer of two rows; two rows of the printed
// width must fit it.
void page_hand_over::allocate_rows() {
  if (d.m_print_width < 1 || d.m_print_width > d.m_page_width)
    fail(message_id::driver_initialization, "m_printable_area");
  m_store_bytes = (static_cast<std::size_t>(d.m_page_width) + row_store_extra_slots) * row_store_slot_bytes;
  m_store = host_zeroed(m_store_bytes);
  if (!m_store) fail(message_id::memory_allocation, "m_row_store");
  m_rows = host_zeroed(static_cast<std::size_t>(d.m_page_width) * 8 + 8);
  if (!m_rows) fail(message_id::memory_allocation, "m_row_buffer");
}

void page_hand_over::load_print_module() {
  char qmod1_path[module_directory_size + 16];
  std::snprintf(qmod1_path, sizeof qmod1_path, "%s%s", module_directory, qmod1_file_name);
  m_module = LoadLibraryA(qmod1_path);
  if (m_module) m_calls = find_job_interface(m_module);
  if (!m_calls.complete()) fail(job_failure, qmod1_file_name);
}

void page_hand_over::fill_records() {
  d.fill_job_record(&m_job);
  m_job.print_settings = d.fill_print_settings(&m_settings);
  m_job.ink = d.fill_ink_record(&m_ink);
  if (d.m_paper_source == paper_source_borderless) m_job.borderless = &m_borderless;
  d.fill_module_list(&m_modules);
  if (rgb_grey_flag || palette_grey_flag || m_bits == 1) m_job.color_code = 0;
  output_device = &d;
}

qmod_job_handle page_hand_over::open_job() {
  qmod_job_handle handle = 0;
  std::int32_t code = m_calls.init_job(&handle, &m_job, &m_modules);
  if (code != QMOD_OK) fail_with_code(code);
  d.fill_page_record(&m_page);
  code = m_calls.init_page(handle, &m_page);
  if (code != QMOD_OK) fail_with_code(code);
  return handle;
}

void page_hand_over::open_status_window_once() {
  open_status_window(current_device != nullptr, m_named_file, d.m_copies, d.m_page_height);
  m_window_open = true;
  m_threshold = static_cast<float>(d.m_copies) * static_cast<float>(d.m_page_height) * copies_step_factor;
  step_bar(status_window_values.copies_bar);
}

void page_hand_over::send_band(qmod_job_handle handle, std::int32_t first_row, std::int32_t rows) {
  static const qmod_band_options options{0, 0, {0, 0}};
  const qmod_row_buffer buffer{d.m_print_width * 4, m_rows.get()};
  const qmod_rect band{0, 0, d.m_print_width, rows};
  const qmod_rect on_page{0, first_row, d.m_print_width, first_row + rows};
  const std::int32_t code = m_calls.band_out(handle, &band, &buffer, nullptr, &on_page, &options);
  if (code != QMOD_OK) fail_with_code(code);
}

// The page's rows two at a time, the odd last row alone; the first pass
// closes a spool entry after every row.
bool page_hand_over::send_rows(qmod_job_handle handle, bool first) {
  const std::size_t second_row = static_cast<std::size_t>(d.m_print_width) * 4;
  bool pending = false;
  std::int32_t band_top = 0;
  for (std::int32_t y = d.m_top_pad; y < d.m_page_height - d.m_top_pad; ++y) {
    step_bar(status_window_values.page_bar);
    m_progress += 1;
    if (m_progress >= m_threshold) {
      m_progress = 0;
      if (d.m_copies >= 2) step_bar(status_window_values.copies_bar);
    }
    if (d.is_plot_cancelled()) {
      d.m_copies = 1;
      return false;  // a pending row is not sent
    }
    // The printed row begins after the blank pad: the drawing's column 0.
    convert_raster_row(m_reader,
                       m_store.get(),
                       m_store_bytes,
                       m_bits,
                       rgb_grey_flag,
                       y,
                       d.m_print_width,
                       m_rows.get() + (pending ? second_row : 0),
                       0,
                       d.m_left_pad);
    pending = !pending;
    if (!pending) {
      send_band(handle, band_top, 2);
      band_top += 2;
    }
    if (first) spool_close_entry();
  }
  if (pending) {
    send_band(handle, d.m_page_height - d.m_top_pad - 1, 1);
    if (first) spool_close_entry();
  }
  return true;
}

bool page_hand_over::send_page(bool first) {
  const qmod_job_handle handle = open_job();
  if (first) {
    open_status_window_once();
    spool_close_entry();
    // The last row of a borderless roll's page image is not printed.
    if (d.m_paper_source == paper_source_borderless) d.m_page_height -= 1;
  } else if (HWND bar = status_window_values.page_bar) {
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(d.m_page_height & 0xFFFF)));
    SendMessageA(bar, PBM_SETPOS, 0, 0);
  }
  const bool completed = send_rows(handle, first);
  // The module's end of the page goes into the entry after the last closed one.
  m_calls.terminate_page(handle);
  m_calls.destroy_job(handle);
  if (first) spool_close_file();
  return completed;
}

// Copies 2 and on: from the spool file, or again through the module for
// those it cannot give whole. A copy it failed in the middle of is out in
// part and cannot be taken back: an error that names the spool file.
void page_hand_over::send_further_copies() {
  if (d.m_copies < 2) return;
  std::int32_t next_copy = 2;
  if (spool_usable()) {
    const replay_result replay = replay_copies(d, m_spool_path, m_threshold);
    if (replay.copy_begun) fail(message_id::temporary_file, m_spool_path);
    if (replay.cancelled) return;
    next_copy = replay.next_copy;
  }
  for (; next_copy <= d.m_copies; ++next_copy)
    if (!send_page(false)) return;
}

}  // namespace

void RASTER_Driver::end_picture() {
  page_hand_over hand_over(*this);
  if (hand_over.cancelled_before_start()) return;
  hand_over.take_output_name();
  hand_over.check_output();
  if (!hand_over.page_has_content()) return;
  hand_over.check_memory();
  hand_over.open_row_reader();
  hand_over.start_copies_spool();
  hand_over.allocate_rows();
  hand_over.load_print_module();
  hand_over.fill_records();
  if (hand_over.send_page(true)) hand_over.send_further_copies();
}
