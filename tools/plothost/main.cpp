// The host program: loads a deliverable as the plotting host does, constructs
// its exported class factory, asks it for a definition and a capability
// loader, and reports what the module answers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

// The decorated name of the exported factory constructor (complete object).
constexpr const char* factory_constructor = "_ZN31DT_RASTER_Plotter_Class_FactoryC1Ev";
using constructor_entry = void (*)(void* self);

void usage() {
  std::fprintf(stderr,
               "usage: plothost --driver FILE.drx [--describe] [choices]\n"
               "  --driver FILE.drx        the driver module to load\n"
               "  --describe               print what the module tells the host\n"
               "choices of the plot configuration:\n"
               "  --media-source P0..P4    paper source\n"
               "  --media NAME             media name of the source\n"
               "  --res-entry N            resolution/colour/memory entry\n"
               "  --copies N               number of copies\n"
               "  --custom KEY=VALUE       a custom setting (repeatable)\n"
               "  --output FILE            where the printer data goes\n");
}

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
  return static_cast<char*>(value);
}

// Loaded module, freed last.
struct module_holder {
  HMODULE module = nullptr;
  ~module_holder() {
    if (module) FreeLibrary(module);
  }
};

// Host objects are deleted through their virtual destructors, inside the module.
template <typename T>
using host_owned = std::unique_ptr<T>;

void print_media(const DT_Media_Capabilities& media) {
  std::printf("paper sources: %d\n", media.sources().get_count());
  for (int s = 0; s < media.sources().get_count(); ++s) {
    DT_Smart_Pointer<DT_Media_Source> source = media.sources().get_source(s);
    std::printf("  %s  %s, %d sizes\n", source->get_name(), source->get_description(), source->sizes().get_count());
    for (int p = 0; p < source->sizes().get_count(); ++p) {
      const char* name = source->sizes().get_entry(p)->get_name();
      DT_Smart_Pointer<DT_Media_Size> size = media.sizes().find_exact(name);
      if (!size) {
        std::printf("    %-40s (no size)\n", name);
        continue;
      }
      float area[4];
      size->get_printable_area(area);
      std::printf("    %-40s %7.1f x %7.1f %s, printable %.1f..%.1f x %.1f..%.1f\n", name, size->get_width(),
                  size->get_height(), size->get_units_flag() == DK_UNITS_MILLIMETRES ? "mm" : "in", area[0], area[1],
                  area[2], area[3]);
    }
  }
}

void print_res_color_mem(const DT_ResColorMem_Capabilities& rcm) {
  static const char* const systems[] = {"palette", "RGB", "bitonal"};
  std::printf("resolution/colour/memory entries: %d\n", rcm.get_count());
  for (int i = 0; i < rcm.get_count(); ++i) {
    DT_Smart_Pointer<DT_ResColorMem> entry = rcm.get_entry(i);
    int system = entry->get_color_system();
    std::printf("  %2d  %-32s colour system %d (%s), %ld colours%s, %d bits per pixel, resolutions", i,
                entry->get_name(), system, system >= 0 && system <= 2 ? systems[system] : "unknown",
                entry->get_color_count() < 0 ? -entry->get_color_count() : entry->get_color_count(),
                entry->is_grey() ? " (grey)" : "", entry->get_bits_per_pixel());
    for (int r = 0; r < entry->get_resolution_count(); ++r) {
      DT_Smart_Pointer<DT_Resolution> resolution = entry->get_resolution(r);
      std::printf(" %gx%g", resolution->get_x_resolution(), resolution->get_y_resolution());
    }
    std::printf("\n");
  }
}

void print_configuration(const DT_Plotter_Configuration& configuration) {
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration.get_media_configuration();
  DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm = configuration.get_res_color_mem_configuration();
  DT_Smart_Pointer<DT_Custom_Configurations> custom = configuration.get_custom_configuration();
  std::printf("configuration: source %s, media %s, %d copies, entry %d resolution %d, %d custom items\n",
              media->get_media_source_name(), media->get_media_name(), media->get_copies(),
              rcm->get_selected_index(), rcm->get_selected_resolution_index(), custom->get_count());
}

int describe(const std::string& driver, const DT_Plot_Choices& choices) {
  module_holder module;
  module.module = LoadLibraryA(driver.c_str());
  if (!module.module) {
    std::fprintf(stderr, "plothost: cannot load %s: %s\n", driver.c_str(), win32::last_load_error().c_str());
    return 1;
  }
  auto construct = reinterpret_cast<constructor_entry>(GetProcAddress(module.module, factory_constructor));
  if (!construct) {
    std::fprintf(stderr, "plothost: %s exports no class factory\n", driver.c_str());
    return 1;
  }
  // The driver's factory adds no data to the host's: the host's size serves.
  void* memory = DK_Allocate(sizeof(DT_Std_Plotter_Class_Factory));
  if (!memory) {
    std::fprintf(stderr, "plothost: out of memory\n");
    return 1;
  }
  construct(memory);
  host_owned<DT_Plotter_Class_Factory> factory(static_cast<DT_Plotter_Class_Factory*>(memory));

  DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);
  try {
    DT_Smart_Pointer<DT_Plotter_Definition> definition(factory->DK_Create_Plotter_Definition(handler));
    host_owned<DT_Caps_Loader> loader(factory->DK_Create_Caps_Loader(handler));
    if (!definition || !loader) {
      std::fprintf(stderr, "plothost: the module's factory made no definition or loader\n");
      return 1;
    }
    if (!loader->Load(definition, DT_Caps_Loader::LOAD_REPLACE)) {
      std::fprintf(stderr, "plothost: the capability loader answered false\n");
      return 1;
    }
    DT_Smart_Pointer<DT_Meta_Capabilities> meta = definition->get_meta_capabilities();
    DT_Smart_Pointer<DT_Family> family = meta->get_family();
    DT_Smart_Pointer<DT_Model> model = meta->get_model();
    DT_String help_file;
    DT_String topic;
    definition->get_driver_hints_helpfile(help_file, topic);
    std::printf("family:            %s (%s)\n", family->get_descriptor(), family->get_info());
    std::printf("model:             %s (%s)\n", model->get_descriptor(), model->get_info());
    std::printf("driver path:       %s\n", meta->get_driver_path());
    std::printf("version:           %s\n", meta->get_version());
    std::printf("file version:      %s\n", version_text(meta->get_driver_path(), "FileVersion").c_str());
    std::printf("maker suffix:      \"%s\"\n", meta->get_maker_suffix());
    std::printf("locale:            %s\n", model->get_locale());
    std::printf("operating system:  %s\n", model->get_os_version());
    std::printf("help file:         %s\n", help_file.c_str());
    std::printf("help topic:        %s\n", topic.c_str());

    DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
    print_media(*capabilities->get_media_capabilities());
    print_res_color_mem(*capabilities->get_res_color_mem_capabilities());
    host_owned<DT_Plotter_Configuration> configuration(
        DK_Build_Plot_Configuration(*capabilities, *factory, choices));
    print_configuration(*configuration);
  } catch (const DT_Exception& error) {
    std::fprintf(stderr, "plothost: %s\n  where: %s\n  item: %s\n", error.what(), error.m_where ? error.m_where : "",
                 error.m_item_name);
    for (int i = 0; i < error.m_trace_depth; ++i) std::fprintf(stderr, "  via: %s\n", error.m_trace[i]);
    return 1;
  }
  return 0;
}

bool take_number(const char* text, int& value) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (!*text || *end || n < 0 || n > 100000) return false;
  value = static_cast<int>(n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string driver;
  DT_Plot_Choices choices;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has_value = i + 1 < argc;
    if (a == "--driver" && has_value) {
      driver = win32::windows_path(argv[++i]);
      if (driver.size() > 2 && driver[1] != ':' && driver[0] != '\\') {
        char cwd[4096];
        GetCurrentDirectoryA(sizeof cwd, cwd);
        driver = std::string(cwd) + "\\" + driver;
      }
    } else if (a == "--describe") {
    } else if (a == "--media-source" && has_value) {
      choices.media_source = argv[++i];
    } else if (a == "--media" && has_value) {
      choices.media_name = argv[++i];
    } else if (a == "--res-entry" && has_value) {
      if (!take_number(argv[++i], choices.res_color_mem_entry)) {
        std::fprintf(stderr, "plothost: --res-entry takes a number\n");
        return 2;
      }
    } else if (a == "--copies" && has_value) {
      if (!take_number(argv[++i], choices.copies)) {
        std::fprintf(stderr, "plothost: --copies takes a number\n");
        return 2;
      }
    } else if (a == "--custom" && has_value) {
      std::string setting = argv[++i];
      std::size_t eq = setting.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "plothost: --custom takes KEY=VALUE\n");
        return 2;
      }
      choices.custom.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
    } else if (a == "--output" && has_value) {
      choices.destination = win32::windows_path(argv[++i]);
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "plothost: unknown option %s\n", a.c_str());
      usage();
      return 2;
    }
  }
  if (driver.empty()) {
    usage();
    return 2;
  }
  win32::set_message_box_echo(true);
  return describe(driver, choices);
}
