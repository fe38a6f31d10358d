// The device's choices for a picture (paper source, paper, colour mode,
// copies) and the records it hands the print processing module.
#include "common/option_tables.h"
#include "common/paper_names.h"
#include "common/paper_tables.h"
#include "common/selected_resolution.h"
#include "device/raster.h"
#include "device/raster_convert.h"
#include "device/raster_output.h"
#include "dt_media.h"
#include "dt_rescolormem.h"
#include "qmod.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr const char* media_source_names[paper_source::count] = {"P0", "P1", "P2", "P3", "P4"};
constexpr const char* user_defined_name = "UserDefined";

constexpr std::int32_t job_record_kind = 8;
constexpr std::int32_t print_settings_kind = 2;
constexpr std::int32_t print_settings_constant = 959;
constexpr std::int32_t ink_record_kind = 1;
constexpr std::int32_t page_record_kind = 1;
constexpr std::int32_t bidirectional_bit = 4;
constexpr std::int32_t quality_fine = 1;
constexpr std::int32_t quality_draft = 3;
constexpr std::int32_t draft_paper_kind = 2;
constexpr std::int32_t low_resolution = 360;
constexpr std::int32_t high_resolution = 720;

// Dots per millimetre at the two resolutions the sizes are written for.
constexpr double dots_per_mm_360 = 14.173228346456693;
constexpr double dots_per_mm_720 = 28.346456692913385;

// Colour kinds of a ResColorMem entry that print in colour.
constexpr long color_kinds[] = {4, 256};

// Paper suction by suction index.
constexpr std::int16_t suction_values[] = {100, 50, 30, 10, 6};

// Paper-source flags (cut on, cut off) and code, by paper source.
struct paper_source_row {
  std::uint32_t flags_cut;
  std::uint32_t flags_no_cut;
  std::int32_t code;
};
constexpr paper_source_row paper_source_rows[paper_source::count] = {
    {0x80000020u, 0x80000000u, 530},
    {0x80000821u, 0x80000801u, 256},
    {0x80000421u, 0x80000401u, 256},
    {0x80000010u, 0x80000010u, 4},
    {0x80000010u, 0x80000010u, 7},
};

// Sheet extras beyond a size the host gives, in dots at 360 dpi: the side
// margins, and the lengths the sheet feeds add.
constexpr std::int32_t side_extra_360 = 84;
constexpr std::int32_t sheet_length_extra_360 = 240;
constexpr std::int32_t margin_360 = 42;

// A row of an option table, or null past its end row.
const option_row* option_at(const option_row* table, std::int32_t row) {
  if (row < 0 || row >= option_row_count(table)) return nullptr;
  return &table[row];
}

// A row of a paper source's table; an index no media name has set for this
// source (or one left from a longer table) takes the source's "UserDefined" row.
const paper_size_row* paper_row(std::int32_t source, std::int32_t index) {
  if (source < 0 || source >= paper_source::count) return nullptr;
  if (const paper_size_row* row = find_paper_size_row(source, index)) return row;
  const paper_size_table& table = paper_size_tables[source];
  return &table.rows[table.row_count - 1];
}

// A path that does not fit is left empty rather than cut: no module is
// found under a cut name either, and the module says so.
void set_path(char* buffer, const char* file_name) {
  const int length = std::snprintf(buffer, module_path_size, "%s%s", module_directory, file_name);
  if (length < 0 || length >= module_path_size) buffer[0] = '\0';
}

DT_Smart_Pointer<DT_Plotter_Configuration> configuration_of(const DT_Plotter_Definition* definition) {
  if (!definition) return {};
  return definition->get_plotter_configuration();
}

DT_Smart_Pointer<DT_Media_Configuration> media_configuration_of(const DT_Plotter_Definition* definition) {
  const DT_Smart_Pointer<DT_Plotter_Configuration> configuration = configuration_of(definition);
  if (!configuration) return {};
  return configuration->get_media_configuration();
}

const print_mode_row* mode_row(const RASTER_Driver& device, bool color_output) {
  const print_mode_table& table = select_print_mode_table(color_output, device.m_color8_mode != 0);
  if (device.m_mode_index < 0 || device.m_mode_index >= table.row_count) return nullptr;
  return &table.rows[device.m_mode_index];
}

}  // namespace

// ---- Selections

DT_Smart_Pointer<DT_Media_Configuration> RASTER_Driver::select_paper_source() {
  DT_Smart_Pointer<DT_Media_Configuration> media = media_configuration_of(m_own_definition);
  m_paper_source = paper_source::roll;
  if (!media) return media;
  const char* name = media->get_media_source_name();
  for (int source = 0; source < paper_source::count; ++source)
    if (std::strcmp(name, media_source_names[source]) == 0) m_paper_source = source;
  return media;
}

void RASTER_Driver::select_paper_index() {
  const DT_Smart_Pointer<DT_Media_Configuration> media = media_configuration_of(m_own_definition);
  if (!media) return;
  const char* name = media->get_media_name();
  const int count = paper_names::count(m_paper_source);
  // Every entry is tried: the last one the name begins with wins.
  for (int position = 0; position < count; ++position) {
    const char* entry = paper_names::name(m_paper_source, position);
    if (entry && std::strncmp(name, entry, std::strlen(entry)) == 0) m_paper_index = position;
  }
}

DT_Smart_Pointer<DT_ResColorMem_Configuration> RASTER_Driver::select_color_mode() {
  const DT_Smart_Pointer<DT_Plotter_Configuration> configuration = configuration_of(m_own_definition);
  m_color_output = 0;
  if (!configuration || !m_own_definition) return {};
  DT_Smart_Pointer<DT_ResColorMem_Configuration> rcm = configuration->get_res_color_mem_configuration();
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(m_own_definition);
  if (!entry) return rcm;
  for (long kind : color_kinds)
    if (entry->get_color_count() == kind) m_color_output = 1;
  return rcm;
}

DT_Smart_Pointer<DT_Media_Configuration> RASTER_Driver::select_copies() {
  DT_Smart_Pointer<DT_Media_Configuration> media = media_configuration_of(m_own_definition);
  if (media) m_copies = media->get_copies();
  return media;
}

// ---- Records

void RASTER_Driver::fill_job_record(qmod_job_record* record) {
  float width_mm = 0.0f;
  float height_mm = 0.0f;
  std::int32_t media_flag = 1;
  if (const DT_Smart_Pointer<DT_Media_Configuration> media = media_configuration_of(m_own_definition)) {
    float q[4];
    media->get_printable_area(q);
    width_mm = q[1] - q[0] + 1.0f;
    height_mm = q[3] - q[2] + 1.0f;
    if (!media->get_media_settings().cutting().get_cut()) media_flag = 0;
  }

  const std::int32_t kind = (m_color8_mode != 0 && m_cartrige_opt != 0) ? m_paper_kind_pk : m_paper_kind_mk;
  m_mode_index = raster_convert::saturate(2 * std::int64_t{kind} + (m_resolution != low_resolution ? 1 : 0));
  const print_mode_row* mode = mode_row(*this, m_color_output != 0);
  // A paper kind beyond the table has no print mode: the mode fields stay as
  // they were and the module refuses the job.
  const auto column = [mode](int c) { return mode ? mode->c[c] : 0; };

  record->kind = job_record_kind;
  if (mode) {
    record->mode_c1 = column(1);
    record->color_code = column(2);
    record->x_resolution = column(4);
    record->y_resolution = column(5);
    record->mode_c6 = column(6);
    record->mode_c7 = column(7);
  }
  fill_paper_record(m_resolution != low_resolution ? 1 : 0, width_mm, height_mm, media_flag, record);
  if (mode) {
    record->media_type = column(0);
    record->mode_c9 = column(9);
  }
  record->constant68 = 1;
  if (mode) record->print_direction = column(8) | (m_both_side != 0 ? bidirectional_bit : 0);
  record->reserved80 = 0;
  record->constant92 = 0xFFFF;
  record->reserved96 = 0;
  if (mode) record->ink_color_set = column(3);
  record->borderless = nullptr;
  record->reserved112 = 0;
  std::fill(std::begin(record->reserved124), std::end(record->reserved124), 0);
  set_path(qmod1_path_buffer, qmod1_file_name);
  record->qmod1_path = qmod1_path_buffer;
}

void RASTER_Driver::fill_paper_record(std::int32_t, float width_mm, float height_mm, std::int32_t media_flag,
                                      qmod_job_record* record) {
  const paper_size_row* row = paper_row(m_paper_source, m_paper_index);
  if (!row) return;
  const bool sized = m_resolution == low_resolution || m_resolution == high_resolution;
  const std::int32_t scale = m_resolution == high_resolution ? 2 : 1;

  if (sized) {
    if (std::strcmp(row->name, user_defined_name) == 0) {
      const double k = m_resolution == low_resolution ? dots_per_mm_360 : dots_per_mm_720;
      const std::int64_t w = raster_convert::truncate(static_cast<double>(width_mm) * k);
      const std::int64_t h = raster_convert::truncate(static_cast<double>(height_mm) * k);
      const std::int64_t e = side_extra_360 * scale;
      const std::int64_t f = sheet_length_extra_360 * scale;
      const auto set_size = [record](std::int64_t width, std::int64_t length) {
        record->paper_width = raster_convert::saturate(width);
        record->paper_length = raster_convert::saturate(length);
      };
      record->printable_width = record->printable_width2 = raster_convert::saturate(w);
      record->printable_length = record->printable_length2 = raster_convert::saturate(h);
      switch (m_paper_source) {
        case paper_source::roll: set_size(w + e, h + e); break;
        case paper_source::save_roll: set_size(w + e, h); break;
        case paper_source::borderless_roll: set_size(w - e, h); break;
        default: set_size(w + e, h + f); break;
      }
    } else {
      record->paper_width = row->width * scale;
      record->paper_length = row->height * scale;
      record->printable_width = record->printable_width2 = row->printable_width * scale;
      record->printable_length = record->printable_length2 = row->printable_height * scale;
    }
  }
  record->paper_code = row->code;

  if (sized) {
    const std::int32_t margin = margin_360 * scale;
    const bool side_margin = m_paper_source == paper_source::roll || m_paper_source == paper_source::manual_feed ||
                             m_paper_source == paper_source::paper_tray;
    record->margin_a = 0;
    record->margin_b = side_margin ? margin : 0;
    record->borderless_overhang = m_paper_source == paper_source::borderless_roll ? margin : 0;
  }
  const paper_source_row& source = paper_source_rows[m_paper_source];
  record->source_flags = media_flag != 0 ? source.flags_cut : source.flags_no_cut;
  record->source_code = source.code;
}

qmod_print_settings* RASTER_Driver::fill_print_settings(qmod_print_settings* settings) {
  settings->kind = print_settings_kind;
  settings->constant = print_settings_constant;
  settings->ink_density = raster_convert::truncate((m_ink_density * 0.01 + 1.0) * 1024);
  settings->feed_adjust = raster_convert::low_16(m_feed_offset);
  settings->drying_time = raster_convert::low_16(m_delay_time);
  settings->paper_thickness = raster_convert::low_16(m_paper_thick);
  if (m_vacuum_index >= 0 && m_vacuum_index < static_cast<std::int32_t>(std::size(suction_values)))
    settings->suction = suction_values[m_vacuum_index];
  // A row past a table (an edited configuration) leaves its field as it was.
  if (const option_row* cut = option_at(cut_method_table, m_cut_adjust_mode)) settings->cut_method = cut->value;
  if (const option_row* gap = option_at(platen_gap_table, m_platen_gap_mode))
    settings->platen_gap = raster_convert::low_16(gap->value);
  if (const option_row* eject = option_at(eject_roller_table, m_eject_roller_mode))
    settings->roll_eject = raster_convert::low_16(eject->value);
  settings->reserved = 0;
  return settings;
}

qmod_ink_record* RASTER_Driver::fill_ink_record(qmod_ink_record* record) {
  record->kind = ink_record_kind;
  int element = 2;
  if (m_color8_mode != 0) element = m_cartrige_opt != 0 ? 0 : 1;
  record->ink_code = &ink_record_template[element];
  record->constant = 1;
  std::fill(std::begin(record->reserved), std::end(record->reserved), 0);
  return record;
}

qmod_module_list* RASTER_Driver::fill_module_list(qmod_module_list* list) {
  set_path(qmod2_path_buffer, "QMOD2.DLL");
  set_path(qmod3_path_buffer, "QMOD3.DLL");
  const char* color_module = "QMOD6.DLL";
  if (m_color8_mode != 0) color_module = m_cartrige_opt != 0 ? "QMOD4.DLL" : "QMOD5.DLL";
  set_path(color_module_path_buffer, color_module);
  color_module_paths[0] = color_module_path_buffer;
  color_module_paths[1] = nullptr;
  list->qmod2_path = qmod2_path_buffer;
  list->qmod3_path = qmod3_path_buffer;
  list->color_modules = color_module_paths;
  list->color_module_count = 1;
  list->output = printer_data_callback;
  list->reserved = 0;
  return list;
}

qmod_page_record* RASTER_Driver::fill_page_record(qmod_page_record* record) {
  record->kind = page_record_kind;
  if (m_color_output != 0) {
    if (const option_row* correction = option_at(color_correct_table, m_color_correct_mode))
      record->color_correction = correction->value;
  } else if (const print_mode_row* mode = mode_row(*this, false)) {
    record->color_correction = mode->c[10];
  }
  record->reserved8 = 0;
  const bool draft =
      m_resolution == low_resolution && (m_paper_kind_mk == draft_paper_kind || m_paper_kind_pk == draft_paper_kind);
  record->quality = draft ? quality_draft : quality_fine;
  std::fill(std::begin(record->reserved16), std::end(record->reserved16), 0);
  if (const option_row* gamma = option_at(gamma_table, m_gamma_mode)) record->gamma = gamma->value;
  std::fill(std::begin(record->reserved44), std::end(record->reserved44), 0);
  return record;
}
