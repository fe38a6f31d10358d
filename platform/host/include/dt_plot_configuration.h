// What a host does when the user configures a plotter: a plot configuration
// built from a definition's capabilities, every part at its default, with the
// user's choices applied on top.
#pragma once

#include "dt_plotter.h"

#include <string>
#include <utility>
#include <vector>

struct DT_Plot_Choices {
  std::string media_source;      // "P0" to "P4"; empty: the first source
  std::string media_name;        // empty: the first size of the source
  int res_color_mem_entry = -1;  // -1: the first entry
  int resolution = 0;            // within the entry
  int copies = 1;
  std::string destination;  // output file, Windows form
  // Custom keys and their values: a number for Long items, 0/1 or
  // "true"/"false" for Boolean items, the text for String items.
  std::vector<std::pair<std::string, std::string>> custom;
};

// Builds the configuration with the factory's creators. Every custom
// capability gives an item of the same key holding the capability's default
// datum. Raises DT_Host_Error when a choice names nothing the capabilities
// offer, or a creator gives no object.
DRAVI_API DT_Plotter_Configuration* DK_Build_Plot_Configuration(const DT_Plotter_Capabilities& capabilities,
                                                                const DT_Plotter_Class_Factory& factory,
                                                                const DT_Plot_Choices& choices);
