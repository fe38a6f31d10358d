// The raster output device: the plotter device object the host creates for
// each plot, the state it keeps for the job, and the drawing callbacks it
// hands the host's renderer.
#pragma once

#include "device/raster_state.h"
#include "dt_geometry.h"
#include "dt_job.h"
#include "dt_palette.h"
#include "dt_plotter.h"
#include "dt_plotter_device.h"
#include "dt_plotter_io.h"
#include "dt_renderer.h"
#include "dt_shared_image.h"
#include "dt_smart_pointer.h"
#include "dt_string.h"
#include "imgeng.h"

#include <cstdint>

// Records handed to the print processing module (qmod.h).
struct qmod_job_record;
struct qmod_print_settings;
struct qmod_ink_record;
struct qmod_module_list;
struct qmod_page_record;

// The page raster: the engine's image in a holder the device allocates.
struct RASTER_Page_Image : DT_Object {
  ieImgRep* m_image = nullptr;
};

// A colour of the substitution rows, in this byte order.
struct RASTER_RGB {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
static_assert(sizeof(RASTER_RGB) == 3, "three bytes: red, green, blue");

// One reference on an engine colour space, dropped with the holder.
class RASTER_Color_Space_Ref {
 public:
  explicit RASTER_Color_Space_Ref(csSpaceRep* space) : m_space(space) {
    if (m_space) m_space->addRef();
  }
  ~RASTER_Color_Space_Ref() { drop(); }
  RASTER_Color_Space_Ref(const RASTER_Color_Space_Ref&) = delete;
  RASTER_Color_Space_Ref& operator=(const RASTER_Color_Space_Ref&) = delete;

  // Takes a reference on space before dropping the one held; the same space
  // changes nothing.
  void reset(csSpaceRep* space) {
    if (space == m_space) return;
    if (space) space->addRef();
    drop();
    m_space = space;
  }
  // Keeps a reference already taken (a space just made), dropping the one held.
  void adopt(csSpaceRep* space) {
    drop();
    m_space = space;
  }
  csSpaceRep* get() const { return m_space; }
  bool operator==(const csSpaceRep* space) const { return m_space == space; }

 private:
  void drop() {
    csSpaceRep* space = m_space;
    m_space = nullptr;
    if (space) space->release();
  }
  csSpaceRep* m_space;
};

// The device of one plot. Its state is open to the drawing callbacks and the
// page hand-over, which work on it as plain functions.
class RASTER_Driver final : public DT_Plotter_Device_Data {
 public:
  RASTER_Driver();
  RASTER_Driver(const RASTER_Driver&) = delete;
  RASTER_Driver& operator=(const RASTER_Driver&) = delete;
  ~RASTER_Driver() override;

  // The host's job operations, in the host's slot order.
  std::int32_t establish_configuration() override;
  void begin_picture(const DT_Document_Info* info) override;
  void end_picture() override;
  void update(const DT_Int_Rect& area) override;
  void reserved_hook() override;
  void set_plotter_definition(DT_Plotter_Definition* definition) override;
  void set_error_handler(DT_Smart_Pointer<DT_Error_Handler> handler) override;
  DT_Plotter_Definition* get_plotter_definition() override;

  // The device's own operations, called only by driver code, in slot order
  // after the host's.
  virtual void spd_initialize_palette();
  // Asked at every drawn dot. The monitor is the host's: its status goes
  // through its own table. No class derives from the device, so the driver's
  // own calls of this operation reach it directly.
  virtual bool is_plot_cancelled() {
    return m_cancel_monitor && m_cancel_monitor->status(DT_Cancel_Monitor::query_cancelled) != 0;
  }
  virtual void set_current_device(RASTER_Driver* device);
  // 0 when the bytes went to the plotter output (or are dropped after an
  // earlier short write), 1 for the write that came short.
  virtual std::int32_t write_printer_data(const std::uint8_t* data, std::uint32_t count);
  virtual DT_Smart_Pointer<DT_ResColorMem_Configuration> select_color_mode();
  virtual DT_Smart_Pointer<DT_Media_Configuration> select_paper_source();
  virtual void select_paper_index();
  virtual DT_Smart_Pointer<DT_Media_Configuration> select_copies();
  virtual void fill_job_record(qmod_job_record* record);
  virtual void fill_paper_record(std::int32_t high_resolution, float width_mm, float height_mm, std::int32_t media_flag,
                                 qmod_job_record* record);
  virtual qmod_print_settings* fill_print_settings(qmod_print_settings* settings);
  virtual qmod_ink_record* fill_ink_record(qmod_ink_record* record);
  virtual qmod_module_list* fill_module_list(qmod_module_list* list);
  virtual qmod_page_record* fill_page_record(qmod_page_record* record);

  // Ends the use of the page raster: the write context first (it keeps the
  // pixels alive on its own), then the image and its holder. Every place
  // that releases or replaces m_page_image goes through here.
  void release_page_image();
  // Makes the device the page image's only owner before a change; a copy the
  // engine makes gets a new write context. False when there is no page image.
  bool unshare_page_image();

  // The own definition as the driver's class.
  DT_Std_Plotter_Definition* own_definition() const { return m_own_definition; }
  const DT_Smart_Pointer<DT_Error_Handler>& error_handler() const { return m_error_handler; }

  // Members, in this order.
  DT_Smart_Pointer<DT_Plotter_IO> m_plotter_io;
  DT_Cancel_Monitor* m_cancel_monitor = nullptr;  // borrowed from the job
  DT_Document_Info m_document_info;
  std::int32_t m_picture_counter = 1;
  DT_String m_ie_file_type;
  DT_String m_ie_module_name;
  std::uint8_t m_edge_flag = 0;  // 1: media in millimetres, page one dot smaller
  std::int32_t m_resolution = 0;
  std::uint32_t m_background_color = 0;  // red in the low byte
  RASTER_Color_Space_Ref m_color_space{csNone};
  std::int32_t m_pixel_kind = 0;    // 1 bitonal, 2 index, 3 RGB 24, 4 RGB 32
  std::int32_t m_color_system = 0;  // 0 palette, 1 RGB, 2 bitonal
  std::int32_t m_color_depth = 0;
  DT_Palette m_palette;
  float m_printable_area[4] = {0, 0, 0, 0};  // x left, x right, y first, y second; dots
  std::int32_t m_page_width = 0;             // largest column index
  std::int32_t m_page_height = 0;            // largest row index
  std::int32_t m_left_pad = 0;
  std::int32_t m_top_pad = 0;
  std::int32_t m_print_width = 0;
  // The engine keeps the page's pixels alive while a write context exists:
  // both go together, through release_page_image().
  RASTER_Page_Image* m_page_image = nullptr;
  ieWriteContext* m_write_context = nullptr;
  // 1 while the page holds nothing but m_page_fill, as a whole fill left it:
  // every drawing action clears it, and a clear to that value writes nothing.
  std::uint8_t m_page_filled = 0;
  std::uint32_t m_page_fill = 0;
  std::uint8_t m_write_failed = 0;
  std::int32_t m_color_output = 0;
  std::int32_t m_copies = 0;
  std::int32_t m_color_correct_mode = 0;
  std::int32_t m_paper_kind_mk = 0;
  std::int32_t m_paper_kind_pk = 0;
  std::int32_t m_cartrige_opt = 0;
  std::int32_t m_color8_mode = 0;
  std::int32_t m_paper_source = 0;
  std::int32_t m_paper_index = 0;
  std::int32_t m_mode_index = 0;
  // The paper settings of the job's resolution.
  std::int32_t m_gamma_mode = 0;
  std::int32_t m_both_side = 0;
  std::int32_t m_vacuum_index = 0;
  std::int32_t m_feed_offset = 0;
  std::int32_t m_delay_time = 0;
  std::int32_t m_paper_thick = 0;
  std::int32_t m_cut_adjust_mode = 0;
  std::int32_t m_ink_density = 0;
  std::int32_t m_platen_gap_mode = 0;
  std::int32_t m_eject_roller_mode = 0;
  // Per resolution: element 0 for exactly 360 dpi, element 1 for every other.
  // Until a key is found they hold what the custom-properties dialog shows
  // for an absent key.
  std::int32_t m_gamma_mode_res[2] = {0, 0};
  std::int32_t m_both_side_res[2] = {0, 0};
  std::int32_t m_vacuum_index_res[2] = {0, 0};
  std::int32_t m_feed_offset_res[2] = {0, 0};
  std::int32_t m_delay_time_res[2] = {0, 0};
  std::int32_t m_paper_thick_res[2] = {1, 1};
  std::int32_t m_cut_adjust_mode_res[2] = {0, 0};
  std::int32_t m_ink_density_res[2] = {0, 0};
  std::int32_t m_platen_gap_mode_res[2] = {0, 0};
  std::int32_t m_eject_roller_mode_res[2] = {0, 0};
  std::int32_t m_change_color = 0;
  std::int32_t m_draw2black = 0;
  std::int32_t m_convert_color[3] = {0, 0, 0};
  RASTER_RGB m_compare_color[3] = {};
  RASTER_RGB m_swap_color[3] = {};
  std::int32_t m_compare_index[3] = {-1, -1, -1};  // -1: none
  std::int32_t m_swap_index[3] = {-1, -1, -1};
  std::int32_t m_black_index = 1;
  // Where the process keeps the current device (current_device): the dot
  // actions look there through the device, so that their per-dot path needs
  // no process-wide address.
  RASTER_Driver** m_current_device_slot;
};

// The path of the source file raster as the build records it: the where text
// or item of several of the device's errors, in every device source file.
extern const char* const raster_source_path;

// Where texts of the device's errors.
namespace raster_where {
inline constexpr const char* spd_initialize_palette = "RASTER_Driver::spd_initialize_palette";
inline constexpr const char* get_plotter_definition = "RASTER_Driver::get_plotter_definition";
inline constexpr const char* set_error_handler = "RASTER_Driver::set_error_handler";
inline constexpr const char* establish_configuration = "RASTER_Driver::establish_configuration";
inline constexpr const char* begin_picture = "RASTER_Driver::begin_picture";
inline constexpr const char* end_picture = "RASTER_Driver::end_picture";
inline constexpr const char* draw_dci_dot = "raster_plotter_draw_dci_dot";
inline constexpr const char* draw_over400dpi_dci_dot = "raster_plotter_draw_over400dpi_dci_dot";
inline constexpr const char* draw_rgb32_image = "raster_plotter_draw_rgb32_image";
inline constexpr const char* draw_index8_image = "raster_plotter_draw_index8_image";
inline constexpr const char* draw_dci_ism_image = "raster_plotter_draw_dci_ism_image";
inline constexpr const char* clear_drawing_buffer = "raster_plotter_clear_drawing_buffer";
}  // namespace raster_where

// Drawing callbacks, with the signatures of the renderer's action records.
void raster_plotter_draw_dci_dot(DT_Renderer_Data* device, const DT_Rendition* rendition, const DT_DCI_Point* point,
                                 const std::uint32_t* color);
void raster_plotter_draw_over400dpi_dci_dot(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                            const DT_DCI_Point* point, const std::uint32_t* color);
void raster_plotter_draw_dci_polytriangle(DT_Renderer_Data* device, const DT_Rendition* rendition, std::int32_t count,
                                          const DT_DCI_Point* points);
void raster_plotter_draw_dc_image(DT_Renderer_Data* device, const DT_Rendition* rendition, float x, float y, float z,
                                  const DT_Shared_Image* image);
void raster_plotter_draw_dci_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                   const DT_DCI_Point* upper_left, const DT_Shared_Image* image);
void raster_plotter_clear_drawing_buffer(DT_Renderer_Data* device);
void raster_plotter_draw_rgb32_image(DT_Renderer_Data* device, const DT_Rendition* rendition, const DT_DCI_Point* start,
                                     const DT_DCI_Point* end, std::int32_t stride, const void* data);
void raster_plotter_draw_index8_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                      const DT_DCI_Point* start, const DT_DCI_Point* end, std::int32_t stride,
                                      const void* data);
void raster_plotter_draw_dci_bitonal_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                           const DT_DCI_Point* start, const DT_DCI_Point* end, std::int32_t stride,
                                           const void* data, const DT_Bitonal_Format* format);
// Counts one more picture of the device, skipping 0 when the count wraps.
void count_picture(RASTER_Driver& d);

// A banded image source, pulled band by band into the page; called by the
// two image actions.
void raster_plotter_draw_dci_ism_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                       const DT_DCI_Point* lower_left, DT_Band_Source* source);

// The driver's only plain export: a new device as the host's device type, or
// null when it cannot be allocated.
extern "C" __attribute__((visibility("default"))) DT_Plotter_Device_Data* DK_Create_Plotter_Device();
