// The driver's plotter configuration.
#include "driver/rasterplcfg.h"

#include "common/message_ids.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"
#include "driver/rasterpldef.h"

#include <memory>

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterplcfg = "$Workfile: rasterplcfg.cpp $ $Revision: 5 $";

namespace {

constexpr const char* where = "DT_RASTER_Plotter_Configuration::DT_RASTER_Plotter_Configuration";

template <typename T>
std::unique_ptr<T> made(T* part, const char* item, const char* at = where) {
  if (!part) raise_driver_error(message_id::memory_allocation, at, item, revision_id::rasterplcfg);
  return std::unique_ptr<T>(part);
}

}  // namespace

DT_RASTER_Plotter_Configuration::DT_RASTER_Plotter_Configuration() {
  auto cf = made(new DT_RASTER_Plotter_Class_Factory, "pCF", __FILE__);
  auto media = made(cf->DK_Create_Media_Configuration(), "pMediaCfg");
  auto io = made(cf->DK_Create_Plotter_IO_Configuration(), "pIOCfg");
  auto pens = made(cf->DK_Create_Pen_Configuration(), "pPhysPenCfg");
  auto rcm = made(cf->DK_Create_ResColorMem_Configuration(), "pRCMCfg");
  auto init_term = made(cf->DK_Create_InitTerm_Configuration(), "pInitTermCfg");
  auto custom = made(cf->DK_Create_Custom_Configurations(), "pCustomCfg");

  with_trace(where, [&] {
    set_media_configuration(media.get());
    set_io_configuration(io.get());
    set_phys_pen_configuration(pens.get());
    set_res_color_mem_configuration(rcm.get());
    set_init_term_configuration(init_term.get());
    set_custom_configuration(custom.get());
  });
}

DT_RASTER_Plotter_Configuration::~DT_RASTER_Plotter_Configuration() = default;
