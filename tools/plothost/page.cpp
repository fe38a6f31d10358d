// The page of a plot from the job's configuration.
#include "page.h"

#include "text.h"
#include "common/selected_resolution.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plothost {

namespace {

// Media measured in other units are taken as dots of 100 dpi, as the device does.
constexpr int dots_resolution = 100;
constexpr double mm_per_inch = 25.4;
constexpr int largest_side = 0x7FFF;  // the renderer's window

int rounded(double v) { return static_cast<int>(std::floor(v + 0.5)); }

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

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
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(&capabilities, &configuration);
  const DT_Smart_Pointer<DT_Resolution> resolution =
      entry ? selected_resolution(*entry, configuration) : DT_Smart_Pointer<DT_Resolution>();
  if (!resolution) {
    error = "no selected resolution";
    return false;
  }
  float area[4];
  media->get_printable_area(area);
  out.media = media->get_media_name();
  const std::string name = "\"" + terminal_text(media->get_media_name()) + "\"";
  if (size->get_units_flag() == DK_UNITS_MILLIMETRES) {
    const float rx = resolution->get_x_resolution();
    const float ry = resolution->get_y_resolution();
    if (rx != ry) {
      error = "the resolution " + number_text(rx) + " x " + number_text(ry) + " dpi of " + name +
              " cannot be printed as drawn: the device prints one resolution across and down";
      return false;
    }
    if (area[0] < 0 || area[2] < 0) {
      error = "the printable area of " + name + " starts outside its paper (at " + number_text(area[0]) + ", " +
              number_text(area[2]) + " mm): the device cannot print it as drawn";
      return false;
    }
    // As the device counts them.
    auto dots = [](float q, float r) { return rounded(dots_of(q, r)); };
    out.resolution = static_cast<int>(rx);
    out.width = dots(area[1], rx) - dots(area[0], rx);
    out.height = dots(area[3], ry) - dots(area[2], ry);
  } else {
    out.resolution = dots_resolution;
    out.width = rounded(area[1]) - rounded(area[0]) + 1;
    out.height = rounded(area[3]) - rounded(area[2]) + 1;
  }
  if (out.width < 1 || out.height < 1 || out.resolution < 1) {
    error = "the printable area of " + name + " is empty";
    return false;
  }
  if (out.width > largest_side || out.height > largest_side) {
    error = "the page of " + name + ", " + std::to_string(out.width) + " x " + std::to_string(out.height) +
            " dots, is larger than the " + std::to_string(largest_side) + " dots a side that the device draws";
    return false;
  }
  return true;
}

bool printed_as_drawn(const page_geometry& drawn, const printed_page& printed, std::string& error) {
  const long long margin = static_cast<long long>(std::ceil(drawn.resolution / mm_per_inch)) + 1;
  const long long dw = static_cast<long long>(printed.width) - drawn.width;
  const long long dh = static_cast<long long>(printed.height) - drawn.height;
  const bool same_resolution = printed.x_resolution == static_cast<unsigned>(drawn.resolution) &&
                               printed.y_resolution == static_cast<unsigned>(drawn.resolution);
  if (same_resolution && dw >= 0 && dh >= 0 && dw <= margin && dh <= margin) return true;
  char text[400];
  std::snprintf(text,
                sizeof text,
                "the device printed a page of %u x %u dots at %u x %u dpi, but the plot was drawn on %d x %d dots at "
                "%d dpi: the printable area of \"%s\" cannot be printed as drawn",
                printed.width,
                printed.height,
                printed.x_resolution,
                printed.y_resolution,
                drawn.width,
                drawn.height,
                drawn.resolution,
                terminal_text(drawn.media.c_str()).c_str());
  error = text;
  return false;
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
