// Values the two dialogs share across openings.
#include "ui/dialog_state.h"

#include <cstring>

#include "afxwin.h"
#include "ui/definitions_file.h"

paper_configuration paper_settings = {};
int paper_slot_index = 0;
int settings_saved_flag = 0;
CPalette* display_palette = nullptr;
int definitions_valid = 0;
char definitions_directory[definitions_path_size] = {};
char definitions_path[definitions_path_size] = {};

// The caller passes gamma and bothway because paper_settings has no fields for them. The values go
// by position, so they must follow the field order of paper_record; paper_configuration orders its
// fields differently, with adjustmode first.
paper_record shown_values(std::int32_t gamma, std::int32_t bothway) {
  const paper_configuration& p = paper_settings;
  return {
      gamma, bothway, p.inkdensity, p.delaytime, p.feedoffset, p.vacuum, p.adjustmode, p.paperthick, p.gap, p.roller};
}

// The inverse of shown_values: a record made there and put back here leaves everything as it was.
void set_shown_values(const paper_record& record, std::int32_t& gamma, std::int32_t& bothway) {
  gamma = record.gamma;
  bothway = record.bothway;
  paper_configuration& p = paper_settings;
  p.inkdensity = record.inkdensity;
  p.delaytime = record.delaytime;
  p.feedoffset = record.feedoffset;
  p.vacuum = record.vacuum;
  p.adjustmode = record.adjustmode;
  p.paperthick = record.paperthick;
  p.gap = record.gap;
  p.roller = record.roller;
}

CPalette& palette_of_module() {
  // Constructed at the first call; later calls answer the same object.
  static CPalette palette;
  return palette;
}

void reset_dialog_state() {
  paper_settings = {};
  paper_slot_index = 0;
  settings_saved_flag = 0;
  definitions_valid = 0;
  definitions_directory[0] = '\0';
  definitions_path[0] = '\0';
  std::memset(definitions_text, 0, sizeof definitions_text);
  std::memset(paper_record_buffers, 0, sizeof paper_record_buffers);
  // The pointer is cleared before the palette goes, so it does not outlast the GDI object. The
  // CPalette itself stays usable and can hold a new palette afterwards.
  display_palette = nullptr;
  palette_of_module().DeleteObject();
}
