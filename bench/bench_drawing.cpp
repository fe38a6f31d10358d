// The page raster's hot paths against plain memory work on the same rows:
// the one-pixel dot, the square dots of 600 and 720 dpi, RGB image rows with
// three substitution rows, and clearing a palette page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "device/raster.h"
#include "dt_job.h"
#include "win32_platform.h"

namespace {

struct device_deleter {
  void operator()(RASTER_Driver* device) const { delete device; }
};

// A device with a page image of width x height pixels in a colour system,
// made directly so that only the drawing is measured.
std::unique_ptr<RASTER_Driver, device_deleter> page_device(std::int32_t color_system, std::int32_t width,
                                                           std::int32_t height, std::int32_t dpi = 360) {
  std::unique_ptr<RASTER_Driver, device_deleter> d(static_cast<RASTER_Driver*>(DK_Create_Plotter_Device()));
  d->m_color_system = color_system;
  d->m_resolution = dpi;
  d->m_page_width = width - 1;
  d->m_page_height = height - 1;
  d->m_left_pad = color_system == 1 ? 1 : 4;
  d->m_pixel_kind = color_system == 1 ? iePixelRgb32 : iePixelIndex8;
  d->m_background_color = 0xFFFFFFFFu;
  csSpaceRep* space = csRgb;
  csSpaceRep* made = nullptr;
  if (color_system == 0) {
    std::vector<std::uint8_t> table(256 * 4, 255);
    made = space = csSpaceRepConstructor1(csRgb, 256, 0, table.data(), 0);
  }
  d->m_page_image = new RASTER_Page_Image;
  d->m_page_image->m_image = ieImgRepConstructor2(ieSize{width, height}, d->m_pixel_kind, space, ieSizeAny);
  if (made) made->release();
  d->m_page_image->m_image->fill(color_system == 1 ? d->m_background_color : 0, ieSizeFull, ieOffsetOrigin, 0);
  d->m_write_context = d->m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
  return d;
}

// Dots as the renderer sends them for thin lines: runs of neighbouring
// pixels, each line starting somewhere else on the page. The same dots for
// the action and its baseline.
constexpr std::int32_t dot_page_side = 2048;
std::vector<DT_DCI_Point> dot_points() {
  std::vector<DT_DCI_Point> points;
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 8) % range);
  };
  while (points.size() < 4096) {
    std::int32_t x = 100 + next(dot_page_side - 200);
    std::int32_t y = 100 + next(dot_page_side - 200);
    const std::int32_t dx = next(3) - 1;
    const std::int32_t dy = dx == 0 ? 1 : next(3) - 1;
    for (int i = 0; i < 64; ++i, x += dx, y += dy) points.push_back(DT_DCI_Point{x, y, 0});
  }
  return points;
}

// The renderer's dot action on every point, in one colour system and at one
// resolution.
void run_dot_action(benchmark::State& state, std::int32_t color_system, std::int32_t dpi,
                    const DT_Rendition& rendition) {
  auto d = page_device(color_system, dot_page_side, dot_page_side, dpi);
  if (dpi > 400) d->m_draw_dci_dot.set(d.get(), raster_plotter_draw_over400dpi_dci_dot);
  DT_Cancel_Monitor monitor;
  d->m_cancel_monitor = &monitor;
  const std::vector<DT_DCI_Point> points = dot_points();
  for (auto _ : state) {
    for (const DT_DCI_Point& p : points)
      d->m_draw_dci_dot.invoke(&rendition, &p, static_cast<const std::uint32_t*>(nullptr));
    benchmark::ClobberMemory();
  }
  d->m_cancel_monitor = nullptr;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void BM_dot_action(benchmark::State& state) {
  DT_Rendition rendition;
  rendition.m_color_index = 7;
  run_dot_action(state, 0, 360, rendition);
}
BENCHMARK(BM_dot_action);

void BM_dot_store(benchmark::State& state) {
  auto d = page_device(0, dot_page_side, dot_page_side);
  const std::vector<DT_DCI_Point> points = dot_points();
  std::uint8_t* const* rows = d->m_write_context->rowPointers();
  const std::int32_t height = d->m_page_height;
  const std::int32_t pad = d->m_left_pad;
  for (auto _ : state) {
    for (const DT_DCI_Point& p : points) rows[height - p.y][p.x + pad] = 7;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_dot_store);

// The square dots of a true colour page: the action at 600 dpi (2 x 2) and at
// 720 dpi (4 x 4), each against plain stores of its block's pixels, row by
// row, at the place the action puts them.
void run_square_dots(benchmark::State& state, std::int32_t dpi) {
  DT_Rendition rendition;
  rendition.m_color = 0x00102030u;
  run_dot_action(state, 1, dpi, rendition);
}

void run_square_stores(benchmark::State& state, std::int32_t side) {
  auto d = page_device(1, dot_page_side, dot_page_side);
  const std::vector<DT_DCI_Point> points = dot_points();
  std::uint8_t* const* rows = d->m_write_context->rowPointers();
  const std::int32_t height = d->m_page_height;
  const std::int32_t pad = d->m_left_pad;
  // Away from the edges: the 4 x 4 block starts one column left and two
  // rows above the dot, the 2 x 2 block at the dot's column, one row above.
  const std::int32_t left = side == 4 ? 1 : 0;
  const std::int32_t up = side == 4 ? 2 : 1;
  const std::uint32_t value = 0x00302010u;
  for (auto _ : state) {
    for (const DT_DCI_Point& p : points) {
      const std::int32_t c0 = p.x + pad - left;
      const std::int32_t r0 = height - p.y - up;
      for (std::int32_t j = 0; j < side; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows[r0 + j]) + c0;
        for (std::int32_t i = 0; i < side; ++i) row[i] = value;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void BM_square_dot_600(benchmark::State& state) { run_square_dots(state, 600); }
void BM_square_store_600(benchmark::State& state) { run_square_stores(state, 2); }
void BM_square_dot_720(benchmark::State& state) { run_square_dots(state, 720); }
void BM_square_store_720(benchmark::State& state) { run_square_stores(state, 4); }
BENCHMARK(BM_square_dot_600);
BENCHMARK(BM_square_store_600);
BENCHMARK(BM_square_dot_720);
BENCHMARK(BM_square_store_720);

// A band of RGB rows as the renderer hands them over: page-wide rows of an
// A4 page at 720 dpi.
constexpr std::int32_t rgb_width = 6000;
constexpr std::int32_t rgb_rows = 64;
std::vector<std::uint32_t> rgb_source() {
  std::vector<std::uint32_t> data(static_cast<std::size_t>(rgb_width) * rgb_rows);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  return data;
}

void BM_rgb_rows(benchmark::State& state) {
  auto d = page_device(1, rgb_width + 2, rgb_rows + 2);
  d->m_change_color = 1;
  for (int k = 0; k < 3; ++k) {
    d->m_convert_color[k] = 1;
    d->m_compare_color[k] = RASTER_RGB{static_cast<std::uint8_t>(10 * k), 20, 30};
    d->m_swap_color[k] = RASTER_RGB{1, 2, 3};
  }
  const std::vector<std::uint32_t> data = rgb_source();
  DT_Rendition rendition;
  const DT_DCI_Point start{0, 1, 0};
  const DT_DCI_Point end{rgb_width - 1, rgb_rows, 0};
  for (auto _ : state) {
    raster_plotter_draw_rgb32_image(d.get(), &rendition, &start, &end, 4 * rgb_width, data.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()) * 4);
}
BENCHMARK(BM_rgb_rows);

void BM_rgb_rows_memcpy(benchmark::State& state) {
  auto d = page_device(1, rgb_width + 2, rgb_rows + 2);
  const std::vector<std::uint32_t> data = rgb_source();
  std::uint8_t* const* rows = d->m_write_context->rowPointers();
  for (auto _ : state) {
    for (std::int32_t i = 0; i < rgb_rows; ++i)
      std::memcpy(rows[1 + i] + 4 * d->m_left_pad,
                  data.data() + static_cast<std::size_t>(i) * rgb_width,
                  4 * static_cast<std::size_t>(rgb_width));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()) * 4);
}
BENCHMARK(BM_rgb_rows_memcpy);

// A palette page of A2 at 720 dpi (420 x 594 mm): far past the caches, as a
// real page is.
constexpr std::int32_t clear_width = 11906;
constexpr std::int32_t clear_height = 16838;

void BM_palette_clear(benchmark::State& state) {
  auto d = page_device(0, clear_width, clear_height);
  DT_Cancel_Monitor monitor;
  d->m_cancel_monitor = &monitor;
  DT_Rendition rendition;
  rendition.m_color_index = 7;
  const DT_DCI_Point dot{100, 100, 0};
  for (auto _ : state) {
    // A dot drawn first: a clear of a page that holds nothing but the
    // clear's value since the last one does not fill it again.
    d->m_draw_dci_dot.invoke(&rendition, &dot, static_cast<const std::uint32_t*>(nullptr));
    d->m_clear_drawing_buffer.invoke();
    benchmark::ClobberMemory();
  }
  d->m_cancel_monitor = nullptr;
}
BENCHMARK(BM_palette_clear);

void BM_palette_memset(benchmark::State& state) {
  auto d = page_device(0, clear_width, clear_height);
  const std::size_t bytes = d->m_page_image->m_image->rowBytes() * static_cast<std::size_t>(clear_height);
  std::uint8_t* pixels = d->m_write_context->rowPointer(0);
  for (auto _ : state) {
    std::memset(pixels, 0, bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_palette_memset);

}  // namespace

int main(int argc, char** argv) {
  win32::attach_static_modules();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
