// One plot as the host runs it: the job in the definition's shoebox, the
// module's plotter device created and handed the error handler and the
// definition, then one picture through establish_all, begin_picture_all, the
// renderer and end_picture_all, and the printer data checked and previewed.
#pragma once

#include "dt_exception.h"
#include "dt_plotter.h"
#include "dt_plotter_device.h"
#include "options.h"

#include <cstdio>

namespace plothost {

// Exit codes of the host program.
inline constexpr int exit_failed = 1;           // the plot failed
inline constexpr int exit_usage = 2;            // a command line we cannot use
inline constexpr int exit_no_device = 3;        // the module exports no device creator
inline constexpr int exit_no_printer_data = 4;  // the device handed no page to the output

using device_factory_entry = DT_Plotter_Device_Data* (*)();

// Plots the test chart, or options.plot_file, with the definition's
// configuration; create null means the module has no device. Reports to out
// and err (the progress as well); raised errors are reported, not passed on.
int run_plot(device_factory_entry create, const options& options, const DT_Plotter_Class_Factory& factory,
             DT_Smart_Pointer<DT_Error_Handler> handler, DT_Smart_Pointer<DT_Plotter_Definition> definition,
             std::FILE* out, std::FILE* err);

// A raised error as the host shows it: message, where, item and trace.
void print_error(std::FILE* err, const DT_Exception& error);

}  // namespace plothost
