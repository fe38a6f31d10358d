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
};

// Answers false with a reason when the configuration selects no media size,
// entry or resolution that the capabilities hold.
bool page_of(const DT_Plotter_Capabilities& capabilities, const DT_Plotter_Configuration& configuration,
             page_geometry& out, std::string& error);

// Media names carry the module's code page; "#N" on the command line names the
// N-th size (from 1) of the chosen paper source instead. Answers false with a
// reason when there is no such size; other names are left as they are.
bool resolve_media_number(const DT_Media_Capabilities& media, DT_Plot_Choices& choices, std::string& error);

}  // namespace plothost
