// Values the custom-properties dialog and the paper-configuration dialog share
// across openings: one set per loaded module, with the reset the test fixtures call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/definitions_parse.h"

class CPalette;

// The paper configuration of the shown paper at the configured resolution.
struct paper_configuration {
  std::int32_t adjustmode;  // row of cut_method_table
  std::int32_t feedoffset;  // 0.01 %
  std::int32_t inkdensity;  // %
  std::int32_t delaytime;   // 0.1 s
  std::int32_t paperthick;  // 0.1 mm
  std::int32_t vacuum;      // 0 standard, 1 to 4
  std::int32_t gap;         // row of platen_gap_table
  std::int32_t roller;      // row of eject_roller_table
};

extern paper_configuration paper_settings;
// paper_defaults slot of the shown paper; the paper dialog's restore button reads it.
extern int paper_slot_index;
// 1 from OK on until a print setting is edited or the dialog is cancelled.
extern int settings_saved_flag;
// The colour lists' palette on a 256-colour display; created once, never deleted.
extern CPalette* display_palette;
// The palette display_palette points at once the dialog has made it.
CPalette& palette_of_module();
// Set once per opening: whether the file read at the opening was valid.
extern int definitions_valid;

constexpr std::size_t definitions_path_size = 2048;
// Drive and directory of the module file, ending with its separator.
extern char definitions_directory[definitions_path_size];
// definitions_directory followed by the build's advanced definitions file name.
extern char definitions_path[definitions_path_size];

// The ten values a paper record holds, from what the dialog shows.
paper_record shown_values(std::int32_t gamma, std::int32_t bothway);
// Puts a record's values back where the dialog shows them.
void set_shown_values(const paper_record& record, std::int32_t& gamma, std::int32_t& bothway);

// Back to the values of a freshly loaded module, the definitions text, the
// record buffers and the display palette too (for the tests; the module itself
// never resets).
void reset_dialog_state();
