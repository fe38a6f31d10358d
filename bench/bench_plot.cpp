// The whole plot as a user waits for it: the host program plotting its test
// chart, and a dense line drawing, on A2 at 720 dpi in true colour, from its
// start to the written file, against the floor of any plot of that page:
// creating and filling a page raster of that size in memory (4 bytes a pixel,
// as the engine keeps a true colour page, in the engine's kind of memory) and
// libcups writing the plotted page from memory. The dense drawing is also
// rendered by Ghostscript from the same lines written as PostScript, when it
// is installed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pwg_page.h"

extern char** environ;

namespace {

constexpr const char* deliverable = "tovan_mx1_sp_6.drx";
// The true colour entry at 720 dpi and the A2 roll size.
constexpr const char* res_entry = "8";
constexpr const char* media = "#6";
constexpr unsigned dpi = 720;
constexpr std::uint32_t white = 0x00FFFFFFu;

std::string program_folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/"; }

std::string temp_path(const std::string& what, const char* suffix) {
  return (std::filesystem::temp_directory_path() / ("tovan_bench_" + what + "_" + std::to_string(::getpid()) + suffix))
      .string();
}

std::string output_path(const char* what) { return temp_path(what, ".pwg"); }

// Runs a program to the end, its output discarded; false when it could not
// run or failed.
bool run_quietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawnp(&child, args[0].c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The host program plotting a plot file, or its test chart without one.
bool plot_to(const std::string& output, const std::string& plot = "") {
  const std::string host = program_folder() + "plothost";
  const std::string module = program_folder() + deliverable;
  std::vector<std::string> args = {
      host, "--driver", module, "--res-entry", res_entry, "--media", media, "--output", output};
  if (!plot.empty()) args.push_back(plot);
  return run_quietly(args);
}

// Times one run of a command, as a whole process, per iteration.
template <typename Run>
void time_runs(benchmark::State& state, const char* what, Run run) {
  const std::string output = output_path(what);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = run(output);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (!done) {
      state.SkipWithError("the program failed or is not installed");
      break;
    }
    state.SetIterationTime(spent.count());
  }
  std::remove(output.c_str());
}

void BM_whole_plot_a2_720(benchmark::State& state) {
  time_runs(state, "plot", [](const std::string& output) { return plot_to(output); });
}

// A dense line drawing as CAD programs plot it: long curves in six pens,
// 500 polylines of 1000 points, over an A2 page in plotter units (1/40 mm).
// The same lines go into an HP-GL/2 file for the host program and a
// PostScript file for Ghostscript, removed when the run ends.
constexpr int dense_curves = 500;
constexpr int dense_points = 1000;
constexpr double pen_mm = 0.35;
constexpr int dense_pens[6][3] = {{0, 0, 0}, {200, 0, 0}, {0, 140, 0}, {0, 0, 200}, {160, 0, 160}, {0, 140, 140}};

struct dense_files {
  std::string hpgl = temp_path("dense", ".hpgl");
  std::string ps = temp_path("dense", ".ps");
  dense_files() {
    std::FILE* h = std::fopen(hpgl.c_str(), "w");
    std::FILE* p = std::fopen(ps.c_str(), "w");
    if (!h || !p) {
      if (h) std::fclose(h);
      if (p) std::fclose(p);
      return;
    }
    // PostScript in plotter units, which the host places unmoved on the page.
    std::fprintf(h, "IN;PW%.2f;", pen_mm);
    std::fprintf(p,
                 "%%!PS\n/M {moveto} bind def /L {lineto} bind def\n72 1016 div dup scale\n"
                 "%.4f setlinewidth 2 setlinecap 0 setlinejoin\n",
                 pen_mm * 40);
    for (int pen = 0; pen < 6; ++pen)
      std::fprintf(h, "PC%d,%d,%d,%d;", pen + 1, dense_pens[pen][0], dense_pens[pen][1], dense_pens[pen][2]);
    for (int c = 0; c < dense_curves; ++c) {
      const int* rgb = dense_pens[c % 6];
      std::fprintf(h, "SP%d;", c % 6 + 1);
      std::fprintf(p, "%.4f %.4f %.4f setrgbcolor\n", rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
      const double base = 1600 + c * 38, amplitude = 300 + (c * 37) % 700, frequency = 0.0005 + (c % 11) * 0.0002;
      for (int i = 0; i < dense_points; ++i) {
        const int x = 400 + i * 15;
        const long y = std::lround(base + amplitude * std::sin(frequency * x + c));
        if (i == 0) {
          std::fprintf(h, "PU%d,%ld;PD", x, y);
          std::fprintf(p, "%d %ld M\n", x, y);
        } else {
          std::fprintf(h, "%s%d,%ld", i > 1 ? "," : "", x, y);
          std::fprintf(p, "%d %ld L\n", x, y);
        }
      }
      std::fprintf(h, ";");
      std::fprintf(p, "stroke\n");
    }
    std::fprintf(h, "\n");
    std::fprintf(p, "showpage\n");
    std::fclose(h);
    std::fclose(p);
  }
  ~dense_files() {
    std::remove(hpgl.c_str());
    std::remove(ps.c_str());
  }
};

const dense_files& dense() {
  static const dense_files files;
  return files;
}

void BM_dense_plot_a2_720(benchmark::State& state) {
  time_runs(state, "dense", [](const std::string& output) { return plot_to(output, dense().hpgl); });
}

// The page the host program prints for a plot, decoded by libcups once.
rgb_page decoded_plot(const std::string& plot) {
  const std::string output = output_path("floor_source");
  rgb_page decoded;
  if (plot_to(output, plot)) decoded = read_pwg_page(output.c_str());
  std::remove(output.c_str());
  return decoded;
}

const rgb_page& chart_page() {
  static const rgb_page page = decoded_plot("");
  return page;
}

const rgb_page& dense_page() {
  static const rgb_page page = decoded_plot(dense().hpgl);
  return page;
}

// Ghostscript's PWG Raster device on the same page size in pixels, in 24-bit sRGB.
void BM_dense_ghostscript_a2_720(benchmark::State& state) {
  const rgb_page& page = dense_page();
  if (page.pixels.empty()) {
    state.SkipWithError("no plotted page to match");
    return;
  }
  const std::string width = std::to_string(page.width * 72.0 / dpi);
  const std::string height = std::to_string(page.height * 72.0 / dpi);
  time_runs(state, "dense_gs", [&](const std::string& output) {
    return run_quietly({"gs",
                        "-q",
                        "-dSAFER",
                        "-dBATCH",
                        "-dNOPAUSE",
                        "-sDEVICE=pwgraster",
                        "-r720",
                        "-dcupsColorSpace=19",
                        "-dcupsBitsPerColor=8",
                        "-dFIXEDMEDIA",
                        "-dDEVICEWIDTHPOINTS=" + width,
                        "-dDEVICEHEIGHTPOINTS=" + height,
                        "-sOutputFile=" + output,
                        dense().ps});
  });
}

// The fastest fill of a large block: past the caches, so that no line is
// read before it is overwritten.
__attribute__((target("sse2"))) void stream_fill(std::uint32_t* words, std::size_t n, std::uint32_t value) {
  for (; reinterpret_cast<std::uintptr_t>(words) % 16 != 0 && n > 0; --n) *words++ = value;
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; n >= 4; n -= 4, words += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(words), four);
  _mm_sfence();
  std::fill_n(words, n, value);
}

void run_floor(benchmark::State& state, const rgb_page& page) {
  if (page.pixels.empty()) {
    state.SkipWithError("no plotted page to write");
    return;
  }
  const std::string output = output_path("floor");
  const std::size_t pixels = static_cast<std::size_t>(page.width) * page.height;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      // As a page raster is best made: fresh pages, large where the system
      // has them, filled past the caches.
      const std::size_t bytes = pixels * sizeof(std::uint32_t);
      void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (block == MAP_FAILED) {
        state.SkipWithError("no memory for the page");
        break;
      }
      ::madvise(block, bytes, MADV_HUGEPAGE);
      stream_fill(static_cast<std::uint32_t*>(block), pixels, white);
      benchmark::DoNotOptimize(block);
      benchmark::ClobberMemory();
      ::munmap(block, bytes);
    }
    const std::chrono::duration<double> filled = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(filled.count() + write_pwg_page(output.c_str(), page, dpi));
  }
  std::remove(output.c_str());
}

void BM_plot_floor_a2_720(benchmark::State& state) { run_floor(state, chart_page()); }
void BM_dense_floor_a2_720(benchmark::State& state) { run_floor(state, dense_page()); }

BENCHMARK(BM_whole_plot_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_floor_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dense_plot_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dense_ghostscript_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dense_floor_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
