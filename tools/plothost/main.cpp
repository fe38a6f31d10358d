// The host program: loads a deliverable as the plotting host does, constructs
// its exported class factory, asks it for a definition and a capability
// loader, builds the plot configuration from the user's choices and, unless it
// only describes the module, creates the module's plotter device and runs one
// picture through it: the built-in test chart or an HP-GL/2 plot file.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dt_exception.h"
#include "interrupt.h"
#include "text.h"
#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "factory_name.h"
#include "configure.h"
#include "options.h"
#include "page.h"
#include "plot_job.h"
#include "settings_file.h"
#include "suggestions.h"
#include "windows.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace {

using plothost::exit_failed;
using plothost::exit_usage;
using plothost::padded;
using plothost::terminal_text;

// Drives one run from the command line to an exit status. main settles the code page, parses the
// options and hands them to run, which loads the module, checks its interface and has it construct
// a factory in host memory. The factory's definition and loader supply the capabilities against
// which the user's choices and the settings file are checked before a configuration is built. That
// configuration is then described, edited or plotted. Objects whose code lives in the module must
// be gone before it is freed, so the order of declarations in run matters.
constexpr const char* device_factory = "DK_Create_Plotter_Device";

using plothost::factory_constructor;
using constructor_entry = void (*)(void* self);

// Reads one string of the module's version resource, from the block for US English text in Unicode
// (040904b0). A missing resource, block or key gives an empty string, so callers can't tell these
// apart.
std::string version_text(const std::string& path, const char* key) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (!size) return std::string();
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data())) return std::string();
  void* value = nullptr;
  UINT length = 0;
  std::string query = std::string("\\StringFileInfo\\040904b0\\") + key;
  if (!VerQueryValueA(block.data(), query.c_str(), &value, &length)) return std::string();
  // VerQueryValueA answers with a pointer into block, so the text is copied into the returned
  // string before block is destroyed.
  return static_cast<char*>(value);
}

// Loaded module, freed last.
struct module_holder {
  // Stays null when loading failed, and the destructor then has nothing to free.
  HMODULE module = nullptr;
  ~module_holder() {
    if (module) FreeLibrary(module);
  }
};

// Host objects are deleted through their virtual destructors, inside the module.
template <typename T>
using host_owned = std::unique_ptr<T>;

// Walks each paper source and looks up its sizes by name in the common size list, since a source
// lists names while the dimensions are held by the media sizes.
void print_media(const DT_Media_Capabilities& media) {
  std::printf("paper sources: %d\n", media.sources().get_count());
  for (int s = 0; s < media.sources().get_count(); ++s) {
    DT_Smart_Pointer<DT_Media_Source> source = media.sources().get_source(s);
    std::printf("  %s  %s, %d sizes\n",
                terminal_text(source->get_name()).c_str(),
                terminal_text(source->get_description()).c_str(),
                source->sizes().get_count());
    for (int p = 0; p < source->sizes().get_count(); ++p) {
      const char* name = source->sizes().get_entry(p)->get_name();
      const std::string shown = padded(terminal_text(name), 40);
      DT_Smart_Pointer<DT_Media_Size> size = media.sizes().find_exact(name);
      // A source may name a size that the common list lacks; it is still printed, marked as such,
      // and the loop goes on.
      if (!size) {
        std::printf("    %s (no size)\n", shown.c_str());
        continue;
      }
      // Filled by get_printable_area and printed as two ranges: elements 0 and 1, then 2 and 3.
      float area[4];
      size->get_printable_area(area);
      std::printf("    %s %7.1f x %7.1f %s, printable %.1f..%.1f x %.1f..%.1f\n",
                  shown.c_str(),
                  size->get_width(),
                  size->get_height(),
                  size->get_units_flag() == DK_UNITS_MILLIMETRES ? "mm" : "in",
                  area[0],
                  area[1],
                  area[2],
                  area[3]);
    }
  }
}

// Prints an entry per line with its resolutions appended, which is why the newline comes only
// after the inner loop. The entry and resolution numbers that --res-entry and --resolution take
// are positions in such lists.
void print_res_color_mem(const DT_ResColorMem_Capabilities& rcm) {
  static const char* const systems[] = {"palette", "RGB", "bitonal"};
  std::printf("resolution/colour/memory entries: %d\n", rcm.get_count());
  for (int i = 0; i < rcm.get_count(); ++i) {
    DT_Smart_Pointer<DT_ResColorMem> entry = rcm.get_entry(i);
    // Serves as an index into systems, so a value outside 0 to 2 is printed as "unknown" instead
    // of reading past the table. The colour count may be negative and is printed without its sign:
    // -256 shows as 256.
    int system = entry->get_color_system();
    std::printf("  %2d  %s colour system %d (%s), %ld colours%s, %d bits per pixel, resolutions",
                i,
                padded(terminal_text(entry->get_name()), 32).c_str(),
                system,
                system >= 0 && system <= 2 ? systems[system] : "unknown",
                entry->get_color_count() < 0 ? -entry->get_color_count() : entry->get_color_count(),
                entry->is_grey() ? " (grey)" : "",
                entry->get_bits_per_pixel());
    for (int r = 0; r < entry->get_resolution_count(); ++r) {
      DT_Smart_Pointer<DT_Resolution> resolution = entry->get_resolution(r);
      std::printf(" %gx%g", resolution->get_x_resolution(), resolution->get_y_resolution());
    }
    std::printf("\n");
  }
}

// Reads the built configuration rather than the command line's choices, so --describe shows what
// DK_Build_Plot_Configuration made of them.
void print_configuration(const DT_Plotter_Configuration& configuration) {
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration.get_media_configuration();
  DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm = configuration.get_res_color_mem_configuration();
  DT_Smart_Pointer<DT_Custom_Configurations> custom = configuration.get_custom_configuration();
  std::printf("configuration: source %s, media %s, %d copies, entry %d resolution %d, %d custom items\n",
              terminal_text(media->get_media_source_name()).c_str(),
              terminal_text(media->get_media_name()).c_str(),
              media->get_copies(),
              rcm->get_selected_index(),
              rcm->get_selected_resolution_index(),
              custom->get_count());
}

// Called while run still owns the configuration, before it is handed to the definition; that is
// why both are passed separately.
void describe(DT_Plotter_Definition& definition, const DT_Plotter_Configuration& configuration) {
  DT_Smart_Pointer<DT_Meta_Capabilities> meta = definition.get_meta_capabilities();
  DT_Smart_Pointer<DT_Family> family = meta->get_family();
  DT_Smart_Pointer<DT_Model> model = meta->get_model();
  DT_String help_file;
  DT_String topic;
  definition.get_driver_hints_helpfile(help_file, topic);
  std::printf("family:            %s (%s)\n",
              terminal_text(family->get_descriptor()).c_str(),
              terminal_text(family->get_info()).c_str());
  std::printf("model:             %s (%s)\n",
              terminal_text(model->get_descriptor()).c_str(),
              terminal_text(model->get_info()).c_str());
  std::printf("driver path:       %s\n", terminal_text(meta->get_driver_path()).c_str());
  std::printf("version:           %s\n", meta->get_version());
  // Read from the file at the path the module reports for itself, not from the path on the command
  // line.
  std::printf("file version:      %s\n", version_text(meta->get_driver_path(), "FileVersion").c_str());
  std::printf("maker suffix:      \"%s\"\n", terminal_text(meta->get_maker_suffix()).c_str());
  std::printf("locale:            %s\n", model->get_locale());
  std::printf("operating system:  %s\n", model->get_os_version());
  std::printf("help file:         %s\n", terminal_text(help_file.c_str()).c_str());
  std::printf("help topic:        %s\n", topic.c_str());
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  print_media(*capabilities->get_media_capabilities());
  print_res_color_mem(*capabilities->get_res_color_mem_capabilities());
  // Custom capabilities are optional: a null pointer skips the section.
  if (DT_Smart_Pointer<DT_Custom_Capabilities> keys = capabilities->get_custom_capabilities())
    std::fputs(plothost::custom_keys_text(*keys).c_str(), stdout);
  print_configuration(configuration);
}

// The first value read from the settings file that the configuration refuses,
// as "FILE:LINE: why"; empty when there is none. Each is tried alone, by the
// host's own reading of values.
std::string misread_setting(const DT_Plotter_Capabilities& capabilities, const DT_Plotter_Class_Factory& factory,
                            const DT_Plot_Choices& choices, const std::vector<std::string>& origins) {
  // Works on a copy with the media and resolution choices reset, so that a refusal can only be
  // blamed on the custom item under trial and not on, say, an unsuitable media name.
  DT_Plot_Choices one = choices;
  one.media_source.clear();
  one.media_name.clear();
  one.res_color_mem_entry = -1;
  one.resolution = 0;
  // origins runs parallel to choices.custom: the entry at i tells where item i was read. An empty
  // origin means the item has no line in the settings file to point at, so it is skipped here and
  // left to the full build in run.
  for (std::size_t i = 0; i < choices.custom.size() && i < origins.size(); ++i) {
    if (origins[i].empty()) continue;
    one.custom.assign(1, choices.custom[i]);
    try {
      // Built only to see whether it throws; the configuration is destroyed again at once.
      host_owned<DT_Plotter_Configuration> tried(DK_Build_Plot_Configuration(capabilities, factory, one));
    } catch (const DT_Exception& refused) {
      return origins[i] + ": " + terminal_text(refused.what());
    }
  }
  return std::string();
}

// The loader's reason, without the path it starts with (the user's form is shown).
std::string load_failure(const plothost::options& options) {
  std::string reason = win32::last_load_error();
  // The loader may name the file in its Windows form or in the mapped host form, so both prefixes
  // are tried. A reason that starts with neither is returned whole.
  for (const std::string& path : {options.driver, win32::map_path(options.driver.c_str())}) {
    const std::string prefix = path + ": ";
    if (reason.compare(0, prefix.size(), prefix) == 0) return reason.substr(prefix.size());
  }
  return reason;
}

// strtoul stops at the first character that is no digit, so "7.1.2" gives 7. A module without the
// version text gives 0, which run reports as file version 0 when it refuses the module.
unsigned module_major_version(const std::string& path) {
  const std::string text = version_text(path, "FileVersion");
  return text.empty() ? 0 : static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

// Returns the exit status instead of exiting, so that its locals are destroyed before main looks
// for a signal. Failures are printed here on standard error and give exit_failed.
int run(const plothost::options& options) {
  const char* given = options.driver_given.empty() ? options.driver.c_str() : options.driver_given.c_str();
  // Declared first and outside the try block, so it is destroyed last: the factory, definition and
  // loader run module code in their destructors, and the catch blocks may read an exception thrown
  // by that code.
  module_holder module;
  module.module = LoadLibraryA(options.driver.c_str());
  if (!module.module) {
    std::fprintf(stderr, "plothost: cannot load %s: %s\n", given, load_failure(options).c_str());
    return exit_failed;
  }
  auto construct = reinterpret_cast<constructor_entry>(GetProcAddress(module.module, factory_constructor));
  if (!construct) {
    std::fprintf(stderr, "plothost: %s exports no class factory: it is not a driver module\n", given);
    return exit_failed;
  }
  // Checked before the constructor is called: the host and the module must agree on class layouts
  // and virtual tables, and a call across differing interfaces would have undefined results.
  if (const unsigned major = module_major_version(options.driver); major != DK_HOST_INTERFACE) {
    std::fprintf(stderr,
                 "plothost: %s is not a module of host interface %d (file version %u)\n",
                 given,
                 DK_HOST_INTERFACE,
                 major);
    return exit_failed;
  }
  // Must precede the first use of module_code_page and module_text below, which convert the user's
  // text for this module.
  plothost::set_module_code_page(plothost::code_page_of_module(options.driver));
  // The driver's factory adds no data to the host's: the host's size serves.
  void* memory = DK_Allocate(sizeof(DT_Std_Plotter_Class_Factory));
  // The memory is raw because the constructor is reached by address and not by a new expression.
  // Nothing owns it until construct has run; a smart pointer taking it earlier could call a
  // virtual destructor on an object that doesn't exist yet.
  if (!memory) {
    std::fprintf(stderr, "plothost: out of memory\n");
    return exit_failed;
  }
  construct(memory);
  host_owned<DT_Plotter_Class_Factory> factory(static_cast<DT_Plotter_Class_Factory*>(memory));

  DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);
  try {
    DT_Smart_Pointer<DT_Plotter_Definition> definition(factory->DK_Create_Plotter_Definition(handler));
    host_owned<DT_Caps_Loader> loader(factory->DK_Create_Caps_Loader(handler));
    if (!definition || !loader) {
      std::fprintf(stderr, "plothost: the module's factory made no definition or loader\n");
      return exit_failed;
    }
    // Fills the definition, so the capabilities are fetched only after this succeeds.
    if (!loader->Load(definition, DT_Caps_Loader::LOAD_REPLACE)) {
      std::fprintf(stderr, "plothost: the capability loader answered false\n");
      return exit_failed;
    }
    DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
    DT_Plot_Choices choices = options.choices;
    std::string error;
    // Tested on the text as the user typed it, before module_text converts it, so the message can
    // quote the original name and the character that doesn't fit.
    if (const std::string missing = win32::missing_character(choices.media_name, plothost::module_code_page());
        !missing.empty()) {
      std::fprintf(stderr,
                   "plothost: --media \"%s\": code page %u of the deliverable has no character \"%s\"\n",
                   choices.media_name.c_str(),
                   plothost::module_code_page(),
                   missing.c_str());
      return exit_failed;
    }
    choices.media_name = plothost::module_text(choices.media_name);
    // Runs that write the settings back take turns from reading them on.
    plothost::settings_lock settings_lock;
    // Only --configure together with --settings takes the lock. The lock object lives until the
    // try block ends, so it is still held while run_configure works; a plain plot doesn't wait for
    // it.
    if (options.configure && !options.settings.empty() && !settings_lock.acquire(options.settings, error)) {
      std::fprintf(stderr, "plothost: %s\n", error.c_str());
      return exit_failed;
    }
    std::vector<std::string> origins;
    // The settings file is applied first because it adds to choices and records the origins that
    // check_choices and misread_setting use to point at a line.
    if (!plothost::apply_settings_file(options, choices, error, &origins) ||
        !plothost::check_choices(*capabilities, choices, origins, error)) {
      std::fprintf(stderr, "plothost: %s\n", error.c_str());
      return exit_failed;
    }
    // Turns a media choice given as #N into the name of a size, which the configuration needs;
    // this comes after the settings are merged and before any configuration is built.
    if (DT_Smart_Pointer<DT_Media_Capabilities> media = capabilities->get_media_capabilities();
        media && !plothost::resolve_media_number(*media, choices, error)) {
      std::fprintf(stderr, "plothost: %s\n", error.c_str());
      return exit_failed;
    }
    // Runs before the full build so that a bad value from the file is reported with its file and
    // line; the build's own exception would carry neither.
    if (const std::string misread = misread_setting(*capabilities, *factory, choices, origins); !misread.empty()) {
      std::fprintf(stderr, "plothost: %s\n", misread.c_str());
      return exit_failed;
    }
    host_owned<DT_Plotter_Configuration> configuration(DK_Build_Plot_Configuration(*capabilities, *factory, choices));
    if (options.describe) {
      describe(*definition, *configuration);
      return 0;
    }
    // Ownership passes to the definition here, so configuration is null from this line on and must
    // not be used again.
    definition->set_plotter_configuration(configuration.release());
    if (options.configure) return plothost::run_configure(*definition, options, stdout, stderr);
    // Looked up only on the way to a plot: --describe and --configure have returned by now and
    // never ask for this export.
    auto create = reinterpret_cast<plothost::device_factory_entry>(GetProcAddress(module.module, device_factory));
    return plothost::run_plot(create, options, *factory, handler, definition, stdout, stderr);
  } catch (const DT_Exception& error) {
    plothost::print_error(stderr, error);
    return exit_failed;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "plothost: %s\n", error.what());
    return exit_failed;
  }
}

// GetCurrentDirectoryA returns the length when the path fits and the needed size when it doesn't,
// so n below the buffer size means success. On failure the result is empty, and parse_options then
// leaves relative paths relative.
std::string current_folder() {
  char cwd[4096];
  DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
  return n > 0 && n < sizeof cwd ? std::string(cwd) : std::string();
}

}  // namespace

// The order is fixed: the code page comes first because parse_options tests paths against it, and
// signals are caught only after parsing, so until then they end the process in the default way.
int main(int argc, char** argv) {
  // The command line's paths are read in the code page of the module's language.
  win32::set_ansi_code_page(plothost::code_page_of_module(plothost::driver_argument(argc, argv)));
  plothost::options options;
  std::string error;
  switch (plothost::parse_options(argc, argv, current_folder(), options, error)) {
    case plothost::parse_result::help: std::fputs(plothost::usage_text(), stdout); return 0;
    case plothost::parse_result::failed:
      std::fprintf(stderr, "plothost: %s\n%s", error.c_str(), plothost::usage_text());
      return exit_usage;
    case plothost::parse_result::ok: break;
  }
  win32::set_message_box_echo(true);
  plothost::catch_interrupts();
  const int status = run(options);
  // By now run has returned and its objects are gone. If a signal arrived, its status is dropped
  // and the process ends by that signal; a shell shows 130 for SIGINT, which is 128 + 2.
  if (plothost::interruption()) plothost::end_by_interruption();
  return status;
}
