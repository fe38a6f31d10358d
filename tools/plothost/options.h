// Command line of the host program: which deliverable to load, what to do with
// it, and the user's choices of the plot configuration.
#pragma once

#include "dt_plot_configuration.h"

#include <string>

namespace plothost {

struct options {
  std::string driver;      // Windows form, absolute
  std::string driver_given;  // as the user gave it
  bool describe = false;   // report what the module tells the host, plot nothing
  std::string plot_file;   // HP-GL/2 file (POSIX path); empty: the test chart
  std::string preview;     // PNG of the page (POSIX path); empty: none
  std::string output;      // the printer data's path as given; "-": standard output
  bool configure = false;  // open the custom properties instead of plotting
  std::string actions;     // the user's actions for the dialogs (POSIX path); empty: standard input
  std::string settings;    // settings file of the custom items (POSIX path); empty: none
  DT_Plot_Choices choices;
};

enum class parse_result { ok, help, failed };

// Reads argv into out; on failure error says why. The driver's path is made
// absolute against current_folder (Windows form) when it is relative, and a
// plot without --output goes to "plot.pwg" in that folder.
parse_result parse_options(int argc, const char* const* argv, const std::string& current_folder,
                           options& out, std::string& error);

const char* usage_text();

}  // namespace plothost
