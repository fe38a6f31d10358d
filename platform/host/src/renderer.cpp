// The host's renderer: options, action records and the standard drawing
// routines, which turn triangles, polygons and images into row spans for the
// device's image-row actions (or dots where a device has no row action).
#include "dt_renderer.h"
#include "dt_color_cube.h"
#include "raster_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

using dravi_scan::edge_scanner;
using dravi_scan::small_shape;
using dravi_scan::span;

DT_Renderer_Options::DT_Renderer_Options()
    : m_buffer_depth(8),
      m_pixel_aspect(1.0),
      m_window_origin{0, 0},
      m_window_size{0x7FFF, 0x7FFF},
      m_palette(),
      m_color_system(DK_Color_System_Palette),
      m_pattern_scale(1.0f),
      m_bitonal_format{DK_Bitonal_Set_Is_Lit} {}

void DT_Renderer_Options::set_window_size(const DT_Int_XY& size) {
  m_window_size = DT_Int_XY{std::max(size.x, 0), std::max(size.y, 0)};
}

DT_Renderer_Data::DT_Renderer_Data() : m_standard_actions(false) { set_standard_actions(true); }

DT_Renderer_Data::~DT_Renderer_Data() = default;

void DT_Renderer_Data::set_standard_actions(bool on) {
  m_standard_actions = on;
  if (on) {
    m_draw_dci_polytriangle.set(this, DK_Standard_Draw_DCI_Polytriangle);
    m_draw_dci_image.set(this, DK_Standard_Draw_DCI_Image);
    m_draw_dc_image.set(this, DK_Standard_Draw_DC_Image);
    return;
  }
  if (m_draw_dci_polytriangle.m_callback == DK_Standard_Draw_DCI_Polytriangle)
    m_draw_dci_polytriangle.m_enabled = false;
  if (m_draw_dci_image.m_callback == DK_Standard_Draw_DCI_Image) m_draw_dci_image.m_enabled = false;
  if (m_draw_dc_image.m_callback == DK_Standard_Draw_DC_Image) m_draw_dc_image.m_enabled = false;
}

std::int32_t DK_Nearest_Palette_Index(const DT_Palette& palette, std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  std::int32_t best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (int i = 0; i < DT_Palette::entry_count; ++i) {
    const DT_Palette_Entry e = palette.get_entry(i);
    const long dr = e.red - r, dg = e.green - g, db = e.blue - b;
    const long d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

namespace {

// Largest pixel data handed over in one image-row call.
constexpr std::size_t max_band_bytes = 262144;
// Widest piece of a row handed over in one call (a multiple of 8, so that
// bitonal pieces start on a byte).
constexpr std::int32_t max_row_pixels = 65536;
// Largest band a band source is asked for.
constexpr std::int32_t max_source_band_bytes = 524288;

bool is_black_rgb(int r, int g, int b) { return (30 * r + 59 * g + 11 * b) / 100 < 128; }

std::size_t target_row_bytes(DT_Color_System system, std::int32_t width) {
  const std::size_t w = static_cast<std::size_t>(width);
  switch (system) {
    case DK_Color_System_Palette: return w;
    case DK_Color_System_RGB: return 4 * w;
    case DK_Color_System_Bitonal: return (w + 7) / 8;
  }
  return 4 * w;
}

// The window of the renderer options as inclusive limits.
struct window_box {
  std::int32_t x0, y0, x1, y1;
  bool empty() const { return x0 > x1 || y0 > y1; }
};

window_box window_of(const DT_Renderer_Data& device) {
  const DT_Renderer_Options& o = device.renderer_options();
  auto last = [](std::int32_t origin, std::int32_t size) {
    const long long v = 1LL * origin + size - 1;
    return static_cast<std::int32_t>(std::min<long long>(v, std::numeric_limits<std::int32_t>::max()));
  };
  return window_box{o.window_origin().x,
                    o.window_origin().y,
                    last(o.window_origin().x, o.window_size().x),
                    last(o.window_origin().y, o.window_size().y)};
}

// The rendition's clip region as spans per row; none without a region.
class clip_spans {
 public:
  explicit clip_spans(const DT_Rendition* rendition)
      : m_region(rendition ? rendition->m_clip_region : nullptr), m_hold(m_region) {
    if (m_region) dravi_scan::load_region(*m_region, m_scanner);
  }
  bool active() const { return m_region != nullptr; }
  // Cuts spans (sorted) to the region at row y.
  void cut(std::int32_t y, const window_box& w, std::vector<span>& spans) {
    if (!m_region) return;
    m_scanner.spans_at(y, m_region->fill_rule(), w.x0, w.x1, m_region_spans);
    dravi_scan::intersect(spans, m_region_spans, m_cut);
    spans.swap(m_cut);
  }
  bool inside(std::int32_t x, std::int32_t y) const {
    return !m_region || m_region->point_inside(DT_Point{static_cast<float>(x), static_cast<float>(y), 0.0f});
  }

 private:
  DT_Contour_Set_Data* m_region;
  DT_Contour_Reference m_hold;
  edge_scanner m_scanner;
  std::vector<span> m_region_spans, m_cut;
};

// Hands rectangles of rows to the device: the image-row action of the current
// colour system when it is on, the dot action pixel by pixel otherwise.
class row_sink {
 public:
  row_sink(DT_Renderer_Data* device, const DT_Rendition* rendition, bool force_dots = false)
      : m_device(device),
        m_rendition(rendition),
        m_system(device->current_renderer_options().color_system()),
        m_format(device->current_renderer_options().bitonal_format()) {
    m_rows_on = !force_dots && row_action_on();
  }
  DT_Color_System system() const { return m_system; }
  const DT_Bitonal_Format& format() const { return m_format; }
  bool rows_on() const { return m_rows_on; }

  // Rows y_top down to y_top - rows + 1, columns x0 .. x1, in the target
  // format, row 0 (the top row) at data.
  void emit(std::int32_t x0, std::int32_t x1, std::int32_t y_top, std::int32_t rows, std::int32_t stride,
            const std::uint8_t* data) {
    const DT_DCI_Point start{x0, y_top - rows + 1, 0};
    const DT_DCI_Point end{x1, y_top, 0};
    if (m_rows_on) {
      switch (m_system) {
        case DK_Color_System_Palette:
          m_device->m_draw_index8_image.invoke(m_rendition, &start, &end, stride, static_cast<const void*>(data));
          return;
        case DK_Color_System_RGB:
          m_device->m_draw_rgb32_image.invoke(m_rendition, &start, &end, stride, static_cast<const void*>(data));
          return;
        case DK_Color_System_Bitonal:
          m_device->m_draw_dci_bitonal_image.invoke(
              m_rendition, &start, &end, stride, static_cast<const void*>(data), &m_format);
          return;
      }
    }
    for (std::int32_t i = 0; i < rows; ++i) {
      const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(i) * stride;
      for (long long x = x0; x <= x1; ++x) {
        const std::uint32_t word = dot_word(row, static_cast<std::int32_t>(x - x0));
        const DT_DCI_Point p{static_cast<std::int32_t>(x), y_top - i, 0};
        m_device->m_draw_dci_dot.invoke(m_rendition, &p, &word);
      }
    }
  }

 private:
  bool row_action_on() const {
    switch (m_system) {
      case DK_Color_System_Palette: return m_device->m_draw_index8_image.is_on();
      case DK_Color_System_RGB: return m_device->m_draw_rgb32_image.is_on();
      case DK_Color_System_Bitonal: return m_device->m_draw_dci_bitonal_image.is_on();
    }
    return false;
  }
  // The dot action's colour word of pixel j of a target-format row.
  std::uint32_t dot_word(const std::uint8_t* row, std::int32_t j) const {
    switch (m_system) {
      case DK_Color_System_Palette: return row[j];
      case DK_Color_System_Bitonal: {
        const bool set = (row[j >> 3] >> (7 - (j & 7))) & 1;
        const bool black = DK_Bitonal_Set_Bit_Is_Black(m_format) ? set : !set;
        return black ? 0xFF000000u : 0xFFFFFFFFu;
      }
      default: {
        std::uint32_t word;
        std::memcpy(&word, row + 4 * j, 4);
        return word;
      }
    }
  }

  DT_Renderer_Data* m_device;
  const DT_Rendition* m_rendition;
  DT_Color_System m_system;
  DT_Bitonal_Format m_format;
  bool m_rows_on;
};

struct span_rect {
  std::int32_t x0, x1, y_lo, y_hi;
};

// The buffers of a painter, kept from one fill to the next: a strip of
// triangles comes as one fill per triangle, mostly in one colour.
struct painter_store {
  std::vector<span_rect> open, next;
  std::vector<std::uint8_t> row_data;
  // What row_data holds: pattern (byte or word) in the target format of system.
  bool filled = false;
  DT_Color_System system = DK_Color_System_RGB;
  std::uint32_t pattern = 0;
};

// Paints spans of one solid colour, joining equal spans of adjacent rows into
// one rectangle (row stride 0: every row reads the same data).
class span_painter {
 public:
  span_painter(DT_Renderer_Data* device, const DT_Rendition* rendition, painter_store& store)
      : m_sink(device, rendition), m_store(store), m_open(store.open), m_next(store.next) {
    m_open.clear();
    m_next.clear();
    const std::uint32_t pattern = fill_pattern(rendition);
    if (!store.filled || store.system != m_sink.system() || store.pattern != pattern) {
      store.row_data.clear();
      store.filled = true;
      store.system = m_sink.system();
      store.pattern = pattern;
    }
  }

  // Spans of row y (sorted); rows come in increasing order, a jump flushes.
  void row(std::int32_t y, const std::vector<span>& spans) {
    if (spans.size() == 1 && m_open.size() <= 1) {
      // A stroke's piece: one span a row, continuing the open one or replacing it.
      const span& s = spans.front();
      if (!m_open.empty()) {
        span_rect& r = m_open.front();
        if (1LL * y == 1LL * m_row + 1 && r.x0 == s.x0 && r.x1 == s.x1) {
          r.y_hi = y;
          m_row = y;
          return;
        }
        emit(r);
        m_open.clear();
      }
      m_open.push_back(span_rect{s.x0, s.x1, y, y});
      m_row = y;
      return;
    }
    if (!m_open.empty() && 1LL * y != 1LL * m_row + 1) flush_open();
    m_row = y;
    m_next.clear();
    std::size_t k = 0;
    for (const span& s : spans) {
      while (k < m_open.size() && m_open[k].x0 < s.x0) emit(m_open[k++]);
      if (k < m_open.size() && m_open[k].x0 == s.x0 && m_open[k].x1 == s.x1) {
        span_rect r = m_open[k++];
        r.y_hi = y;
        m_next.push_back(r);
        continue;
      }
      m_next.push_back(span_rect{s.x0, s.x1, y, y});
    }
    while (k < m_open.size()) emit(m_open[k++]);
    m_open.swap(m_next);
  }

  // One pixel, in any order; neighbours on a row join into one run.
  void pixel(std::int32_t x, std::int32_t y) {
    flush_open();
    if (m_run_open && y == m_run.y_lo && 1LL * x == 1LL * m_run.x1 + 1) {
      ++m_run.x1;
      return;
    }
    if (m_run_open) emit(m_run);
    m_run = span_rect{x, x, y, y};
    m_run_open = true;
  }

  void finish() {
    flush_open();
    if (m_run_open) emit(m_run);
    m_run_open = false;
  }

 private:
  void flush_open() {
    for (const span_rect& r : m_open) emit(r);
    m_open.clear();
  }

  void emit(const span_rect& r) {
    for (long long x = r.x0; x <= r.x1; x += max_row_pixels) {
      const long long last = std::min<long long>(x + max_row_pixels - 1, r.x1);
      m_sink.emit(static_cast<std::int32_t>(x),
                  static_cast<std::int32_t>(last),
                  r.y_hi,
                  r.y_hi - r.y_lo + 1,
                  0,
                  row_data(static_cast<std::int32_t>(last - x + 1)));
    }
  }

  // The rendition's colour in the target format: a byte, or an RGB word.
  std::uint32_t fill_pattern(const DT_Rendition* rendition) const {
    const std::uint32_t color = rendition ? rendition->m_color : 0xFF000000u;
    switch (m_sink.system()) {
      case DK_Color_System_Palette: return static_cast<std::uint8_t>(rendition ? rendition->m_color_index : 0);
      case DK_Color_System_Bitonal: {
        const bool black = (color & 0xFFFFFFu) == 0;
        const bool set = DK_Bitonal_Set_Bit_Is_Black(m_sink.format()) ? black : !black;
        return set ? 0xFF : 0x00;
      }
      default: return color;
    }
  }

  // A row of the rendition's colour in the target format, at least width wide.
  const std::uint8_t* row_data(std::int32_t width) {
    std::vector<std::uint8_t>& data = m_store.row_data;
    const std::size_t bytes = target_row_bytes(m_sink.system(), width);
    if (data.size() >= bytes) return data.data();
    const std::size_t old = data.size();
    data.resize(std::max(bytes, 2 * old));
    const std::uint32_t pattern = m_store.pattern;
    if (m_sink.system() == DK_Color_System_RGB) {
      for (std::size_t i = 0; i + 4 <= data.size(); i += 4) std::memcpy(&data[i], &pattern, 4);
    } else {
      std::fill(data.begin(), data.end(), static_cast<std::uint8_t>(pattern));
    }
    return data.data();
  }

  row_sink m_sink;
  painter_store& m_store;
  std::vector<span_rect>& m_open;
  std::vector<span_rect>& m_next;
  std::int32_t m_row = 0;
  span_rect m_run{0, 0, 0, 0};
  bool m_run_open = false;
};

// Fills the shape of the scanner, cut to the window and the clip region.
// covered (optional) marks the columns from its base that got pixels.
struct coverage {
  std::int32_t base = 0;
  std::vector<std::uint8_t> columns;  // per column from base
  std::vector<std::uint8_t> rows;     // per row from row_base
  std::int32_t row_base = 0;
};

template <typename Shape>
void fill_shape(Shape& shape, DT_Fill_Rule rule, const window_box& w, clip_spans& clip, span_painter& painter,
                coverage* cover, std::vector<span>& spans) {
  if (shape.empty() || w.empty()) return;
  const double first = std::max(std::ceil(shape.ymin()), static_cast<double>(w.y0));
  const double last = std::min(std::ceil(shape.ymax()) - 1.0, static_cast<double>(w.y1));
  if (first > last) return;
  for (long long row = static_cast<long long>(first); row <= static_cast<long long>(last); ++row) {
    const auto y = static_cast<std::int32_t>(row);
    shape.spans_at(y, rule, w.x0, w.x1, spans);
    clip.cut(y, w, spans);
    if (spans.empty()) continue;
    painter.row(y, spans);
    if (!cover) continue;
    const long long ri = 1LL * y - cover->row_base;
    if (ri >= 0 && ri < static_cast<long long>(cover->rows.size())) cover->rows[ri] = 1;
    for (const span& s : spans) {
      const long long a = std::max<long long>(1LL * s.x0 - cover->base, 0);
      const long long b =
          std::min<long long>(1LL * s.x1 - cover->base, static_cast<long long>(cover->columns.size()) - 1);
      if (a <= b) std::memset(&cover->columns[a], 1, static_cast<std::size_t>(b - a + 1));
    }
  }
}

// Smallest and largest crossing of the polygon edges with the line
// (column x when vertical, row y otherwise), by the half-open rule.
bool extent_across(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<std::size_t>& starts,
                   double at, bool vertical, double& lo, double& hi) {
  bool found = false;
  for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
    const std::size_t first = starts[c], n = starts[c + 1] - first;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t a = first + i, b = first + (i + 1) % n;
      double u0 = vertical ? xs[a] : ys[a], u1 = vertical ? xs[b] : ys[b];
      double v0 = vertical ? ys[a] : xs[a], v1 = vertical ? ys[b] : xs[b];
      double v;
      if (u0 == u1) {
        if (u0 != at) continue;
        lo = found ? std::min({lo, v0, v1}) : std::min(v0, v1);
        hi = found ? std::max({hi, v0, v1}) : std::max(v0, v1);
        found = true;
        continue;
      }
      if (!dravi_scan::crosses_row(u0, u1, at)) continue;
      v = dravi_scan::crossing_x(dravi_scan::make_edge(v0, u0, v1, u1), at);
      lo = found ? std::min(lo, v) : v;
      hi = found ? std::max(hi, v) : v;
      found = true;
    }
  }
  return found;
}

// What a polygon fill works in, kept from one fill to the next.
struct polygon_scratch {
  std::vector<double> xs, ys;
  std::vector<std::size_t> starts;
  edge_scanner shape;
  small_shape small;
  std::vector<span> spans;
  coverage cover;
  painter_store paint;
  bool busy = false;
};

void fill_polygon(DT_Renderer_Data* device, const DT_Rendition* rendition, polygon_scratch& scratch, DT_Fill_Rule rule,
                  bool dropout, bool wide) {
  const std::vector<double>& xs = scratch.xs;
  const std::vector<double>& ys = scratch.ys;
  const std::vector<std::size_t>& starts = scratch.starts;
  const window_box w = window_of(*device);
  if (w.empty() || xs.empty()) return;
  // One contour of a few points (a triangle of a strip) skips the edge walk.
  small_shape& small = scratch.small;
  small.clear();
  const bool is_small = starts.size() == 2 && small.add_contour(xs.data(), ys.data(), xs.size());
  edge_scanner& shape = scratch.shape;
  shape.clear();
  if (!is_small) {
    for (std::size_t c = 0; c + 1 < starts.size(); ++c)
      shape.add_contour(&xs[starts[c]], &ys[starts[c]], starts[c + 1] - starts[c]);
  }
  clip_spans clip(rendition);
  span_painter painter(device, rendition, scratch.paint);

  const double minx = *std::min_element(xs.begin(), xs.end());
  const double maxx = *std::max_element(xs.begin(), xs.end());
  const double miny = *std::min_element(ys.begin(), ys.end());
  const double maxy = *std::max_element(ys.begin(), ys.end());
  // Dropout control serves polygons that collapse to a line across their
  // major direction; a polygon with any thickness is drawn by the rule alone, so
  // that its neighbours in a strip keep their pixels to themselves.
  dropout = dropout && (wide ? maxy - miny : maxx - minx) < 1.0;
  coverage& cover = scratch.cover;
  cover.base = cover.row_base = 0;
  cover.columns.clear();
  cover.rows.clear();
  if (dropout) {
    const double c0 = std::max(std::ceil(minx), static_cast<double>(w.x0));
    const double c1 = std::min(std::ceil(maxx) - 1.0, static_cast<double>(w.x1));
    const double r0 = std::max(std::ceil(miny), static_cast<double>(w.y0));
    const double r1 = std::min(std::ceil(maxy) - 1.0, static_cast<double>(w.y1));
    cover.base = static_cast<std::int32_t>(c0);
    cover.row_base = static_cast<std::int32_t>(r0);
    if (wide && c0 <= c1) cover.columns.assign(static_cast<std::size_t>(c1 - c0 + 1), 0);
    if (!wide && r0 <= r1) cover.rows.assign(static_cast<std::size_t>(r1 - r0 + 1), 0);
  }
  if (is_small)
    fill_shape(small, rule, w, clip, painter, dropout ? &cover : nullptr, scratch.spans);
  else
    fill_shape(shape, rule, w, clip, painter, dropout ? &cover : nullptr, scratch.spans);
  painter.finish();
  if (!dropout) return;

  // Dropout control: a pixel at the middle of each crossed column (or row)
  // that the fill left empty.
  const std::vector<std::uint8_t>& lines = wide ? cover.columns : cover.rows;
  const std::int32_t base = wide ? cover.base : cover.row_base;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i]) continue;
    const std::int32_t at = base + static_cast<std::int32_t>(i);
    double lo, hi;
    if (!extent_across(xs, ys, starts, at, wide, lo, hi)) continue;
    const double mid = std::floor((lo + hi) / 2.0 + 0.5);
    const double min_v = wide ? w.y0 : w.x0, max_v = wide ? w.y1 : w.x1;
    if (mid < min_v || mid > max_v) continue;
    const std::int32_t v = static_cast<std::int32_t>(mid);
    const std::int32_t x = wide ? at : v, y = wide ? v : at;
    if (!clip.inside(x, y)) continue;
    painter.pixel(x, y);
  }
  painter.finish();
}

}  // namespace

void DK_Fill_2DI_Polygon(DT_Renderer_Data* device, const DT_Rendition* rendition, std::int32_t count,
                         const DT_DCI_Point* points, std::int32_t contour_count, std::int32_t dropout, bool wide,
                         bool even_odd) {
  if (!device || !points || count < 3) return;
  // One scratch serves every fill on the thread; a fill that a device's
  // action starts inside another gets one of its own.
  thread_local polygon_scratch shared;
  std::unique_ptr<polygon_scratch> own;
  if (shared.busy) own.reset(new polygon_scratch);
  polygon_scratch& scratch = own ? *own : shared;
  scratch.busy = true;
  struct release {
    polygon_scratch& scratch;
    ~release() { scratch.busy = false; }
  } hold{scratch};
  std::vector<double>& xs = scratch.xs;
  std::vector<double>& ys = scratch.ys;
  std::vector<std::size_t>& starts = scratch.starts;
  xs.clear();
  ys.clear();
  starts.assign(1, 0);
  xs.reserve(static_cast<std::size_t>(count));
  ys.reserve(static_cast<std::size_t>(count));
  std::int32_t contour_first = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const DT_DCI_Point& p = points[i];
    const bool closes = static_cast<std::int32_t>(starts.size()) < contour_count && i - contour_first >= 3 &&
                        p.x == points[contour_first].x && p.y == points[contour_first].y;
    if (closes) {
      starts.push_back(xs.size());
      contour_first = i + 1;
      continue;
    }
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  if (starts.back() != xs.size()) starts.push_back(xs.size());
  fill_polygon(device, rendition, scratch, even_odd ? DK_Fill_Even_Odd : DK_Fill_Non_Zero, dropout > 0, wide);
}

void DK_Standard_Draw_DCI_Polytriangle(DT_Renderer_Data* device, const DT_Rendition* rendition, std::int32_t count,
                                       const DT_DCI_Point* points) {
  if (!device || !points || count < 3) return;
  const window_box w = window_of(*device);
  if (w.empty()) return;
  clip_spans clip(rendition);
  painter_store store;
  span_painter painter(device, rendition, store);
  small_shape shape;
  std::vector<span> spans;
  auto side = [](const DT_DCI_Point& a, const DT_DCI_Point& b, const DT_DCI_Point& p) {
    const long long c = (1LL * b.x - a.x) * (1LL * p.y - a.y) - (1LL * b.y - a.y) * (1LL * p.x - a.x);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
  };
  for (std::int32_t k = 0; k + 2 < count;) {
    const DT_DCI_Point& a = points[k];
    const DT_DCI_Point& b = points[k + 1];
    const DT_DCI_Point& c = points[k + 2];
    shape.clear();
    // Two triangles on either side of their shared edge b-c are the simple
    // quadrilateral a-b-d-c: one shape, so equal rows join into one call.
    if (k + 3 < count && side(b, c, a) * side(b, c, points[k + 3]) < 0) {
      const DT_DCI_Point& d = points[k + 3];
      const double xs[4] = {double(a.x), double(b.x), double(d.x), double(c.x)};
      const double ys[4] = {double(a.y), double(b.y), double(d.y), double(c.y)};
      shape.add_contour(xs, ys, 4);
      k += 2;
    } else {
      const double xs[3] = {double(a.x), double(b.x), double(c.x)};
      const double ys[3] = {double(a.y), double(b.y), double(c.y)};
      shape.add_contour(xs, ys, 3);
      k += 1;
    }
    fill_shape(shape, DK_Fill_Even_Odd, w, clip, painter, nullptr, spans);
  }
  painter.finish();
}

namespace {

// Where a row of source pixels comes from.
enum class source_kind { index8, bgra32, rgba32, bitonal };

// The palette a palette page is given: black at 0, a 6 x 6 x 6 cube from 1, a
// grey ramp in steps of 7 from 217.
DT_Palette make_standard_palette() {
  DT_Palette palette;
  palette.set_entry(0, DT_Palette_Entry{0, 0, 0, 255});
  DT_Color_Cube cube(DT_Int_RGB{6, 6, 6}, 1.0f, 1);
  DK_Install_Color_Cube(palette, cube);
  for (int index = 217; index < DT_Palette::entry_count; ++index) {
    const auto level = static_cast<std::uint8_t>(std::min((index - 217) * 7, 255));
    palette.set_entry(index, DT_Palette_Entry{level, level, level, 255});
  }
  return palette;
}

// A device that never set a palette (a true-colour one) has its indices
// mapped through the standard palette, not through 256 blacks.
const DT_Palette& palette_for_indices(const DT_Renderer_Data& device) {
  const DT_Palette& own = device.renderer_options().palette();
  if (own.get_change_count() != 0) return own;
  static const DT_Palette standard = make_standard_palette();
  return standard;
}

// Converts source pixels to the target format of the current colour system.
class pixel_converter {
 public:
  pixel_converter(const DT_Renderer_Data& device, const row_sink& sink)
      : m_palette(palette_for_indices(device)), m_system(sink.system()), m_format(sink.format()) {}

  // Pixels c0 .. c0 + count - 1 of a source row into out (target format, from bit 7
  // of out[0] for bitonal).
  void convert(source_kind kind, const DT_Bitonal_Format& source_format, const std::uint8_t* row, std::int32_t c0,
               std::int32_t count, std::uint8_t* out) {
    if (copy_as_is(kind, source_format, c0)) {
      std::memcpy(out, row + byte_offset(kind, c0), target_row_bytes(m_system, count));
      return;
    }
    if (m_system == DK_Color_System_Bitonal) std::memset(out, 0, target_row_bytes(m_system, count));
    for (std::int32_t j = 0; j < count; ++j) {
      std::uint8_t r, g, b, a = 0xFF;
      const std::int32_t c = c0 + j;
      std::int32_t index = -1;
      switch (kind) {
        case source_kind::index8: {
          index = row[c];
          const DT_Palette_Entry e = m_palette.get_entry(index);
          r = e.red, g = e.green, b = e.blue;
          break;
        }
        case source_kind::bgra32: b = row[4 * c], g = row[4 * c + 1], r = row[4 * c + 2], a = row[4 * c + 3]; break;
        case source_kind::rgba32: r = row[4 * c], g = row[4 * c + 1], b = row[4 * c + 2], a = row[4 * c + 3]; break;
        default: {
          const bool set = (row[c >> 3] >> (7 - (c & 7))) & 1;
          const bool black = DK_Bitonal_Set_Bit_Is_Black(source_format) ? set : !set;
          r = g = b = black ? 0 : 255;
        }
      }
      switch (m_system) {
        case DK_Color_System_Palette: out[j] = static_cast<std::uint8_t>(index >= 0 ? index : nearest(r, g, b)); break;
        case DK_Color_System_Bitonal: {
          const bool black = index >= 0 ? index_is_black(index) : is_black_rgb(r, g, b);
          const bool set = DK_Bitonal_Set_Bit_Is_Black(m_format) ? black : !black;
          if (set) out[j >> 3] |= static_cast<std::uint8_t>(0x80 >> (j & 7));
          break;
        }
        default: out[4 * j] = b, out[4 * j + 1] = g, out[4 * j + 2] = r, out[4 * j + 3] = a;
      }
    }
  }

  // Whether rows can go to the device unconverted from column c0.
  bool copy_as_is(source_kind kind, const DT_Bitonal_Format& source_format, std::int32_t c0) const {
    switch (kind) {
      case source_kind::index8: return m_system == DK_Color_System_Palette;
      case source_kind::bgra32: return m_system == DK_Color_System_RGB;
      case source_kind::bitonal:
        return m_system == DK_Color_System_Bitonal && c0 % 8 == 0 &&
               DK_Bitonal_Set_Bit_Is_Black(source_format) == DK_Bitonal_Set_Bit_Is_Black(m_format);
      default: return false;
    }
  }
  static std::size_t byte_offset(source_kind kind, std::int32_t c0) {
    const std::size_t c = static_cast<std::size_t>(c0);
    switch (kind) {
      case source_kind::index8: return c;
      case source_kind::bitonal: return c / 8;
      default: return 4 * c;
    }
  }

 private:
  std::uint8_t nearest(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint32_t key = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    auto it = m_nearest.find(key);
    if (it != m_nearest.end()) return it->second;
    const auto index = static_cast<std::uint8_t>(DK_Nearest_Palette_Index(m_palette, key));
    m_nearest.emplace(key, index);
    return index;
  }
  bool index_is_black(std::int32_t index) const {
    const DT_Palette_Entry e = m_palette.get_entry(index);
    return is_black_rgb(e.red, e.green, e.blue);
  }

  const DT_Palette& m_palette;
  DT_Color_System m_system;
  DT_Bitonal_Format m_format;
  std::unordered_map<std::uint32_t, std::uint8_t> m_nearest;
};

// Draws rectangles of source rows, cut to the window and the clip region,
// with one sink, converter and clip scanner for all of them.
class row_drawer {
 public:
  row_drawer(DT_Renderer_Data* device, const DT_Rendition* rendition, bool force_dots)
      : m_window(window_of(*device)),
        m_sink(device, rendition, force_dots),
        m_convert(*device, m_sink),
        m_clip(rendition) {}

  // Row 0 of data at page row top, its column 0 at page column left.
  void draw(source_kind kind, const DT_Bitonal_Format& source_format, std::int32_t left, std::int32_t top,
            std::int32_t width, std::int32_t height, std::int32_t stride, const std::uint8_t* data) {
    if (width < 1 || height < 1 || !data) return;
    const window_box& w = m_window;
    const long long x_first = std::max<long long>(left, w.x0);
    const long long x_last = std::min<long long>(1LL * left + width - 1, w.x1);
    const long long y_hi = std::min<long long>(top, w.y1);
    const long long y_lo = std::max<long long>(1LL * top - height + 1, w.y0);
    if (x_first > x_last || y_lo > y_hi) return;
    for (long long x = x_first; x <= x_last; x += max_row_pixels)
      draw_columns(kind,
                   source_format,
                   left,
                   top,
                   stride,
                   data,
                   x,
                   std::min<long long>(x + max_row_pixels - 1, x_last),
                   y_lo,
                   y_hi);
  }

 private:
  // Columns x0 .. x1 (at most max_row_pixels) of rows y_hi down to y_lo.
  void draw_columns(source_kind kind, const DT_Bitonal_Format& source_format, std::int32_t left, std::int32_t top,
                    std::int32_t stride, const std::uint8_t* data, long long x0, long long x1, long long y_lo,
                    long long y_hi) {
    const window_box& w = m_window;
    auto source_row = [&](long long y) { return data + static_cast<std::ptrdiff_t>(top - y) * stride; };
    const auto cols = static_cast<std::int32_t>(x1 - x0 + 1);
    const auto c0 = static_cast<std::int32_t>(x0 - left);

    if (!m_clip.active()) {
      // Unconverted rows go over in one call, straight from the image.
      if (m_sink.rows_on() && m_convert.copy_as_is(kind, source_format, c0)) {
        m_sink.emit(static_cast<std::int32_t>(x0),
                    static_cast<std::int32_t>(x1),
                    static_cast<std::int32_t>(y_hi),
                    static_cast<std::int32_t>(y_hi - y_lo + 1),
                    stride,
                    source_row(y_hi) + pixel_converter::byte_offset(kind, c0));
        return;
      }
      const std::size_t row_bytes = target_row_bytes(m_sink.system(), cols);
      const std::size_t band_rows =
          std::max<std::size_t>(1, std::min<std::size_t>(max_band_bytes / row_bytes, y_hi - y_lo + 1));
      if (m_buffer.size() < row_bytes * band_rows) m_buffer.resize(row_bytes * band_rows);
      for (long long y = y_hi; y >= y_lo;) {
        const auto rows = static_cast<std::int32_t>(std::min<long long>(band_rows, y - y_lo + 1));
        for (std::int32_t i = 0; i < rows; ++i)
          m_convert.convert(kind, source_format, source_row(y - i), c0, cols, &m_buffer[i * row_bytes]);
        m_sink.emit(static_cast<std::int32_t>(x0),
                    static_cast<std::int32_t>(x1),
                    static_cast<std::int32_t>(y),
                    rows,
                    static_cast<std::int32_t>(row_bytes),
                    m_buffer.data());
        y -= rows;
      }
      return;
    }

    const std::size_t row_bytes = target_row_bytes(m_sink.system(), cols);
    if (m_buffer.size() < row_bytes) m_buffer.resize(row_bytes);
    for (long long y = y_hi; y >= y_lo; --y) {
      m_spans.assign(1, span{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(x1)});
      m_clip.cut(static_cast<std::int32_t>(y), w, m_spans);
      for (span s : m_spans) {
        s.x0 = std::max<std::int32_t>(s.x0, static_cast<std::int32_t>(x0));
        s.x1 = std::min<std::int32_t>(s.x1, static_cast<std::int32_t>(x1));
        if (s.x0 > s.x1) continue;
        m_convert.convert(kind, source_format, source_row(y), s.x0 - left, s.x1 - s.x0 + 1, m_buffer.data());
        m_sink.emit(s.x0, s.x1, static_cast<std::int32_t>(y), 1, 0, m_buffer.data());
      }
    }
  }

  window_box m_window;
  row_sink m_sink;
  pixel_converter m_convert;
  clip_spans m_clip;
  std::vector<std::uint8_t> m_buffer;
  std::vector<span> m_spans;
};

// Pulls a banded image in 32-bit bands and draws its pixels whose fourth byte
// is not 0, the upper left pixel at (left, top).
void draw_banded(DT_Renderer_Data* device, const DT_Rendition* rendition, DT_Band_Source& source, std::int32_t left,
                 std::int32_t top) {
  const long long width = 1LL * source.m_x1 - source.m_x0 + 1;
  const long long height = 1LL * source.m_y1 - source.m_y0 + 1;
  if (width < 1 || height < 1 || width > max_source_band_bytes / 4 || !source.m_get_band) return;
  const auto band_rows = static_cast<std::int32_t>(std::min<long long>(max_source_band_bytes / (4 * width), height));

  DT_Band_Request request{};
  request.m_tag = source.m_tag;
  request.m_form = 3;
  request.m_flags = source.m_flags;
  request.m_depth = 32;
  for (int i = 0; i < 3; ++i) request.m_foreground[i] = static_cast<std::uint8_t>(source.m_foreground[i]);
  request.m_scale = 1.0;
  std::memcpy(request.m_parameters, source.m_parameters, sizeof request.m_parameters);

  row_drawer drawer(device, rendition, false);
  long long remaining = height;
  long long done = 0;
  const DT_Bitonal_Format none{0};
  while (remaining > 0) {
    const auto rows = static_cast<std::int32_t>(std::min<long long>(band_rows, remaining));
    const auto first = static_cast<std::int32_t>(source.m_y0 + remaining - rows);
    const auto last = static_cast<std::int32_t>(source.m_y0 + remaining - 1);
    const std::int32_t band[4] = {source.m_x0, first, source.m_x1, last};
    std::memcpy(request.m_band, band, sizeof band);
    std::memcpy(request.m_band_again, band, sizeof band);
    source.m_busy = 1;
    DT_Band* got = source.m_get_band(&request, source.m_user, &source.m_state);
    const bool usable =
        got && got->m_data && got->m_status[0] == 0 && got->m_status[1] == 0 && got->m_stride >= 4 * width;
    if (usable) {
      for (std::int32_t i = 0; i < rows; ++i) {
        const std::uint8_t* row = got->m_data + static_cast<std::ptrdiff_t>(i) * got->m_stride;
        const long long y = top - done - i;
        // Runs of pixels that are there.
        for (long long j = 0; j < width;) {
          if (row[4 * j + 3] == 0) {
            ++j;
            continue;
          }
          long long k = j;
          while (k < width && row[4 * k + 3] != 0) ++k;
          drawer.draw(source_kind::rgba32,
                      none,
                      static_cast<std::int32_t>(left + j),
                      static_cast<std::int32_t>(y),
                      static_cast<std::int32_t>(k - j),
                      1,
                      0,
                      row + 4 * j);
          j = k;
        }
      }
    }
    if (got) {
      source.m_busy = 0;
      if (source.m_release_band) source.m_release_band(got, source.m_user, source.m_state);
    }
    if (!usable) return;
    remaining -= rows;
    done += rows;
  }
}

thread_local int bitonal_standard_depth = 0;

bool to_dci(float v, std::int32_t& out) {
  if (!std::isfinite(v)) return false;
  const double t = std::trunc(static_cast<double>(v));
  if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(t);
  return true;
}

}  // namespace

void DK_Standard_Draw_DCI_Image(DT_Renderer_Data* device, const DT_Rendition* rendition, const DT_DCI_Point* upper_left,
                                const DT_Shared_Image* image) {
  if (!device || !upper_left || !image) return;
  if (image->m_format == DK_Image_Banded) {
    if (image->m_band_source) draw_banded(device, rendition, *image->m_band_source, upper_left->x, upper_left->y);
    return;
  }
  source_kind kind;
  switch (image->m_format) {
    case DK_Image_Bitonal: kind = source_kind::bitonal; break;
    case DK_Image_Index8: kind = source_kind::index8; break;
    case DK_Image_RGB32: kind = source_kind::bgra32; break;
    default: return;
  }
  // Rows closer than a row's bytes would be read past the image.
  const std::size_t row_bytes = DK_Image_Row_Bytes(image->m_format, image->m_width);
  if (row_bytes == 0 || image->m_stride < 0 || static_cast<std::size_t>(image->m_stride) < row_bytes) return;
  row_drawer(device, rendition, false)
      .draw(kind,
            image->m_bitonal_format,
            upper_left->x,
            upper_left->y,
            image->m_width,
            image->m_row_count,
            image->m_stride,
            image->m_data);
}

void DK_Standard_Draw_DC_Image(DT_Renderer_Data* device, const DT_Rendition* rendition, float x, float y, float z,
                               const DT_Shared_Image* image) {
  DT_DCI_Point p{};
  if (!to_dci(x, p.x) || !to_dci(y, p.y) || !to_dci(z, p.z)) return;
  DK_Standard_Draw_DCI_Image(device, rendition, &p, image);
}

void DK_Standard_Draw_DCI_Bitonal_Image(DT_Renderer_Data* device, const DT_Rendition* rendition,
                                        const DT_DCI_Point* start, const DT_DCI_Point* end, std::int32_t stride,
                                        const void* data, const DT_Bitonal_Format* format) {
  if (!device || !start || !end || !data || !format) return;
  const long long width = std::llabs(1LL * end->x - start->x) + 1;
  const long long height = std::llabs(1LL * end->y - start->y) + 1;
  if (width > std::numeric_limits<std::int32_t>::max() || height > std::numeric_limits<std::int32_t>::max()) return;
  if (stride < 0 ||
      static_cast<std::size_t>(stride) < DK_Image_Row_Bytes(DK_Image_Bitonal, static_cast<std::int32_t>(width)))
    return;
  // A bitonal action that hands the rows back here gets them as dots.
  const bool nested = bitonal_standard_depth > 0;
  ++bitonal_standard_depth;
  struct depth_guard {
    ~depth_guard() { --bitonal_standard_depth; }
  } guard;
  row_drawer(device, rendition, nested)
      .draw(source_kind::bitonal,
            *format,
            std::min(start->x, end->x),
            std::max(start->y, end->y),
            static_cast<std::int32_t>(width),
            static_cast<std::int32_t>(height),
            stride,
            static_cast<const std::uint8_t*>(data));
}
