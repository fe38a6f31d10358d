// The driver's plotter capabilities: the host's standard container with every
// part made new and empty by the driver's own class factory.
#pragma once

#include "dt_plotter.h"

class DT_RASTER_Plotter_Capabilities : public DT_Std_Plotter_Capabilities {
 public:
  // Raises DT_Error 100 naming the first part (or "pCF") that could not be made.
  DT_RASTER_Plotter_Capabilities();
  ~DT_RASTER_Plotter_Capabilities() override;
};
