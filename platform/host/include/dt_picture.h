// The host's picture renderer: a list of drawing primitives in device dots
// (y upwards) that DK_Render_Picture turns into the drawing actions of a
// renderer, in list order, through the action records that are on.
//
// How each primitive reaches the actions:
// - clear: the clear action;
// - dot: the dot action at the rounded point (floor(v + 0.5)); dots outside the
//   window are dropped;
// - line: segments are first cut to the window widened by the line width. A
//   line at most one dot wide is drawn pixel by pixel through the dot action,
//   one pixel per column (or row, whichever the segment crosses more of) from
//   end to end, line weight 0 (a plotter device widens its dots at high
//   resolutions). A wider line, or any line when the dot action is off, makes
//   every segment a rectangle as wide as the line (a slanted one up to 0.42
//   dots wider, so that rounding its corners to whole dots opens no gaps) that
//   reaches half the width beyond each end point (square ends, so that the
//   segments of a polyline join without gaps), sent as a four-point triangle
//   strip to the polytriangle action with the width as the rendition's line
//   weight;
// - polygon: its contours (cut to the window widened by two dots) become the
//   rendition's clip region, with the fill rule of the polygon, and the
//   rectangle around them goes as a four-point strip to the polytriangle action,
//   so the region decides every pixel (holes included);
// - image: ready rows as a DT_Shared_Image to the image action at an integer
//   point, or at a floating point;
// - banded image: pixels given as bytes red, green, blue, alpha (alpha 0 leaves
//   the page as it is), handed out band by band by a DT_Band_Source in the depth
//   each request asks for (32, 8, 2 or 1), to either image action.
// Colours are 0xRRGGBB; the rendition takes the value with alpha 255 and the
// nearest entry of the renderer options' palette as its palette index.
#pragma once

#include "dt_renderer.h"

#include <cstdint>
#include <utility>
#include <vector>

struct DT_Picture_Point {
  double x;
  double y;
};

class DRAVI_API DT_Picture {
 public:
  enum class kind { clear, dot, line, polygon, image, banded_image };

  struct primitive {
    kind m_kind = kind::clear;
    std::uint32_t m_rgb = 0;
    std::vector<std::vector<DT_Picture_Point>> m_contours;  // line: one; polygon: all
    double m_width = 0;                                     // line width, dots
    bool m_closed = false;                                  // line: last point joins the first
    bool m_even_odd = true;                                 // polygon fill rule
    // Images: upper left pixel, at an integer point unless m_floating.
    DT_Picture_Point m_at{0, 0};
    bool m_floating = false;
    std::int32_t m_format = 0;  // DK_Image_Bitonal, DK_Image_Index8, DK_Image_RGB32
    std::int32_t m_width_px = 0;
    std::int32_t m_height_px = 0;
    DT_Bitonal_Format m_bitonal_format{DK_Bitonal_Set_Is_Black};
    std::vector<std::uint8_t> m_pixels;  // rows top first, DK_Image_Row_Bytes apart (RGBA for banded)
    bool m_direct = false;               // banded: the source's direct-mode byte
  };

  void add_clear();
  void add_dot(const DT_Picture_Point& at, std::uint32_t rgb);
  // A polyline of at least one point; a single point draws a square of the width.
  void add_line(std::vector<DT_Picture_Point> points, double width, std::uint32_t rgb, bool closed = false);
  void add_polygon(std::vector<std::vector<DT_Picture_Point>> contours, std::uint32_t rgb, bool even_odd = true);
  // Ready rows; false (nothing added) when the pixels do not fill width x height.
  bool add_image(std::int32_t format, std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rows,
                 const DT_Picture_Point& upper_left, bool floating = false,
                 DT_Bitonal_Format bitonal = DT_Bitonal_Format{DK_Bitonal_Set_Is_Black});
  // RGBA pixels (four bytes each, rows top first); rgb is the rendition colour.
  bool add_banded_image(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba,
                        const DT_Picture_Point& upper_left, bool floating = false, bool direct = false,
                        std::uint32_t rgb = 0);

  const std::vector<primitive>& primitives() const { return m_primitives; }
  bool empty() const { return m_primitives.empty(); }
  // The primitives, leaving the picture empty.
  std::vector<primitive> take_primitives() { return std::move(m_primitives); }

 private:
  std::vector<primitive> m_primitives;
};

// Draws the picture through the renderer's action records. Answers false when
// a primitive had to be left out for want of memory (the others are drawn).
DRAVI_API bool DK_Render_Picture(DT_Renderer_Data& renderer, const DT_Picture& picture);
// The same, consuming the picture: each primitive's memory goes once it is
// drawn, and a polygon's points once its clip region holds them.
DRAVI_API bool DK_Render_Picture(DT_Renderer_Data& renderer, DT_Picture&& picture);
