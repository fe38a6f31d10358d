// What the print processing module tests share: QMOD1.DLL loaded from drv/, a
// set of records as a driver fills them, an output callback that collects the
// stream, and a PWG Raster decoder.
#pragma once

#include <gtest/gtest.h>

#include <cups/raster.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qmod.h"
#include "test_paths.h"
#include "windows.h"

namespace qmod_test {

inline std::string drv_folder() { return program_folder() + "drv\\"; }

// The module with its job interface, loaded for one test.
class qmod_library {
 public:
  qmod_library() : module_(LoadLibraryA((drv_folder() + "QMOD1.DLL").c_str())) {
    if (!module_) return;
    init_job = find<qmod_init_job>("InitJob");
    init_page = find<qmod_init_page>("InitPage");
    band_out = find<qmod_band_out>("BandOut");
    terminate_page = find<qmod_terminate_page>("TerminatePage");
    destroy_job = find<qmod_destroy_job>("DestroyJob");
    reset_job = find<qmod_reset_job>("ResetJob");
    terminate_page_ex = find<qmod_terminate_page_ex>("TerminatePageEx");
  }
  ~qmod_library() {
    if (module_) FreeLibrary(module_);
  }
  qmod_library(const qmod_library&) = delete;
  qmod_library& operator=(const qmod_library&) = delete;

  bool complete() const {
    return module_ && init_job && init_page && band_out && terminate_page && destroy_job && reset_job &&
           terminate_page_ex;
  }

  qmod_init_job init_job = nullptr;
  qmod_init_page init_page = nullptr;
  qmod_band_out band_out = nullptr;
  qmod_terminate_page terminate_page = nullptr;
  qmod_destroy_job destroy_job = nullptr;
  qmod_reset_job reset_job = nullptr;
  qmod_terminate_page_ex terminate_page_ex = nullptr;

 private:
  template <typename F>
  F find(const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module_, name));
  }
  HMODULE module_;
};

// What the output callback received.
struct captured_output {
  std::vector<std::uint8_t> bytes;
  int calls = 0;
  int refuse_at = 0;  // the callback call that answers 0 (0: none)
  qmod_job_handle last_job = 0;
};

inline captured_output& output() {
  static captured_output o;
  return o;
}

inline std::int32_t WINAPI collect_output(qmod_job_handle job, const std::uint8_t* data, std::uint32_t count) {
  captured_output& o = output();
  ++o.calls;
  o.last_job = job;
  if (o.calls == o.refuse_at) return 0;
  o.bytes.insert(o.bytes.end(), data, data + count);
  return 1;
}

// A job as a driver hands it over: colour, 360 dpi, roll paper of 50 x 30 dots
// with a printable area of 40 x 12 dots.
struct job_records {
  std::string qmod1_path = drv_folder() + "QMOD1.DLL";
  std::string qmod2_path = drv_folder() + "QMOD2.DLL";
  std::string qmod3_path = drv_folder() + "QMOD3.DLL";
  std::string color_path = drv_folder() + "QMOD6.DLL";
  const char* color_list[2] = {};
  std::uint16_t ink_codes[4] = {1, 11, 11, 0};
  qmod_print_settings settings{};
  qmod_ink_record ink{};
  qmod_borderless_record borderless{};
  qmod_job_record job{};
  qmod_module_list modules{};
  qmod_page_record page{};

  job_records() {
    settings.kind = 2;
    settings.constant = 959;
    settings.ink_density = 1024;
    settings.suction = 100;
    ink.kind = 1;
    ink.ink_code = &ink_codes[2];
    ink.constant = 1;
    borderless.kind = 1;
    borderless.value = 2;
    job.kind = 8;
    job.mode_c1 = 7;
    job.color_code = 1;
    job.x_resolution = 360;
    job.y_resolution = 360;
    job.mode_c6 = 720;
    job.mode_c7 = 360;
    job.paper_width = 50;
    job.paper_length = 30;
    job.printable_width = job.printable_width2 = 40;
    job.printable_length = job.printable_length2 = 12;
    job.margin_b = 42;
    job.media_type = 1;
    job.mode_c9 = 2;
    job.constant68 = 1;
    job.print_direction = 1;
    job.source_flags = 0x80000020;
    job.source_code = 530;
    job.paper_code = 256;
    job.constant92 = 0xFFFF;
    job.ink_color_set = 1;
    job.print_settings = &settings;
    job.ink = &ink;
    refresh_paths();
    modules.color_module_count = 1;
    modules.output = collect_output;
    page.kind = 1;
    page.quality = 1;
    page.gamma = 180;
  }
  job_records(const job_records&) = delete;
  job_records& operator=(const job_records&) = delete;

  // After a path text changed.
  void refresh_paths() {
    job.qmod1_path = qmod1_path.c_str();
    modules.qmod2_path = qmod2_path.c_str();
    modules.qmod3_path = qmod3_path.c_str();
    color_list[0] = color_path.c_str();
    color_list[1] = nullptr;
    modules.color_modules = color_list;
  }
};

struct rgb {
  std::uint8_t r, g, b;
};

// Band rows of 4-byte pixels, each pixel given by its column and row.
template <typename Pixel>
std::vector<std::uint8_t> make_rows(int width, int count, Pixel pixel) {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * count * 4);
  for (int y = 0; y < count; ++y)
    for (int x = 0; x < width; ++x) {
      rgb c = pixel(x, y);
      std::uint8_t* p = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 0;
    }
  return rows;
}

// A pattern that differs in every row and column.
inline rgb pattern(int x, int y) {
  return {static_cast<std::uint8_t>(x * 5 + y), static_cast<std::uint8_t>(y * 7 + 1), static_cast<std::uint8_t>(x ^ y)};
}

// BandOut as a driver calls it: the rows at the start of the buffer, placed at
// page row `top` and page column `left`.
inline std::int32_t send_band(const qmod_library& lib, qmod_job_handle job, const std::vector<std::uint8_t>& rows,
                              int width, int top, int left = 0) {
  int count = static_cast<int>(rows.size() / (static_cast<std::size_t>(width) * 4));
  qmod_rect band{0, 0, width, count};
  qmod_row_buffer buffer{width * 4, rows.data()};
  qmod_rect page{left, top, left + width, top + count};
  qmod_band_options options{};
  return lib.band_out(job, &band, &buffer, nullptr, &page, &options);
}

struct decoded_page {
  cups_page_header2_t header{};
  std::vector<std::vector<std::uint8_t>> rows;
};

struct stream_reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

inline ssize_t read_stream(void* context, unsigned char* buffer, std::size_t length) {
  auto& r = *static_cast<stream_reader*>(context);
  std::size_t n = std::min(length, r.bytes->size() - r.at);
  std::memcpy(buffer, r.bytes->data() + r.at, n);
  r.at += n;
  return static_cast<ssize_t>(n);
}

// The pages of a PWG Raster stream; nullopt when the stream is not one, is cut
// short or carries bytes after its last page.
inline std::optional<std::vector<decoded_page>> decode(const std::vector<std::uint8_t>& bytes) {
  stream_reader reader{&bytes};
  cups_raster_t* stream = cupsRasterOpenIO(read_stream, &reader, CUPS_RASTER_READ);
  if (!stream) return std::nullopt;
  std::vector<decoded_page> pages;
  bool whole = true;
  decoded_page page;
  while (whole && cupsRasterReadHeader2(stream, &page.header)) {
    page.rows.assign(page.header.cupsHeight, std::vector<std::uint8_t>(page.header.cupsBytesPerLine));
    for (auto& row : page.rows)
      if (cupsRasterReadPixels(stream, row.data(), page.header.cupsBytesPerLine) != page.header.cupsBytesPerLine)
        whole = false;
    pages.push_back(page);
  }
  cupsRasterClose(stream);
  if (!whole || reader.at != bytes.size()) return std::nullopt;
  return pages;
}

// Sets QMOD_TEST_FAIL for one test.
class test_switch_guard {
 public:
  explicit test_switch_guard(const char* text) { ::setenv("QMOD_TEST_FAIL", text, 1); }
  ~test_switch_guard() { ::unsetenv("QMOD_TEST_FAIL"); }
  test_switch_guard(const test_switch_guard&) = delete;
  test_switch_guard& operator=(const test_switch_guard&) = delete;
};

// Each test loads the module afresh and starts with an empty output.
class QmodTest : public testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("QMOD_TEST_FAIL");
    output() = captured_output{};
    ASSERT_TRUE(lib.complete()) << "drv\\QMOD1.DLL with its job interface";
  }

  // InitJob and InitPage with the records; the job handle, 0 on failure.
  qmod_job_handle open_page() {
    qmod_job_handle job = 0;
    if (lib.init_job(&job, &records.job, &records.modules) != QMOD_OK) return 0;
    if (lib.init_page(job, &records.page) != QMOD_OK) return 0;
    return job;
  }

  qmod_library lib;
  job_records records;
};

}  // namespace qmod_test
