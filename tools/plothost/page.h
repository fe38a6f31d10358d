// The page a plot is drawn on, as the host works it out from the job's
// configuration: the printable area in dots of the selected resolution.
#pragma once

#include "dt_plot_configuration.h"
#include "dt_plotter.h"

#include <string>

namespace plothost {

struct page_geometry {
  int width = 0;       // dots across the printable area
  int height = 0;      // dots down the printable area
  int resolution = 0;  // dots per inch
  std::string media;   // the media name, in the module's code page
};

// The page the printer data holds.
struct printed_page {
  unsigned width = 0, height = 0;               // dots
  unsigned x_resolution = 0, y_resolution = 0;  // dots per inch
};

// The page by the device's own rule: the printable area in dots of the
// selected resolution (x left to right, y first to second edge, each rounded
// half up), from the x resolution across and the y resolution down; media in
// other units are taken as dots of 100 dpi. Answers false with a reason when
// the configuration selects no media size, entry or resolution that the
// capabilities hold, or a page the device cannot print as drawn: different
// resolutions across and down, a printable area that starts outside the
// paper, or a side longer than the renderer's window.
bool page_of(const DT_Plotter_Capabilities& capabilities, const DT_Plotter_Configuration& configuration,
             page_geometry& out, std::string& error);

// Whether the printer data's page shows the drawn page as it was drawn: at its
// resolution, all of it, on a page at most a millimetre (and a dot) larger.
// False with a reason that gives both pages.
bool printed_as_drawn(const page_geometry& drawn, const printed_page& printed, std::string& error);

// Media names carry the module's code page; "#N" on the command line names the
// N-th size (from 1) of the chosen paper source instead. Answers false with a
// reason when there is no such size; other names are left as they are.
bool resolve_media_number(const DT_Media_Capabilities& media, DT_Plot_Choices& choices, std::string& error);

}  // namespace plothost
