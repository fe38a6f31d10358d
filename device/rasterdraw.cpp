// The drawing callbacks the device hands the host's renderer: dots,
// triangles, images, image rows, banded images and clearing.
#include "common/host_memory.h"
#include "device/raster.h"
#include "device/row_conversions.h"

#include "device/raster_convert.h"

#include "common/message_ids.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterdraw = "$Workfile: rasterdraw.cpp $ $Revision: 33 $";

namespace {

// Fill pattern code that sends triangles back to the host's routine.
constexpr std::int32_t fill_pattern_host = 64;
// Pixel data of one band, at most.
constexpr std::int64_t band_bytes = 0x80000;
// Palette index that a pasted palette band leaves transparent.
constexpr std::uint32_t band_transparent_index = 254;
constexpr std::uint32_t rgb_mask = 0x00FFFFFFu;

RASTER_Driver& driver_of(DT_Renderer_Data* device) { return *static_cast<RASTER_Driver*>(device); }

[[noreturn]] void raise_color_system(const char* where) {
  raise_driver_error_with_message(
      message_id::device_initialization, where, message_id::color_system, revision_id::rasterdraw);
}

// The common entry of the actions that ask the cancel monitor: true when the
// action may draw.
bool enter_cancellable(RASTER_Driver& d) {
  // A device that is current already is left so.
  if (*d.m_current_device_slot != &d) d.set_current_device(&d);
  d.m_page_filled = 0;
  if (!d.is_plot_cancelled()) return true;
  ieRep->purge(0, 1);
  return false;
}

// Host colour words hold blue in the low byte; page pixels red.
inline std::uint32_t swap_red_blue(std::uint32_t v) {
  return ((v >> 16) & 0xFFu) | (v & 0xFF00FF00u) | ((v & 0xFFu) << 16);
}

// Whether a dot of this RGB value puts ink on a bitonal page.
inline bool is_ink(std::uint32_t background, std::uint32_t rgb) {
  const bool black_background = (background & rgb_mask) == 0;
  const bool black_dot = (rgb & rgb_mask) == 0;
  return black_background ? !black_dot : black_dot;
}

// The start of page row for word, when the context maps its rows: the row
// pointer, or the mapping call when the pointer does not serve that word.
[[gnu::noinline]] std::uint8_t* mapped_row_start(ieWriteContext* context, std::int32_t row, std::int32_t word) {
  std::uint8_t* start = context->rowPointer(row);
  if (!start || word < context->firstWord() || word > context->lastWord()) start = context->mapRow(word, row);
  return start;
}

// The start of page row for word.
inline std::uint8_t* row_for_word(ieWriteContext* context, std::int32_t row, std::int32_t word) {
  if (__builtin_expect(context->mapped() != 0, 0)) return mapped_row_start(context, row, word);
  return context->rowPointer(row);
}

// Each colour system's pixels: the value a dot writes and how one pixel, or a
// run of a square dot's row, takes it; the caller has checked that they lie
// inside the page image.
struct palette_dots {
  static std::uint32_t value(const RASTER_Driver&, const DT_Rendition* rendition, const std::uint32_t* color) {
    return (color ? *color : static_cast<std::uint32_t>(rendition->m_color_index)) & 0xFFu;
  }
  static std::int32_t word(std::uint32_t column) { return static_cast<std::int32_t>(column / 4); }
  static void put(const ieWriteContext*, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    start[column] = static_cast<std::uint8_t>(value);
  }
  template <int Side>
  static void put_run(const ieWriteContext*, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    std::memset(start + column, static_cast<int>(value & 0xFFu), Side);
  }
};
struct rgb_dots {
  static std::uint32_t value(const RASTER_Driver&, const DT_Rendition* rendition, const std::uint32_t* color) {
    return swap_red_blue(color ? *color : rendition->m_color);
  }
  static std::int32_t word(std::uint32_t column) { return static_cast<std::int32_t>(column); }
  static void put(const ieWriteContext*, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    std::memcpy(start + 4 * column, &value, 4);
  }
  // A run of two or four pixels in one store.
  template <int Side>
  static void put_run(const ieWriteContext*, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    auto* at = reinterpret_cast<__m128i*>(start + 4 * column);
    const __m128i pixels = _mm_set1_epi32(static_cast<int>(value));
    if constexpr (Side == 4)
      _mm_storeu_si128(at, pixels);
    else
      _mm_storel_epi64(at, pixels);
  }
};
// Value 1 is ink: its bit is set; 0 clears it.
struct bitonal_dots {
  static std::uint32_t value(const RASTER_Driver& d, const DT_Rendition* rendition, const std::uint32_t* color) {
    return is_ink(d.m_background_color, color ? *color : rendition->m_color) ? 1u : 0u;
  }
  static std::int32_t word(std::uint32_t column) { return static_cast<std::int32_t>(column / 32); }
  static void put(const ieWriteContext* context, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    std::uint8_t* at = start + 4 * (column / 32);
    std::uint32_t bits;
    std::memcpy(&bits, at, 4);
    if (value)
      bits |= context->setBitMask()[column % 32];
    else
      bits &= context->clearBitMask()[column % 32];
    std::memcpy(at, &bits, 4);
  }
  template <int Side>
  static void put_run(const ieWriteContext* context, std::uint8_t* start, std::uint32_t column, std::uint32_t value) {
    for (std::uint32_t i = 0; i < Side; ++i) put(context, start, column + i, value);
  }
};

inline bool inside_page(const ieWriteContext* context, std::int64_t column, std::int64_t row) {
  return column >= 0 && row >= 0 && column < context->width() && row < context->height();
}

// One row of host RGB pixels into page order with the substitution rows
// (a row not in use compares with ~0, which no 24-bit colour equals).
// Branch-free so that the compiler works on several pixels at once; the rows
// apply in reverse so that the first match wins.
[[gnu::always_inline]] inline void substitute_rgb_row(const std::uint8_t* in, std::uint32_t* out, std::int32_t count,
                                                      const std::uint32_t* compare, const std::uint32_t* swap) {
  const std::uint32_t k0 = compare[0], k1 = compare[1], k2 = compare[2];
  const std::uint32_t s0 = swap[0], s1 = swap[1], s2 = swap[2];
  for (std::int32_t j = 0; j < count; ++j) {
    std::uint32_t v;
    std::memcpy(&v, in + 4 * j, 4);
    const std::uint32_t p = swap_red_blue(v);
    const std::uint32_t colour = p & rgb_mask;
    std::uint32_t result = colour;
    result = colour == k2 ? s2 : result;
    result = colour == k1 ? s1 : result;
    result = colour == k0 ? s0 : result;
    out[j] = (p & ~rgb_mask) | result;
  }
}

}  // namespace

// Built for AVX2 as well, chosen when the processor has it (not by clang for
// 32 bits, which cannot call a local IFUNC from position-independent code:
// the fuzz build).
#if !(defined(__clang__) && defined(__i386__))
__attribute__((target_clones("avx2", "default")))
#endif
void convert_rgb_row(const std::uint8_t* in, std::uint32_t* out, std::int32_t count, const std::uint32_t* compare,
                     const std::uint32_t* swap) {
  substitute_rgb_row(in, out, count, compare, swap);
}

void convert_rgb_row_plain(const std::uint8_t* in, std::uint32_t* out, std::int32_t count, const std::uint32_t* compare,
                           const std::uint32_t* swap) {
  substitute_rgb_row(in, out, count, compare, swap);
}

namespace {

// The part of an image-row rectangle that lies on the page.
struct row_rectangle {
  std::int32_t left;                       // first page column of the data
  std::int32_t top;                        // page row of data row 0
  std::int32_t width;                      // pixels of one data row
  std::int32_t first_row, last_row;        // data rows on the page
  std::int32_t first_column, last_column;  // page columns on the page
};

// The rectangle in Int, wide enough for every sum of its coordinates.
template <typename Int>
inline bool form_rectangle_in(const RASTER_Driver& d, const DT_DCI_Point* start, const DT_DCI_Point* end, bool index8,
                              row_rectangle& out) {
  const Int c0 = Int{start->x} + d.m_left_pad;
  const Int c1 = Int{end->x} + d.m_left_pad;
  const Int r0 = Int{d.m_page_height} - d.m_top_pad - start->y;
  const Int r1 = Int{d.m_page_height} - d.m_top_pad - end->y;
  const Int left = std::min(c0, c1);
  const Int right = std::max(c0, c1);
  Int top = std::min(r0, r1);
  const Int bottom = std::max(r0, r1);
  const Int height = bottom - top + 1;
  if (top == bottom && top == d.m_page_height && d.m_edge_flag) top = d.m_page_height - 1;
  const Int width = right - left + 1;
  if (index8 && (top < 0 || top > d.m_page_height || left < 0 || left > d.m_page_width)) return false;

  // Cut at the page image's edges.
  const ieWriteContext* context = d.m_write_context;
  const Int first_column = std::max<Int>(left, 0);
  const Int last_column = std::min<Int>(right, context->width() - 1);
  const Int first_row = std::max<Int>(0, -top);
  const Int last_row = std::min<Int>(height - 1, context->height() - 1 - top);
  if (first_column > last_column || first_row > last_row) return false;
  if (width > std::numeric_limits<std::int32_t>::max()) return false;
  out.left = static_cast<std::int32_t>(left);
  out.top = static_cast<std::int32_t>(top);
  out.width = static_cast<std::int32_t>(width);
  out.first_row = static_cast<std::int32_t>(first_row);
  out.last_row = static_cast<std::int32_t>(last_row);
  out.first_column = static_cast<std::int32_t>(first_column);
  out.last_column = static_cast<std::int32_t>(last_column);
  return true;
}

// Out of line, so that the usual 32-bit rectangle is not formed beside it.
[[gnu::noinline, gnu::cold]] bool form_rectangle_wide(const RASTER_Driver& d, const DT_DCI_Point* start,
                                                      const DT_DCI_Point* end, bool index8, row_rectangle& out) {
  return form_rectangle_in<std::int64_t>(d, start, end, index8, out);
}

// Forms the rectangle of an image-row action; false when nothing of it is drawn.
inline bool form_rectangle(const RASTER_Driver& d, const DT_DCI_Point* start, const DT_DCI_Point* end, bool index8,
                           row_rectangle& out) {
  if (!start || !end || !d.m_write_context) return false;
  if (start->y < 0 || start->y > d.m_page_height || start->x < 0 || start->x > d.m_page_width) return false;
  // The usual rectangle, both corners on a page of sane size, in 32 bits
  // (64-bit arithmetic is slow in i386 code and this runs once per span).
  constexpr std::int32_t sane = 1 << 24;
  const bool small = end->x >= 0 && end->x <= d.m_page_width && end->y >= 0 && end->y <= d.m_page_height &&
                     d.m_page_width < sane && d.m_page_height < sane && d.m_left_pad >= 0 && d.m_left_pad < sane &&
                     d.m_top_pad >= 0 && d.m_top_pad < sane && d.m_write_context->width() < sane &&
                     d.m_write_context->height() < sane;
  return small ? form_rectangle_in<std::int32_t>(d, start, end, index8, out)
               : form_rectangle_wide(d, start, end, index8, out);
}

const std::uint8_t* data_row(const void* data, std::int32_t stride, std::int32_t row) {
  return static_cast<const std::uint8_t*>(data) + static_cast<std::ptrdiff_t>(stride) * row;
}

}  // namespace

// ---- Dots
//
// The dot actions run once for every drawn dot. Their hot path reads the
// device, the rendition and the page's row pointers only: process-wide data,
// engine and host calls (which position-independent i386 code reaches through
// a helper that finds its own address) sit in the cold functions below.

namespace {

// A cancelled plot gives back what the engine caches.
[[gnu::noinline, gnu::cold]] void drop_cancelled_dot() { ieRep->purge(0, 1); }

// Each action its own, so that no caller forms the address of a where text.
[[gnu::noinline, gnu::cold, noreturn]] void raise_one_pixel_color_system() {
  raise_color_system(raster_where::draw_dci_dot);
}
[[gnu::noinline, gnu::cold, noreturn]] void raise_square_color_system() {
  raise_color_system(raster_where::draw_over400dpi_dci_dot);
}

// Out of line: the call reaches the device's operation through the module's
// own linkage table, whose address a dot that keeps its device current never needs.
[[gnu::noinline, gnu::cold]] void make_dot_device_current(RASTER_Driver& d) { d.set_current_device(&d); }

// The common entry of both dot actions: true when the dot may draw.
inline bool dot_may_draw(RASTER_Driver& d) {
  if (*d.m_current_device_slot != &d) make_dot_device_current(d);
  d.m_page_filled = 0;
  if (!d.is_plot_cancelled()) return true;
  drop_cancelled_dot();
  return false;
}

// Whether the clip region leaves out the point, its reference held for the test.
[[gnu::noinline]] bool clipped_out(DT_Contour_Set_Data* region, std::int32_t x, std::int32_t y, std::int32_t z) {
  const DT_Contour_Reference hold(region);
  return !region->point_inside(DT_Point{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

// The one-pixel dot of a point inside the page and the clip region.
template <typename Dots>
inline void draw_one_pixel(const RASTER_Driver& d, const DT_Rendition* rendition, const std::uint32_t* color,
                           std::uint32_t x, std::uint32_t y) {
  const std::uint32_t value = Dots::value(d, rendition, color);
  ieWriteContext* context = d.m_write_context;
  if (!context) return;
  // Unsigned: a row above the page wraps round and fails the bound as well.
  const std::uint32_t column = x + static_cast<std::uint32_t>(d.m_left_pad);
  const std::uint32_t row = static_cast<std::uint32_t>(d.m_page_height) - static_cast<std::uint32_t>(d.m_top_pad) - y;
  // A dot near the right edge maps past the last column: dropped.
  if (column >= static_cast<std::uint32_t>(context->width()) || row >= static_cast<std::uint32_t>(context->height()))
    return;
  if (std::uint8_t* start = row_for_word(context, static_cast<std::int32_t>(row), Dots::word(column)))
    Dots::put(context, start, column, value);
}

// The square of a dot at point, as the resolution's dot size says: its first
// page column and row, clamped to the page; side 2 or 4.
struct dot_square {
  std::int32_t column;
  std::int32_t row;
  std::int32_t side;
};

// Sums in 32 bits that wrap instead of overflowing.
inline std::int32_t wrapped_sum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapped_difference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Beyond every page side (ieMaxSide): a point further out draws as a point
// here does, and the sums below stay within 32 bits.
constexpr std::int32_t coordinate_limit = 1 << 24;

inline dot_square square_of(const RASTER_Driver& d, const DT_DCI_Point* point) {
  const std::int32_t c = wrapped_sum(std::clamp(point->x, -coordinate_limit, coordinate_limit), d.m_left_pad);
  const std::int32_t v = wrapped_sum(std::clamp(point->y, -coordinate_limit, coordinate_limit), d.m_top_pad);
  const std::int32_t width = d.m_page_width;
  const std::int32_t height = d.m_page_height;
  const std::int32_t above = wrapped_difference(height, v);
  if (d.m_resolution > 600) {
    const std::int32_t last_column = wrapped_difference(width, 3);
    const std::int32_t last_row = wrapped_difference(height, 3);
    std::int32_t row = wrapped_difference(above, 2);
    if (row < 0) row = 0;
    if (row > last_row) row = last_row;
    return {c > last_column ? last_column : (c > 0 ? c - 1 : c), row, 4};
  }
  return {std::min(c, wrapped_difference(width, 1)), std::max(wrapped_difference(above, 1), 0), 2};
}

// The rest of a square dot, pixel by pixel: a square that the page image cuts
// (a tiny page, a negative point), the clip test (the region's reference held
// for the whole square) and the map call for every word a mapping context may
// not serve.
template <typename Dots>
[[gnu::noinline]] void draw_square_per_pixel(const RASTER_Driver& d, ieWriteContext* context,
                                             DT_Contour_Set_Data* region, const dot_square& square, std::int32_t z,
                                             std::uint32_t value) {
  const std::int32_t first_column = std::max(square.column, 0);
  const std::int32_t last_column = std::min(wrapped_sum(square.column, square.side - 1), context->width() - 1);
  const std::int32_t first_row = std::max(square.row, 0);
  const std::int32_t last_row = std::min(wrapped_sum(square.row, square.side - 1), context->height() - 1);
  const DT_Contour_Reference hold(region);
  for (std::int32_t row = first_row; row <= last_row; ++row) {
    for (std::int32_t column = first_column; column <= last_column; ++column) {
      if (region && !region->point_inside(DT_Point{
                        static_cast<float>(column), static_cast<float>(d.m_page_height - row), static_cast<float>(z)}))
        continue;
      const auto at = static_cast<std::uint32_t>(column);
      if (std::uint8_t* start = row_for_word(context, row, Dots::word(at))) Dots::put(context, start, at, value);
    }
  }
}

// A whole square straight into its rows, row by row.
template <typename Dots, int Side>
inline void fill_square(const ieWriteContext* context, std::uint32_t column, std::int32_t row, std::uint32_t value) {
  // Every row pointer first: a pixel store could otherwise be taken to change
  // the pointer table and make the next pointer wait for it.
  std::uint8_t* const* pointers = context->rowPointers() + row;
  std::uint8_t* rows[Side];
  for (int j = 0; j < Side; ++j) rows[j] = pointers[j];
  for (int j = 0; j < Side; ++j) Dots::template put_run<Side>(context, rows[j], column, value);
}

template <typename Dots>
inline void draw_square(const RASTER_Driver& d, const DT_Rendition* rendition, const DT_DCI_Point* point,
                        const std::uint32_t* color) {
  const std::uint32_t value = Dots::value(d, rendition, color);
  ieWriteContext* context = d.m_write_context;
  if (!context) return;
  const dot_square square = square_of(d, point);
  DT_Contour_Set_Data* region = rendition->m_clip_region;
  const bool whole = square.column >= 0 && square.row >= 0 && square.column <= context->width() - square.side &&
                     square.row <= context->height() - square.side;
  if (__builtin_expect(region || context->mapped() || !whole, 0)) {
    draw_square_per_pixel<Dots>(d, context, region, square, point->z, value);
    return;
  }
  const auto column = static_cast<std::uint32_t>(square.column);
  if (square.side == 4)
    fill_square<Dots, 4>(context, column, square.row, value);
  else
    fill_square<Dots, 2>(context, column, square.row, value);
}

}  // namespace

void raster_plotter_draw_dci_dot(DT_Renderer_Data* device, const DT_Rendition* rendition, const DT_DCI_Point* point,
                                 const std::uint32_t* color) {
  RASTER_Driver& d = driver_of(device);
  if (!dot_may_draw(d)) return;
  // Unsigned: a negative coordinate fails the bound as well.
  const auto x = static_cast<std::uint32_t>(point->x);
  const auto y = static_cast<std::uint32_t>(point->y);
  if (y > static_cast<std::uint32_t>(d.m_page_height) || x > static_cast<std::uint32_t>(d.m_page_width)) return;
  if (DT_Contour_Set_Data* region = rendition->m_clip_region) {
    if (clipped_out(region, point->x, point->y, point->z)) return;
  }
  switch (d.m_color_system) {
    case DK_Color_System_Palette: return draw_one_pixel<palette_dots>(d, rendition, color, x, y);
    case DK_Color_System_RGB: return draw_one_pixel<rgb_dots>(d, rendition, color, x, y);
    case DK_Color_System_Bitonal: return draw_one_pixel<bitonal_dots>(d, rendition, color, x, y);
    default: raise_one_pixel_color_system();
  }
}

void raster_plotter_draw_over400dpi_dci_dot(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                            const DT_DCI_Point* point, const std::uint32_t* color) {
  RASTER_Driver& d = driver_of(device);
  if (!dot_may_draw(d)) return;
  switch (d.m_color_system) {
    case DK_Color_System_Palette: return draw_square<palette_dots>(d, rendition, point, color);
    case DK_Color_System_RGB: return draw_square<rgb_dots>(d, rendition, point, color);
    case DK_Color_System_Bitonal: return draw_square<bitonal_dots>(d, rendition, point, color);
    default: raise_square_color_system();
  }
}

// ---- Triangles

void raster_plotter_draw_dci_polytriangle(DT_Renderer_Data* device, const DT_Rendition* rendition, std::int32_t count,
                                          const DT_DCI_Point* points) {
  RASTER_Driver& d = driver_of(device);
  if (!enter_cancellable(d)) return;
  if (rendition->m_clip_region || rendition->m_fill_pattern == fill_pattern_host) {
    DK_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
    return;
  }
  if (count < 3 || !points) return;
  const float weight = rendition->m_line_weight > 0.0f ? rendition->m_line_weight : 1.0f;
  const float dropout = static_cast<float>(d.m_resolution) * 0.1f * weight;
  const std::int32_t dropout_value = raster_convert::truncate(dropout);
  for (std::int32_t k = 0; k + 2 < count; ++k) {
    const DT_DCI_Point* t = points + k;
    const std::int64_t min_x = std::min({t[0].x, t[1].x, t[2].x});
    const std::int64_t max_x = std::max({t[0].x, t[1].x, t[2].x});
    const std::int64_t min_y = std::min({t[0].y, t[1].y, t[2].y});
    const std::int64_t max_y = std::max({t[0].y, t[1].y, t[2].y});
    const bool wide = (max_x - min_x) > (max_y - min_y);
    DK_Fill_2DI_Polygon(device, rendition, 3, t, 1, dropout_value, wide, false);
  }
}

// ---- Images

void raster_plotter_draw_dci_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                   const DT_DCI_Point* upper_left, const DT_Shared_Image* image) {
  RASTER_Driver& d = driver_of(device);
  d.set_current_device(&d);
  d.m_page_filled = 0;
  if (!upper_left || !image) return;
  if (image->m_format == DK_Image_Banded) {
    if (!image->m_band_source) return;
    const DT_DCI_Point lower_left{
        upper_left->x, raster_convert::saturate(std::int64_t{upper_left->y} - image->m_row_count + 1), upper_left->z};
    raster_plotter_draw_dci_ism_image(device, rendition, &lower_left, image->m_band_source);
    return;
  }
  DK_Standard_Draw_DCI_Image(device, rendition, upper_left, image);
}

void raster_plotter_draw_dc_image(DT_Renderer_Data* device, const DT_Rendition* rendition, float x, float y, float z,
                                  const DT_Shared_Image* image) {
  const DT_DCI_Point point{raster_convert::truncate(x), raster_convert::truncate(y), raster_convert::truncate(z)};
  raster_plotter_draw_dci_image(device, rendition, &point, image);
}

// ---- Image rows

void raster_plotter_draw_dci_bitonal_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                           const DT_DCI_Point* start, const DT_DCI_Point* end, std::int32_t stride,
                                           const void* data, const DT_Bitonal_Format* format) {
  RASTER_Driver& d = driver_of(device);
  if (!enter_cancellable(d)) return;
  if (format && format->m_code != d.current_renderer_options().bitonal_format().m_code) {
    DK_Standard_Draw_DCI_Bitonal_Image(device, rendition, start, end, stride, data, format);
    return;
  }
  row_rectangle r;
  if (!data || !form_rectangle(d, start, end, false, r)) return;
  // The engine cuts the bits left of the page itself.
  for (std::int32_t i = r.first_row; i <= r.last_row; ++i)
    d.m_write_context->writeRow(r.left, r.top + i, r.width, data_row(data, stride, i));
}

void raster_plotter_draw_index8_image(DT_Renderer_Data* device, const DT_Rendition*, const DT_DCI_Point* start,
                                      const DT_DCI_Point* end, std::int32_t stride, const void* data) {
  RASTER_Driver& d = driver_of(device);
  if (!enter_cancellable(d)) return;
  row_rectangle r;
  if (!data || !form_rectangle(d, start, end, true, r)) return;
  const std::int32_t skip = r.first_column - r.left;
  const std::int32_t count = r.last_column - r.first_column + 1;
  ieWriteContext* context = d.m_write_context;
  if (!d.m_change_color) {
    for (std::int32_t i = r.first_row; i <= r.last_row; ++i)
      context->writeRow(r.first_column, r.top + i, count, data_row(data, stride, i) + skip);
    return;
  }

  const host_memory<std::uint8_t> buffer = host_allocate(static_cast<std::size_t>(count));
  if (!buffer.get())
    raise_driver_error_with_message(message_id::device_initialization,
                                    raster_where::draw_index8_image,
                                    message_id::memory_allocation,
                                    revision_id::rasterdraw);
  // One lookup table per call: every row then converts without branching.
  std::uint8_t map[256];
  if (d.m_draw2black) {
    std::memset(map, static_cast<int>(d.m_black_index & 0xFF), sizeof map);
    map[0] = 0;
  } else {
    for (int v = 0; v < 256; ++v) map[v] = static_cast<std::uint8_t>(v);
    // Every row compares the unchanged byte, so a later row overrides an earlier one.
    for (int k = 0; k < 3; ++k) {
      if (d.m_compare_index[k] == -1) continue;
      map[d.m_compare_index[k] & 0xFF] = static_cast<std::uint8_t>(d.m_swap_index[k] & 0xFF);
    }
  }
  std::uint8_t* out = buffer.get();
  for (std::int32_t i = r.first_row; i <= r.last_row; ++i) {
    const std::uint8_t* in = data_row(data, stride, i) + skip;
    for (std::int32_t j = 0; j < count; ++j) out[j] = map[in[j]];
    context->writeRow(r.first_column, r.top + i, count, out);
  }
}

void raster_plotter_draw_rgb32_image(DT_Renderer_Data* device, const DT_Rendition*, const DT_DCI_Point* start,
                                     const DT_DCI_Point* end, std::int32_t stride, const void* data) {
  RASTER_Driver& d = driver_of(device);
  if (!enter_cancellable(d)) return;
  row_rectangle r;
  if (!data || !form_rectangle(d, start, end, false, r)) return;
  const std::int32_t skip = r.first_column - r.left;
  const std::int32_t count = r.last_column - r.first_column + 1;
  ieWriteContext* context = d.m_write_context;
  const bool change = d.m_change_color != 0;
  const bool to_black = change && d.m_draw2black;
  // Rows converted straight into the page need no buffer of their own.
  const bool through_buffer = to_black || context->mapped();
  const host_memory<std::uint8_t> buffer =
      through_buffer ? host_allocate(4 * static_cast<std::size_t>(count)) : host_memory<std::uint8_t>();
  if (through_buffer && !buffer.get())
    raise_driver_error_with_message(message_id::device_initialization,
                                    raster_where::draw_rgb32_image,
                                    message_id::memory_allocation,
                                    revision_id::rasterdraw);

  // Substitution rows as page words without the fourth byte; the first match wins.
  // A row not in use compares with a value no 24-bit colour has.
  std::uint32_t compare[3] = {~0u, ~0u, ~0u};
  std::uint32_t swap[3] = {0, 0, 0};
  if (change && !to_black) {
    for (int k = 0; k < 3; ++k) {
      if (!d.m_convert_color[k]) continue;
      const RASTER_RGB& c = d.m_compare_color[k];
      const RASTER_RGB& s = d.m_swap_color[k];
      compare[k] = std::uint32_t{c.red} | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue} << 16;
      swap[k] = std::uint32_t{s.red} | std::uint32_t{s.green} << 8 | std::uint32_t{s.blue} << 16;
    }
  }

  std::uint32_t* out = reinterpret_cast<std::uint32_t*>(buffer.get());
  for (std::int32_t i = r.first_row; i <= r.last_row; ++i) {
    const std::uint8_t* in = data_row(data, stride, i) + 4 * static_cast<std::size_t>(skip);
    if (to_black) {
      for (std::int32_t j = 0; j < count; ++j) {
        std::uint32_t v;
        std::memcpy(&v, in + 4 * j, 4);
        out[j] = v & ~rgb_mask;
      }
      context->writeRow(r.first_column, r.top + i, count, out);
      continue;
    }
    // Straight into the row when the context has it; else through the buffer.
    if (!context->mapped()) {
      auto* row = reinterpret_cast<std::uint32_t*>(context->rowPointer(r.top + i)) + r.first_column;
      if (change) {
        convert_rgb_row(in, row, count, compare, swap);
        continue;
      }
      // No substitution: the pixels only change byte order, here rather than
      // through the call that pays off on long rows.
      for (std::int32_t j = 0; j < count; ++j) {
        std::uint32_t v;
        std::memcpy(&v, in + 4 * j, 4);
        row[j] = swap_red_blue(v);
      }
      continue;
    }
    convert_rgb_row(in, out, count, compare, swap);
    context->writeRow(r.first_column, r.top + i, count, out);
  }
}

// ---- Clearing

void raster_plotter_clear_drawing_buffer(DT_Renderer_Data* device) {
  RASTER_Driver& d = driver_of(device);
  d.set_current_device(&d);
  std::uint32_t value = 0;
  switch (d.m_color_system) {
    case DK_Color_System_Palette:
    case DK_Color_System_Bitonal: value = 0; break;
    case DK_Color_System_RGB: value = d.m_background_color; break;
    default: raise_color_system(raster_where::clear_drawing_buffer);
  }
  if (!d.unshare_page_image()) return;
  // A page that nothing was drawn on since it was filled with this value.
  if (d.m_page_filled && d.m_page_fill == value) return;
  d.m_page_filled = d.m_page_image->m_image->fill(value, ieSizeFull, ieOffsetOrigin, 0) ? 1 : 0;
  d.m_page_fill = value;
}

// ---- Banded images

namespace {

// A band image and its write context; both go together.
class band_image {
 public:
  band_image() = default;
  ~band_image() { reset(); }
  band_image(const band_image&) = delete;
  band_image& operator=(const band_image&) = delete;

  bool make(std::int32_t width, std::int32_t height, std::int32_t kind, csSpaceRep* space) {
    reset();
    if (!space) return false;
    ieImgRep* image = ieImgRepConstructor2(ieSize{width, height}, kind, space, ieSizeAny);
    if (!image) return false;
    if (!image->isValid()) {
      image->release();
      return false;
    }
    if (ieImgRep* alone = image->unshare()) image = alone;
    m_image = image;
    m_context = m_image->makeWriteContext(ieSizeFull, 0);
    if (!m_context) {
      reset();
      return false;
    }
    m_height = height;
    return true;
  }
  void reset() {
    if (m_context) m_context->release();
    if (m_image) m_image->release();
    m_context = nullptr;
    m_image = nullptr;
    m_height = 0;
  }
  ieImgRep* image() const { return m_image; }
  ieWriteContext* context() const { return m_context; }
  std::int32_t height() const { return m_height; }
  void unshare() {
    ieImgRep* alone = m_image ? m_image->unshare() : nullptr;
    if (!alone || alone == m_image) return;
    // A copy: the context must write where the image now lives.
    m_context->release();
    m_image = alone;
    m_context = m_image->makeWriteContext(ieSizeFull, 0);
  }

 private:
  ieImgRep* m_image = nullptr;
  ieWriteContext* m_context = nullptr;
  std::int32_t m_height = 0;
};

void set_small(std::uint8_t (&field)[4], std::int16_t value, std::uint8_t third) {
  std::memcpy(field, &value, 2);
  field[2] = third;
}

enum class band_form { engine, rgb_direct, bitonal_direct };

// How the bands of one banded image are asked for and reach the page, and
// everything held for it; the holders release it however the action ends.
struct band_plan {
  DT_Band_Request request;
  band_form form = band_form::engine;
  std::int32_t kind = 0;                       // pixel kind of an engine band
  RASTER_Color_Space_Ref made_space{nullptr};  // made for this image
  csSpaceRep* space = nullptr;
  iePixel transparent = iePixelNull;
  std::uint8_t palette_table[256 * 3];
  host_memory<std::int32_t> clip_points;  // of the image, x and y pairs
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t band_height = 0;
  std::int64_t left = 0;   // page column of the image's left edge
  std::int64_t lower = 0;  // its lower edge, in device rows
};

const std::uint8_t bitonal_band_table[2 * 3] = {255, 255, 255, 0, 0, 0};
const std::uint8_t bitonal_direct_table[4 * 3] = {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255};

// The request's fields every colour system shares: the source's own, and the
// RGB form's background bytes, which the other forms overwrite in part.
void start_band_request(band_plan& plan, const RASTER_Driver& d, const DT_Band_Source& source) {
  DT_Band_Request& request = plan.request;
  std::memset(&request, 0, sizeof request);
  request.m_tag = source.m_tag;
  request.m_flags = source.m_flags;
  request.m_scale = 1.0;
  std::memcpy(request.m_parameters, source.m_parameters, sizeof request.m_parameters);
  const std::uint32_t background = d.m_background_color;
  request.m_background[0] = static_cast<std::uint8_t>(background);
  request.m_background[1] = static_cast<std::uint8_t>(background >> 8);
  request.m_background[2] = static_cast<std::uint8_t>(background >> 16);
  request.m_transparent[0] = 42;
  request.m_transparent[1] = 78;
  request.m_transparent[2] = 87;
  for (int k = 0; k < 3; ++k) request.m_foreground[k] = static_cast<std::uint8_t>(source.m_foreground[k]);
}

// The band form, depth and colours of the page's colour system.
void choose_band_form(band_plan& plan, RASTER_Driver& d, const DT_Rendition* rendition, const DT_Band_Source& source,
                      const DT_Contour_Set_Data* region, const char* where) {
  DT_Band_Request& request = plan.request;
  const std::uint32_t background = d.m_background_color;
  const bool black_background = (background & rgb_mask) == 0;
  const std::uint8_t blue = static_cast<std::uint8_t>(background >> 16);
  const std::uint8_t third = request.m_foreground[2];
  switch (d.m_color_system) {
    case DK_Color_System_Palette: {
      request.m_form = 1;
      request.m_depth = 8;
      set_small(request.m_background, 0, blue);
      set_small(request.m_transparent, static_cast<std::int16_t>(band_transparent_index), 87);
      set_small(request.m_foreground, static_cast<std::int16_t>(rendition ? rendition->m_color_index : 0), third);
      std::uint8_t space_table[256 * 4];
      for (int i = 0; i < 256; ++i) {
        const DT_Palette_Entry e = d.m_palette.get_entry(i);
        plan.palette_table[3 * i] = e.red;
        plan.palette_table[3 * i + 1] = e.green;
        plan.palette_table[3 * i + 2] = e.blue;
        space_table[4 * i] = e.red;
        space_table[4 * i + 1] = e.green;
        space_table[4 * i + 2] = e.blue;
        space_table[4 * i + 3] = 255;
      }
      request.m_color_table = plan.palette_table;
      plan.made_space.adopt(csSpaceRepConstructor1(csRgb, 256, 0, space_table, 0));
      plan.space = plan.made_space.get();
      plan.kind = iePixelIndex8;
      plan.transparent = iePixel{1, band_transparent_index};
      count_picture(d);
      break;
    }
    case DK_Color_System_RGB:
      request.m_form = 3;
      request.m_depth = 32;
      if (source.m_direct_mode != 1 && !region) {
        plan.kind = iePixelRgb32;
        plan.space = csRgb;
      } else {
        plan.form = band_form::rgb_direct;
      }
      break;
    case DK_Color_System_Bitonal:
      if (!black_background && source.m_direct_mode == 0 && region) {
        request.m_form = 0;
        request.m_depth = 1;
        set_small(request.m_background, 0, blue);
        set_small(request.m_transparent, 0, 87);
        set_small(request.m_foreground, 1, third);
        request.m_color_table = bitonal_band_table;
        plan.kind = iePixelBitonal;
        plan.space = csBitonal;
      } else {
        plan.form = band_form::bitonal_direct;
        request.m_form = 1;
        request.m_depth = 2;
        set_small(request.m_background, black_background ? 1 : 2, blue);
        set_small(request.m_transparent, 0, 87);
        set_small(request.m_foreground, black_background ? 2 : 1, third);
        request.m_color_table = bitonal_direct_table;
        count_picture(d);
      }
      break;
    default: raise_color_system(where);
  }
  request.m_picture_counter = d.m_picture_counter;
}

// The image's size and the rows of one band (at least one row, however wide
// the image); false for an image of no size or beyond the engine's sides.
bool size_bands(band_plan& plan, const DT_Band_Source& source) {
  const std::int64_t width64 = std::int64_t{source.m_x1} - source.m_x0 + 1;
  const std::int64_t height64 = std::int64_t{source.m_y1} - source.m_y0 + 1;
  if (width64 < 1 || height64 < 1 || width64 > ieMaxSide || height64 > ieMaxSide) return false;
  plan.width = static_cast<std::int32_t>(width64);
  plan.height = static_cast<std::int32_t>(height64);
  std::int64_t row_bytes;
  switch (plan.request.m_depth) {
    case 1: row_bytes = ((width64 + 31) / 8) & ~std::int64_t{3}; break;
    case 2:  // bitonal codes come one byte a pixel, as palette indices do
    case 8: row_bytes = ((8 * width64 + 31) / 8) & ~std::int64_t{3}; break;
    default: row_bytes = 4 * width64; break;
  }
  plan.band_height = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(band_bytes / std::max<std::int64_t>(row_bytes, 1), 1, height64));
  return true;
}

// An engine band must fit the engine's memory, after a purge at the latest.
void check_band_memory(band_plan& plan, const char* where) {
  if (plan.form != band_form::engine) return;
  std::int32_t out_row_bytes = 0;
  std::int32_t out_kib = 0;
  std::uint8_t out_block = 0;
  const ieSize band_size{plan.width, plan.band_height};
  if (ieRep->memAvailable(&plan.kind, band_size, &out_row_bytes, &out_kib, &out_block, 1)) return;
  ieRep->purge(0, 0);
  if (!ieRep->memAvailable(&plan.kind, band_size, &out_row_bytes, &out_kib, &out_block, 1))
    raise_driver_error_with_message(
        message_id::device_initialization, where, message_id::memory_available, revision_id::rasterdraw);
}

// The clip region's points, rounded, and its layout words for the source.
void copy_clip_region(band_plan& plan, const DT_Contour_Set_Data* region, const char* where) {
  if (!region) return;
  const std::int32_t count = region->point_count();
  plan.clip_points =
      host_allocate<std::int32_t>(sizeof(std::int32_t) * 2 * static_cast<std::size_t>(std::max(count, 1)));
  if (!plan.clip_points)
    raise_driver_error_with_message(
        message_id::memory_allocation, where, message_id::memory_allocation, revision_id::rasterdraw);
  const DT_Point* points = region->points();
  for (std::int32_t i = 0; i < count; ++i) {
    plan.clip_points[2 * i] = raster_convert::round_half_up(points[i].x);
    plan.clip_points[2 * i + 1] = raster_convert::round_half_up(points[i].y);
  }
  plan.request.m_clip_points = plan.clip_points.get();
#if defined(__i386__)
  static_assert(sizeof(DT_Contour_Layout) == sizeof plan.request.m_clip_words, "the region's two words");
#endif
  std::memcpy(plan.request.m_clip_words,
              &region->layout(),
              std::min(sizeof plan.request.m_clip_words, sizeof(DT_Contour_Layout)));
}

// The RGB pixels of one direct band row with a set fourth byte, run by run.
void write_rgb_direct_row(ieWriteContext* page, const band_plan& plan, const std::uint8_t* in, std::int64_t page_row) {
  if (!page || page_row < 0 || page_row >= page->height()) return;
  for (std::int32_t j = 0; j < plan.width;) {
    if (in[4 * j + 3] == 0) {
      ++j;
      continue;
    }
    std::int32_t end = j + 1;
    while (end < plan.width && in[4 * end + 3] != 0) ++end;
    const std::int64_t column = plan.left + j;
    if (column <= std::numeric_limits<std::int32_t>::max() && column >= std::numeric_limits<std::int32_t>::min())
      page->writeRow(static_cast<std::int32_t>(column), static_cast<std::int32_t>(page_row), end - j, in + 4 * j);
    j = end;
  }
}

// The codes of one direct bitonal band row: 1 ink, 2 and 3 no ink, 0 untouched.
void write_bitonal_direct_row(ieWriteContext* page, const band_plan& plan, const std::uint8_t* in,
                              std::int64_t page_row) {
  if (!page || page_row < 0 || page_row >= page->height()) return;
  for (std::int32_t j = 0; j < plan.width; ++j) {
    const std::uint8_t code = in[j];
    if (code < 1 || code > 3) continue;
    const std::int64_t column = plan.left + j;
    if (!inside_page(page, column, page_row)) continue;
    const auto at = static_cast<std::uint32_t>(column);
    if (std::uint8_t* start = row_for_word(page, static_cast<std::int32_t>(page_row), bitonal_dots::word(at)))
      bitonal_dots::put(page, start, at, code == 1 ? 1u : 0u);
  }
}

// The rows of a fetched band: into the band image, or straight onto the page.
// False for a depth no colour system gives.
bool write_band_rows(RASTER_Driver& d, const band_plan& plan, band_image& band, const DT_Band& fetched,
                     std::int32_t rows, std::int64_t top) {
  ieWriteContext* const page = d.m_write_context;
  for (std::int32_t i = 0; i < rows; ++i) {
    const std::uint8_t* in = fetched.m_data + static_cast<std::ptrdiff_t>(fetched.m_stride) * i;
    const std::int64_t page_row = top + i;
    switch (plan.request.m_depth) {
      case 1:
      case 8: band.context()->writeRow(0, i, plan.width, in); break;
      case 32:
        if (plan.form == band_form::engine)
          band.context()->writeRow(0, i, plan.width, fetched.m_data + 4 * static_cast<std::ptrdiff_t>(plan.width) * i);
        else
          write_rgb_direct_row(page, plan, in, page_row);
        break;
      case 2: write_bitonal_direct_row(page, plan, in, page_row); break;
      default: return false;
    }
  }
  return true;
}

// An engine band onto the page at its place.
void paste_band(RASTER_Driver& d, const band_plan& plan, band_image& band, std::int64_t top) {
  if (plan.form != band_form::engine) return;
  band.unshare();
  ieSourceView* view = band.image() ? band.image()->makeSourceView(ieSizeFull, ieOffsetOrigin, 0, -1, 0) : nullptr;
  if (!view) return;
  const bool in_range =
      plan.left >= std::numeric_limits<std::int32_t>::min() && plan.left <= std::numeric_limits<std::int32_t>::max() &&
      top >= std::numeric_limits<std::int32_t>::min() && top <= std::numeric_limits<std::int32_t>::max();
  if (in_range && d.unshare_page_image())
    d.m_page_image->m_image->paste(view,
                                   ieOffset{static_cast<std::int32_t>(plan.left), static_cast<std::int32_t>(top)},
                                   -1,
                                   0,
                                   0,
                                   plan.transparent,
                                   0);
  view->release();
}

// Asks the source for its bands from the top of the image down and puts each
// on the page; stops at a cancel, a band not given or one given unusable.
void draw_bands(RASTER_Driver& d, band_plan& plan, DT_Band_Source& source, const char* where) {
  DT_Band_Request& request = plan.request;
  const std::int32_t page_height = d.m_page_height;
  band_image band;
  std::int64_t remaining = plan.height;
  while (remaining > 0) {
    const auto rows = static_cast<std::int32_t>(std::min<std::int64_t>(plan.band_height, remaining));
    request.m_band[0] = source.m_x0;
    request.m_band[1] = raster_convert::saturate(std::int64_t{source.m_y0} + remaining - rows);
    request.m_band[2] = source.m_x1;
    request.m_band[3] = raster_convert::saturate(std::int64_t{source.m_y0} + remaining - 1);
    std::memcpy(request.m_band_again, request.m_band, sizeof request.m_band);

    if (plan.form == band_form::engine && band.height() != rows && !band.make(plan.width, rows, plan.kind, plan.space))
      return;
    if (d.is_plot_cancelled()) return;
    if (!source.m_get_band) return;
    source.m_busy = 1;
    DT_Band* fetched = source.m_get_band(&request, source.m_user, &source.m_state);
    if (!fetched) return;
    const bool usable = fetched->m_status[0] == 0 && fetched->m_status[1] == 0 && fetched->m_data;

    const std::int64_t top = std::int64_t{page_height} - remaining - plan.lower + 1;
    bool written = true;
    if (usable) {
      written = write_band_rows(d, plan, band, *fetched, rows, top);
      if (written) paste_band(d, plan, band, top);
    }
    source.m_busy = 0;
    if (source.m_release_band) source.m_release_band(fetched, source.m_user, source.m_state);
    if (!written) raise_color_system(where);
    if (!usable) return;
    remaining -= rows;
  }
}

}  // namespace

void raster_plotter_draw_dci_ism_image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                       const DT_DCI_Point* lower_left, DT_Band_Source* source) {
  const char* const where = raster_where::draw_dci_ism_image;
  RASTER_Driver& d = driver_of(device);
  d.set_current_device(&d);
  d.m_page_filled = 0;
  if (!lower_left || !source) return;
  band_plan plan;
  plan.left = std::int64_t{lower_left->x} + d.m_left_pad;
  plan.lower = std::int64_t{lower_left->y} + d.m_top_pad;
  count_picture(d);
  const DT_Contour_Set_Data* region = rendition ? rendition->m_clip_region : nullptr;
  start_band_request(plan, d, *source);
  choose_band_form(plan, d, rendition, *source, region, where);
  if (!size_bands(plan, *source)) return;
  check_band_memory(plan, where);
  copy_clip_region(plan, region, where);
  draw_bands(d, plan, *source, where);
}
