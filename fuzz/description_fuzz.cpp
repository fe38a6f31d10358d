// Fuzz target of the printer description file: the bytes become the file beside
// the driver, which the host's reader and capability loader and the driver's
// definition read; a configuration is built from what they offer, the device
// sets the page up, and a small page of the test chart is plotted through a
// print processing module that discards it. Besides the sanitizers it checks
// that every host object of a run is freed, whatever the run raised.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "device/raster.h"
#include "device/raster_output.h"
#include "device/raster_state.h"
#include "driver/rasterpldef.h"
#include "dt_job.h"
#include "dt_picture.h"
#include "dt_plot_configuration.h"
#include "tools/plothost/test_chart.h"
#include "win32_platform.h"

namespace {

// Pages larger than this are set up but not plotted, to keep runs fast.
constexpr double largest_area_mm = 25.0;
constexpr float small_area_mm[4] = {0.0f, 6.0f, 0.0f, 6.0f};
constexpr long largest_plotted_dots = 200L * 200L;

std::string description_path;
std::string scratch_folder;  // the job's temporary folder, Windows form

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "description_fuzz: %s\n", what);
  std::abort();
}

// The printable area the host chose, unless it makes a page too large to plot quickly.
void keep_page_small(DT_Plotter_Configuration& configuration) {
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration.get_media_configuration();
  if (!media) return;
  float area[4];
  media->get_printable_area(area);
  const double width = static_cast<double>(area[1]) - area[0];
  const double height = static_cast<double>(area[3]) - area[2];
  if (std::isfinite(width) && std::isfinite(height) && std::fabs(width) <= largest_area_mm &&
      std::fabs(height) <= largest_area_mm)
    return;
  media->set_printable_area(small_area_mm);
}

void plot(DT_Smart_Pointer<DT_Error_Handler> handler, const std::uint8_t* data, std::size_t size) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition(new DT_RASTER_Plotter_Definition(handler));
  RASTER_DRC_Caps_Loader loader(handler);
  if (!loader.Load(definition, DT_Caps_Loader::LOAD_REPLACE)) return;
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  if (!capabilities) return;

  // The host's choices: an entry and a resolution picked by the input's last bytes.
  DT_Plot_Choices choices;
  choices.res_color_mem_entry = size > 1 ? data[size - 1] % 8 : 0;
  choices.resolution = size > 2 ? data[size - 2] % 3 : 0;
  choices.destination = "C:\\dev\\null";
  DT_Std_Plotter_Class_Factory factory;
  std::unique_ptr<DT_Plotter_Configuration> configuration;
  try {
    configuration.reset(DK_Build_Plot_Configuration(*capabilities, factory, choices));
  } catch (const DT_Exception&) {
    choices.res_color_mem_entry = -1;
    choices.resolution = 0;
    configuration.reset(DK_Build_Plot_Configuration(*capabilities, factory, choices));
  }
  keep_page_small(*configuration);
  definition->set_plotter_configuration(configuration.release());

  DT_Cancel_Monitor monitor;
  DT_Plot_Job job;
  job.set_cancel_monitor(&monitor);
  job.set_output_name(choices.destination.c_str());
  job.set_temporary_folder(scratch_folder.c_str());
  if (!definition->get_shoebox()) {
    std::unique_ptr<DT_Shoebox> shoebox(factory.DK_Create_Shoebox());
    if (!shoebox) return;
    definition->set_shoebox(shoebox.get());
  }
  definition->get_shoebox()->set_job(&job);
  struct detach {
    DT_Plotter_Definition& definition;
    ~detach() {
      if (DT_Smart_Pointer<DT_Shoebox> shoebox = definition.get_shoebox()) shoebox->set_job(nullptr);
    }
  } detach_job{*definition};

  std::unique_ptr<DT_Plotter_Device_Data> device(DK_Create_Plotter_Device());
  if (!device) return;
  device->set_error_handler(handler);
  device->set_plotter_definition(definition.get());
  device->establish_all();
  const auto* raster = static_cast<const RASTER_Driver*>(device.get());
  const long width = raster->m_page_width + 1L;
  const long height = raster->m_page_height + 1L;
  if (std::getenv("DESCRIPTION_FUZZ_VERBOSE")) std::fprintf(stderr, "page %ld x %ld\n", width, height);
  if (width <= 0 || height <= 0 || width * height > largest_plotted_dots) return;
  DT_Picture picture = plothost::make_test_chart(
      static_cast<int>(width), static_cast<int>(height), device->get_current_renderer_options().color_system());
  DT_Document_Info info;
  info.m_document_name = "fuzz";
  info.m_application_name = "description_fuzz";
  info.m_page_number = 1;
  device->begin_picture_all(&info);
  DK_Render_Picture(*device, picture);
  device->end_picture_all();
}

// The description file lies beside the program, so fuzzing processes of one
// program (libFuzzer's -jobs and -workers, or runs side by side) would read
// each other's inputs, and a reproducer would not reproduce alone. Each
// process runs from a folder of its own next to the program's folder (at the
// same depth, so that its relative run path still finds the libraries): a
// hard link of the program (its path stays its own, unlike a symbolic
// link's) with links to what it loads from beside itself.
constexpr const char* private_marker = "DESCRIPTION_FUZZ_PRIVATE_PID";
constexpr const char* private_prefix = "description_fuzz.run.";

std::string folder_of(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

void remove_private_folder(const std::string& folder) {
  for (const char* name : {"description_fuzz", "description_fuzz.DRC", "drv", "imgbmpwr.dll"})
    ::unlink((folder + name).c_str());
  ::rmdir(folder.c_str());
}

// Folders that processes ended by a fault left behind.
void remove_stale_private_folders(const std::string& parent) {
  DIR* dir = ::opendir(parent.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind(private_prefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + std::strlen(private_prefix), nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      remove_private_folder(parent + name + "/");
  }
  ::closedir(dir);
}

// Runs this process again from its own folder, unless it already does.
void run_from_private_folder(char** argv) {
  const std::string pid = std::to_string(::getpid());
  const char* marker = std::getenv(private_marker);
  if (marker && pid == marker) return;
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  require(n > 0, "no program path");
  self[n] = '\0';
  const std::string beside = folder_of(self);
  const std::string parent = folder_of(beside.substr(0, beside.size() - 1));
  remove_stale_private_folders(parent);
  const std::string folder = parent + private_prefix + pid + "/";
  require(::mkdir(folder.c_str(), 0700) == 0, "no private folder next to the program's");
  require(::link(self, (folder + "description_fuzz").c_str()) == 0, "no link of the program in its private folder");
  require(::symlink((beside + "drv").c_str(), (folder + "drv").c_str()) == 0, "no drv link");
  require(::symlink((beside + "imgbmpwr.dll").c_str(), (folder + "imgbmpwr.dll").c_str()) == 0, "no imgbmpwr.dll link");
  ::setenv(private_marker, pid.c_str(), 1);
  ::execv((folder + "description_fuzz").c_str(), argv);
  require(false, "the program does not run from its private folder");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  run_from_private_folder(*argv);
  win32::attach_static_modules();
  char path[4096];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  require(n > 0 && n < sizeof path, "no program path");
  description_path = win32::map_path(std::string(path, n).c_str()) + ".DRC";  // the program has no extension
  // The modules the device loads and frees stay loaded: the fuzzer keeps counting
  // in their coverage counters after every run.
  const std::string program = std::string(path, n);
  const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
  require(LoadLibraryA((folder + "drv\\QMOD1.DLL").c_str()) != nullptr, "no drv\\QMOD1.DLL beside the program");
  require(LoadLibraryA("imgbmpwr.dll") != nullptr, "no imgbmpwr.dll beside the program");
  static char scratch[] = "/tmp/description_fuzzXXXXXX";
  require(mkdtemp(scratch) != nullptr, "no temporary folder");
  scratch_folder = win32::windows_path(scratch);
  std::atexit([] {
    std::remove(description_path.c_str());
    ::rmdir(scratch);
    remove_private_folder(folder_of(description_path));
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(description_path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const long live = DK_Live_Allocations();
  {
    DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);
    try {
      plot(handler, data, size);
    } catch (const DT_Exception& error) {
      // The description file's faults are raised to the host: that is their handling.
      if (std::getenv("DESCRIPTION_FUZZ_VERBOSE"))
        std::fprintf(stderr,
                     "raised: %s (%s, %s; last load: %s)\n",
                     error.what(),
                     error.m_where ? error.m_where : "",
                     error.m_item_name,
                     win32::last_load_error().c_str());
    }
  }
  reset_device_state();
  require(DK_Live_Allocations() == live, "host objects of a run were not freed");
  return 0;
}
