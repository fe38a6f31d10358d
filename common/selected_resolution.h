// The resolution, colour and memory entry a configuration selects, and the
// rule that turns a printable area in millimetres into dots at its
// resolution: one place for the driver and the host program.
#pragma once

#include "dt_plotter.h"

// The selected entry; null when a part is missing or the selection names no entry.
inline DT_Smart_Pointer<DT_ResColorMem> selected_res_color_mem(const DT_Plotter_Capabilities* capabilities,
                                                               const DT_Plotter_Configuration* configuration) {
  if (!capabilities || !configuration) return {};
  const DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm_configuration =
      configuration->get_res_color_mem_configuration();
  const DT_Smart_Pointer<DT_ResColorMem_Capabilities> rcm_capabilities = capabilities->get_res_color_mem_capabilities();
  if (!rcm_configuration || !rcm_capabilities) return {};
  return rcm_capabilities->get_entry(rcm_configuration->get_selected_index());
}

// The same for a definition's own capabilities and configuration.
inline DT_Smart_Pointer<DT_ResColorMem> selected_res_color_mem(const DT_Plotter_Definition* definition) {
  if (!definition) return {};
  const DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition->get_plotter_configuration();
  const DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  return selected_res_color_mem(capabilities.get(), configuration.get());
}

// The resolution of an entry that the configuration selects; null when none.
inline DT_Smart_Pointer<DT_Resolution> selected_resolution(const DT_ResColorMem& entry,
                                                           const DT_Plotter_Configuration& configuration) {
  const DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm_configuration =
      configuration.get_res_color_mem_configuration();
  if (!rcm_configuration) return {};
  return entry.get_resolution(rcm_configuration->get_selected_resolution_index());
}

constexpr float millimetre_factor = 0.03937008f;  // 1 / 25.4

// A length in millimetres at a resolution, in dots: the single-precision
// operands multiplied in double precision, stored in single precision.
inline float dots_of(float millimetres, float resolution) {
  return static_cast<float>(static_cast<double>(millimetres) * static_cast<double>(millimetre_factor) *
                            static_cast<double>(resolution));
}
