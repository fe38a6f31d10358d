// The driver's plotter definition, its class factory and its capability loader:
// the classes through which the host reaches the driver.
#pragma once

#include "dt_palette.h"
#include "dt_plotter.h"
#include "pm_object.h"

// Marks the members of the module's export table; everything else stays hidden.
#define DRIVER_EXPORT __attribute__((visibility("default")))

class DT_RASTER_Plotter_Definition : public DT_Std_Plotter_Definition {
 public:
  // Reads the family and model from the printer description file beside the
  // module; raises DT_Error when it cannot complete.
  explicit DT_RASTER_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler> error_handler);
  ~DT_RASTER_Plotter_Definition() override;

  DRIVER_EXPORT bool Custom_Config_UI_Available() override;
  DRIVER_EXPORT bool CustomConfigure(HWND parent) override;
  DRIVER_EXPORT bool get_driver_hints_helpfile(DT_String& help_file, DT_String& topic) override;
  DRIVER_EXPORT bool get_true_device_colors(DT_Smart_Pointer<DT_Palette> palette) const override;

  void initMetaCaps();
  void initPlotterCaps();
  void initPlotterConfig();
  // The module's full path; false when it cannot be had.
  bool getDriverPathName(DT_String& path);
  // Appends the version resource's translations of the module at path ("%X",
  // comma-separated); false when they cannot be read.
  bool getDriverLocale(const char* path, DT_String& locale);
};

class DT_RASTER_Plotter_Class_Factory : public DT_Std_Plotter_Class_Factory {
 public:
  DRIVER_EXPORT DT_RASTER_Plotter_Class_Factory();
  DRIVER_EXPORT ~DT_RASTER_Plotter_Class_Factory() override;

  DRIVER_EXPORT DT_Caps_Loader* DK_Create_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler) const override;
  DRIVER_EXPORT DT_Plotter_Capabilities* DK_Create_Plotter_Capabilities(const char* name, const char* family,
                                                                        const char* model) const override;
  DRIVER_EXPORT DT_Plotter_Configuration* DK_Create_Plotter_Configuration(const char* name, const char* family,
                                                                          const char* model) const override;
  DRIVER_EXPORT DT_Plotter_Definition* DK_Create_Plotter_Definition(
      DT_Smart_Pointer<DT_Error_Handler> error_handler) const override;
};

class RASTER_DRC_Caps_Loader : public PM_DRC_Caps_Loader {
 public:
  DRIVER_EXPORT explicit RASTER_DRC_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler);
  DRIVER_EXPORT RASTER_DRC_Caps_Loader();
  ~RASTER_DRC_Caps_Loader() override;
  DRIVER_EXPORT bool Load(DT_Smart_Pointer<DT_Plotter_Definition> definition, Load_Policy policy) override;
};
