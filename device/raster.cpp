// The raster output device: creation and destruction, the job's definition
// and custom settings, the colour system and palette, and the page set-up.
#include "device/raster.h"

#include "device/raster_convert.h"
#include "device/raster_output.h"

#include "common/custom_config_keys.h"
#include "common/custom_keys.h"
#include "common/selected_resolution.h"
#include "common/lang/device_texts.h"
#include "common/message_ids.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"
#include "driver/rasterpldef.h"
#include "dt_color_cube.h"
#include "windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <iterator>
#include <memory>

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::raster = "$Workfile: raster.cpp $ $Revision: 37 $";
const char* const raster_source_path = __FILE__;

namespace {

// What the engine may keep for the device's images: 2000 MiB.
constexpr std::uint32_t engine_memory_size = 0x7D000000u;
// The renderer draws into a window of this many dots each way.
constexpr std::int32_t renderer_window_side = 0x7FFF;

// Colour cube from palette index 1, grey ramp from index 217 to the end.
constexpr std::int32_t cube_levels = 6;
constexpr std::int32_t cube_first_index = 1;
constexpr int grey_ramp_first = 217;
constexpr int grey_ramp_step = 7;

// Page set-up.
constexpr std::int32_t resolution_without_millimetres = 100;
constexpr std::int32_t large_dot_above = 400;
constexpr std::int32_t settings_360_resolution = 360;
constexpr std::int32_t page_extra_columns = 10;
constexpr std::int32_t left_pad_rgb = 1;
constexpr std::int32_t left_pad_palette = 4;
constexpr std::int32_t left_pad_bitonal = 32;

// The failed item of a printable area that gives no page.
constexpr const char* printable_area_item = "m_printable_area";

// How far a printable area may pass its paper: a borderless size prints the
// roll's overhang of 42 dots at 360 dpi past either edge, and sizes given in
// whole millimetres pass it by less than one more.
constexpr double borderless_overhang_mm = 42.0 / 360.0 * 25.4;
constexpr double paper_tolerance_mm = 2 * borderless_overhang_mm + 1.0;

// An extent of the printable area beyond the paper's; only millimetre media
// give the paper in the area's unit, and a paper of no size bounds nothing.
bool beyond_paper(float extent_mm, float paper_mm) {
  return paper_mm > 0.0f && static_cast<double>(extent_mm) > static_cast<double>(paper_mm) + paper_tolerance_mm;
}

constexpr std::uint32_t background_alpha = 0xFF000000u;
// The colour lists store black as 0xFFFFFF; as a swap colour it prints black.
constexpr std::int32_t swap_value_black = 0xFFFFFF;

[[noreturn]] void raise_null(const char* where) {
  raise_driver_error(message_id::unexpected_null_pointer, where, raster_source_path, revision_id::raster);
}

RASTER_RGB rgb_of(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return RASTER_RGB{static_cast<std::uint8_t>(v & 0xFF),
                    static_cast<std::uint8_t>((v >> 8) & 0xFF),
                    static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

using raster_convert::round_half_up;
using raster_convert::saturate;

// The per-resolution keys in reading order, each "_360" key followed by its
// "_720" twin, and the device member each pair fills.
struct resolution_key_row {
  int key_360;
  std::int32_t (RASTER_Driver::*pair)[2];
};
constexpr resolution_key_row resolution_keys[] = {
    {custom_key::gamma_mode, &RASTER_Driver::m_gamma_mode_res},
    {custom_key::both_side_process, &RASTER_Driver::m_both_side_res},
    {custom_key::cut_adjust_mode, &RASTER_Driver::m_cut_adjust_mode_res},
    {custom_key::feed_offset, &RASTER_Driver::m_feed_offset_res},
    {custom_key::ink_density, &RASTER_Driver::m_ink_density_res},
    {custom_key::path_delay_time, &RASTER_Driver::m_delay_time_res},
    {custom_key::paper_thick, &RASTER_Driver::m_paper_thick_res},
    {custom_key::vacuum_index, &RASTER_Driver::m_vacuum_index_res},
    {custom_key::platen_gap_mode, &RASTER_Driver::m_platen_gap_mode_res},
    {custom_key::eject_roller_mode, &RASTER_Driver::m_eject_roller_mode_res},
};
static_assert(std::size(resolution_keys) == custom_key::pair_count, "every resolution pair is read");

// The current paper settings in member order, each with its pair.
struct current_setting_row {
  std::int32_t RASTER_Driver::*current;
  std::int32_t (RASTER_Driver::*pair)[2];
};
constexpr current_setting_row current_settings[] = {
    {&RASTER_Driver::m_gamma_mode, &RASTER_Driver::m_gamma_mode_res},
    {&RASTER_Driver::m_both_side, &RASTER_Driver::m_both_side_res},
    {&RASTER_Driver::m_vacuum_index, &RASTER_Driver::m_vacuum_index_res},
    {&RASTER_Driver::m_feed_offset, &RASTER_Driver::m_feed_offset_res},
    {&RASTER_Driver::m_delay_time, &RASTER_Driver::m_delay_time_res},
    {&RASTER_Driver::m_paper_thick, &RASTER_Driver::m_paper_thick_res},
    {&RASTER_Driver::m_cut_adjust_mode, &RASTER_Driver::m_cut_adjust_mode_res},
    {&RASTER_Driver::m_ink_density, &RASTER_Driver::m_ink_density_res},
    {&RASTER_Driver::m_platen_gap_mode, &RASTER_Driver::m_platen_gap_mode_res},
    {&RASTER_Driver::m_eject_roller_mode, &RASTER_Driver::m_eject_roller_mode_res},
};
static_assert(std::size(current_settings) == custom_key::pair_count, "every paper setting is current");

// The Long keys that keep their member's value when absent, in reading order.
struct long_key_row {
  int key;
  std::int32_t RASTER_Driver::*member;
};
constexpr long_key_row mode_keys[] = {
    {custom_key::paper_kind_mode_mk, &RASTER_Driver::m_paper_kind_mk},
    {custom_key::paper_kind_mode_pk, &RASTER_Driver::m_paper_kind_pk},
    {custom_key::color_correct_mode, &RASTER_Driver::m_color_correct_mode},
    {custom_key::cartrige_opt, &RASTER_Driver::m_cartrige_opt},
    {custom_key::color8_mode, &RASTER_Driver::m_color8_mode},
};

const char* key_name(int key) { return custom_config_keys[key]; }

bool read_flag(const DT_Custom_Configurations* configuration, int key, std::int32_t& flag) {
  bool value = false;
  if (!custom_keys::read_boolean(configuration, key_name(key), value)) return false;
  flag = value ? 1 : 0;
  return true;
}

void copy_bounded(char* out, std::size_t size, const char* a, const char* b, const char* c) {
  std::snprintf(out, size, "%s%s%s", a, b, c);
}

}  // namespace

// ---- Creation and destruction

RASTER_Driver::RASTER_Driver() : m_current_device_slot(&current_device) {
  ieRep->purge(0, 1);
  ieRep->setMemorySize(engine_memory_size);

  m_renderer_options.set_buffer_depth(8);
  m_renderer_options.set_pixel_aspect(1.0);
  m_renderer_options.set_window_origin(DT_Int_XY{0, 0});
  m_renderer_options.set_window_size(DT_Int_XY{renderer_window_side, renderer_window_side});

  set_standard_actions(false);
  m_draw_dci_dot.set(this, raster_plotter_draw_dci_dot);
  m_draw_dci_polytriangle.set(this, raster_plotter_draw_dci_polytriangle);
  m_draw_dc_image.set(this, raster_plotter_draw_dc_image);
  m_draw_dci_image.set(this, raster_plotter_draw_dci_image);
  m_clear_drawing_buffer.set(this, raster_plotter_clear_drawing_buffer);
}

RASTER_Driver::~RASTER_Driver() {
  delete m_own_definition;
  m_own_definition = nullptr;
  // A picture that raised between begin_picture and end_picture leaves its
  // page raster here; the host destroys the device next.
  release_page_image();
  if (current_device == this) current_device = nullptr;
  ieRep->purge(0, 1);
  // The members go in reverse order: palette, colour space, texts, plotter
  // output; then the base releases the error handler.
}

extern "C" DT_Plotter_Device_Data* DK_Create_Plotter_Device() { return new RASTER_Driver; }

void RASTER_Driver::release_page_image() {
  m_page_filled = 0;
  if (m_write_context) {
    m_write_context->release();
    m_write_context = nullptr;
  }
  if (!m_page_image) return;
  if (m_page_image->m_image) m_page_image->m_image->release();
  delete m_page_image;
  m_page_image = nullptr;
}

void RASTER_Driver::set_error_handler(DT_Smart_Pointer<DT_Error_Handler> handler) {
  m_error_handler = handler;
  std::unique_ptr<DT_Std_Plotter_Class_Factory> factory(new DT_Std_Plotter_Class_Factory);
  if (!factory) raise_driver_error(message_id::memory_allocation, raster_source_path, "pCF", revision_id::raster);
  DT_Plotter_IO* io = factory->DK_Create_Plotter_IO();
  m_plotter_io.release();
  m_plotter_io = DT_Smart_Pointer<DT_Plotter_IO>(io);
  if (!m_plotter_io)
    raise_driver_error(message_id::memory_allocation, raster_source_path, "m_plotter_io", revision_id::raster);
}

void RASTER_Driver::reserved_hook() {}

// ---- Job definition and custom settings

void RASTER_Driver::set_plotter_definition(DT_Plotter_Definition* definition) {
  delete m_own_definition;
  m_own_definition = nullptr;
  m_own_definition = new DT_RASTER_Plotter_Definition(m_error_handler);
  if (!m_own_definition) raise_null(raster_where::set_error_handler);

  // All three copies first, then the checks; a copy made is not lost when a
  // later one fails.
  std::unique_ptr<DT_Meta_Capabilities> meta;
  std::unique_ptr<DT_Plotter_Capabilities> capabilities;
  std::unique_ptr<DT_Plotter_Configuration> configuration;
  if (definition) {
    if (DT_Smart_Pointer<DT_Meta_Capabilities> job_meta = definition->get_meta_capabilities())
      meta.reset(new DT_Meta_Capabilities(*job_meta));
    if (DT_Smart_Pointer<DT_Plotter_Capabilities> job_caps = definition->get_plotter_capabilities())
      capabilities.reset(job_caps->clone());
    if (DT_Smart_Pointer<DT_Plotter_Configuration> job_config = definition->get_plotter_configuration())
      configuration.reset(job_config->clone());
  }
  if (!meta || !capabilities || !configuration) raise_null(raster_where::set_error_handler);

  m_own_definition->set_meta_capabilities(meta.release());
  m_own_definition->set_plotter_capabilities(capabilities.release());
  m_own_definition->set_plotter_configuration(configuration.release());
  DT_Smart_Pointer<DT_Shoebox> shoebox = definition->get_shoebox();
  m_own_definition->set_shoebox(shoebox.get());

  const DT_Smart_Pointer<DT_Custom_Capabilities> custom_caps = custom_keys::custom_capabilities(m_own_definition);
  const DT_Smart_Pointer<DT_Custom_Configurations> custom = custom_keys::custom_configuration(m_own_definition);

  if (!custom_keys::read_string(custom_caps.get(), key_name(custom_key::ie_file_type), m_ie_file_type))
    m_ie_file_type = "BMP";
  if (!custom_keys::read_string(custom_caps.get(), key_name(custom_key::ie_module_name), m_ie_module_name))
    m_ie_module_name = "imgbmpwr.dll";

  std::int32_t back_color = 0;
  custom_keys::read_long(custom.get(), key_name(custom_key::rgb_back_color), back_color);
  m_background_color = static_cast<std::uint32_t>(back_color) | background_alpha;

  // Colour change: on only when everything goes to black or at least one
  // substitution row is complete and on.
  if (!read_flag(custom.get(), custom_key::change_color, m_change_color)) m_change_color = 0;
  if (m_change_color == 0) {
    m_draw2black = 0;
    std::fill(std::begin(m_convert_color), std::end(m_convert_color), 0);
  } else {
    if (!read_flag(custom.get(), custom_key::draw_to_black, m_draw2black)) m_draw2black = 0;
    if (m_draw2black == 1) {
      std::fill(std::begin(m_convert_color), std::end(m_convert_color), 0);
    } else {
      for (int row = 0; row < 3; ++row) {
        if (!read_flag(custom.get(), custom_key::convert_color1 + row, m_convert_color[row])) {
          m_convert_color[row] = 0;
          continue;
        }
        std::int32_t value = 0;
        if (custom_keys::read_long(custom.get(), key_name(custom_key::compare1_index_color + row), value))
          m_compare_color[row] = rgb_of(value);
        else
          m_convert_color[row] = 0;
        if (custom_keys::read_long(custom.get(), key_name(custom_key::swap1_index_color + row), value))
          m_swap_color[row] = value == swap_value_black ? RASTER_RGB{0, 0, 0} : rgb_of(value);
        else
          m_convert_color[row] = 0;
      }
    }
    const bool any_row = std::any_of(
        std::begin(m_convert_color), std::end(m_convert_color), [](std::int32_t flag) { return flag != 0; });
    if (m_draw2black == 0 && !any_row) m_change_color = 0;
  }

  for (const long_key_row& row : mode_keys) custom_keys::read_long(custom.get(), key_name(row.key), this->*row.member);
  for (const resolution_key_row& row : resolution_keys) {
    custom_keys::read_long(custom.get(), key_name(row.key_360), (this->*row.pair)[0]);
    custom_keys::read_long(custom.get(), key_name(row.key_360 + custom_key::pair_offset), (this->*row.pair)[1]);
  }

  // The print processing modules lie in "drv\" beside the host program, not
  // beside this module.
  char executable[2048];
  const DWORD length = GetModuleFileNameA(nullptr, executable, sizeof executable);
  executable[std::min<DWORD>(length, sizeof executable - 1)] = '\0';
  char drive[_MAX_DRIVE];
  char directory[_MAX_DIR];
  char file_name[_MAX_FNAME];
  char extension[_MAX_EXT];
  _splitpath(executable, drive, directory, file_name, extension);
  copy_bounded(module_directory, sizeof module_directory, drive, directory, "drv\\");

  if (m_plotter_io) m_plotter_io->configure(m_own_definition);
  spd_initialize_palette();
}

DT_Plotter_Definition* RASTER_Driver::get_plotter_definition() {
  DT_Plotter_Definition* definition = new DT_RASTER_Plotter_Definition(m_error_handler);
  if (!definition) raise_null(raster_where::get_plotter_definition);
  return definition;
}

// ---- Colour system and palette

namespace {

void set_palette_color(DT_Palette& palette, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  palette.make_unique();
  palette.set_entry(index, DT_Palette_Entry{blue, green, red, 255});
}

void set_background_entry(DT_Palette& palette, std::uint32_t background) {
  const RASTER_RGB rgb = rgb_of(static_cast<std::int32_t>(background));
  set_palette_color(palette, 0, rgb.red, rgb.green, rgb.blue);
}

void write_grey_ramp(DT_Palette& palette) {
  for (int index = grey_ramp_first; index < DT_Palette::entry_count; ++index) {
    const int level = std::min((index - grey_ramp_first) * grey_ramp_step, 255);
    const auto v = static_cast<std::uint8_t>(level);
    set_palette_color(palette, index, v, v, v);
  }
}

}  // namespace

void RASTER_Driver::spd_initialize_palette() {
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(m_own_definition);
  // Without a selected entry there is no colour system to draw in. Kept: the
  // where text is the dot action's, as in every raise for the colour system.
  if (!entry)
    raise_driver_error_with_message(
        message_id::device_initialization, raster_where::draw_dci_dot, message_id::color_system, revision_id::raster);
  m_color_system = entry->get_color_system();
  m_current_renderer_options.set_color_system(static_cast<DT_Color_System>(m_color_system));

  switch (m_color_system) {
    case DK_Color_System_Palette: {
      set_background_entry(m_palette, m_background_color);
      DT_Color_Cube cube(DT_Int_RGB{2, 2, 2}, 1.0f, 0);
      cube.set_levels(DT_Int_RGB{cube_levels, cube_levels, cube_levels});
      cube.validate();
      cube.set_first_index(cube_first_index);
      if (!m_palette.install(cube))
        raise_driver_error_with_message(message_id::device_initialization,
                                        raster_where::spd_initialize_palette,
                                        message_id::palette_install,
                                        revision_id::raster);
      write_grey_ramp(m_palette);
      for (int index = 0; index < DT_Palette::entry_count; ++index) {
        const DT_Palette_Entry color = m_palette.get_entry(index);
        palette_rgb_table[index][0] = color.red;
        palette_rgb_table[index][1] = color.green;
        palette_rgb_table[index][2] = color.blue;
      }
      m_renderer_options.set_palette(m_palette);
      m_draw_index8_image.set(this, raster_plotter_draw_index8_image);
      return;
    }
    case DK_Color_System_RGB: m_draw_rgb32_image.set(this, raster_plotter_draw_rgb32_image); return;
    case DK_Color_System_Bitonal:
      set_background_entry(m_palette, m_background_color);
      write_grey_ramp(m_palette);
      m_renderer_options.set_palette(m_palette);
      m_draw_dci_bitonal_image.set(this, raster_plotter_draw_dci_bitonal_image);
      return;
    default:
      // Kept: the dot action's where text, whichever stage finds the colour system unknown.
      raise_driver_error_with_message(
          message_id::device_initialization, raster_where::draw_dci_dot, message_id::color_system, revision_id::raster);
  }
}

// ---- Page set-up

std::int32_t RASTER_Driver::establish_configuration() {
  const char* const where = raster_where::establish_configuration;
  // Before a definition was given there is nothing to set up from.
  if (!m_own_definition) raise_null(where);
  const DT_Smart_Pointer<DT_Plotter_Configuration> configuration = m_own_definition->get_plotter_configuration();
  const DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = m_own_definition->get_plotter_capabilities();
  if (!configuration || !capabilities) raise_null(where);

  const DT_Smart_Pointer<DT_Media_Configuration> media_configuration = configuration->get_media_configuration();
  const DT_Smart_Pointer<DT_Media_Capabilities> media_capabilities = capabilities->get_media_capabilities();
  if (!media_configuration || !media_capabilities) raise_null(where);
  const DT_Smart_Pointer<DT_Media_Source_Entry> media_entry =
      media_capabilities->get_media_entry(media_configuration->get_selection());
  if (!media_entry) raise_null(where);
  const DT_Smart_Pointer<DT_Media_Size> media_size =
      media_capabilities->get_media_size_list().find_size(media_entry->get_name());
  if (!media_size) raise_null(where);

  m_edge_flag = media_size->get_units_flag();

  // A selection that names no entry or no resolution of it leaves nothing to
  // take the resolution and depth from.
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(capabilities.get(), configuration.get());
  if (!entry) raise_null(where);

  const bool millimetres = m_edge_flag == DK_UNITS_MILLIMETRES;
  float q[4];
  media_configuration->get_printable_area(q);
  if (millimetres) {
    const DT_Smart_Pointer<DT_Resolution> resolution = selected_resolution(*entry, *configuration);
    if (!resolution) raise_null(where);
    const float rx = resolution->get_x_resolution();
    const float ry = resolution->get_y_resolution();
    m_resolution = raster_convert::truncate(rx);
    const float r[4] = {rx, rx, ry, ry};
    for (int i = 0; i < 4; ++i) m_printable_area[i] = dots_of(q[i], r[i]);
  } else {
    m_resolution = resolution_without_millimetres;
    std::copy(std::begin(q), std::end(q), std::begin(m_printable_area));
  }

  std::int64_t a[4];
  for (int i = 0; i < 4; ++i) a[i] = round_half_up(m_printable_area[i]);
  const std::int64_t e = millimetres ? 1 : 0;
  const std::int64_t print_width = a[1] - a[0] + 1 - e;
  const std::int64_t page_height = a[3] - a[2] + 1 - e;
  // An empty or inverted area leaves no row to print, and one larger than the
  // paper no paper to print it on: the page is refused before any buffer is
  // sized from it.
  const bool larger_than_paper = millimetres && (beyond_paper(q[1] - q[0], media_size->get_width()) ||
                                                 beyond_paper(q[3] - q[2], media_size->get_height()));
  if (print_width < 1 || page_height < 1 || larger_than_paper)
    raise_driver_error(message_id::driver_initialization, where, printable_area_item, revision_id::raster);
  m_top_pad = 0;
  m_print_width = saturate(print_width);
  m_page_height = saturate(page_height + 2 * std::int64_t{m_top_pad});
  switch (m_color_system) {
    case DK_Color_System_RGB: m_left_pad = left_pad_rgb; break;
    case DK_Color_System_Palette: m_left_pad = left_pad_palette; break;
    default: m_left_pad = left_pad_bitonal; break;
  }
  m_page_width = saturate(std::int64_t{m_print_width} - 1 + page_extra_columns + 2 * std::int64_t{m_left_pad});

  if (m_resolution > large_dot_above)
    m_draw_dci_dot.set(this, raster_plotter_draw_over400dpi_dci_dot);
  else
    m_draw_dci_dot.set(this, raster_plotter_draw_dci_dot);

  m_current_renderer_options.set_pattern_scale(static_cast<float>(m_resolution) * 0.5f);
  m_current_renderer_options.set_color_system(static_cast<DT_Color_System>(m_color_system));
  m_color_depth = entry->get_bits_per_pixel();
  if (m_color_system == DK_Color_System_Bitonal) {
    const bool coloured_background = (m_background_color & 0x00FFFFFFu) != 0;
    m_current_renderer_options.set_bitonal_format(
        DT_Bitonal_Format{coloured_background ? DK_Bitonal_Set_Is_Black : DK_Bitonal_Set_Is_Lit});
  }

  const int element = m_resolution == settings_360_resolution ? 0 : 1;
  for (const current_setting_row& row : current_settings) this->*row.current = (this->*row.pair)[element];
  return 0;
}

// ---- Picture, cancel monitor and printer data

namespace {

// Buffers of the picture's start.
constexpr std::size_t temporary_folder_size = 261;
// Checkpointing threshold the engine is given, in KiB.
constexpr std::int32_t checkpoint_threshold = 2048;

[[noreturn]] void raise_begin_picture(int item_message_id) {
  raise_driver_error_with_message(
      message_id::device_initialization, raster_where::begin_picture, item_message_id, revision_id::raster);
}

// The job object of the device's own definition; null when the host gave none.
DT_Plot_Job* plot_job_of(const DT_Std_Plotter_Definition* definition) {
  if (!definition) return nullptr;
  const DT_Smart_Pointer<DT_Shoebox> shoebox = definition->get_shoebox();
  return shoebox ? shoebox->get_job() : nullptr;
}

// The grey level of a colour, the remainder dropped.
std::int32_t grey_of(std::int32_t r, std::int32_t g, std::int32_t b) {
  return std::clamp((30 * r + 59 * g + 11 * b) / 100, 0, 255);
}

bool row_equals(const std::int32_t (&row)[3], const RASTER_RGB& color) {
  return row[0] == color.red && row[1] == color.green && row[2] == color.blue;
}

// The last row of palette_rgb_table equal to color, or -1.
std::int32_t last_row_of(const RASTER_RGB& color) {
  for (std::int32_t i = 255; i >= 0; --i)
    if (row_equals(palette_rgb_table[i], color)) return i;
  return -1;
}

}  // namespace

bool RASTER_Driver::unshare_page_image() {
  if (!m_page_image || !m_page_image->m_image) return false;
  ieImgRep* alone = m_page_image->m_image->unshare();
  if (!alone || alone == m_page_image->m_image) return true;
  // A copy: the old context would keep writing into the pixels given up.
  // Whoever shared the pixels may have drawn on them: the copy is not known filled.
  m_page_filled = 0;
  m_page_image->m_image = alone;
  if (m_write_context) {
    m_write_context->release();
    m_write_context = alone->makeWriteContext(ieSizeFull, 0);
  }
  return true;
}

namespace {

// The stages of a picture's start, in their order.

// The job's cancel monitor, the document information and the grey flags of a new picture.
void start_picture(RASTER_Driver& d, const DT_Plot_Job* job, const DT_Document_Info* info) {
  d.m_cancel_monitor = job ? job->get_cancel_monitor() : nullptr;
  current_device = nullptr;
  if (info) {
    d.m_document_info.m_document_name = info->m_document_name;
    d.m_document_info.m_application_name = info->m_application_name;
    d.m_document_info.m_page_number = info->m_page_number;
    std::memcpy(d.m_document_info.m_flags, info->m_flags, sizeof d.m_document_info.m_flags);
  }
  rgb_grey_flag = 0;
  palette_grey_flag = 0;
}

// Whether palette entry i is replaced by a substitution row: its row of
// palette_rgb_table keeps the colour printed in its place.
bool substituted(const RASTER_Driver& d, const RASTER_RGB& rgb) {
  if (!d.m_change_color || d.m_draw2black) return false;
  for (int k = 0; k < 3; ++k) {
    const RASTER_RGB& c = d.m_compare_color[k];
    if (d.m_convert_color[k] && c.red == rgb.red && c.green == rgb.green && c.blue == rgb.blue) return true;
  }
  return false;
}

// The palette page's colour tables: the colour space handed to the engine
// and palette_rgb_table, which the row conversion prints from.
void set_up_palette_tables(RASTER_Driver& d, bool grey) {
  std::uint8_t table[256 * 4] = {};
  palette_grey_flag = grey ? 1 : 0;
  for (int i = 0; i < 256; ++i) {
    const DT_Palette_Entry color = d.m_palette.get_entry(i);
    const RASTER_RGB rgb{color.red, color.green, color.blue};
    if (!grey && substituted(d, rgb)) continue;
    table[4 * i] = rgb.red;
    table[4 * i + 1] = rgb.green;
    table[4 * i + 2] = rgb.blue;
    table[4 * i + 3] = 255;
    if (grey && !(rgb.red == rgb.green && rgb.green == rgb.blue)) {
      const std::int32_t y = grey_of(rgb.red, rgb.green, rgb.blue);
      palette_rgb_table[i][0] = palette_rgb_table[i][1] = palette_rgb_table[i][2] = y;
    } else {
      palette_rgb_table[i][0] = rgb.red;
      palette_rgb_table[i][1] = rgb.green;
      palette_rgb_table[i][2] = rgb.blue;
    }
  }
  csSpaceRep* space = csSpaceRepConstructor1(csRgb, 256, 0, table, 0);
  d.m_color_space.reset(space);
  if (space) space->release();
}

// The colour space, pixel kind and colour tables of the colour system.
void set_up_page_colours(RASTER_Driver& d) {
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(d.own_definition());
  const bool grey = entry && entry->get_color_count() < 0;
  switch (d.m_color_system) {
    case DK_Color_System_Bitonal:
      d.m_color_space.reset(csBitonal);
      d.m_pixel_kind = iePixelBitonal;
      return;
    case DK_Color_System_RGB:
      d.m_color_space.reset(csRgb);
      d.m_pixel_kind = d.m_color_depth == 32 ? iePixelRgb32 : iePixelRgb24;
      rgb_grey_flag = grey ? 1 : 0;
      return;
    case DK_Color_System_Palette:
      set_up_palette_tables(d, grey);
      d.m_pixel_kind = iePixelIndex8;
      return;
    default:
      // Kept: the dot action's where text, whichever stage finds the colour system unknown.
      raise_driver_error_with_message(
          message_id::device_initialization, raster_where::draw_dci_dot, message_id::color_system, revision_id::raster);
  }
}

}  // namespace

void count_picture(RASTER_Driver& d) {
  d.m_picture_counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(d.m_picture_counter) + 1u);
  if (d.m_picture_counter == 0) d.m_picture_counter = 1;
}

namespace {

// The engine writes the configured file type, loading its writer module once when it must.
void ensure_file_writer(const RASTER_Driver& d) {
  const auto writer_listed = [&d] {
    const char* const* list = ieRep->writerList(ieListWriters);
    for (; list && *list; ++list)
      if (std::strcmp(*list, d.m_ie_file_type.c_str()) == 0) return true;
    return false;
  };
  if (writer_listed()) return;
  ieRep->loadWriterModule(d.m_ie_module_name.c_str(), 0);
  if (!writer_listed()) raise_begin_picture(message_id::file_writer_load);
}

// Checkpointing in the job's temporary folder. A folder that does not fit
// the buffer is refused rather than cut to another folder.
void start_checkpointing(const DT_Plot_Job* job) {
  char folder[temporary_folder_size] = "";
  const char* const job_folder = job ? job->get_temporary_folder() : nullptr;
  if (!job_folder || job_folder[0] == '\0' || std::strlen(job_folder) >= sizeof folder)
    raise_begin_picture(message_id::checkpointing);
  std::strcpy(folder, job_folder);
  if (!ieRep->checkpointing(checkpoint_threshold, folder, 1)) raise_begin_picture(message_id::checkpointing);
}

// The size of the page image, once the engine has the memory for it; a page
// the engine cannot describe never fits.
ieSize page_size_that_fits(RASTER_Driver& d) {
  if (d.m_page_width < 0 || d.m_page_height < 0 || d.m_page_width >= ieMaxSide || d.m_page_height >= ieMaxSide)
    raise_begin_picture(message_id::memory_available);
  const ieSize size{d.m_page_width + 1, d.m_page_height + 1};
  const auto fits = [&d, &size] {
    std::int32_t row_bytes = 0;
    std::int32_t kib = 0;
    std::uint8_t one_block = 0;
    return ieRep->memAvailable(&d.m_pixel_kind, size, &row_bytes, &kib, &one_block, 1) != 0;
  };
  if (!fits()) {
    ieRep->purge(0, 0);
    if (!fits()) raise_begin_picture(message_id::memory_available);
  }
  return size;
}

void create_page_image(RASTER_Driver& d, const ieSize& size) {
  RASTER_Page_Image* holder = new RASTER_Page_Image;
  if (!holder) raise_begin_picture(message_id::main_image_creation);
  holder->m_image = ieImgRepConstructor2(size, d.m_pixel_kind, d.m_color_space.get(), ieSizeAny);
  d.m_page_image = holder;
  if (!holder->m_image) {
    d.release_page_image();
    raise_begin_picture(message_id::main_image_creation);
  }
  if (!holder->m_image->isValid()) {
    d.release_page_image();
    raise_begin_picture(message_id::image_invalid);
  }
}

// The background: the colour itself on an RGB page, index 0 (the palette's
// background, no ink on a bitonal page) on the others.
void fill_page_background(RASTER_Driver& d) {
  std::uint32_t fill_value = 0;
  switch (d.m_color_system) {
    case DK_Color_System_RGB: fill_value = d.m_background_color; break;
    case DK_Color_System_Palette:
    case DK_Color_System_Bitonal: fill_value = 0; break;
    default:
      // Kept: the dot action's where text, whichever stage finds the colour system unknown.
      raise_driver_error_with_message(
          message_id::device_initialization, raster_where::draw_dci_dot, message_id::color_system, revision_id::raster);
  }
  d.unshare_page_image();
  d.m_page_filled = d.m_page_image->m_image->fill(fill_value, ieSizeFull, ieOffsetOrigin, 0) ? 1 : 0;
  d.m_page_fill = fill_value;
}

void open_write_context(RASTER_Driver& d) {
  d.unshare_page_image();
  d.m_write_context = d.m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
  if (!d.m_write_context) {
    d.release_page_image();
    raise_begin_picture(message_id::write_context);
  }
}

// The print processing module must be there before the page is drawn; the
// hand-over loads it again.
void check_print_module() {
  char module_path[module_path_size];
  const int length = std::snprintf(module_path, sizeof module_path, "%s%s", module_directory, qmod1_file_name);
  HMODULE module =
      length > 0 && static_cast<std::size_t>(length) < sizeof module_path ? LoadLibraryA(module_path) : nullptr;
  if (!module) {
    MessageBoxA(nullptr, qmod1_missing_text, qmod1_missing_caption, MB_ICONSTOP | MB_OK);
    raise_driver_error(message_id::device_initialization, raster_where::begin_picture, "", revision_id::raster);
  }
  FreeLibrary(module);
}

// The plotter output for the document, and the device's choices for it.
void open_output(RASTER_Driver& d) {
  d.m_write_failed = 0;
  if (d.m_plotter_io) d.m_plotter_io->open();
  d.select_paper_source();
  d.select_paper_index();
  d.select_color_mode();
  d.select_copies();
}

// The palette indices the drawing actions substitute, searched once a picture.
void find_substitution_indices(RASTER_Driver& d) {
  std::fill(std::begin(d.m_compare_index), std::end(d.m_compare_index), -1);
  if (d.m_color_system != DK_Color_System_Palette || !d.m_change_color) return;
  if (d.m_draw2black) {
    d.m_black_index = 1;
    for (std::int32_t i = 0; i < 256; ++i) {
      if (row_equals(palette_rgb_table[i], RASTER_RGB{0, 0, 0})) {
        d.m_black_index = i;
        break;
      }
    }
    return;
  }
  std::fill(std::begin(d.m_swap_index), std::end(d.m_swap_index), -1);
  for (int k = 0; k < 3; ++k) {
    if (!d.m_convert_color[k]) continue;
    d.m_compare_index[k] = last_row_of(d.m_compare_color[k]);
    if (d.m_compare_index[k] == -1) continue;
    d.m_swap_index[k] = last_row_of(d.m_swap_color[k]);
    if (d.m_swap_index[k] != -1) continue;
    std::int32_t(&row)[3] = palette_rgb_table[d.m_compare_index[k]];
    row[0] = d.m_swap_color[k].red;
    row[1] = d.m_swap_color[k].green;
    row[2] = d.m_swap_color[k].blue;
    d.m_swap_index[k] = d.m_compare_index[k];
  }
}

}  // namespace

void RASTER_Driver::begin_picture(const DT_Document_Info* info) {
  const DT_Plot_Job* const job = plot_job_of(m_own_definition);
  start_picture(*this, job, info);
  set_up_page_colours(*this);
  count_picture(*this);
  ensure_file_writer(*this);
  start_checkpointing(job);
  // A page left by a picture that never ended goes before the new one is sized.
  release_page_image();
  const ieSize size = page_size_that_fits(*this);
  create_page_image(*this, size);
  fill_page_background(*this);
  open_write_context(*this);
  check_print_module();
  open_output(*this);
  find_substitution_indices(*this);
}

void RASTER_Driver::update(const DT_Int_Rect&) {}

void RASTER_Driver::set_current_device(RASTER_Driver* device) { current_device = device; }

std::int32_t RASTER_Driver::write_printer_data(const std::uint8_t* data, std::uint32_t count) {
  if (m_write_failed) return 0;
  if (m_plotter_io && m_plotter_io->write(data, static_cast<long>(count)) == static_cast<long>(count)) return 0;
  if (m_cancel_monitor) m_cancel_monitor->status(DT_Cancel_Monitor::report_write_failure);
  m_write_failed = 1;
  return 1;
}

// end_picture and the page hand-over are in raster_output.cpp, the
// selections and job records in raster_records.cpp.
