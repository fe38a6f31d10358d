// A renderer that keeps a small page of its own and records the actions it
// receives, as a plotter device would serve them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dt_renderer.h"

namespace renderer_test {

// Renderer actions arrive at static callbacks that turn the base pointer back into the device and
// paint its page through one bounds-checked write. A dot paints one pixel. A row action first logs
// its arguments as a row_call and then unpacks the block pixel by pixel, unless bitonal rows are
// handed on to the standard routine. Tests then compare pixel values, hits per pixel, the log and
// the counters, all of which build up until a test resets them.
struct row_call {
  std::string action;
  DT_DCI_Point start;
  DT_DCI_Point end;
  std::int32_t stride;
  // The caller's pointer, not a copy of the rows: good for comparing addresses, but not for
  // reading once the caller's buffer may be gone.
  const void* data;
};

class test_device : public DT_Renderer_Data {
 public:
  // A page of width x height pixels at the window's origin (0, 0).
  test_device(std::int32_t width, std::int32_t height, DT_Color_System system, bool row_actions = true)
      : m_width(width),
        m_height(height),
        m_pixels(static_cast<std::size_t>(width * height), 0),
        m_hits(m_pixels.size(), 0) {
    renderer_options().set_window_size(DT_Int_XY{width, height});
    current_renderer_options().set_color_system(system);
    m_draw_dci_dot.set(this, dot);
    m_clear_drawing_buffer.set(this, clear);
    // Without row actions only dot and clear are installed here, so a test can see how images are
    // drawn on a device that offers no image action of its own.
    if (!row_actions) return;
    m_draw_index8_image.set(this, index_rows);
    m_draw_rgb32_image.set(this, rgb_rows);
    m_draw_dci_bitonal_image.set(this, bitonal_rows);
  }

  std::uint32_t at(std::int32_t x, std::int32_t y) const { return m_pixels[index(x, y)]; }
  int hits(std::int32_t x, std::int32_t y) const { return m_hits[index(x, y)]; }
  // Counts pixels by hits rather than by value, so a pixel painted with 0 counts too.
  int painted() const {
    int n = 0;
    for (int h : m_hits) n += h > 0;
    return n;
  }
  // A result of 1 means that no pixel was painted twice; 0 means that nothing landed on the page.
  int most_hits() const {
    int n = 0;
    for (int h : m_hits) n = h > n ? h : n;
    return n;
  }
  // Pixels, counters and the row log stay as they are.
  void reset_hits() { std::fill(m_hits.begin(), m_hits.end(), 0); }

  std::int32_t m_width, m_height;
  std::vector<std::uint32_t> m_pixels;  // row y (upwards) at y * width
  // Declared after m_pixels because the constructor takes its size from there.
  std::vector<int> m_hits;
  std::vector<row_call> m_rows;
  int m_dots = 0;
  int m_clears = 0;
  int m_outside = 0;  // writes that missed the page
  // Bitonal rows in another format than the current one go to the standard routine.
  bool m_defer_foreign_bitonal = true;
  // Every bitonal row goes back to the standard routine.
  bool m_always_defer_bitonal = false;

 private:
  std::size_t index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
  }
  // A write off the page is counted and dropped, so a clipping error shows in m_outside instead of
  // damaging memory.
  void put(std::int32_t x, std::int32_t y, std::uint32_t v) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
      ++m_outside;
      return;
    }
    m_pixels[index(x, y)] = v;
    ++m_hits[index(x, y)];
  }
  // The cast is unchecked; it holds because the constructor installs these callbacks with the
  // test_device itself.
  static test_device& self(DT_Renderer_Data* d) { return *static_cast<test_device*>(d); }

  static void dot(DT_Renderer_Data* d, const DT_Rendition* r, const DT_DCI_Point* p, const std::uint32_t* color) {
    test_device& t = self(d);
    ++t.m_dots;
    // A null color means that the rendition supplies the colour, or its index on a palette page.
    const std::uint32_t c = color ? *color : r->m_color;
    const std::uint32_t v = [&]() -> std::uint32_t {
      switch (t.current_renderer_options().color_system()) {
        case DK_Color_System_Palette:
          return color ? (*color & 0xFF) : static_cast<std::uint32_t>(r->m_color_index & 0xFF);
        case DK_Color_System_Bitonal: {
          // The top byte is ignored, so 0xFF000000 is black; every other colour counts as white.
          // Black is stored as 1 or 0 according to the current format.
          const bool black = (c & 0xFFFFFF) == 0;
          return DK_Bitonal_Set_Bit_Is_Black(t.current_renderer_options().bitonal_format()) ? black : !black;
        }
        default: return c;
      }
    }();
    t.put(p->x, p->y, v);
  }
  static void clear(DT_Renderer_Data* d) {
    test_device& t = self(d);
    ++t.m_clears;
    std::fill(t.m_pixels.begin(), t.m_pixels.end(), 0);
  }
  template <typename Pixel>
  static void rows(test_device& t, const char* name, const DT_DCI_Point* s, const DT_DCI_Point* e, std::int32_t stride,
                   const void* data, Pixel pixel) {
    t.m_rows.push_back(row_call{name, *s, *e, stride, data});
    // The corners may come in either order and both are inclusive. The first data row is the top
    // one: corners (2,5) and (4,3) give three rows of three pixels, with row 0 at y = 5.
    const std::int32_t left = std::min(s->x, e->x), right = std::max(s->x, e->x);
    const std::int32_t top = std::max(s->y, e->y), bottom = std::min(s->y, e->y);
    for (std::int32_t i = 0; i <= top - bottom; ++i) {
      const auto* row = static_cast<const std::uint8_t*>(data) + static_cast<std::ptrdiff_t>(i) * stride;
      for (std::int32_t j = 0; j <= right - left; ++j) t.put(left + j, top - i, pixel(row, j));
    }
  }
  static void index_rows(DT_Renderer_Data* d, const DT_Rendition*, const DT_DCI_Point* s, const DT_DCI_Point* e,
                         std::int32_t stride, const void* data) {
    rows(self(d), "index", s, e, stride, data, [](const std::uint8_t* row, std::int32_t j) -> std::uint32_t {
      return row[j];
    });
  }
  static void rgb_rows(DT_Renderer_Data* d, const DT_Rendition*, const DT_DCI_Point* s, const DT_DCI_Point* e,
                       std::int32_t stride, const void* data) {
    rows(self(d), "rgb", s, e, stride, data, [](const std::uint8_t* row, std::int32_t j) {
      // The first byte becomes the lowest: 10 20 30 FF in hex is stored as 0xFF302010.
      return std::uint32_t(row[4 * j]) | std::uint32_t(row[4 * j + 1]) << 8 | std::uint32_t(row[4 * j + 2]) << 16 |
             std::uint32_t(row[4 * j + 3]) << 24;
    });
  }
  static void bitonal_rows(DT_Renderer_Data* d, const DT_Rendition* r, const DT_DCI_Point* s, const DT_DCI_Point* e,
                           std::int32_t stride, const void* data, const DT_Bitonal_Format* format) {
    test_device& t = self(d);
    // Deferred rows return before the log, so this call adds no row_call for them.
    if (t.m_always_defer_bitonal ||
        (t.m_defer_foreign_bitonal && format->m_code != t.current_renderer_options().bitonal_format().m_code)) {
      DK_Standard_Draw_DCI_Bitonal_Image(d, r, s, e, stride, data, format);
      return;
    }
    rows(t, "bitonal", s, e, stride, data, [](const std::uint8_t* row, std::int32_t j) -> std::uint32_t {
      // The leftmost pixel is the highest bit: j = 10 reads byte 1 and shifts by 5.
      return (row[j >> 3] >> (7 - (j & 7))) & 1;
    });
  }
};

}  // namespace renderer_test
