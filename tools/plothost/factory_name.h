// The name under which a driver module exports its class factory's
// constructor, as the host finds it: shared by the host program and the tests.
#pragma once

namespace plothost {

// The decorated name of DT_RASTER_Plotter_Class_Factory's constructor
// (complete object, no arguments).
inline constexpr const char* factory_constructor = "_ZN31DT_RASTER_Plotter_Class_FactoryC1Ev";

}  // namespace plothost
