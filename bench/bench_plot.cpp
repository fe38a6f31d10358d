// The whole plot as a user waits for it: the host program plotting its test
// chart on A2 at 720 dpi in true colour, from its start to the written file,
// against the floor of any plot of that page: creating and filling a page
// raster of that size in memory (4 bytes a pixel, as the engine keeps a true
// colour page, in the engine's kind of memory) and libcups writing the plotted
// page from memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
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

std::string program_folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

std::string output_path(const char* what) {
  return (std::filesystem::temp_directory_path() /
          ("tovan_bench_" + std::string(what) + "_" + std::to_string(::getpid()) + ".pwg"))
      .string();
}

// Runs the host program to the end; false when it could not run or failed.
bool plot_to(const std::string& output) {
  const std::string host = program_folder() + "plothost";
  const std::string module = program_folder() + deliverable;
  std::vector<std::string> args = {host, "--driver", module, "--res-entry", res_entry, "--media", media,
                                   "--output", output};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawn(&child, host.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_whole_plot_a2_720(benchmark::State& state) {
  const std::string output = output_path("plot");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool plotted = plot_to(output);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (!plotted) {
      state.SkipWithError("the host program failed");
      break;
    }
    state.SetIterationTime(spent.count());
  }
  std::remove(output.c_str());
}

// The page the plot prints, decoded by libcups once for every floor run.
const rgb_page& plotted_page() {
  static const rgb_page page = [] {
    const std::string output = output_path("floor_source");
    rgb_page decoded;
    if (plot_to(output)) decoded = read_pwg_page(output.c_str());
    std::remove(output.c_str());
    return decoded;
  }();
  return page;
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

void BM_plot_floor_a2_720(benchmark::State& state) {
  const rgb_page& page = plotted_page();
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

BENCHMARK(BM_whole_plot_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_floor_a2_720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
