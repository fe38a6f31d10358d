// The page hand-over of an A2 page: against copying the same rows, 360 against
// 720 dpi per pixel, its peak memory against the page image, and the whole
// hand-over through QMOD1 against libcups writing the same page from memory.
#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/paper_names.h"
#include "common/paper_tables.h"
#include "device/raster.h"
#include "driver/description_file.h"
#include "driver/rasterpldef.h"
#include "dt_job.h"
#include "pwg_page.h"
#include "dt_plot_configuration.h"
#include "test_paths.h"
#include "win32_platform.h"

namespace {

// Indexes both the media name and the printable size, so the selected paper and the raster
// dimensions come from the same table row. Changing one use alone would split them.
constexpr int a2_portrait_row = 5;

struct device_deleter {
  void operator()(RASTER_Driver* device) const { delete device; }
};

// One A2 roll page in RGB at a resolution, drawn with stripes, ready for end_picture.
class a2_plot {
 public:
  // Sets up by hand what a plot needs before its hand-over: definition, capabilities,
  // configuration, then the device with its page geometry. No page image exists yet; draw() makes
  // it.
  a2_plot(float dpi, const char* drv_folder) : m_file(TOVAN_DELIVERABLE) {
    m_handler = DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler);
    m_job = DT_Smart_Pointer<DT_Plotter_Definition>(new DT_RASTER_Plotter_Definition(m_handler));
    RASTER_DRC_Caps_Loader loader;
    loader.Load(m_job, DT_Caps_Loader::LOAD_REPLACE);
    DT_Plot_Choices choices;
    choices.destination = win32::windows_path(output_path());
    DT_Std_Plotter_Class_Factory factory;
    m_job->set_plotter_configuration(DK_Build_Plot_Configuration(*m_job->get_plotter_capabilities(), factory, choices));
    DT_Smart_Pointer<DT_ResColorMem_Capabilities> caps =
        m_job->get_plotter_capabilities()->get_res_color_mem_capabilities();
    // The first RGB entry at this resolution with a positive colour count wins. If none matches,
    // nothing is reported and the configuration keeps the selection it was built with.
    for (int i = 0; i < caps->get_count(); ++i) {
      DT_Smart_Pointer<DT_ResColorMem> entry = caps->get_entry(i);
      if (entry->get_color_system() == DK_Color_System_RGB && entry->get_resolution(0)->get_x_resolution() == dpi &&
          entry->get_color_count() > 0) {
        m_job->get_plotter_configuration()->get_res_color_mem_configuration()->select(*caps, i, 0);
        break;
      }
    }
    DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration();
    media->set_media_source_name("P0");
    media->set_media_name(paper_names::name(paper_source::roll, a2_portrait_row));
    DT_Shoebox shoebox;
    shoebox.set_job(&m_plot_job);
    m_job->set_shoebox(&shoebox);
    m_device.reset(static_cast<RASTER_Driver*>(DK_Create_Plotter_Device()));
    m_device->set_error_handler(m_handler);
    m_device->set_plotter_definition(m_job.get());
    // With a null folder the global module directory keeps its current value, which is enough for
    // callers that use the object just for its page dimensions. A longer path than the buffer is
    // cut, but still terminated.
    if (drv_folder) std::snprintf(module_directory, sizeof module_directory, "%s", drv_folder);

    const paper_size_row* row = find_paper_size_row(paper_source::roll, a2_portrait_row);
    // The table's printable sizes are used unscaled at 360 dpi and doubled at 720, so the 720 dpi
    // page has about four times the pixels.
    const std::int32_t scale = dpi == 720 ? 2 : 1;
    RASTER_Driver& d = *m_device;
    d.m_resolution = static_cast<std::int32_t>(dpi);
    d.m_print_width = row->printable_width * scale;
    d.m_left_pad = 1;
    // The page width comes to the print width plus 11, and the image is one column wider again. A
    // print width of 1000 gives a page width of 1011 and 1012 image columns.
    d.m_page_width = d.m_print_width - 1 + 10 + 2;
    d.m_page_height = row->printable_height * scale;
    d.m_pixel_kind = iePixelRgb32;
    // What begin_picture selects for the job records: the A2 roll page in colour.
    d.select_paper_source();
    d.select_paper_index();
    d.select_color_mode();
  }
  // The device holds a pointer to the job definition, so it goes first; the job was built with the
  // error handler and goes before it. The description file is the first member and so is destroyed
  // last, after this body.
  ~a2_plot() {
    m_device.reset();
    m_job.release();
    m_handler.release();
    std::remove(output_path().c_str());
  }

  // What begin_picture and the drawing leave: the page image with stripes.
  void draw() {
    // Has to run before each hand_over(), as it makes a new page image and write context, opens
    // the output and resets the copy count and failure flag.
    RASTER_Driver& d = *m_device;
    d.m_page_image = new RASTER_Page_Image;
    d.m_page_image->m_image =
        ieImgRepConstructor2(ieSize{d.m_page_width + 1, d.m_page_height + 1}, d.m_pixel_kind, csRgb, ieSizeAny);
    d.m_page_image->m_image->fill(0x00FFFFFF, ieSizeFull, ieOffsetOrigin, 0);
    d.m_write_context = d.m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
    // Every 64th row is visited, starting at row 0; all others stay white. The loops stop short of
    // the image's extra last row and column, so these stay white too.
    for (std::int32_t y = 0; y < d.m_page_height; y += 64) {
      auto* pixels = reinterpret_cast<std::uint32_t*>(d.m_write_context->rowPointer(y));
      for (std::int32_t x = 0; x < d.m_page_width; ++x)
        if (on_stripe(x, y)) pixels[x] = stripe_word(y);
    }
    d.m_plotter_io->open();
    d.m_copies = 1;
    d.m_write_failed = 0;
    current_device = &d;
  }
  void hand_over() { m_device->end_picture(); }

  std::int64_t pixels() const { return std::int64_t{m_device->m_page_width} * m_device->m_page_height; }
  // Counts the extra row and column that draw() allocates, unlike pixels(). The first factor is
  // widened to 64 bits so that the whole product is computed in that width.
  std::int64_t image_bytes() const {
    return std::int64_t{m_device->m_page_width + 1} * (m_device->m_page_height + 1) * 4;
  }
  RASTER_Driver& device() { return *m_device; }
  static std::string output_path() { return win32::map_path((program_folder() + "bench_handover.out").c_str()); }

 private:
  description_file_beside_program m_file;
  DT_Smart_Pointer<DT_Error_Handler> m_handler;
  DT_Smart_Pointer<DT_Plotter_Definition> m_job;
  DT_Plot_Job m_plot_job;
  std::unique_ptr<RASTER_Driver, device_deleter> m_device;
};

// Ends in a separator and uses the Windows form, as the string goes into the module directory
// unchanged.
std::string discard_folder() { return program_folder() + "bench_drv\\"; }
std::string qmod_folder() { return program_folder() + "drv\\"; }

// Drawing happens outside the measured span; the reported time is what the steady clock reads
// around hand_over(). Scaled per pixel, a page of 2e8 pixels handed over in 0.5 s is reported as
// 0.25 s.
void run_hand_over(benchmark::State& state, float dpi, const std::string& folder, bool per_pixel) {
  a2_plot plot(dpi, folder.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    plot.draw();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    plot.hand_over();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Per pixel: the time of 1e8 pixels, so that two resolutions compare.
    state.SetIterationTime(per_pixel ? spent.count() / static_cast<double>(plot.pixels()) * 1e8 : spent.count());
  }
}

void BM_end_picture_a2_720_discard(benchmark::State& state) { run_hand_over(state, 720, discard_folder(), false); }

// Copying the same 4-byte rows of a page-sized block, two at a time, into a
// band buffer. The block is the engine's kind of memory for a page: mapped,
// in large pages where the system has them.
void BM_copy_rows_a2_720(benchmark::State& state) {
  // Supplies the dimensions only: draw() is never called here, and the rows come from the mapping
  // below.
  a2_plot plot(720, nullptr);
  RASTER_Driver& d = plot.device();
  const std::size_t row_bytes = static_cast<std::size_t>(d.m_page_width + 1) * 4;
  const std::size_t page_bytes = row_bytes * (d.m_page_height + 1);
  void* block = ::mmap(nullptr, page_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) {
    state.SkipWithError("no memory for the page");
    return;
  }
  ::madvise(block, page_bytes, MADV_HUGEPAGE);
  auto* page = static_cast<std::uint8_t*>(block);
  // Touches the whole mapping before the clock starts. Otherwise the copy loop would also pay for
  // the page faults of untouched memory.
  std::memset(page, 0xFF, page_bytes);
  std::vector<std::uint8_t> band(static_cast<std::size_t>(d.m_page_width) * 8 + 8);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t y = 0; y < d.m_page_height; ++y) {
      // Odd rows start one print width into the band, 11 pixels before the end of the even row, so
      // they overwrite its last 44 bytes. The end of an odd row stays inside the buffer, which has
      // room for two full page widths.
      std::memcpy(band.data() + (y & 1) * d.m_print_width * 4,
                  page + y * row_bytes,
                  static_cast<std::size_t>(d.m_page_width) * 4);
      benchmark::DoNotOptimize(band.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
  }
  ::munmap(block, page_bytes);
}

void BM_end_picture_per_pixel_360(benchmark::State& state) { run_hand_over(state, 360, discard_folder(), true); }
void BM_end_picture_per_pixel_720(benchmark::State& state) { run_hand_over(state, 720, discard_folder(), true); }

// Matches the key at the start of a line and reads the number after it; std::stol skips the blanks
// and stops at the unit. "VmRSS:   2048 kB" gives 2048. Returns 0 if no line matches or the file
// cannot be read.
long status_kib(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
  return 0;
}

// Peak memory of drawing and handing over the page, against the page image.
void BM_plot_peak_memory_a2_720(benchmark::State& state) {
  a2_plot plot(720, qmod_folder().c_str());
  for (auto _ : state) {
    // Writing 5 resets the process's peak resident size to its current size, so peaks of earlier
    // benchmarks do not count. The temporary stream closes at the end of the statement, which
    // flushes the write before the status is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kib("VmRSS:");
    plot.draw();
    plot.hand_over();
    const long peak = status_kib("VmHWM:");
    // Memory resident before drawing is subtracted, and KiB become bytes to match peak_image.
    state.counters["peak_plot"] = static_cast<double>(peak - before) * 1024.0;
    state.counters["peak_image"] = static_cast<double>(plot.image_bytes());
    // A placeholder, since manual timing expects a value; the result is in the two counters.
    state.SetIterationTime(1);
  }
}

void BM_plot_qmod1_a2_720(benchmark::State& state) { run_hand_over(state, 720, qmod_folder(), false); }

// libcups alone writing the page that QMOD1 is handed, from memory, row by row.
void BM_libcups_pwg_a2_720(benchmark::State& state) {
  a2_plot plot(720, nullptr);
  RASTER_Driver& d = plot.device();
  // Uses the print width, without the page's 11 additional columns. The page is built once, before
  // the loop, so the time that write_pwg_page returns does not include making it.
  const rgb_page page =
      striped_rgb_page(static_cast<unsigned>(d.m_print_width), static_cast<unsigned>(d.m_page_height));
  for (auto _ : state) state.SetIterationTime(write_pwg_page(a2_plot::output_path().c_str(), page, 720));
}

// Manual timing makes the library report the values given to SetIterationTime. One iteration is
// fixed, so each figure is a single run and not an average.
BENCHMARK(BM_end_picture_a2_720_discard)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copy_rows_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_end_picture_per_pixel_360)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_end_picture_per_pixel_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_peak_memory_a2_720)->UseManualTime()->Iterations(1);
BENCHMARK(BM_plot_qmod1_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libcups_pwg_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The program links the module's code and so acts as its loader.
int main(int argc, char** argv) {
  // Comes before the benchmarks run, because their bodies create the plotter device and load the
  // capabilities.
  win32::attach_static_modules();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
