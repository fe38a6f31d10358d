// What one deliverable is called: its model and language choose these names.
#pragma once

namespace build_identity {

extern const char* const deliverable;            // "tovan_mx1_sp_6"
extern const char* const model;                  // "mx1" (printer model A) or "mx2"
extern const char* const language;               // "sp", "ge", "ko" or "tc"
extern const char* const help_file_name;         // "drv_tovan_mx1_sp.HLP"
extern const char* const definitions_file_name;  // "tovanmx1.px_"
extern const unsigned int code_page;             // 1252, 949 or 950: the code page of every text

}  // namespace build_identity
