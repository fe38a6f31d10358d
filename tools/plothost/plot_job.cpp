// One plot as the host runs it.
#include "plot_job.h"

#include "dt_job.h"
#include "dt_picture.h"
#include "hpgl.h"
#include "hpgl_picture.h"
#include "page.h"
#include "preview.h"
#include "progress.h"
#include "test_chart.h"
#include "win32_platform.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace plothost {

namespace {

constexpr const char* device_factory = "DK_Create_Plotter_Device";

// A folder of our own for the job's temporary files, removed at the end.
struct temporary_folder {
  std::string path;
  temporary_folder() {
    std::error_code failed;
    std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    std::string pattern = ((failed ? std::filesystem::path("/tmp") : base) / "plothost.XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~temporary_folder() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  temporary_folder(const temporary_folder&) = delete;
  temporary_folder& operator=(const temporary_folder&) = delete;
};

bool read_whole_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

// The picture of the plot file; false when it cannot be read.
bool plot_file_picture(const std::string& path, const page_geometry& page, DT_Picture& picture, std::FILE* err) {
  std::string text;
  if (!read_whole_file(path, text)) {
    std::fprintf(err, "plothost: cannot read %s\n", path.c_str());
    return false;
  }
  hpgl::plot plot;
  std::string error;
  if (!hpgl::parse(text, plot, error)) {
    std::fprintf(err, "plothost: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  for (const std::string& warning : plot.warnings) std::fprintf(err, "plothost: %s: %s\n", path.c_str(), warning.c_str());
  if (plot.empty()) std::fprintf(err, "plothost: %s draws nothing; the page stays blank\n", path.c_str());
  picture = hpgl_to_picture(plot, page.width, page.height, page.resolution);
  return true;
}

long file_size(const std::string& posix_path) {
  struct stat st {};
  return stat(posix_path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The job's output name. A name with a file part prints one copy, so for more
// copies the job names only the output's folder: the device then replays the
// further copies from its spool file there into the same output file.
std::string job_output_name(const DT_Plot_Choices& choices) {
  const std::string& destination = choices.destination;
  if (choices.copies < 2) return destination;
  const char* slash = win32::last_separator(destination.c_str());
  return slash ? destination.substr(0, static_cast<std::size_t>(slash - destination.c_str()) + 1) : std::string();
}

// Puts the job into the definition's shoebox, making a shoebox when it has none.
bool attach_job(DT_Plotter_Definition& definition, const DT_Plotter_Class_Factory& factory, DT_Plot_Job& job) {
  if (!definition.get_shoebox()) {
    std::unique_ptr<DT_Shoebox> shoebox(factory.DK_Create_Shoebox());
    if (!shoebox) return false;
    definition.set_shoebox(shoebox.get());
  }
  DT_Smart_Pointer<DT_Shoebox> shoebox = definition.get_shoebox();
  if (!shoebox) return false;
  shoebox->set_job(&job);
  return true;
}

// Takes the job out again: it lives on our stack only for the plot.
void detach_job(DT_Plotter_Definition& definition) {
  if (DT_Smart_Pointer<DT_Shoebox> shoebox = definition.get_shoebox()) shoebox->set_job(nullptr);
}

int plot(device_factory_entry create, const options& options, const DT_Plotter_Class_Factory& factory,
         DT_Smart_Pointer<DT_Error_Handler> handler, DT_Plotter_Definition& definition, DT_Plot_Job& job,
         std::FILE* out, std::FILE* err) {
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  if (!capabilities || !configuration) {
    std::fprintf(err, "plothost: the definition holds no capabilities or configuration\n");
    return exit_failed;
  }
  page_geometry page;
  std::string error;
  if (!page_of(*capabilities, *configuration, page, error)) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return exit_failed;
  }
  DT_Picture picture;
  if (!options.plot_file.empty() && !plot_file_picture(options.plot_file, page, picture, err)) return exit_failed;

  if (!attach_job(definition, factory, job)) {
    std::fprintf(err, "plothost: the factory made no shoebox\n");
    return exit_failed;
  }
  // A stale file from an earlier plot must not pass for this plot's data.
  const std::string output = win32::map_path(options.choices.destination.c_str());
  std::remove(output.c_str());

  std::unique_ptr<DT_Plotter_Device_Data> device(create());
  if (!device) {
    std::fprintf(err, "plothost: %s made no plotter device\n", device_factory);
    return exit_failed;
  }
  device->set_error_handler(handler);
  device->set_plotter_definition(&definition);
  device->establish_all();
  if (options.plot_file.empty())
    picture = make_test_chart(page.width, page.height, device->get_current_renderer_options().color_system());

  DT_Document_Info info;
  const std::string name = options.plot_file.empty() ? std::string("test chart") : options.plot_file;
  info.m_document_name = name.c_str();
  info.m_application_name = "plothost";
  info.m_page_number = 1;
  std::fprintf(out, "plotting %s on %d x %d dots at %d dpi to %s\n", name.c_str(), page.width, page.height,
               page.resolution, options.choices.destination.c_str());
  std::fflush(out);
  device->begin_picture_all(&info);
  if (!DK_Render_Picture(*device, picture))
    std::fprintf(err, "plothost: some of the picture was left out for want of memory\n");
  {
    progress_display progress(err, isatty(fileno(err)) != 0);
    progress_display::install(&progress);
    device->end_picture_all();
  }
  device.reset();

  if (job.get_cancel_monitor() && job.get_cancel_monitor()->write_failure_count() > 0) {
    std::fprintf(err, "plothost: writing the printer data to %s failed\n", output.c_str());
    return exit_failed;
  }
  const long bytes = file_size(output);
  if (bytes <= 0) {
    std::fprintf(err, "plothost: the device wrote no printer data to %s\n", output.c_str());
    return exit_no_printer_data;
  }
  std::fprintf(out, "wrote %ld bytes of printer data to %s\n", bytes, output.c_str());
  if (options.preview.empty()) return 0;
  preview_info shown;
  if (!write_preview(output, options.preview, shown, error)) {
    std::fprintf(err, "plothost: preview: %s\n", error.c_str());
    return exit_failed;
  }
  std::fprintf(out, "wrote the preview of the %u x %u page, %u x %u pixels, to %s\n", shown.page_width,
               shown.page_height, shown.width, shown.height, options.preview.c_str());
  return 0;
}

}  // namespace

void print_error(std::FILE* err, const DT_Exception& error) {
  std::fprintf(err, "plothost: %s\n  where: %s\n  item: %s\n", error.what(), error.m_where ? error.m_where : "",
               error.m_item_name);
  for (int i = 0; i < error.m_trace_depth && i < DT_Exception::max_trace_depth; ++i)
    std::fprintf(err, "  via: %s\n", error.m_trace[i] ? error.m_trace[i] : "");
}

int run_plot(device_factory_entry create, const options& options, const DT_Plotter_Class_Factory& factory,
             DT_Smart_Pointer<DT_Error_Handler> handler, DT_Smart_Pointer<DT_Plotter_Definition> definition,
             std::FILE* out, std::FILE* err) {
  if (!create) {
    std::fprintf(err, "plothost: %s exports no %s: this module cannot plot yet\n", options.driver.c_str(),
                 device_factory);
    return exit_no_device;
  }
  if (!definition) {
    std::fprintf(err, "plothost: no plotter definition\n");
    return exit_failed;
  }
  // The job the shoebox carries: its cancel monitor, its temporary folder and
  // its output name; the device's copy of the shoebox shares it.
  temporary_folder scratch;
  if (scratch.path.empty()) {
    std::fprintf(err, "plothost: cannot make a temporary folder\n");
    return exit_failed;
  }
  DT_Cancel_Monitor monitor;
  DT_Plot_Job job;
  job.set_cancel_monitor(&monitor);
  job.set_temporary_folder(win32::windows_path(scratch.path).c_str());
  job.set_output_name(job_output_name(options.choices).c_str());
  int status = exit_failed;
  try {
    status = plot(create, options, factory, handler, *definition, job, out, err);
  } catch (const DT_Exception& error) {
    print_error(err, error);
  } catch (const std::exception& error) {
    std::fprintf(err, "plothost: %s\n", error.what());
  }
  detach_job(*definition);
  return status;
}

}  // namespace plothost
