// The user's choices checked against what the module offers before the plot
// configuration is built, so that a mistyped one is answered with what there
// is: the paper sources with their descriptions, the sizes of the source, the
// custom keys closest to the one given.
#pragma once

#include "dt_plot_configuration.h"
#include "dt_plotter.h"

#include <string>
#include <vector>

namespace plothost {

// Up to count of the candidates closest to name (letter case aside), closest first.
std::vector<std::string> closest_names(const std::string& name, const std::vector<std::string>& candidates,
                                       std::size_t count = 3);

// False with error for a paper source, size or custom key that the
// capabilities do not hold. origins[i], when not empty, says where
// choices.custom[i] was read ("FILE:LINE") and begins its error.
bool check_choices(const DT_Plotter_Capabilities& capabilities, const DT_Plot_Choices& choices,
                   const std::vector<std::string>& origins, std::string& error);

// Every custom key with its type and default, one line each, for --describe.
std::string custom_keys_text(const DT_Custom_Capabilities& keys);

}  // namespace plothost
