// The paper-name lists of one language, written beside its other texts and
// read through paper_names::name.
#pragma once

namespace paper_names {

extern const char* const roll_names[13];
extern const char* const save_roll_names[9];
extern const char* const borderless_roll_names[11];
extern const char* const manual_feed_names[9];
extern const char* const paper_tray_names[9];

}  // namespace paper_names
