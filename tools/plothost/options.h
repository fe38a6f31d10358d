// Command line of the host program: which deliverable to load, what to do with
// it, and the user's choices of the plot configuration.
#pragma once

#include "dt_plot_configuration.h"

#include <string>

namespace plothost {

struct options {
  std::string driver;           // Windows form, absolute
  std::string driver_given;     // as the user gave it
  bool describe = false;        // report what the module tells the host, plot nothing
  std::string plot_file;        // HP-GL/2 file (POSIX path, absolute); empty: the test chart
  std::string plot_file_given;  // as the user gave it, for the messages
  std::string preview;          // PNG of the page (POSIX path, absolute); empty: none
  std::string preview_given;    // as the user gave it
  std::string output;           // the printer data's path as given; "-": standard output
  bool configure = false;       // open the custom properties instead of plotting
  std::string actions;          // the user's actions for the dialogs (POSIX path, absolute); empty: standard input
  std::string settings;         // settings file of the custom items (POSIX path, absolute); empty: none
  DT_Plot_Choices choices;
};

enum class parse_result { ok, help, failed };

// Reads argv into out; on failure error says why. Every path is made absolute
// against current_folder (Windows form) when it is relative, before anything
// can change the current folder, and a plot without --output goes to
// "plot.pwg" in that folder. A path that the process's code page (GetACP)
// cannot hold is refused, naming the character.
parse_result parse_options(int argc, const char* const* argv, const std::string& current_folder, options& out,
                           std::string& error);

// The value of --driver, empty without one: its language gives the code page
// the command line's paths are read in.
std::string driver_argument(int argc, const char* const* argv);

const char* usage_text();

}  // namespace plothost
