// The host's renderer: its options, the drawing-action records a device fills,
// the rendition an action receives, and the standard drawing routines that
// rasterize triangles, polygons and images into a device's dot and image-row
// actions.
//
// Rasterization rules (every standard routine keeps them):
// - A pixel (x, y) is the device point (x, y); it is drawn when that point lies
//   inside the shape by the inside rule of dt_contour.h (left and bottom edges
//   in, right and top edges out), so shapes that share an edge never share a
//   pixel and a triangle strip covers its area exactly once.
// - Everything drawn is cut to the window of the renderer options (origin to
//   origin + size - 1, both inclusive) and, when the rendition has a clip region,
//   to that region by the same inside rule (per row span, never per pixel).
//   The window and the palette come from the renderer options, the colour
//   system and the bitonal format from the current renderer options.
// - Pixels go to the image-row action of the current colour system (index,
//   RGB, bitonal) as rectangles at most 65536 pixels wide: solid fills one call
//   per rectangle of equal spans on adjacent rows (row stride 0), images in
//   bands of converted rows, or straight from the image's own rows when they
//   need no conversion. The start point is the lower left corner, the end point
//   the upper right, and data row 0 the top row. Only when that record is not
//   on do the pixels go one by one to the dot action, with their colour word
//   (palette index, RGB value, or black 0xFF000000 / white 0xFFFFFFFF on a
//   bitonal page). A record that is off draws nothing.
// - Colours: the rendition's RGB value is 0xAARRGGBB (bytes blue, green, red,
//   alpha from the lowest address, the order the RGB row action receives); its
//   palette index goes to index rows; on a bitonal page a set bit is written
//   where the current bitonal format says the colour belongs (black test: the
//   low 24 bits are 0 for solid colours, luminance below 128 for image pixels).
#pragma once

#include "dt_contour.h"
#include "dt_geometry.h"
#include "dt_object.h"
#include "dt_palette.h"
#include "dt_shared_image.h"
#include "dt_string.h"

#include <cstdint>

enum DT_Color_System : std::int32_t {
  DK_Color_System_Palette = 0,  // 8-bit palette indices
  DK_Color_System_RGB = 1,      // 32-bit RGB
  DK_Color_System_Bitonal = 2,  // one bit per pixel
};

// What a drawing action draws with.
struct DT_Rendition {
  DT_Contour_Set_Data* m_clip_region = nullptr;  // borrowed; null: no clipping
  std::uint32_t m_color = 0xFF000000u;           // 0xAARRGGBB
  std::int32_t m_color_index = 0;                // palette index (low byte used)
  float m_line_weight = 0.0f;                    // width of the line being drawn, dots; 0 thinnest
  std::int32_t m_fill_pattern = 0;               // 0 solid; other codes are drawn solid here
};

inline constexpr std::int32_t DK_Fill_Pattern_Solid = 0;

// The document of a picture, handed to begin_picture.
struct DT_Document_Info {
  DT_String m_document_name;
  DT_String m_application_name;
  std::int32_t m_page_number = 0;
  std::uint8_t m_flags[4] = {0, 0, 0, 0};
};

class DRAVI_API DT_Renderer_Options {
 public:
  DT_Renderer_Options();

  void set_buffer_depth(std::int32_t depth) { m_buffer_depth = depth; }
  void set_pixel_aspect(double aspect) { m_pixel_aspect = aspect; }
  void set_window_origin(const DT_Int_XY& origin) { m_window_origin = origin; }
  // Sizes below 0 count as 0 (an empty window draws nothing).
  void set_window_size(const DT_Int_XY& size);
  void set_palette(const DT_Palette& palette) { m_palette = palette; }
  void set_color_system(DT_Color_System system) { m_color_system = system; }
  void set_pattern_scale(float scale) { m_pattern_scale = scale; }
  void set_bitonal_format(const DT_Bitonal_Format& format) { m_bitonal_format = format; }

  std::int32_t buffer_depth() const { return m_buffer_depth; }
  double pixel_aspect() const { return m_pixel_aspect; }
  const DT_Int_XY& window_origin() const { return m_window_origin; }
  const DT_Int_XY& window_size() const { return m_window_size; }
  const DT_Palette& palette() const { return m_palette; }
  DT_Color_System color_system() const { return m_color_system; }
  float pattern_scale() const { return m_pattern_scale; }
  const DT_Bitonal_Format& bitonal_format() const { return m_bitonal_format; }

 private:
  std::int32_t m_buffer_depth;
  double m_pixel_aspect;
  DT_Int_XY m_window_origin;
  DT_Int_XY m_window_size;
  DT_Palette m_palette;
  DT_Color_System m_color_system;
  float m_pattern_scale;
  DT_Bitonal_Format m_bitonal_format;
};

class DT_Renderer_Data;

// The action signatures. The first argument is the record's owner.
using DT_Draw_DCI_Dot_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                        const DT_DCI_Point* point, const std::uint32_t* color);
using DT_Draw_DCI_Polytriangle_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                                 std::int32_t count, const DT_DCI_Point* points);
using DT_Draw_DC_Image_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition, float x, float y,
                                         float z, const DT_Shared_Image* image);
using DT_Draw_DCI_Image_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                          const DT_DCI_Point* upper_left, const DT_Shared_Image* image);
using DT_Clear_Drawing_Buffer_Action = void (*)(DT_Renderer_Data* device);
using DT_Draw_RGB32_Image_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                            const DT_DCI_Point* start, const DT_DCI_Point* end, std::int32_t stride,
                                            const void* data);
using DT_Draw_Index8_Image_Action = DT_Draw_RGB32_Image_Action;
using DT_Draw_DCI_Bitonal_Image_Action = void (*)(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                                  const DT_DCI_Point* start, const DT_DCI_Point* end,
                                                  std::int32_t stride, const void* data,
                                                  const DT_Bitonal_Format* format);

// One drawing action: who serves it, with what, and whether it is on. Host
// interface 7 carries one more word before the flag (0 from every filler).
template <typename Callback>
struct DT_Action_Record {
  DT_Renderer_Data* m_owner = nullptr;
  Callback m_callback = nullptr;
#if DK_HOST_INTERFACE >= 7
  std::int32_t m_reserved = 0;
#endif
  bool m_enabled = false;

  void set(DT_Renderer_Data* owner, Callback callback, bool enabled = true) {
    m_owner = owner;
    m_callback = callback;
#if DK_HOST_INTERFACE >= 7
    m_reserved = 0;
#endif
    m_enabled = enabled;
  }
  bool is_on() const { return m_enabled && m_callback != nullptr; }
  // Calls the action when it is on; answers whether it did.
  template <typename... Args>
  bool invoke(Args... args) const {
    if (!is_on()) return false;
    m_callback(m_owner, args...);
    return true;
  }
};

#if DK_HOST_INTERFACE >= 7
static_assert(sizeof(DT_Action_Record<DT_Clear_Drawing_Buffer_Action>) == 4 * sizeof(void*),
              "owner, callback, extra word, flag");
#else
static_assert(sizeof(DT_Action_Record<DT_Clear_Drawing_Buffer_Action>) == 3 * sizeof(void*), "owner, callback, flag");
#endif

// A renderer: options and the action records its drawing goes to.
class DRAVI_API DT_Renderer_Data : public DT_Object {
 public:
  // Standard actions on (polytriangle and both image actions served by the
  // standard routines), every other record empty.
  DT_Renderer_Data();
  DT_Renderer_Data(const DT_Renderer_Data&) = delete;
  DT_Renderer_Data& operator=(const DT_Renderer_Data&) = delete;
  ~DT_Renderer_Data() override;

  // On: the polytriangle and the two image records take the standard routines
  // with this renderer as owner. Off: every record that holds a standard
  // routine is switched off; records a device filled stay as they are.
  void set_standard_actions(bool on);
  bool standard_actions() const { return m_standard_actions; }

  // The options the device asks for, and the ones in effect for drawing.
  DT_Renderer_Options& renderer_options() { return m_renderer_options; }
  const DT_Renderer_Options& renderer_options() const { return m_renderer_options; }
  DT_Renderer_Options& current_renderer_options() { return m_current_renderer_options; }
  const DT_Renderer_Options& current_renderer_options() const { return m_current_renderer_options; }

  DT_Action_Record<DT_Draw_DCI_Dot_Action> m_draw_dci_dot;
  DT_Action_Record<DT_Draw_DCI_Polytriangle_Action> m_draw_dci_polytriangle;
  DT_Action_Record<DT_Draw_DC_Image_Action> m_draw_dc_image;
  DT_Action_Record<DT_Draw_DCI_Image_Action> m_draw_dci_image;
  DT_Action_Record<DT_Clear_Drawing_Buffer_Action> m_clear_drawing_buffer;
  DT_Action_Record<DT_Draw_RGB32_Image_Action> m_draw_rgb32_image;
  DT_Action_Record<DT_Draw_Index8_Image_Action> m_draw_index8_image;
  DT_Action_Record<DT_Draw_DCI_Bitonal_Image_Action> m_draw_dci_bitonal_image;

 protected:
  DT_Renderer_Options m_renderer_options;
  DT_Renderer_Options m_current_renderer_options;

 private:
  bool m_standard_actions;
};

// Standard drawing routines. Each has the signature of the action it can serve.

// Fills the triangle strip (triangle k: points k, k + 1, k + 2; nothing below
// three points), cut to the window and the rendition's clip region.
DRAVI_API void DK_Standard_Draw_DCI_Polytriangle(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                                 std::int32_t count, const DT_DCI_Point* points);

// Fills a polygon of whole-dot points (z unused), cut to the window and the
// clip region. points holds contour_count contours one after another; each but
// the last ends with a repeat of its own first point. dropout > 0 switches on
// dropout control: a polygon that collapses to a line across its major
// direction (all points on one row when wide, on one column otherwise) is drawn
// as that one-dot line, one pixel per column (wide) or row, instead of
// vanishing; the value beyond its sign is not used. even_odd picks the fill rule
// (false: non-zero).
DRAVI_API void DK_Fill_2DI_Polygon(DT_Renderer_Data* device, const DT_Rendition* rendition, std::int32_t count,
                                   const DT_DCI_Point* points, std::int32_t contour_count, std::int32_t dropout,
                                   bool wide, bool even_odd);

// Draws a shared image with its upper left pixel at the point: its rows are
// converted to the current colour system and handed to the image-row action.
// A banded image is pulled band by band (depth 32); pixels whose fourth byte is 0
// are left out. Index pixels take their colours from the renderer options'
// palette; RGB pixels on a palette page take the nearest palette entry.
DRAVI_API void DK_Standard_Draw_DCI_Image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                          const DT_DCI_Point* upper_left, const DT_Shared_Image* image);
// The same at a floating point, truncated toward zero.
DRAVI_API void DK_Standard_Draw_DC_Image(DT_Renderer_Data* device, const DT_Rendition* rendition, float x, float y,
                                         float z, const DT_Shared_Image* image);

// Draws 1-bit rows given in any bitonal format: rewritten in the current
// options' format for the bitonal row action (or as black and white pixels on
// other pages). start and end are corners of the rectangle in either order;
// data row 0 is its top row.
DRAVI_API void DK_Standard_Draw_DCI_Bitonal_Image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                                  const DT_DCI_Point* start, const DT_DCI_Point* end,
                                                  std::int32_t stride, const void* data,
                                                  const DT_Bitonal_Format* format);

// The palette entry nearest to an RGB colour (0xRRGGBB), by squared distance;
// the lowest index wins a tie.
DRAVI_API std::int32_t DK_Nearest_Palette_Index(const DT_Palette& palette, std::uint32_t rgb);
