// One plot as the host runs it.
#include "plot_job.h"

#include "dt_job.h"
#include "dt_picture.h"
#include "hpgl.h"
#include "hpgl_picture.h"
#include "imgeng.h"
#include "interrupt.h"
#include "output_file.h"
#include "page.h"
#include "plot_file.h"
#include "preview.h"
#include "progress.h"
#include "test_chart.h"
#include "text.h"
#include "win32_platform.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plothost {

namespace {

constexpr const char* device_factory = "DK_Create_Plotter_Device";
// Blank columns a device may add beside the printed rows (two pads of up to
// 32 and ten more).
constexpr std::int32_t device_extra_columns = 74;

// The folder the device loads the print processing modules from: "drv" beside
// the host program.
std::string print_modules_folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  const std::string p(path, static_cast<std::size_t>(n));
  return p.substr(0, p.find_last_of('/')) + "/drv";
}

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

long file_size(const std::string& posix_path) {
  struct stat st {};
  return stat(posix_path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The job's output name. A name with a file part prints one copy, so for more
// copies the job names only a folder: the job's own temporary folder, so that
// the device's spool file stays out of the user's folders and goes with it.
std::string job_output_name(const DT_Plot_Choices& choices, const std::string& scratch_windows) {
  if (choices.copies < 2) return choices.destination;
  return scratch_windows + "\\";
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

// The page's image must fit the image engine: said before anything is drawn.
bool page_fits_memory(const page_geometry& page, DT_Color_System system, std::string& error) {
  const std::int32_t kind = system == DK_Color_System_RGB       ? iePixelRgb32
                            : system == DK_Color_System_Bitonal ? iePixelBitonal
                                                                : iePixelIndex8;
  // The device adds a few blank columns each side of the printed rows.
  const ieSize size{page.width + device_extra_columns, page.height + 1};
  std::int32_t kib = 0;
  if (ieRep->memAvailable(&kind, size, nullptr, &kib, nullptr, 0)) return true;
  char text[200];
  std::snprintf(text,
                sizeof text,
                "the page of %d x %d dots at %d dpi is too large for memory: its image needs %.0f MB",
                page.width,
                page.height,
                page.resolution,
                static_cast<double>(iePixelBytes(kind, size.width)) * size.height / 1e6);
  error = text;
  return false;
}

// The page in plotter units, its corners where the page's first and last dots are.
hpgl::page_frame frame_of(const page_geometry& page) {
  hpgl::page_frame frame;
  frame.width = (page.width - 1) * hpgl::units_per_inch / page.resolution;
  frame.height = (page.height - 1) * hpgl::units_per_inch / page.resolution;
  return frame;
}

// Reads the plot file once for its extent, warning as the reader does.
bool measure_plot_file(plot_file& file, const page_geometry& page, hpgl::extent& extent, std::FILE* err) {
  std::vector<std::string> warnings;
  std::string error;
  if (!file.read(
          [&](hpgl::shape&& s) { extent.add(s); }, frame_of(page), "reading " + file.given(), err, warnings, error)) {
    std::fprintf(err, "plothost: %s: %s\n", file.given().c_str(), error.c_str());
    return false;
  }
  for (const std::string& warning : warnings)
    std::fprintf(err, "plothost: %s: %s\n", file.given().c_str(), warning.c_str());
  if (extent.empty) std::fprintf(err, "plothost: %s draws nothing; the page stays blank\n", file.given().c_str());
  return true;
}

// Draws the plot file shape by shape, each as soon as the reader finishes it.
bool draw_plot_file(plot_file& file, const hpgl::extent& extent, const page_geometry& page,
                    DT_Plotter_Device_Data& device, std::FILE* err) {
  const hpgl_placement at = place_hpgl(extent, page.width, page.height, page.resolution);
  bool complete = true;
  std::vector<std::string> warnings;
  std::string error;
  const bool read = file.read(
      [&](hpgl::shape&& s) {
        DT_Picture picture;
        add_hpgl_shape(picture, s, at, page.resolution);
        // The picture holds the points now: a long polygon is not held twice.
        s.contours = {};
        complete = DK_Render_Picture(device, std::move(picture)) && complete;
      },
      frame_of(page),
      "drawing " + file.given(),
      err,
      warnings,
      error);
  if (!read) {
    std::fprintf(err, "plothost: %s: %s\n", file.given().c_str(), error.c_str());
    return false;
  }
  if (!complete) std::fprintf(err, "plothost: some of the picture was left out for want of memory\n");
  return complete;
}

// The user's choices as the configuration holds them, for the plot's report.
std::string choices_text(const DT_Plotter_Capabilities& capabilities, const DT_Plotter_Configuration& configuration) {
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration.get_media_configuration();
  DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm = configuration.get_res_color_mem_configuration();
  DT_Smart_Pointer<DT_Media_Capabilities> media_caps = capabilities.get_media_capabilities();
  DT_Smart_Pointer<DT_ResColorMem_Capabilities> rcm_caps = capabilities.get_res_color_mem_capabilities();
  if (!media || !rcm || !media_caps || !rcm_caps) return std::string();
  DT_Smart_Pointer<DT_Media_Source> source = media_caps->sources().find_source(media->get_media_source_name());
  DT_Smart_Pointer<DT_ResColorMem> entry = rcm_caps->get_entry(rcm->get_selected_index());
  std::string text = std::string("paper source ") + media->get_media_source_name();
  if (source) text += " \"" + terminal_text(source->get_description()) + "\"";
  text += ", size \"" + terminal_text(media->get_media_name()) + "\", resolution entry " +
          std::to_string(rcm->get_selected_index());
  if (entry) text += " \"" + terminal_text(entry->get_name()) + "\"";
  return text;
}

// Where the printer data and the preview go, each through a temporary file.
struct plot_outputs {
  std::unique_ptr<output_file> data;
  std::unique_ptr<output_file> preview;
};

// Checks the outputs and makes their temporary files, before anything is
// plotted; false when one of them cannot be written.
bool prepare_outputs(const options& options, const std::string& scratch, plot_outputs& outputs, std::FILE* err) {
  const std::string target =
      !options.output.empty() ? options.output : win32::map_path(options.choices.destination.c_str());
  std::vector<kept_file> keep =
      files_to_keep(options.plot_file, win32::map_path(options.driver.c_str()), print_modules_folder());
  if (!options.settings.empty()) keep.push_back({options.settings, "the settings file"});
  if (!options.actions.empty()) keep.push_back({options.actions, "the actions file"});
  std::string error;
  // The place was fixed when the command line was read.
  outputs.data = std::make_unique<output_file>(
      target, options.output == "-" ? std::string() : win32::map_path(options.choices.destination.c_str()));
  if (!outputs.data->prepare(keep, scratch, error)) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return false;
  }
  if (options.preview.empty()) return true;
  if (options.preview == target || same_file(options.preview, target)) {
    std::fprintf(err, "plothost: the preview %s is the printer data's output\n", options.preview_given.c_str());
    return false;
  }
  outputs.preview = std::make_unique<output_file>(options.preview_given, options.preview);
  if (!outputs.preview->prepare(keep, scratch, error)) {
    std::fprintf(err, "plothost: preview: %s\n", error.c_str());
    return false;
  }
  return true;
}

// After the hand-over: the plot's outcome, the printed page against the drawn
// one, the preview, and the outputs moved into place only when all is well.
int deliver(plot_outputs& outputs, const page_geometry& page, int copies, DT_Plot_Job& job, std::FILE* out,
            std::FILE* err) {
  std::string error;
  if (job.get_cancel_monitor()->cancelled()) {
    std::fprintf(err,
                 "plothost: the plot was %s; %s is left as it was\n",
                 interruption() ? "interrupted" : "stopped",
                 outputs.data->given().c_str());
    return exit_failed;
  }
  if (job.get_cancel_monitor()->write_failure_count() > 0) {
    std::fprintf(err, "plothost: writing the printer data to %s failed\n", outputs.data->given().c_str());
    return exit_failed;
  }
  const long bytes = file_size(outputs.data->temporary());
  if (bytes <= 0) {
    std::fprintf(err, "plothost: the device wrote no printer data for %s\n", outputs.data->given().c_str());
    return exit_no_printer_data;
  }
  printed_page printed;
  if (!read_printed_page(outputs.data->temporary(), printed, error) || !printed_as_drawn(page, printed, error)) {
    std::fprintf(err, "plothost: %s; %s is left as it was\n", error.c_str(), outputs.data->given().c_str());
    return exit_failed;
  }
  preview_info shown;
  if (outputs.preview && !write_preview(outputs.data->temporary(), outputs.preview->temporary(), shown, error)) {
    std::fprintf(err, "plothost: preview: %s\n", error.c_str());
    return exit_failed;
  }
  // With copies, the pages are counted in what was written.
  const unsigned pages = copies > 1 ? count_printed_pages(outputs.data->temporary()) : 1;
  if (!outputs.data->commit(error) || (outputs.preview && !outputs.preview->commit(error))) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return exit_failed;
  }
  const std::string what = pages == 1 ? std::string("a page") : std::to_string(pages) + " pages";
  std::fprintf(out,
               "wrote %ld bytes of printer data, %s of %u x %u dots at %u dpi, to %s\n",
               bytes,
               what.c_str(),
               printed.width,
               printed.height,
               printed.x_resolution,
               outputs.data->given().c_str());
  if (outputs.preview)
    std::fprintf(out,
                 "wrote the preview of the %u x %u page, %u x %u pixels, to %s\n",
                 shown.page_width,
                 shown.page_height,
                 shown.width,
                 shown.height,
                 outputs.preview->given().c_str());
  return 0;
}

int plot(device_factory_entry create, const options& options, const DT_Plotter_Class_Factory& factory,
         DT_Smart_Pointer<DT_Error_Handler> handler, DT_Plotter_Definition& definition, DT_Plot_Job& job,
         const std::string& scratch, std::FILE* out, std::FILE* err) {
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  if (!capabilities || !configuration || !configuration->get_io_configuration()) {
    std::fprintf(err, "plothost: the definition holds no capabilities or configuration\n");
    return exit_failed;
  }
  page_geometry page;
  std::string error;
  if (!page_of(*capabilities, *configuration, page, error)) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return exit_failed;
  }

  plot_outputs outputs;
  if (!prepare_outputs(options, scratch, outputs, err)) return exit_failed;
  // The device's plotter output writes the temporary file.
  configuration->get_io_configuration()->set_destination(win32::windows_path(outputs.data->temporary()).c_str());

  plot_file file;
  hpgl::extent extent;
  if (!options.plot_file.empty()) {
    if (!file.open(options.plot_file, scratch, error, options.plot_file_given)) {
      std::fprintf(err, "plothost: %s\n", error.c_str());
      return exit_failed;
    }
    if (!measure_plot_file(file, page, extent, err)) return exit_failed;
  }

  if (!attach_job(definition, factory, job)) {
    std::fprintf(err, "plothost: the factory made no shoebox\n");
    return exit_failed;
  }
  std::unique_ptr<DT_Plotter_Device_Data> device(create());
  if (!device) {
    std::fprintf(err, "plothost: %s made no plotter device\n", device_factory);
    return exit_failed;
  }
  device->set_error_handler(handler);
  device->set_plotter_definition(&definition);
  device->establish_all();
  const DT_Color_System system = device->get_current_renderer_options().color_system();
  if (!page_fits_memory(page, system, error)) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return exit_failed;
  }

  DT_Document_Info info;
  const std::string name = options.plot_file.empty() ? std::string("test chart") : options.plot_file_given;
  info.m_document_name = name.c_str();
  info.m_application_name = "plothost";
  info.m_page_number = 1;
  std::fprintf(out,
               "plotting %s on %d x %d dots at %d dpi to %s\n  %s\n",
               name.c_str(),
               page.width,
               page.height,
               page.resolution,
               outputs.data->given().c_str(),
               choices_text(*capabilities, *configuration).c_str());
  std::fflush(out);
  device->begin_picture_all(&info);
  bool drawn = true;
  if (options.plot_file.empty()) {
    drawn = DK_Render_Picture(*device, make_test_chart(page.width, page.height, system));
    if (!drawn) std::fprintf(err, "plothost: some of the picture was left out for want of memory\n");
  } else {
    drawn = draw_plot_file(file, extent, page, *device, err);
  }
  // A picture with parts missing is no plot: the device still ends its
  // picture, so that what it holds is released, but nothing is kept.
  if (!drawn) job.get_cancel_monitor()->cancel();
  {
    progress_display progress(err, isatty(fileno(err)) != 0);
    progress_display::install(&progress);
    device->end_picture_all();
    if (!job.get_cancel_monitor()->cancelled() && job.get_cancel_monitor()->write_failure_count() == 0)
      progress.complete();
  }
  device.reset();

  const int status = deliver(outputs, page, configuration->get_media_configuration()->get_copies(), job, out, err);
  if (!file.left_out().empty()) std::fprintf(err, "plothost: %s: %s\n", file.given().c_str(), file.left_out().c_str());
  return status;
}

}  // namespace

void print_error(std::FILE* err, const DT_Exception& error) {
  std::fprintf(err,
               "plothost: %s\n  where: %s\n  item: %s\n",
               terminal_text(error.what()).c_str(),
               error.m_where ? error.m_where : "",
               terminal_text(error.m_item_name).c_str());
  for (int i = 0; i < error.m_trace_depth && i < DT_Exception::max_trace_depth; ++i)
    std::fprintf(err, "  via: %s\n", error.m_trace[i] ? error.m_trace[i] : "");
}

int run_plot(device_factory_entry create, const options& options, const DT_Plotter_Class_Factory& factory,
             DT_Smart_Pointer<DT_Error_Handler> handler, DT_Smart_Pointer<DT_Plotter_Definition> definition,
             std::FILE* out, std::FILE* err) {
  if (!create) {
    std::fprintf(
        err, "plothost: %s exports no %s: this module cannot plot yet\n", options.driver.c_str(), device_factory);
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
  interruptible_monitor monitor;
  DT_Plot_Job job;
  job.set_cancel_monitor(&monitor);
  const std::string scratch_windows = win32::windows_path(scratch.path);
  job.set_temporary_folder(scratch_windows.c_str());
  job.set_output_name(job_output_name(options.choices, scratch_windows).c_str());
  // With the printer data on standard output, the reports go to the error stream.
  if (options.output == "-") out = err;
  int status = exit_failed;
  try {
    status = plot(create, options, factory, handler, *definition, job, scratch.path, out, err);
  } catch (const DT_Exception& error) {
    print_error(err, error);
  } catch (const std::exception& error) {
    std::fprintf(err, "plothost: %s\n", error.what());
  }
  detach_job(*definition);
  return status;
}

}  // namespace plothost
