// The page of a plot from the job's configuration.
#include "page.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace plothost {

namespace {

// Media measured in other units are taken as dots of 100 dpi, as the device does.
constexpr int dots_resolution = 100;
constexpr double inch_per_mm = 0.03937008;
constexpr int largest_side = 0x7FFF;  // the renderer's window

int rounded(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

bool page_of(const DT_Plotter_Capabilities& capabilities, const DT_Plotter_Configuration& configuration,
             page_geometry& out, std::string& error) {
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration.get_media_configuration();
  DT_Smart_Pointer<DT_Media_Capabilities> media_caps = capabilities.get_media_capabilities();
  DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm = configuration.get_res_color_mem_configuration();
  DT_Smart_Pointer<DT_ResColorMem_Capabilities> rcm_caps = capabilities.get_res_color_mem_capabilities();
  if (!media || !media_caps || !rcm || !rcm_caps) {
    error = "the configuration lacks its media or resolution part";
    return false;
  }
  DT_Smart_Pointer<DT_Media_Size> size = media_caps->sizes().find_size(media->get_media_name());
  if (!size) {
    error = std::string("no media size \"") + media->get_media_name() + "\"";
    return false;
  }
  DT_Smart_Pointer<DT_ResColorMem> entry = rcm_caps->get_entry(rcm->get_selected_index());
  DT_Smart_Pointer<DT_Resolution> resolution =
      entry ? entry->get_resolution(rcm->get_selected_resolution_index()) : DT_Smart_Pointer<DT_Resolution>();
  if (!resolution) {
    error = "no selected resolution";
    return false;
  }
  float area[4];
  media->get_printable_area(area);
  if (size->get_units_flag() == DK_UNITS_MILLIMETRES) {
    const double rx = resolution->get_x_resolution();
    const double ry = resolution->get_y_resolution();
    out.resolution = static_cast<int>(rx);
    out.width = rounded(area[1] * inch_per_mm * rx) - rounded(area[0] * inch_per_mm * rx);
    out.height = rounded(area[3] * inch_per_mm * ry) - rounded(area[2] * inch_per_mm * ry);
  } else {
    out.resolution = dots_resolution;
    out.width = rounded(area[1]) - rounded(area[0]) + 1;
    out.height = rounded(area[3]) - rounded(area[2]) + 1;
  }
  if (out.width < 1 || out.height < 1 || out.resolution < 1) {
    error = "the printable area of \"" + std::string(media->get_media_name()) + "\" is empty";
    return false;
  }
  if (out.width > largest_side) out.width = largest_side;
  if (out.height > largest_side) out.height = largest_side;
  return true;
}

bool resolve_media_number(const DT_Media_Capabilities& media, DT_Plot_Choices& choices, std::string& error) {
  const std::string& name = choices.media_name;
  if (name.size() < 2 || name[0] != '#') return true;
  char* end = nullptr;
  const long n = std::strtol(name.c_str() + 1, &end, 10);
  DT_Smart_Pointer<DT_Media_Source> source = choices.media_source.empty()
                                                 ? media.sources().get_source(0)
                                                 : media.sources().find_source(choices.media_source.c_str());
  if (!source) {
    error = "no paper source \"" + choices.media_source + "\"";
    return false;
  }
  if (*end || n < 1 || n > source->sizes().get_count()) {
    error = "paper source " + std::string(source->get_name()) + " has no size " + name + " (it has " +
            std::to_string(source->sizes().get_count()) + ")";
    return false;
  }
  choices.media_name = source->sizes().get_entry(static_cast<int>(n - 1))->get_name();
  return true;
}

}  // namespace plothost
