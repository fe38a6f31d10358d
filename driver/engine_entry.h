// Every source file of the driver enters the image engine while the module is
// loaded and leaves it at unload, if the engine is still there to leave.
#pragma once

#include "imgeng.h"
#include "windows.h"

class image_engine_entry {
 public:
  image_engine_entry() {
    ieEnter(0x800000, 0, 1);
    csRep::addRef();
  }
  ~image_engine_entry() {
    if (!GetModuleHandleA("imgeng.dll")) return;
    csRep::release();
    ieLeave();
  }
  image_engine_entry(const image_engine_entry&) = delete;
  image_engine_entry& operator=(const image_engine_entry&) = delete;
};

// Revision ids of the driver's source files.
namespace revision_id {
extern const char* const rasterplcaps;
extern const char* const rasterplcfg;
extern const char* const rasterpldef;
extern const char* const raster;
extern const char* const rasterdraw;
}  // namespace revision_id
