// The drawing callbacks the device hands the host's renderer: dots,
// triangles, images, image rows, banded images and clearing.
#include "device/raster.h"
#include "driver/engine_entry.h"

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterdraw = "$Workfile: rasterdraw.cpp $ $Revision: 33 $";

// The bodies below are built with the dot drawing, the triangles, images and
// clearing, and the banded images; until then they draw nothing.

void raster_plotter_draw_dci_dot(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                 const std::uint32_t*) {}

void raster_plotter_draw_over400dpi_dci_dot(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                            const std::uint32_t*) {}

void raster_plotter_draw_dci_polytriangle(DT_Renderer_Data*, const DT_Rendition*, std::int32_t,
                                          const DT_DCI_Point*) {}

void raster_plotter_draw_dc_image(DT_Renderer_Data*, const DT_Rendition*, float, float, float,
                                  const DT_Shared_Image*) {}

void raster_plotter_draw_dci_image(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                   const DT_Shared_Image*) {}

void raster_plotter_clear_drawing_buffer(DT_Renderer_Data*) {}

void raster_plotter_draw_rgb32_image(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                     const DT_DCI_Point*, std::int32_t, const void*) {}

void raster_plotter_draw_index8_image(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                      const DT_DCI_Point*, std::int32_t, const void*) {}

void raster_plotter_draw_dci_bitonal_image(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                           const DT_DCI_Point*, std::int32_t, const void*,
                                           const DT_Bitonal_Format*) {}

void raster_plotter_draw_dci_ism_image(DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*,
                                       DT_Band_Source*) {}
