#include "driver/engine_entry.h"

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterdraw = "$Workfile: rasterdraw.cpp $ $Revision: 33 $";
