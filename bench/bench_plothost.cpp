// The host program on big plots, run as a user runs it: a filled polygon of
// 10^6 points against one of 10^5 (the same shape, so the same pixels), and
// the peak memory of a 200 MB plot file against a small one on the same page,
// of strokes and of one filled polygon (whose points are all held until it is
// filled).
// The plot files are made here, in a temporary folder, and removed after.
// Also the reader's first pass over the 200 MB file (the extent of its
// shapes) against a plain scan of the same bytes.
#include <benchmark/benchmark.h>

#include "tools/plothost/hpgl.h"

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr long long big_plot_bytes = 200LL * 1000 * 1000;
constexpr int big_polygon_points = 12600000;  // about 16 bytes of the file each: 200 MB

std::string own_folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

// A folder of the run's own for the plot files and the printer data, removed
// when the run ends.
struct work_folder_holder {
  std::string path;
  work_folder_holder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_plothost.XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~work_folder_holder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
} work;

const std::string& work_folder() { return work.path; }

// A wavy ring of n points, filled: its outline does not change with n.
std::string polygon_plot(int n) {
  const std::string path = work_folder() + "/polygon_" + std::to_string(n) + ".hpgl";
  if (std::filesystem::exists(path)) return path;
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fprintf(f, "IN;SP1;PU4000,4000;PM0;PD");
  for (int i = 0; i < n; ++i) {
    const double t = 2 * pi * i / n;
    const double r = 3000 + 300 * std::sin(40 * t);
    std::fprintf(f, "%s%.2f,%.2f", i ? "," : "", 4000 + r * std::cos(t), 4000 + r * std::sin(t));
  }
  std::fprintf(f, ";PM2;FP;\n");
  std::fclose(f);
  return path;
}

// Short strokes over the whole page until the file holds at least bytes.
std::string strokes_plot(long long bytes) {
  const std::string path = work_folder() + "/strokes_" + std::to_string(bytes) + ".hpgl";
  if (std::filesystem::exists(path)) return path;
  std::FILE* f = std::fopen(path.c_str(), "w");
  long long written = std::fprintf(f, "IN;SP1;PU0,0;PD7000,0,7000,9000,0,9000,0,0;");
  for (long long i = 0; written < bytes; ++i) {
    const int x = static_cast<int>(i * 37 % 7000), y = static_cast<int>(i * 53 % 9000);
    written += std::fprintf(f, "PU%d,%d;PD%d,%d,%d,%d;", x, y, x + 20, y + 20, x + 40, y);
  }
  std::fclose(f);
  return path;
}

struct child_run {
  double seconds = 0;
  double peak_bytes = 0;
  int status = -1;
};

// Runs plothost on a plot file with the Spanish model A module, default page.
child_run run_plothost(const std::string& plot) {
  const std::string host = own_folder() + "plothost", module = own_folder() + "tovan_mx1_sp_6.drx";
  const std::string output = work_folder() + "/plot.pwg";
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(host.c_str(),
          host.c_str(),
          "--driver",
          module.c_str(),
          "--output",
          output.c_str(),
          plot.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  child_run r;
  int status = 0;
  struct rusage usage {};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peak_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

void run_case(benchmark::State& state, const std::string& plot) {
  for (auto _ : state) {
    const child_run r = run_plothost(plot);
    if (r.status != 0) state.SkipWithError("plothost failed");
    state.SetIterationTime(r.seconds);
    state.counters["peak_rss"] = r.peak_bytes;
  }
}

// The file read in pieces as the host program reads it.
constexpr std::size_t piece_bytes = 1 << 16;

template <typename Piece>
bool read_pieces(const std::string& path, Piece piece) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<char> buffer(piece_bytes);
  bool ok = true;
  for (std::size_t n; ok && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) ok = piece(buffer.data(), n);
  std::fclose(f);
  return ok;
}

void BM_hpgl_first_pass_200mb(benchmark::State& state) {
  const std::string plot = strokes_plot(big_plot_bytes);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    hpgl::extent extent;
    hpgl::stream_reader reader([&extent](hpgl::shape&& s) { extent.add(s); });
    std::string error;
    const bool read = read_pieces(plot, [&](const char* data, std::size_t n) { return reader.feed(data, n, error); }) &&
                      reader.finish(error);
    if (!read) state.SkipWithError("the reader failed");
    benchmark::DoNotOptimize(extent);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// The least any reader does: looks at every byte once.
void BM_scan_200mb(benchmark::State& state) {
  const std::string plot = strokes_plot(big_plot_bytes);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    long long separators = 0;
    read_pieces(plot, [&separators](const char* data, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) separators += data[i] == ',' || data[i] == ';';
      return true;
    });
    benchmark::DoNotOptimize(separators);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_plothost_polygon_100k(benchmark::State& state) { run_case(state, polygon_plot(100000)); }
void BM_plothost_polygon_1m(benchmark::State& state) { run_case(state, polygon_plot(1000000)); }
void BM_plothost_plot_small(benchmark::State& state) { run_case(state, strokes_plot(1000)); }
void BM_plothost_plot_200mb(benchmark::State& state) { run_case(state, strokes_plot(big_plot_bytes)); }
void BM_plothost_polygon_200mb(benchmark::State& state) { run_case(state, polygon_plot(big_polygon_points)); }

BENCHMARK(BM_plothost_polygon_100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plothost_polygon_1m)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plothost_plot_small)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
// Once each, like the plot of the same file: the pass alone takes many seconds.
BENCHMARK(BM_hpgl_first_pass_200mb)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scan_200mb)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plothost_plot_200mb)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plothost_polygon_200mb)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
