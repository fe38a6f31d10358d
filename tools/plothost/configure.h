// The custom properties as the host opens them: the definition's
// CustomConfigure under a host window, the user's actions taken from a script,
// the dialogs' states printed when they open and when they end, and the
// resulting custom items kept in the settings file.
#pragma once

#include "dt_plotter.h"
#include "options.h"
#include "settings_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace plothost {

// The settings file's items ahead of the command line's --custom ones. A
// missing file is an error for a plot and a fresh start for --configure.
// With origins, where each of choices.custom was read is set beside it:
// "FILE:LINE" for the file's, empty for the command line's.
bool apply_settings_file(const options& options, DT_Plot_Choices& choices, std::string& error,
                         std::vector<std::string>* origins = nullptr);

// Opens the custom properties of the definition, again while actions remain,
// and writes options.settings afterwards. Answers the exit code.
int run_configure(DT_Plotter_Definition& definition, const options& options, std::FILE* out, std::FILE* err);

}  // namespace plothost
