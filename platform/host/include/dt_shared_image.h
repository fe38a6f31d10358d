// The host's image records: the bitonal row format, ready images handed to the
// image actions, and band sources that deliver an image a band of rows at a time.
#pragma once

#include "dt_object.h"

#include <cstddef>
#include <cstdint>

// How 1-bit rows are to be read. Rows hold one bit per pixel, the first pixel
// of a row in bit 7 of its first byte (the page raster's order). Bit 1 of the
// code says what a set bit is: 3 (bit 1 on) a black pixel, 1 (bit 1 off) a
// pixel that is not black; a clear bit is the other of black and white.
struct DT_Bitonal_Format {
  std::int32_t m_code;
};
static_assert(sizeof(DT_Bitonal_Format) == 4, "one 32-bit word");

inline constexpr std::int32_t DK_Bitonal_Set_Is_Lit = 1;
inline constexpr std::int32_t DK_Bitonal_Set_Is_Black = 3;

inline bool DK_Bitonal_Set_Bit_Is_Black(const DT_Bitonal_Format& format) { return (format.m_code & 2) != 0; }

// Format codes of a shared image.
inline constexpr std::int32_t DK_Image_Bitonal = 1;  // 1-bit rows, DT_Bitonal_Format
inline constexpr std::int32_t DK_Image_Index8 = 2;   // one palette index per pixel
inline constexpr std::int32_t DK_Image_RGB32 = 4;    // bytes blue, green, red, fourth
inline constexpr std::int32_t DK_Image_Banded = 8;   // pixels from a DT_Band_Source

// Bytes of one row of width pixels in a ready format (0 for another format, a
// width below 1 or one whose row would not fit a 32-bit stride); rows of a
// shared image may lie further apart (m_stride).
inline std::size_t DK_Image_Row_Bytes(std::int32_t format, std::int32_t width) {
  if (width < 1 || width > 0x1FFFFFFF) return 0;  // the bytes fit a 32-bit stride
  const std::size_t w = static_cast<std::size_t>(width);
  switch (format) {
    case DK_Image_Bitonal: return (w + 7) / 8;
    case DK_Image_Index8: return w;
    case DK_Image_RGB32: return 4 * w;
    default: return 0;
  }
}

// The request a band source's get-band function receives. The fields the
// consumer fills and their offsets are fixed (32-bit layout); the source reads
// the band rectangle and the depth code and answers rows of that depth.
struct DT_Band_Request {
  std::int32_t m_band[4];        // x0, first row, x1, last row (source coordinates)
  std::int32_t m_band_again[4];  // the same four values
  std::int32_t m_tag;            // the source's 32-bit value
  std::int32_t m_form;           // 0 bitonal in a band, 1 bitonal direct or palette, 3 RGB
  std::int32_t m_reserved_40;
  std::int16_t m_flags;          // the source's 16-bit value
  std::int16_t m_depth;          // 1 (1-bit), 2 (bitonal codes), 8 (palette index), 32 (RGB)
  std::uint8_t m_background[4];  // three bytes by form
  std::uint8_t m_transparent[4];
  std::uint8_t m_foreground[4];
  std::int32_t m_picture_counter;
  const std::uint8_t* m_color_table;  // three bytes per entry, or null
  std::int16_t m_reserved_68;
  std::int16_t m_pad_70;
  double m_scale;
  std::uint8_t m_parameters[72];  // the source's parameters
  std::int32_t m_reserved_152;
  std::uint8_t m_reserved_156;
  std::uint8_t m_pad_157[3];
  std::int32_t m_reserved_160[3];
  const std::int32_t* m_clip_points;  // x, y pairs of the clip region, or null
  std::uint32_t m_clip_words[2];      // the region's DT_Contour_Layout, or 0
};

// A band answered by get-band: rows top first, m_stride bytes apart.
struct DT_Band {
  std::uint8_t* m_data;
  std::int32_t m_stride;
  std::int16_t m_status[2];  // both 0 for a usable band
};

using DT_Get_Band_Function = DT_Band* (*)(DT_Band_Request* request, void* user, std::int32_t* state);
using DT_Release_Band_Function = void (*)(DT_Band* band, void* user, std::int32_t state);

// A source that delivers an image band by band, in the depth the consumer asks
// for. Depth 32 rows are bytes red, green, blue, fourth (0: no pixel there);
// depth 8 rows are palette indices (m_transparent's index where there is no
// pixel); depth 2 rows are codes 1 ink, 2 no ink, 0 no pixel; depth 1 rows are
// bits, set for black.
struct DT_Band_Source {
  std::int32_t m_x0, m_y0, m_x1, m_y1;  // inclusive, y upwards
  DT_Get_Band_Function m_get_band;
  DT_Release_Band_Function m_release_band;
  void* m_user;
  std::int32_t m_state;
  std::uint8_t m_busy;         // 1 while a band is out
  std::uint8_t m_direct_mode;  // asks the consumer to write bands directly
  std::int32_t m_tag;
  std::int16_t m_flags;
  std::uint8_t m_parameters[72];
  std::int32_t m_foreground[3];  // red, green, blue in their low bytes
};

// An image handed to the image actions: ready rows (row 0 the top row) or,
// with format DK_Image_Banded, a band source. The pixels are borrowed.
struct DT_Shared_Image {
  std::int32_t m_format;
  std::int32_t m_width;      // columns
  std::int32_t m_row_count;  // rows
  std::int32_t m_stride;     // bytes from one row to the next
  const std::uint8_t* m_data;
  DT_Bitonal_Format m_bitonal_format;
  DT_Band_Source* m_band_source;  // format DK_Image_Banded only
};

#if defined(__i386__)
static_assert(offsetof(DT_Band_Request, m_tag) == 32, "band request layout");
static_assert(offsetof(DT_Band_Request, m_form) == 36, "band request layout");
static_assert(offsetof(DT_Band_Request, m_flags) == 44, "band request layout");
static_assert(offsetof(DT_Band_Request, m_depth) == 46, "band request layout");
static_assert(offsetof(DT_Band_Request, m_background) == 48, "band request layout");
static_assert(offsetof(DT_Band_Request, m_transparent) == 52, "band request layout");
static_assert(offsetof(DT_Band_Request, m_foreground) == 56, "band request layout");
static_assert(offsetof(DT_Band_Request, m_picture_counter) == 60, "band request layout");
static_assert(offsetof(DT_Band_Request, m_color_table) == 64, "band request layout");
static_assert(offsetof(DT_Band_Request, m_reserved_68) == 68, "band request layout");
static_assert(offsetof(DT_Band_Request, m_scale) == 72, "band request layout");
static_assert(offsetof(DT_Band_Request, m_parameters) == 80, "band request layout");
static_assert(offsetof(DT_Band_Request, m_reserved_152) == 152, "band request layout");
static_assert(offsetof(DT_Band_Request, m_reserved_156) == 156, "band request layout");
static_assert(offsetof(DT_Band_Request, m_reserved_160) == 160, "band request layout");
static_assert(offsetof(DT_Band_Request, m_clip_points) == 172, "band request layout");
static_assert(offsetof(DT_Band_Request, m_clip_words) == 176, "band request layout");
static_assert(sizeof(DT_Band_Request) == 184, "band request layout");
#endif
