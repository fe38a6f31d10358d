#include "driver/engine_entry.h"

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterplcaps = "$Workfile: rasterplcaps.cpp $ $Revision: 5 $";
