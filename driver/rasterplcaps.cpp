// The driver's plotter capabilities.
#include "driver/rasterplcaps.h"

#include "common/message_ids.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"
#include "driver/rasterpldef.h"

#include <memory>

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterplcaps = "$Workfile: rasterplcaps.cpp $ $Revision: 5 $";

namespace {

constexpr const char* where = "DT_RASTER_Plotter_Capabilities::DT_RASTER_Plotter_Capabilities";

// A part the factory made, or the error naming the part when it made none.
template <typename T>
std::unique_ptr<T> made(T* part, const char* item) {
  if (!part) raise_driver_error(message_id::memory_allocation, where, item, revision_id::rasterplcaps);
  return std::unique_ptr<T>(part);
}

}  // namespace

DT_RASTER_Plotter_Capabilities::DT_RASTER_Plotter_Capabilities() {
  // A factory of its own: the parts are the driver's, whoever asks for them.
  auto cf = made(new DT_RASTER_Plotter_Class_Factory, "pCF");
  // Holders in creation order: a failure deletes the parts made so far in
  // reverse order, then the factory.
  auto media = made(cf->DK_Create_Media_Capabilities(), "pMediaCaps");
  auto io = made(cf->DK_Create_Plotter_IO_Capabilities(), "pIOCaps");
  auto pens = made(cf->DK_Create_Pen_Capabilities(), "pPhysPenCaps");
  auto raster = made(cf->DK_Create_Raster_Capabilities(), "pRasterCaps");
  auto linetypes = made(cf->DK_Create_Linetype_Capabilities(), "pLinetypeCaps");
  auto rcm = made(cf->DK_Create_ResColorMem_Capabilities(), "pRCMCaps");
  auto init_term = made(cf->DK_Create_InitTerm_Capabilities(), "pInitTermCaps");
  auto custom = made(cf->DK_Create_Custom_Capabilities(), "pCustomCaps");

  with_trace(where, [&] {
    set_media_capabilities(media.get());
    set_io_capabilities(io.get());
    set_phys_pen_capabilities(pens.get());
    set_raster_capabilities(raster.get());
    set_linetype_capabilities(linetypes.get());
    set_res_color_mem_capabilities(rcm.get());
    set_init_term_capabilities(init_term.get());
    set_custom_capabilities(custom.get());
  });
}

DT_RASTER_Plotter_Capabilities::~DT_RASTER_Plotter_Capabilities() = default;
