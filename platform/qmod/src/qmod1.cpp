// QMOD1.DLL: the job interface. Turns a driver's records and rows into a PWG
// Raster stream and hands every byte of it to the driver's output callback.
#include "qmod.h"

#include <cups/raster.h>  // before pwg.h, which needs its version macros
#include <cups/pwg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pack_rows.h"
#include "windows.h"

// Turns a driver's job record and 4-byte pixel rows into a PWG Raster stream by way of the CUPS
// raster writer. InitJob boils the records down to one page header, reused for each page, and
// files the job in a table under the handle the other calls look up. InitPage must open a page
// before BandOut adds rows downwards; the closing calls fill what is left with white. Rows pass
// through one line buffer per job to the stream writer, which calls back into write_to_driver. The
// first stream failure is kept in `broken` and stops further output.
#define QMOD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Limits the module checks before it touches anything.
constexpr std::int32_t max_resolution = 9600;    // dots per inch
// With three channels the widest row takes 131072 * 3 = 393216 bytes, so the line size cannot
// overflow.
constexpr std::int32_t max_width = 131072;       // dots of one row
constexpr std::int32_t max_length = 0x00ffffff;  // rows of one page, as the stream allows
constexpr std::int32_t max_color_modules = 8;
// The terminating zero must lie inside these bytes, so the longest path accepted has 1023
// characters.
constexpr std::size_t path_buffer_size = 1024;          // the driver's path buffers
constexpr std::uint32_t max_output_piece = 0x10000000;  // bytes handed over in one callback

constexpr std::uint16_t job_record_kind = 8;
constexpr std::uint16_t print_settings_kind = 2;
constexpr std::uint16_t ink_record_kind = 1;
constexpr std::uint16_t borderless_kind = 1;
constexpr std::uint16_t page_record_kind = 1;
constexpr int source_pixel_bytes = 4;

// The calls of the job interface, as the test switch names them.
enum call_id { init_job, init_page, band_out, terminate_page, destroy_job, reset_job, terminate_page_ex, call_count };

// Must keep the order of call_id: read_test_switch uses the position found here as the call's
// number. A list that is too short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, call_count> call_names = {
    "InitJob",
    "InitPage",
    "BandOut",
    "TerminatePage",
    "DestroyJob",
    "ResetJob",
    "TerminatePageEx",
};

// Media type codes of the print modes and the PWG media type each prints as.
struct media_type_row {
  std::int32_t code;
  const char* pwg_name;
};
// A code that is not listed here makes InitJob answer QMOD_ERR_RECORD; there is no fallback type.
constexpr media_type_row media_types[] = {
    {1, "stationery"},
    {274, "stationery-heavyweight"},
    {305, "tracing-paper"},
    {306, "stationery-coated"},
    {307, "photographic-glossy"},
    {308, "photographic-semi-gloss"},
    {318, "stationery-inkjet"},
    {330, "photographic-matte"},
    {332, "stationery-bond"},
    {360, "photographic-satin"},
};

// Paper-source codes and the PWG media position: every roll mode feeds from the roll.
struct media_position_row {
  std::int32_t source_code;
  unsigned pwg_position;
};
constexpr unsigned pwg_main = 1;
constexpr unsigned pwg_manual = 4;
constexpr unsigned pwg_main_roll = 9;
constexpr media_position_row media_positions[] = {
    {4, pwg_manual},
    {7, pwg_main},
    {256, pwg_main_roll},
    {530, pwg_main_roll},
};

// Code 0 gives one grey channel; 1 and 9 both give three-channel sRGB. Other codes are refused.
constexpr std::int32_t color_codes[] = {0, 1, 9};

// The default call of -1 equals no call_id, so a default-made switch never fires.
struct test_switch {
  int call = -1;
  std::int32_t code = 0;
  std::int32_t nth = 1;  // 0: every call
};

struct raster_closer {
  void operator()(cups_raster_t* stream) const { cupsRasterClose(stream); }
};

// The stream keeps a raw pointer to its job as the callback context, so a job must stay at one
// address from the opening of the stream to its end. That is why the table holds it by unique_ptr.
struct job {
  qmod_job_handle handle = 0;
  qmod_output_callback output = nullptr;
  test_switch fail;
  std::array<std::int32_t, call_count> calls{};
  // All that is kept of the job record once InitJob returns; colour space, width and page length
  // are read back from here.
  cups_page_header2_t header{};
  std::unique_ptr<cups_raster_t, raster_closer> stream;
  std::vector<std::uint8_t> line;  // one row as the stream carries it
  bool page_open = false;
  // May run past the page's last row when a band is cut off at the bottom.
  std::int64_t next_row = 0;      // page row the next band may start at
  std::int32_t broken = QMOD_OK;  // set once the stream failed; answered from then on
};

struct job_table {
  std::map<qmod_job_handle, std::unique_ptr<job>> jobs;
  // Counts on through failed opens too, so a number is not handed out again until the counter
  // wraps.
  qmod_job_handle last_handle = 0;
};

// The module's jobs. A driver that gives up after a failed call never destroys
// its job; unloading the module frees what is left.
job_table& table() {
  static job_table t;
  return t;
}

// The pointer holds until DestroyJob erases the entry. Handle 0 is never found, since InitJob
// skips it.
job* find_job(qmod_job_handle handle) {
  auto it = table().jobs.find(handle);
  return it == table().jobs.end() ? nullptr : it->second.get();
}

bool parse_int(std::string_view text, std::int32_t& out) {
  // The longest 32-bit number, "-2147483648", has 11 characters; the twelfth byte of the buffer
  // stays zero and ends the text for strtol, which a string_view does not do.
  if (text.empty() || text.size() > 11) return false;
  char buffer[12] = {};
  std::memcpy(buffer, text.data(), text.size());
  char* end = nullptr;
  long value = std::strtol(buffer, &end, 10);
  // strtol must have consumed the whole text: "7x" stops at the x, and a lone "-" leaves `end` at
  // the start, so both are refused.
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// QMOD_TEST_FAIL = "<call>:<code>[:<n>]".
test_switch read_test_switch() {
  const char* env = std::getenv("QMOD_TEST_FAIL");
  if (!env) return {};
  std::string_view text = env;
  std::size_t first = text.find(':');
  if (first == std::string_view::npos) return {};
  std::string_view name = text.substr(0, first);
  std::string_view rest = text.substr(first + 1);
  // For "BandOut:-7:3" the rest is "-7:3" and the second colon sits at 2, giving code -7 and n 3.
  // Without a second colon the npos makes substr take the whole rest as the code.
  std::size_t second = rest.find(':');
  test_switch s;
  if (!parse_int(rest.substr(0, second), s.code)) return {};
  // Answers a fresh switch rather than `s`, whose code is already filled in. An empty n, as in
  // "BandOut:-7:", does not parse and turns the switch off.
  if (second != std::string_view::npos && (!parse_int(rest.substr(second + 1), s.nth) || s.nth < 0)) return {};
  auto it = std::find(call_names.begin(), call_names.end(), name);
  if (it == call_names.end()) return {};
  s.call = static_cast<int>(it - call_names.begin());
  return s;
}

// Counts the call; answers the switch's code when this is the call it names.
std::optional<std::int32_t> forced_answer(job& j, call_id c) {
  // Counted for each call, whichever one the switch names. With n 3, the first two calls run
  // normally, the third answers the code and the fourth runs normally again.
  std::int32_t n = ++j.calls[c];
  if (j.fail.call != c || (j.fail.nth != 0 && j.fail.nth != n)) return std::nullopt;
  return j.fail.code;
}

// The stream writer's output: straight on to the driver, in the same call.
ssize_t write_to_driver(void* context, unsigned char* data, std::size_t length) {
  job& j = *static_cast<job*>(context);
  // Keeps the driver's callback from being called again after a refusal, even if the stream writer
  // tries to write more.
  if (j.broken != QMOD_OK) return -1;
  for (std::size_t done = 0; done < length;) {
    auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(length - done, max_output_piece));
    if (!j.output(j.handle, data + done, piece)) {
      // Set before returning, so that stream_failed finds the refusal and does not replace it with
      // QMOD_ERR_INTERNAL.
      j.broken = QMOD_ERR_OUTPUT;
      return -1;
    }
    done += piece;
  }
  return static_cast<ssize_t>(length);
}

// After a failed stream write nothing more goes out for the job.
std::int32_t stream_failed(job& j) {
  if (j.broken == QMOD_OK) j.broken = QMOD_ERR_INTERNAL;
  return j.broken;
}

bool within(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

// A path in one of the driver's buffers: present and terminated inside it.
bool is_path(const char* path) { return path && *path && ::strnlen(path, path_buffer_size) < path_buffer_size; }

// The number a module file answers, 0 when it cannot be loaded or asked.
std::int32_t module_id(const char* path) {
  HMODULE module = LoadLibraryA(path);
  if (!module) return 0;
  auto query = reinterpret_cast<qmod_query_module_id>(GetProcAddress(module, "QueryModuleId"));
  // 0 can stand for failure because the callers accept only 2, 3 or 4 to 6. The call must come
  // before FreeLibrary, as the function lives in the module.
  std::int32_t id = query ? query() : 0;
  FreeLibrary(module);
  return id;
}

std::int32_t check_modules(const qmod_module_list& list) {
  if (!is_path(list.qmod2_path) || !is_path(list.qmod3_path) || !list.color_modules ||
      !within(list.color_module_count, 1, max_color_modules))
    return QMOD_ERR_PROCEDURE;
  // All paths are checked before the first file is loaded, so a bad argument answers
  // QMOD_ERR_PROCEDURE without running any module's code.
  for (std::int32_t i = 0; i < list.color_module_count; ++i)
    if (!is_path(list.color_modules[i])) return QMOD_ERR_PROCEDURE;
  if (module_id(list.qmod2_path) != 2 || module_id(list.qmod3_path) != 3) return QMOD_ERR_MODULE;
  // The colour modules may come in any order, and the same number may appear twice.
  for (std::int32_t i = 0; i < list.color_module_count; ++i)
    if (!within(module_id(list.color_modules[i]), 4, 6)) return QMOD_ERR_MODULE;
  return QMOD_OK;
}

const char* media_type_name(std::int32_t code) {
  for (const media_type_row& row : media_types)
    if (row.code == code) return row.pwg_name;
  return nullptr;
}

std::optional<unsigned> media_position(std::int32_t source_code) {
  for (const media_position_row& row : media_positions)
    if (row.source_code == source_code) return row.pwg_position;
  return std::nullopt;
}

// Adding half the divisor rounds to the nearest point: 105 dots at 600 dpi are 12.6 points, and
// (7560 + 300) / 600 gives 13.
unsigned to_points(std::int32_t dots, std::int32_t resolution) {
  return static_cast<unsigned>((static_cast<std::int64_t>(dots) * 72 + resolution / 2) / resolution);
}

int to_hundredths_mm(std::int32_t dots, std::int32_t resolution) {
  // The product needs 64 bits: 2540 times the largest page length is about 42.6 billion.
  return static_cast<int>((static_cast<std::int64_t>(dots) * 2540 + resolution / 2) / resolution);
}

// The page header of every page of the job, from the job record and its sub-records.
std::int32_t make_page_header(const qmod_job_record& r, cups_page_header2_t& h) {
  // These two are required and must be tested before their kinds are read below; the borderless
  // record may be null.
  if (!r.print_settings || !r.ink) return QMOD_ERR_PROCEDURE;
  if (r.kind != job_record_kind || r.print_settings->kind != print_settings_kind || r.ink->kind != ink_record_kind ||
      (r.borderless && r.borderless->kind != borderless_kind))
    return QMOD_ERR_RECORD;
  // The lower bound of 1 keeps the divisions by the resolution defined and lets the values turn
  // unsigned unchanged.
  if (!within(r.x_resolution, 1, max_resolution) || !within(r.y_resolution, 1, max_resolution) ||
      !within(r.printable_width, 1, max_width) || !within(r.printable_length, 1, max_length) ||
      !within(r.paper_width, 1, max_width) || !within(r.paper_length, 1, max_length))
    return QMOD_ERR_RECORD;
  if (std::find(std::begin(color_codes), std::end(color_codes), r.color_code) == std::end(color_codes))
    return QMOD_ERR_RECORD;
  const char* media_type = media_type_name(r.media_type);
  std::optional<unsigned> position = media_position(r.source_code);
  if (!media_type || !position) return QMOD_ERR_RECORD;

  bool grey = r.color_code == 0;
  unsigned channels = grey ? 1 : 3;
  // Fields not set below go out as zero, and the page size name stays empty when no PWG size is
  // found.
  std::memset(&h, 0, sizeof h);
  std::snprintf(h.MediaType, sizeof h.MediaType, "%s", media_type);
  h.MediaPosition = *position;
  h.HWResolution[0] = static_cast<unsigned>(r.x_resolution);
  h.HWResolution[1] = static_cast<unsigned>(r.y_resolution);
  h.PageSize[0] = to_points(r.paper_width, r.x_resolution);
  h.PageSize[1] = to_points(r.paper_length, r.y_resolution);
  h.cupsPageSize[0] = static_cast<float>(r.paper_width) * 72.0f / static_cast<float>(r.x_resolution);
  h.cupsPageSize[1] = static_cast<float>(r.paper_length) * 72.0f / static_cast<float>(r.y_resolution);
  if (pwg_media_t* media = pwgMediaForSize(to_hundredths_mm(r.paper_width, r.x_resolution),
                                           to_hundredths_mm(r.paper_length, r.y_resolution)))
    std::snprintf(h.cupsPageSizeName, sizeof h.cupsPageSizeName, "%s", media->pwg);
  h.NumCopies = 1;
  h.cupsWidth = static_cast<unsigned>(r.printable_width);
  h.cupsHeight = static_cast<unsigned>(r.printable_length);
  h.cupsBitsPerColor = 8;
  h.cupsBitsPerPixel = 8 * channels;
  h.cupsNumColors = channels;
  h.cupsBytesPerLine = h.cupsWidth * channels;
  h.cupsColorOrder = CUPS_ORDER_CHUNKED;
  h.cupsColorSpace = grey ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
  h.cupsInteger[CUPS_RASTER_PWG_CrossFeedTransform] = 1;
  h.cupsInteger[CUPS_RASTER_PWG_FeedTransform] = 1;
  return QMOD_OK;
}

bool is_grey(const job& j) { return j.header.cupsColorSpace == CUPS_CSPACE_SW; }

std::int64_t page_rows(const job& j) { return j.header.cupsHeight; }

// Sends the line buffer as one row and leaves next_row alone; the callers keep count. The buffer
// is exactly cupsBytesPerLine long, and any other byte count coming back means failure.
std::int32_t write_line(job& j) {
  auto bytes = static_cast<unsigned>(j.line.size());
  if (cupsRasterWritePixels(j.stream.get(), j.line.data(), bytes) != bytes) return stream_failed(j);
  return QMOD_OK;
}

// White rows up to (not including) page row `until`, within the page.
std::int32_t write_white_rows(job& j, std::int64_t until) {
  std::int64_t end = std::min(until, page_rows(j));
  // next_row is not moved here: BandOut sets it after the call and finish_page closes the page.
  // From next_row 10 with `until` 15, rows 10 to 14 are written.
  if (j.next_row >= end) return QMOD_OK;
  // Overwrites the job's only line buffer, so a gap must be written before the band's own row is
  // put there.
  std::fill(j.line.begin(), j.line.end(), 0xFF);
  for (std::int64_t row = j.next_row; row < end; ++row)
    if (std::int32_t code = write_line(j); code != QMOD_OK) return code;
  return QMOD_OK;
}

// The weights add up to 100, so white stays 255 and black 0, which keeps bitonal pages exact. The
// division truncates: pure red gives 7650 / 100 = 76.
void pack_grey(const std::uint8_t* in, std::uint32_t count, std::uint8_t* out) {
  for (std::uint32_t i = 0; i < count; ++i, in += 4)
    out[i] = static_cast<std::uint8_t>((30u * in[0] + 59u * in[1] + 11u * in[2]) / 100u);
}

// One source row into the line from page column `left` on, in one pass; only
// the columns the row does not cover are made white.
void fill_line(job& j, const std::uint8_t* source, std::int64_t pixels, std::int64_t left) {
  const std::int64_t width = j.header.cupsWidth;
  // On a page 100 wide, 20 pixels from column 90 give first 90 and count 10. From column 120 they
  // give first 100 and count 0, an all-white row. `left` must not be negative, which BandOut
  // checks.
  const auto first = static_cast<std::uint32_t>(std::min(left, width));
  const auto count = static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::min(pixels, width - left), 0, width));
  const std::uint32_t channels = is_grey(j) ? 1 : 3;
  std::uint8_t* line = j.line.data();
  std::memset(line, 0xFF, std::size_t{first} * channels);
  std::memset(
      line + std::size_t{first + count} * channels, 0xFF, (static_cast<std::size_t>(width) - first - count) * channels);
  if (channels == 1)
    pack_grey(source, count, line + first);
  else
    pack_rgb(source, count, line + std::size_t{first} * 3);
}

std::int32_t finish_page(job& j) {
  std::int32_t code = write_white_rows(j, page_rows(j));
  // Closed even when a write failed, so the page cannot be ended twice.
  j.page_open = false;
  return code;
}

// Every entry point answers a code: nothing thrown leaves the module.
template <typename F>
std::int32_t guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    // Has to stand before the catch-all, which would otherwise answer QMOD_ERR_INTERNAL for lack
    // of memory.
    return QMOD_ERR_MEMORY;
  } catch (...) {
    return QMOD_ERR_INTERNAL;
  }
}

// The common start of every call on an open job.
std::optional<std::int32_t> enter(job* j, call_id c) {
  if (!j) return QMOD_ERR_HANDLE;
  // Comes before the `broken` check, so a forced code wins over an earlier failure, and calls on a
  // broken job are still counted.
  if (std::optional<std::int32_t> forced = forced_answer(*j, c)) return forced;
  if (j->broken != QMOD_OK) return j->broken;
  return std::nullopt;
}

// `c` decides which counter and switch name apply, so a switch set for TerminatePage does not fire
// for TerminatePageEx. Having no page open is an error here, unlike in ResetJob.
std::int32_t terminate(qmod_job_handle handle, call_id c, const void* reserved) {
  job* j = find_job(handle);
  if (std::optional<std::int32_t> early = enter(j, c)) return *early;
  if (reserved || !j->page_open) return QMOD_ERR_PROCEDURE;
  return finish_page(*j);
}

}  // namespace

QMOD_EXPORT std::int32_t WINAPI InitJob(qmod_job_handle* handle, const qmod_job_record* record,
                                        const qmod_module_list* modules) {
  return guarded([&]() -> std::int32_t {
    if (!handle) return QMOD_ERR_PROCEDURE;
    *handle = 0;
    auto j = std::make_unique<job>();
    j->fail = read_test_switch();
    if (std::optional<std::int32_t> forced = forced_answer(*j, init_job)) return *forced;
    if (!record || !modules || !modules->output) return QMOD_ERR_PROCEDURE;
    if (std::int32_t code = make_page_header(*record, j->header); code != QMOD_OK) return code;
    if (std::int32_t code = check_modules(*modules); code != QMOD_OK) return code;

    job_table& t = table();
    // Steps over 0 when the counter wraps and over handles still in use.
    do ++t.last_handle;
    while (t.last_handle == 0 || t.jobs.count(t.last_handle));
    // Handle and callback must be in place before the stream opens, because its sync word already
    // goes through write_to_driver. The driver's callback therefore sees this handle before
    // InitJob has stored it for the caller.
    j->handle = t.last_handle;
    j->output = modules->output;
    j->line.resize(j->header.cupsBytesPerLine);
    // Opening the stream sends its sync word.
    j->stream.reset(cupsRasterOpenIO(write_to_driver, j.get(), CUPS_RASTER_WRITE_PWG));
    if (!j->stream) return j->broken != QMOD_OK ? j->broken : QMOD_ERR_INTERNAL;
    qmod_job_handle h = j->handle;
    // Moves only the owning pointer; the job stays at the address the stream was given. The
    // caller's handle is set after this, so if the insertion throws it is still 0.
    t.jobs.emplace(h, std::move(j));
    *handle = h;
    return QMOD_OK;
  });
}

QMOD_EXPORT std::int32_t WINAPI InitPage(qmod_job_handle handle, const qmod_page_record* page) {
  return guarded([&]() -> std::int32_t {
    job* j = find_job(handle);
    if (std::optional<std::int32_t> early = enter(j, init_page)) return *early;
    if (!page || j->page_open) return QMOD_ERR_PROCEDURE;
    if (page->kind != page_record_kind) return QMOD_ERR_RECORD;
    // A page counts as open only once its header went out; a failure here breaks the job.
    if (!cupsRasterWriteHeader2(j->stream.get(), &j->header)) return stream_failed(*j);
    j->page_open = true;
    j->next_row = 0;
    return QMOD_OK;
  });
}

QMOD_EXPORT std::int32_t WINAPI BandOut(qmod_job_handle handle, const qmod_rect* band, const qmod_row_buffer* rows,
                                        const void* /*reserved*/, const qmod_rect* page_rect,
                                        const qmod_band_options* /*options*/) {
  return guarded([&]() -> std::int32_t {
    job* j = find_job(handle);
    if (std::optional<std::int32_t> early = enter(j, band_out)) return *early;
    if (!j->page_open || !band || !rows || !rows->pixels || !page_rect) return QMOD_ERR_PROCEDURE;
    // Widened to 64 bits so that extreme rectangle values cannot overflow the subtraction.
    std::int64_t width = std::int64_t{band->right} - band->left;
    std::int64_t count = std::int64_t{band->bottom} - band->top;
    // The stride is held against `right`, not the width, because rows start at column 0 of the
    // buffer: a band from column 10 to 110 needs at least 440 bytes.
    if (band->left < 0 || band->top < 0 || width <= 0 || count <= 0 ||
        std::int64_t{rows->stride} < std::int64_t{band->right} * source_pixel_bytes)
      return QMOD_ERR_PROCEDURE;
    // Bands come top to bottom and never overlap.
    if (page_rect->left < 0 || std::int64_t{page_rect->right} - page_rect->left != width ||
        std::int64_t{page_rect->bottom} - page_rect->top != count || page_rect->top < j->next_row)
      return QMOD_ERR_PROCEDURE;

    if (std::int32_t code = write_white_rows(*j, page_rect->top); code != QMOD_OK) return code;
    j->next_row = page_rect->top;
    // On a page of 1000 rows, a band from 990 to 1010 prints 10 rows; one starting below the page
    // prints none and still succeeds.
    std::int64_t rows_on_page = std::clamp<std::int64_t>(page_rows(*j) - page_rect->top, 0, count);
    for (std::int64_t y = 0; y < rows_on_page; ++y) {
      const std::uint8_t* source =
          rows->pixels + (band->top + y) * std::int64_t{rows->stride} + std::int64_t{band->left} * source_pixel_bytes;
      fill_line(*j, source, width, page_rect->left);
      if (std::int32_t code = write_line(*j); code != QMOD_OK) return code;
      ++j->next_row;
    }
    // Takes the band's full extent, cut-off rows included, so the next band is checked against
    // where this one ended.
    j->next_row = page_rect->bottom;
    return QMOD_OK;
  });
}

QMOD_EXPORT std::int32_t WINAPI TerminatePage(qmod_job_handle handle) {
  return guarded([&] { return terminate(handle, terminate_page, nullptr); });
}

QMOD_EXPORT std::int32_t WINAPI TerminatePageEx(qmod_job_handle handle, const void* reserved) {
  return guarded([&] { return terminate(handle, terminate_page_ex, reserved); });
}

QMOD_EXPORT std::int32_t WINAPI ResetJob(qmod_job_handle handle) {
  return guarded([&]() -> std::int32_t {
    job* j = find_job(handle);
    if (std::optional<std::int32_t> early = enter(j, reset_job)) return *early;
    // With no page open there is nothing to do, and that counts as success.
    return j->page_open ? finish_page(*j) : QMOD_OK;
  });
}

QMOD_EXPORT std::int32_t WINAPI DestroyJob(qmod_job_handle handle) {
  return guarded([&]() -> std::int32_t {
    job* j = find_job(handle);
    if (!j) return QMOD_ERR_HANDLE;
    // A forced answer leaves the job in the table, so it takes another DestroyJob to free it.
    if (std::optional<std::int32_t> forced = forced_answer(*j, destroy_job)) return *forced;
    // Does not go through `enter`, which would return early for a broken job and leave it unfreed.
    // The code is copied out because erasing destroys the job.
    std::int32_t code = j->broken;
    if (code == QMOD_OK && j->page_open) code = finish_page(*j);
    table().jobs.erase(handle);
    return code;
  });
}

// Drivers call these through the header's pointer types, so a signature that drifts from them must
// stop the build.
static_assert(std::is_same_v<decltype(&InitJob), qmod_init_job>);
static_assert(std::is_same_v<decltype(&InitPage), qmod_init_page>);
static_assert(std::is_same_v<decltype(&BandOut), qmod_band_out>);
static_assert(std::is_same_v<decltype(&TerminatePage), qmod_terminate_page>);
static_assert(std::is_same_v<decltype(&DestroyJob), qmod_destroy_job>);
static_assert(std::is_same_v<decltype(&ResetJob), qmod_reset_job>);
static_assert(std::is_same_v<decltype(&TerminatePageEx), qmod_terminate_page_ex>);
